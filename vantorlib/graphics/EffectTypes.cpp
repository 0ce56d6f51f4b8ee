/*
 * Answers questions about effect parameter types from tables indexed by the enum, and builds a
 * parameter's starting value from its type, element count and defaults.
 */
#include "graphics/EffectTypes.h"

namespace
{
	// The order must match EEffectParameterType, because GetEffectTypeName indexes with the enum
	// and FindEffectType casts the index back to it.
	const char* const EFFECT_TYPE_NAMES[] = {"float", "vec2", "vec3", "vec4", "mat4", "int", "bool", "sampler2D", "samplerCube", "sampler3D"};
	constexpr int EFFECT_TYPE_COUNT = sizeof(EFFECT_TYPE_NAMES) / sizeof(EFFECT_TYPE_NAMES[0]);
}

int GetEffectTypeComponents(EEffectParameterType type)
{
	static const int components[] = {1, 2, 3, 4, 16, 1, 1, 0, 0, 0};
	// Catches a table of another length than the names, but not entries in another order.
	static_assert(sizeof(components) / sizeof(components[0]) == EFFECT_TYPE_COUNT);
	return components[type];
}

bool IsEffectTextureType(EEffectParameterType type)
{
	return type == EFFECT_SAMPLER2D || type == EFFECT_SAMPLERCUBE || type == EFFECT_SAMPLER3D;
}

bool IsEffectIntegerType(EEffectParameterType type)
{
	return type == EFFECT_INT || type == EFFECT_BOOL;
}

const char* GetEffectTypeName(EEffectParameterType type)
{
	return EFFECT_TYPE_NAMES[type];
}

bool FindEffectType(const std::string& name, EEffectParameterType& type)
{
	for (int i = 0; i < EFFECT_TYPE_COUNT; ++i)
	{
		if (name == EFFECT_TYPE_NAMES[i])
		{
			type = static_cast<EEffectParameterType>(i);
			return true;
		}
	}
	return false;
}

std::shared_ptr<SEffectValue> MakeEffectValue(const SEffectParameter& parameter)
{
	auto value = std::make_shared<SEffectValue>();
	// An array of 3 mat4 needs 16 * 3 = 48 floats; a texture type gives 0 and leaves both vectors
	// empty.
	const size_t size = static_cast<size_t>(GetEffectTypeComponents(parameter.type)) * parameter.count;
	if (IsEffectIntegerType(parameter.type))
	{
		value->ints.assign(size, 0);
		// Missing defaults stay zero and surplus ones are ignored. The cast cuts off the fraction,
		// so 2.7 becomes 2.
		for (size_t i = 0; i < size && i < parameter.defaults.size(); ++i)
			value->ints[i] = static_cast<int>(parameter.defaults[i]);
	}
	else if (!IsEffectTextureType(parameter.type))
	{
		value->floats.assign(size, 0.0f);
		// A vec4 with the defaults 1 and 2 starts as 1, 2, 0, 0.
		for (size_t i = 0; i < size && i < parameter.defaults.size(); ++i)
			value->floats[i] = parameter.defaults[i];
	}
	return value;
}
