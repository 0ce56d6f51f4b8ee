// Parameter values that shader effects made with one pool share: a parameter declared shared reads and writes the
// pool's value of its name, so that setting it in one effect sets it in all.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "graphics/EffectTypes.h"

class CShaderEffectPool
{
public:
	CShaderEffectPool() = default;
	CShaderEffectPool(const CShaderEffectPool&) = delete;
	CShaderEffectPool& operator=(const CShaderEffectPool&) = delete;

	// The pool's value of the parameter's name, made from the parameter's defaults by the first effect that
	// asks; null when the pool holds the name with another type or size.
	std::shared_ptr<SEffectValue> Share(const SEffectParameter& parameter);

private:
	struct SShared
	{
		EEffectParameterType type = EFFECT_FLOAT;
		uint32_t count = 1;
		std::shared_ptr<SEffectValue> value;
	};

	std::map<std::string, SShared> m_Values;
};
