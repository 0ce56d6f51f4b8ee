// "change_province_name": the scope's province takes a new name, on the map and in an open province view.
#pragma once

#include "effects/Effect.h"

class CChangeProvinceNameEffect : public CEffect
{
public:
	CChangeProvinceNameEffect() = default;

	void ReadValue(const CToken& value) override;
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	const std::string& GetName() const { return m_Name; }

private:
	std::string m_Name;
};
