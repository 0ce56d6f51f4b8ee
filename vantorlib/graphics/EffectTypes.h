// The values a shader effect is made of: its parameters and their values, and its techniques of passes.
//
// The effect compiler fills them from an effect file; CShaderEffect draws with them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/BaseTexture.h"
#include "graphics/RenderTypes.h"
#include "graphics/ResourceRef.h"
#include "graphics/ShaderProgram.h"

// A handle of a parameter or a technique of an effect; 0 for none.
using EffectHandle = int32_t;

// The GLSL types a parameter can have.
enum EEffectParameterType : uint8_t
{
	EFFECT_FLOAT,
	EFFECT_VEC2,
	EFFECT_VEC3,
	EFFECT_VEC4,
	EFFECT_MAT4,
	EFFECT_INT,
	EFFECT_BOOL,
	EFFECT_SAMPLER2D,
	EFFECT_SAMPLERCUBE,
	EFFECT_SAMPLER3D,
};

// Floats or integers one element of the type holds; 0 for textures.
int GetEffectTypeComponents(EEffectParameterType type);
bool IsEffectTextureType(EEffectParameterType type);
bool IsEffectIntegerType(EEffectParameterType type);
// The type's GLSL name; the type of a GLSL name, false for a name no parameter can have.
const char* GetEffectTypeName(EEffectParameterType type);
bool FindEffectType(const std::string& name, EEffectParameterType& type);

// A parameter as the effect file declares it.
struct SEffectParameter
{
	std::string name;
	EEffectParameterType type = EFFECT_FLOAT;
	// Elements of an array, 1 for a single value.
	uint32_t count = 1;
	// Its value lives in the effect's pool, shared with the other effects of the pool.
	bool shared = false;
	// The value it starts with, element by element; empty for zeros.
	std::vector<float> defaults;
	// Textures: the texture stage the passes sample it on, and the sampler states set there.
	int unit = -1;
	std::vector<std::pair<ESamplerState, uint32_t>> samplerStates;
};

// The value of a parameter: floats, integers or a texture, by its type.
struct SEffectValue
{
	std::vector<float> floats;
	std::vector<int> ints;
	CResourceRef<CBaseTexture> texture;
};

// The value a parameter starts with.
std::shared_ptr<SEffectValue> MakeEffectValue(const SEffectParameter& parameter);

// One drawing of a technique: its program, the render states it sets, and where its parameters go.
struct SEffectPass
{
	std::string name;
	CResourceRef<CShaderProgram> program;
	std::vector<std::pair<ERenderState, uint32_t>> states;
	// The parameters the program reads, each with its uniform: the index of the parameter, the uniform's handle.
	std::vector<std::pair<int, int>> uniforms;
	// The texture parameters the program samples, by index.
	std::vector<int> textures;
};

struct SEffectTechnique
{
	std::string name;
	std::vector<SEffectPass> passes;
};
