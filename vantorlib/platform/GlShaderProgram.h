// A shader program of the OpenGL device (see graphics/ShaderProgram.h).
//
// Compiled from GLSL 3.30 behind the engine's prelude; its uniform values are kept until the program next draws.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/RenderTypes.h"
#include "graphics/ShaderProgram.h"

class CGlShaderProgram : public CShaderProgram
{
public:
	// The vertex inputs by location: position, blend weights and indices, normal, point size, two
	// colours, tangent and eight texture coordinate sets.
	static constexpr int ATTRIBUTE_COUNT = 16;
	static const char* const ATTRIBUTE_NAMES[ATTRIBUTE_COUNT];
	// The location of a vertex field, or -1 for a field no input takes.
	static int AttributeLocation(EDeclUsage usage, uint8_t index);

	// Null with the compiler's or linker's text in errors when the sources do not build.
	static CGlShaderProgram* Create(const std::string& vertexSource, const std::string& pixelSource, std::string& errors,
		std::shared_ptr<const bool> alive);
	~CGlShaderProgram() override;

	int GetUniform(const std::string& name) override;
	void SetFloats(int uniform, const float* values, int count) override;
	void SetInts(int uniform, const int* values, int count) override;
	void SetMatrix(int uniform, const SMatrix& matrix) override;
	// The viewport's size, which the vertex prelude needs to place pixels as the engine does.
	void SetViewportSize(uint32_t width, uint32_t height);

	// Makes the program current and hands OpenGL the uniform values set since it last drew.
	void Use();

private:
	struct SUniform
	{
		GLint location = -1;
		GLenum type = 0;
		GLint size = 0;
		std::vector<float> floats;
		std::vector<int> ints;
		bool dirty = false;
	};

	CGlShaderProgram(GLuint program, std::shared_ptr<const bool> alive);
	void ReadUniforms();
	void Upload(const SUniform& uniform) const;

	GLuint m_Program;
	std::shared_ptr<const bool> m_Alive;
	std::vector<SUniform> m_Uniforms;
	std::map<std::string, int> m_Names;
	int m_ClipAdjust = -1;
	uint32_t m_ViewportWidth = 0;
	uint32_t m_ViewportHeight = 0;
	bool m_Dirty = false;
};
