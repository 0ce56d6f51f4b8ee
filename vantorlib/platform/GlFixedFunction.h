// The texture stages, material, lights, alpha test and point sprites of draws without a shader program.
//
// One shader program is made for each combination of those states and vertex fields that draws use.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "graphics/RenderTypes.h"
#include "graphics/ResourceRef.h"
#include "platform/GlShaderProgram.h"

class CRenderDevice;

class CGlFixedFunction
{
public:
	// What one combination of states makes a program of; every field is a byte.
	struct SKey
	{
		struct SStage
		{
			uint8_t colorOp = 0;
			uint8_t colorArg1 = 0;
			uint8_t colorArg2 = 0;
			uint8_t alphaOp = 0;
			uint8_t alphaArg1 = 0;
			uint8_t alphaArg2 = 0;
			uint8_t texCoordIndex = 0;
			uint8_t textured = 0;
		};

		// Components of each vertex input, 0 where the vertex has none.
		uint8_t inputs[CGlShaderProgram::ATTRIBUTE_COUNT] = {};
		uint8_t transformed = 0;
		uint8_t lighting = 0;
		uint8_t specular = 0;
		uint8_t colorVertex = 0;
		uint8_t normalize = 0;
		// The type of each light that is on, 0 for the others.
		uint8_t lights[MAX_LIGHTS] = {};
		uint8_t stageCount = 0;
		SStage stages[MAX_TEXTURE_STAGES];
		// The compare function of the alpha test, 0 when it is off.
		uint8_t alphaFunc = 0;
		uint8_t points = 0;
		uint8_t pointSprite = 0;
		uint8_t pointScale = 0;
	};

	explicit CGlFixedFunction(std::shared_ptr<const bool> alive);
	~CGlFixedFunction();
	CGlFixedFunction(const CGlFixedFunction&) = delete;
	CGlFixedFunction& operator=(const CGlFixedFunction&) = delete;

	// The key of a draw of the primitive type: the device's states, the vertex's input components (0
	// for none), whether the position is already on the screen, and which stages have a texture.
	static SKey MakeKey(const CRenderDevice& device, const uint8_t (&inputs)[CGlShaderProgram::ATTRIBUTE_COUNT], bool transformed,
		EPrimitiveType type, const bool (&textured)[MAX_TEXTURE_STAGES]);
	// The GLSL of the key's vertex and pixel shaders.
	static std::string VertexSource(const SKey& key);
	static std::string PixelSource(const SKey& key);

	// The program of the key with its uniforms taken from the device; null when it does not build.
	CGlShaderProgram* Prepare(const SKey& key, const CRenderDevice& device);

private:
	struct SProgram;

	// Builds the program of the key; a program that does not build is logged and stays null.
	SProgram& Find(const SKey& key);
	void SetUniforms(SProgram& program, const SKey& key, const CRenderDevice& device) const;

	std::shared_ptr<const bool> m_Alive;
	std::map<std::string, std::unique_ptr<SProgram>> m_Programs;
};
