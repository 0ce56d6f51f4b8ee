/*
 * Keeps one value per shared parameter name: the first asker fixes its type and count, and a later
 * mismatch gets null.
 */
#include "graphics/ShaderEffectPool.h"

std::shared_ptr<SEffectValue> CShaderEffectPool::Share(const SEffectParameter& parameter)
{
	auto found = m_Values.find(parameter.name);
	if (found == m_Values.end())
		found = m_Values.emplace(parameter.name, SShared{parameter.type, parameter.count, MakeEffectValue(parameter)}).first;
	const SShared& shared = found->second;
	return shared.type == parameter.type && shared.count == parameter.count ? shared.value : nullptr;
}
