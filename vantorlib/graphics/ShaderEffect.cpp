/*
 * Runs techniques made of passes on the render device and puts the device back as it was
 * afterwards. The setters only store values; BeginPass and CommitChanges send them to the program
 * and the texture units. The order is Begin, then BeginPass and EndPass for each pass, then End,
 * and calls out of order return RESULT_INVALID_CALL. Parameters and values are parallel vectors,
 * and passes refer to both by index.
 */
#include "graphics/ShaderEffect.h"

#include <algorithm>
#include <cstring>

#include "core/Matrix.h"
#include "graphics/RenderDevice.h"

// What Begin found on the device and End puts back. The program and textures are held by counted
// references, so they survive until then even if other holders release them.
struct CShaderEffect::SSavedStates
{
	CResourceRef<CShaderProgram> program;
	std::vector<std::pair<ERenderState, uint32_t>> states;
	std::vector<std::pair<int, CResourceRef<CBaseTexture>>> textures;
	std::vector<std::pair<std::pair<int, ESamplerState>, uint32_t>> samplers;
};

namespace
{
	template <class T>
	bool ContainsEffectKey(const std::vector<std::pair<T, uint32_t>>& saved, const T& key)
	{
		return std::any_of(saved.begin(), saved.end(), [&](const auto& entry) { return entry.first == key; });
	}

	// Returns the index of the first entry with exactly this name, or -1.
	template <class T>
	int FindEffectNamed(const std::vector<T>& entries, const std::string& name)
	{
		for (size_t i = 0; i < entries.size(); ++i)
			if (entries[i].name == name)
				return static_cast<int>(i);
		return -1;
	}
}

// The two vectors must have the same length, with no null value, as one index serves both.
// m_Current reads the member m_Techniques, which therefore has to be declared ahead of it; -1
// means there is no technique.
CShaderEffect::CShaderEffect(CRenderDevice* device, std::vector<SEffectParameter> parameters, std::vector<std::shared_ptr<SEffectValue>> values,
	std::vector<SEffectTechnique> techniques)
	: m_Device(device)
	, m_Parameters(std::move(parameters))
	, m_Values(std::move(values))
	, m_Techniques(std::move(techniques))
	, m_Current(m_Techniques.empty() ? -1 : 0)
	, m_Saved(std::make_unique<SSavedStates>())
{
}

// Defined here because SSavedStates is complete only in this file, and deleting it needs the full
// type.
CShaderEffect::~CShaderEffect() = default;

// Handles are the index plus 1, which leaves 0 for "not found": the third parameter has handle 3.
// Only top-level lookups succeed; a parent other than 0 finds nothing.
EffectHandle CShaderEffect::GetParameterByName(EffectHandle parent, const std::string& name) const
{
	const int index = parent == 0 ? FindEffectNamed(m_Parameters, name) : -1;
	return index >= 0 ? index + 1 : 0;
}

EffectHandle CShaderEffect::GetTechniqueByName(const std::string& name) const
{
	const int index = FindEffectNamed(m_Techniques, name);
	return index >= 0 ? TECHNIQUE_HANDLES + index : 0;
}

// The pointer leads into the vector and can dangle once TakeOver adds parameters.
const SEffectParameter* CShaderEffect::GetParameterDesc(EffectHandle parameter) const
{
	const int index = FindParameter(parameter);
	return index >= 0 ? &m_Parameters[static_cast<size_t>(index)] : nullptr;
}

const std::string* CShaderEffect::GetTechniqueName(EffectHandle technique) const
{
	// Widened before the subtraction, so a handle below the technique range gives a negative index
	// instead of wrapping.
	const int64_t index = static_cast<int64_t>(technique) - TECHNIQUE_HANDLES;
	return index >= 0 && index < static_cast<int64_t>(m_Techniques.size()) ? &m_Techniques[static_cast<size_t>(index)].name : nullptr;
}

RenderResult CShaderEffect::SetTechnique(EffectHandle technique)
{
	// Refused between Begin and End, because the running pass is looked up through m_Current.
	if (m_Begun || GetTechniqueName(technique) == nullptr)
		return RESULT_INVALID_CALL;
	m_Current = technique - TECHNIQUE_HANDLES;
	return RESULT_OK;
}

RenderResult CShaderEffect::SetTechnique(const std::string& name)
{
	return SetTechnique(GetTechniqueByName(name));
}

RenderResult CShaderEffect::ValidateTechnique(EffectHandle technique) const
{
	return GetTechniqueName(technique) != nullptr ? RESULT_OK : RESULT_INVALID_CALL;
}

// Handle 0 starts the walk. With two techniques, 0 leads to the first, the first to the second,
// and the second to 0 with RESULT_INVALID_CALL, which is also the answer for an unknown handle.
RenderResult CShaderEffect::FindNextValidTechnique(EffectHandle technique, EffectHandle* next) const
{
	const int64_t index = technique == 0 ? 0 : static_cast<int64_t>(technique) - TECHNIQUE_HANDLES + 1;
	const bool found = technique == 0 || GetTechniqueName(technique) != nullptr;
	const EffectHandle result = found && index < static_cast<int64_t>(m_Techniques.size()) ? TECHNIQUE_HANDLES + static_cast<EffectHandle>(index) : 0;
	if (next != nullptr)
		*next = result;
	return result != 0 ? RESULT_OK : RESULT_INVALID_CALL;
}

// Records the device's current value for whatever the technique's passes will change. It covers
// all passes at once, as End restores only after the last one, and has to run before the first
// change.
void CShaderEffect::SaveStates(const SEffectTechnique& technique)
{
	SSavedStates& saved = *m_Saved;
	saved = SSavedStates();
	saved.program = CResourceRef<CShaderProgram>::Share(m_Device->GetShaderProgram());
	for (const SEffectPass& pass : technique.passes)
	{
		for (const auto& [state, value] : pass.states)
			if (!ContainsEffectKey(saved.states, state))
				saved.states.emplace_back(state, m_Device->GetRenderState(state));
		for (int index : pass.textures)
		{
			const SEffectParameter& parameter = m_Parameters[static_cast<size_t>(index)];
			const int unit = parameter.unit;
			// Parameters can share a texture unit, so the check is by unit and not by parameter
			// index.
			const bool known = std::any_of(saved.textures.begin(), saved.textures.end(), [&](const auto& entry) { return entry.first == unit; });
			if (!known)
				saved.textures.emplace_back(unit, CResourceRef<CBaseTexture>::Share(m_Device->GetTexture(static_cast<uint32_t>(unit))));
			for (const auto& [state, value] : parameter.samplerStates)
				if (!ContainsEffectKey(saved.samplers, std::make_pair(unit, state)))
					saved.samplers.push_back({{unit, state}, m_Device->GetSamplerState(static_cast<uint32_t>(unit), state)});
		}
	}
}

// Touches no device state yet; it saves the old ones and reports the number of passes, for which a
// null pointer is accepted.
RenderResult CShaderEffect::Begin(uint32_t* passes)
{
	if (m_Begun || m_Device == nullptr || m_Current < 0)
		return RESULT_INVALID_CALL;
	const SEffectTechnique& technique = m_Techniques[static_cast<size_t>(m_Current)];
	SaveStates(technique);
	m_Begun = true;
	m_Pass = -1;
	if (passes != nullptr)
		*passes = static_cast<uint32_t>(technique.passes.size());
	return RESULT_OK;
}

RenderResult CShaderEffect::BeginPass(uint32_t pass)
{
	// An open pass has to be ended before the next one starts.
	if (!m_Begun || m_Pass >= 0 || pass >= m_Techniques[static_cast<size_t>(m_Current)].passes.size())
		return RESULT_INVALID_CALL;
	m_Pass = static_cast<int>(pass);
	const SEffectPass& running = m_Techniques[static_cast<size_t>(m_Current)].passes[pass];
	m_Device->ChangeShaderProgram(running.program.Get());
	for (const auto& [state, value] : running.states)
		m_Device->ChangeRenderState(state, value);
	for (int index : running.textures)
	{
		const SEffectParameter& parameter = m_Parameters[static_cast<size_t>(index)];
		for (const auto& [state, value] : parameter.samplerStates)
			m_Device->ChangeSamplerState(static_cast<uint32_t>(parameter.unit), state, value);
	}
	UploadPass(running);
	return RESULT_OK;
}

// Needed when a value is set while a pass is open, since the setters do not reach the device
// themselves. Render and sampler states are not applied again.
RenderResult CShaderEffect::CommitChanges()
{
	if (m_Pass < 0)
		return RESULT_INVALID_CALL;
	UploadPass(m_Techniques[static_cast<size_t>(m_Current)].passes[static_cast<size_t>(m_Pass)]);
	return RESULT_OK;
}

// Which vector is filled tells the kind of value; one with neither floats nor ints is skipped. A
// pass with uniforms must have a program, as the pointer is used unchecked.
void CShaderEffect::UploadPass(const SEffectPass& pass) const
{
	CShaderProgram* program = pass.program.Get();
	for (const auto& [index, uniform] : pass.uniforms)
	{
		const SEffectValue& value = *m_Values[static_cast<size_t>(index)];
		if (!value.floats.empty())
			program->SetFloats(uniform, value.floats.data(), static_cast<int>(value.floats.size()));
		else if (!value.ints.empty())
			program->SetInts(uniform, value.ints.data(), static_cast<int>(value.ints.size()));
	}
	for (int index : pass.textures)
		m_Device->ChangeTexture(static_cast<uint32_t>(m_Parameters[static_cast<size_t>(index)].unit), m_Values[static_cast<size_t>(index)]->texture.Get());
}

RenderResult CShaderEffect::EndPass()
{
	if (m_Pass < 0)
		return RESULT_INVALID_CALL;
	// The device keeps the states of this pass, so the next pass inherits those it does not set
	// itself.
	m_Pass = -1;
	return RESULT_OK;
}

// Also accepted while a pass is still open, which it closes.
RenderResult CShaderEffect::End()
{
	if (!m_Begun)
		return RESULT_INVALID_CALL;
	SSavedStates& saved = *m_Saved;
	m_Device->ChangeShaderProgram(saved.program.Get());
	for (const auto& [state, value] : saved.states)
		m_Device->ChangeRenderState(state, value);
	for (const auto& [unit, texture] : saved.textures)
		m_Device->ChangeTexture(static_cast<uint32_t>(unit), texture.Get());
	for (const auto& [where, value] : saved.samplers)
		m_Device->ChangeSamplerState(static_cast<uint32_t>(where.first), where.second, value);
	// Drops the saved references, and only after the device has been given the old program and
	// textures back.
	saved = SSavedStates();
	m_Begun = false;
	m_Pass = -1;
	return RESULT_OK;
}

int CShaderEffect::FindParameter(EffectHandle parameter) const
{
	return parameter >= 1 && parameter <= static_cast<EffectHandle>(m_Parameters.size()) ? parameter - 1 : -1;
}

// Only a parameter whose float vector has entries counts as a float parameter, so integer and
// texture parameters give -1.
int CShaderEffect::FindFloatParameter(EffectHandle parameter) const
{
	const int index = FindParameter(parameter);
	return index >= 0 && !m_Values[static_cast<size_t>(index)]->floats.empty() ? index : -1;
}

RenderResult CShaderEffect::StoreFloats(EffectHandle parameter, const float* values, size_t count)
{
	const int index = FindFloatParameter(parameter);
	if (index < 0 || values == nullptr)
		return RESULT_INVALID_CALL;
	std::vector<float>& floats = m_Values[static_cast<size_t>(index)]->floats;
	// The parameter's size never changes: 16 floats sent to a 4-float parameter store the first 4,
	// and 1 float sent to it leaves the other 3 as they were.
	std::copy_n(values, std::min(count, floats.size()), floats.begin());
	return RESULT_OK;
}

RenderResult CShaderEffect::StoreInts(EffectHandle parameter, const int* values, size_t count)
{
	// As StoreFloats, but for parameters that hold integers; a float parameter is refused rather
	// than converted.
	const int index = FindParameter(parameter);
	if (index < 0 || values == nullptr || m_Values[static_cast<size_t>(index)]->ints.empty())
		return RESULT_INVALID_CALL;
	std::vector<int>& ints = m_Values[static_cast<size_t>(index)]->ints;
	std::copy_n(values, std::min(count, ints.size()), ints.begin());
	return RESULT_OK;
}

RenderResult CShaderEffect::SetFloat(EffectHandle parameter, float value)
{
	return StoreFloats(parameter, &value, 1);
}

RenderResult CShaderEffect::SetFloatArray(EffectHandle parameter, const float* values, uint32_t count)
{
	return StoreFloats(parameter, values, count);
}

RenderResult CShaderEffect::SetVector(EffectHandle parameter, const SVector4& value)
{
	const float values[4] = {value.x, value.y, value.z, value.w};
	return StoreFloats(parameter, values, 4);
}

RenderResult CShaderEffect::SetVectorArray(EffectHandle parameter, const SVector4* values, uint32_t count)
{
	std::vector<float> floats;
	// Copied field by field, so nothing depends on the memory layout of SVector4. A null pointer
	// adds no floats.
	for (uint32_t i = 0; values != nullptr && i < count; ++i)
		floats.insert(floats.end(), {values[i].x, values[i].y, values[i].z, values[i].w});
	return StoreFloats(parameter, floats.data(), floats.size());
}

RenderResult CShaderEffect::SetMatrix(EffectHandle parameter, const SMatrix& value)
{
	return StoreFloats(parameter, &value.m[0][0], 16);
}

RenderResult CShaderEffect::SetMatrixArray(EffectHandle parameter, const SMatrix* values, uint32_t count)
{
	// Reads the matrices as one run of floats, so SMatrix must be exactly 16 floats without
	// padding. The null check comes first because the address is formed from the first element.
	return values != nullptr ? StoreFloats(parameter, &values[0].m[0][0], static_cast<size_t>(count) * 16) : RESULT_INVALID_CALL;
}

RenderResult CShaderEffect::SetInt(EffectHandle parameter, int value)
{
	return StoreInts(parameter, &value, 1);
}

RenderResult CShaderEffect::SetBool(EffectHandle parameter, bool value)
{
	const int flag = value ? 1 : 0;
	return StoreInts(parameter, &flag, 1);
}

RenderResult CShaderEffect::SetTexture(EffectHandle parameter, CBaseTexture* texture)
{
	const int index = FindParameter(parameter);
	if (index < 0 || !IsEffectTextureType(m_Parameters[static_cast<size_t>(index)].type))
		return RESULT_INVALID_CALL;
	// The new reference is taken before the old one is released, so setting the same texture again
	// cannot destroy it. Null clears the parameter.
	m_Values[static_cast<size_t>(index)]->texture = CResourceRef<CBaseTexture>::Share(texture);
	return RESULT_OK;
}

// Takes raw bytes and reads them as the kind the parameter already holds. The data must be
// readable for the whole byte count, less what exceeds an integer parameter's size.
RenderResult CShaderEffect::SetValue(EffectHandle parameter, const void* data, uint32_t bytes)
{
	const int index = FindParameter(parameter);
	if (index < 0 || data == nullptr)
		return RESULT_INVALID_CALL;
	SEffectValue& value = *m_Values[static_cast<size_t>(index)];
	if (!value.ints.empty())
	{
		std::memcpy(value.ints.data(), data, std::min<size_t>(bytes, value.ints.size() * sizeof(int)));
		return RESULT_OK;
	}
	// Only whole floats count: 10 bytes give 2. Other kinds, such as textures, are refused by
	// StoreFloats.
	std::vector<float> floats(bytes / sizeof(float));
	std::memcpy(floats.data(), data, floats.size() * sizeof(float));
	return StoreFloats(parameter, floats.data(), floats.size());
}

RenderResult CShaderEffect::GetFloatArray(EffectHandle parameter, float* values, uint32_t count) const
{
	const int index = FindFloatParameter(parameter);
	if (index < 0 || values == nullptr)
		return RESULT_INVALID_CALL;
	const std::vector<float>& floats = m_Values[static_cast<size_t>(index)]->floats;
	// Entries of the caller's array beyond the parameter's size stay untouched, and the number
	// copied is not reported.
	std::copy_n(floats.begin(), std::min<size_t>(count, floats.size()), values);
	return RESULT_OK;
}

// The pointer is borrowed: no reference is added, so a caller that keeps it must take its own.
// Null stands for an unknown handle as well as for no texture.
CBaseTexture* CShaderEffect::GetTexture(EffectHandle parameter) const
{
	const int index = FindParameter(parameter);
	return index >= 0 ? m_Values[static_cast<size_t>(index)]->texture.Get() : nullptr;
}

// Merges by name, so handles already given out stay valid: an entry with a known name is replaced
// in its place, a new one is appended, and the rest stay. Call it outside Begin and End, as a
// running pass is looked up in the techniques replaced here. The newer effect's techniques are
// moved out, so it cannot be used for drawing afterwards.
void CShaderEffect::TakeOver(CShaderEffect& newer)
{
	// Where each parameter of the newer effect lands here.
	std::vector<int> landing;
	for (size_t i = 0; i < newer.m_Parameters.size(); ++i)
	{
		// If this effect has a and b and the newer one b and c, b lands on 1 and c is appended at
		// 2.
		int index = FindEffectNamed(m_Parameters, newer.m_Parameters[i].name);
		if (index < 0)
		{
			index = static_cast<int>(m_Parameters.size());
			m_Parameters.emplace_back();
			m_Values.emplace_back();
		}
		m_Parameters[static_cast<size_t>(index)] = newer.m_Parameters[i];
		// The value object is shared and not copied: values set here before are lost, and later
		// changes show in both effects.
		m_Values[static_cast<size_t>(index)] = newer.m_Values[i];
		landing.push_back(index);
	}
	for (SEffectTechnique& technique : newer.m_Techniques)
	{
		for (SEffectPass& pass : technique.passes)
		{
			// The passes still carry the newer effect's indices, which have to be translated
			// before the technique moves over.
			for (auto& uniform : pass.uniforms)
				uniform.first = landing[static_cast<size_t>(uniform.first)];
			for (int& texture : pass.textures)
				texture = landing[static_cast<size_t>(texture)];
		}
		const int index = FindEffectNamed(m_Techniques, technique.name);
		if (index >= 0)
			m_Techniques[static_cast<size_t>(index)] = std::move(technique);
		else
			m_Techniques.push_back(std::move(technique));
	}
	// An effect that had no technique becomes usable; otherwise the current index stays and may
	// now name a replaced technique.
	if (m_Current < 0 && !m_Techniques.empty())
		m_Current = 0;
}
