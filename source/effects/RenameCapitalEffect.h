// "rename_capital": the city of the scope's province takes a new name.
#pragma once

#include "effects/Effect.h"

class CRenameCapitalEffect : public CEffect
{
public:
	CRenameCapitalEffect() = default;

	void ReadValue(const CToken& value) override;
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	const std::string& GetName() const { return m_Name; }

private:
	std::string m_Name;
};
