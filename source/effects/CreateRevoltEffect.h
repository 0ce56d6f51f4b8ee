// "create_revolt": rebels of the type the scope's province would raise rise there, as many regiments as the
// province's size scaled by the value gives (at least one). Also the rebel size and tooltip shared by the other
// rebel effects.
#pragma once

#include "effects/Effect.h"

class CProvince;

class CCreateRevoltEffect : public CEffect
{
public:
	CCreateRevoltEffect() = default;

	void ReadValue(const CToken& value) override { m_Value = ReadIntValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	int GetValue() const { return m_Value; }

	// The regiments a rising of the factor raises in the province: at least one, at most what its controller
	// can muster.
	static int GetRebelSize(const CProvince& province, int factor);
	// The key's line with WHERE (the scope's province) and SIZE; TYPE too when a type is given, even empty.
	static std::string GetRebelText(
		const CScriptScope& scope, const char* key, int size, bool withType, const std::string& type);

private:
	int m_Value = 0;
};
