// The vertex shader that blends the vertices of a skinned ".x" mesh by up to four bone matrices, lit by the
// device's light 0 and material and textured by stage 0, as the fixed pipeline would draw the posed mesh.
#pragma once

#include <cstdint>

#include "graphics/ResourceRef.h"
#include "graphics/ShaderProgram.h"

class CRenderDevice;
struct SMatrix;

class CVertexBlendProgram
{
public:
	// The matrices a vertex blends: the program's share of the device's blend matrices.
	static constexpr int MAX_MATRICES = 4;

	// Makes the program for the device the first time, hands it the bone matrices (the first count, at most four)
	// and the device's view, projection, light, material and texture states, and sets it on the device. False,
	// with nothing set, when the device cannot make it.
	bool Bind(CRenderDevice* device, const SMatrix* bones, int count);
	// Leaves the device drawing with its texture stages again.
	static void Unbind(CRenderDevice* device);

private:
	enum EUniform
	{
		UNIFORM_BONES,
		UNIFORM_VIEWPROJECTION,
		UNIFORM_LIGHTING,
		UNIFORM_LIGHTDIRECTION,
		UNIFORM_LIGHTDIFFUSE,
		UNIFORM_LIGHTAMBIENT,
		UNIFORM_MATERIALDIFFUSE,
		UNIFORM_MATERIALAMBIENT,
		UNIFORM_MATERIALEMISSIVE,
		UNIFORM_GLOBALAMBIENT,
		UNIFORM_TEXTURED,
		UNIFORM_TEXTURE,
		UNIFORM_COUNT
	};

	bool Create(CRenderDevice* device);

	CRenderDevice* m_Device = nullptr;
	CResourceRef<CShaderProgram> m_Program;
	int m_Uniforms[UNIFORM_COUNT] = {};
};
