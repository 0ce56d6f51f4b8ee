// A shader effect: named parameters, and techniques whose passes draw with GLSL programs and render states.
//
// CEffectCompiler makes effects from effect files (see EffectCompiler.h for the format). Parameters and techniques
// are found by name and used through handles. Parameter values live in the effect, or in its pool for a parameter
// declared shared, and reach the pass's program at BeginPass and CommitChanges. Begin saves the device states that
// the passes of the current technique set, End puts them back. A draw goes:
//   SetTechnique, Begin, then for each pass BeginPass, set values, CommitChanges, draw, EndPass; then End.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/EffectTypes.h"
#include "graphics/RenderResource.h"

class CRenderDevice;
struct SMatrix;
struct SVector4;

class CShaderEffect : public CRenderResource
{
public:
	// Technique handles start here; parameter handles are 1 and up.
	static constexpr EffectHandle TECHNIQUE_HANDLES = 0x40000000;

	// An effect drawing on the device, with a value for each parameter; the first technique is current.
	CShaderEffect(CRenderDevice* device, std::vector<SEffectParameter> parameters, std::vector<std::shared_ptr<SEffectValue>> values,
		std::vector<SEffectTechnique> techniques);

	// 0 when there is none of that name; parameters have no members, so parent must be 0.
	EffectHandle GetParameterByName(EffectHandle parent, const std::string& name) const;
	EffectHandle GetTechniqueByName(const std::string& name) const;
	EffectHandle GetCurrentTechnique() const { return m_Current >= 0 ? TECHNIQUE_HANDLES + m_Current : 0; }
	const SEffectParameter* GetParameterDesc(EffectHandle parameter) const;
	const std::string* GetTechniqueName(EffectHandle technique) const;

	// Not between Begin and End.
	RenderResult SetTechnique(EffectHandle technique);
	RenderResult SetTechnique(const std::string& name);
	// Every technique of an effect that was made is valid: its passes linked.
	RenderResult ValidateTechnique(EffectHandle technique) const;
	// The technique after the given one (the first after 0); RESULT_INVALID_CALL, with 0, after the last.
	RenderResult FindNextValidTechnique(EffectHandle technique, EffectHandle* next) const;

	// Saves the device states the current technique's passes set and answers how many passes it has.
	RenderResult Begin(uint32_t* passes);
	// Sets the pass's program, render states and textures on the device and hands the program the values.
	RenderResult BeginPass(uint32_t pass);
	// Hands the running pass the values set since it began.
	RenderResult CommitChanges();
	RenderResult EndPass();
	// Puts back the states Begin saved.
	RenderResult End();

	// RESULT_INVALID_CALL for a handle that names no parameter of a fitting type. Arrays take up to
	// their size in elements.
	RenderResult SetFloat(EffectHandle parameter, float value);
	RenderResult SetFloatArray(EffectHandle parameter, const float* values, uint32_t count);
	RenderResult SetVector(EffectHandle parameter, const SVector4& value);
	RenderResult SetVectorArray(EffectHandle parameter, const SVector4* values, uint32_t count);
	RenderResult SetMatrix(EffectHandle parameter, const SMatrix& value);
	RenderResult SetMatrixArray(EffectHandle parameter, const SMatrix* values, uint32_t count);
	RenderResult SetInt(EffectHandle parameter, int value);
	RenderResult SetBool(EffectHandle parameter, bool value);
	RenderResult SetTexture(EffectHandle parameter, CBaseTexture* texture);
	// Raw bytes of the value: floats, or integers for int and bool parameters.
	RenderResult SetValue(EffectHandle parameter, const void* data, uint32_t bytes);
	// Up to count floats of a float parameter's value.
	RenderResult GetFloatArray(EffectHandle parameter, float* values, uint32_t count) const;
	CBaseTexture* GetTexture(EffectHandle parameter) const;

	// The effect keeps nothing a device loss destroys: both change nothing.
	void OnLostDevice() {}
	void OnResetDevice() {}

	// Takes the parameters and techniques of an effect compiled again from a changed file, keeping every
	// handle handed out: a parameter or technique of the same name keeps its handle, new ones get new
	// handles, and values start as the new file gives them. Not between Begin and End.
	void TakeOver(CShaderEffect& newer);

private:
	// What Begin saved of the device.
	struct SSavedStates;

	~CShaderEffect() override;

	// The parameter of the handle when it has one of the types, else -1.
	int FindParameter(EffectHandle parameter) const;
	int FindFloatParameter(EffectHandle parameter) const;
	RenderResult StoreFloats(EffectHandle parameter, const float* values, size_t count);
	RenderResult StoreInts(EffectHandle parameter, const int* values, size_t count);
	// Hands the running pass's program the values and the device the textures.
	void UploadPass(const SEffectPass& pass) const;
	void SaveStates(const SEffectTechnique& technique);

	CRenderDevice* m_Device;
	std::vector<SEffectParameter> m_Parameters;
	std::vector<std::shared_ptr<SEffectValue>> m_Values;
	std::vector<SEffectTechnique> m_Techniques;
	int m_Current = -1;
	// The pass running, -1 between passes; m_Begun between Begin and End.
	int m_Pass = -1;
	bool m_Begun = false;
	std::unique_ptr<SSavedStates> m_Saved;
};
