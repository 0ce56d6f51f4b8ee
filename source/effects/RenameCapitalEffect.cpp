#include "effects/RenameCapitalEffect.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "script/Token.h"

void CRenameCapitalEffect::ReadValue(const CToken& value)
{
	m_Name = value.text;
}

void CRenameCapitalEffect::Execute(CScriptScope& scope, int)
{
	if (CProvince* province = scope.FindProvince())
		province->SetCapital(m_Name, true);
}

std::string CRenameCapitalEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CProvince* province = scope.FindProvince();
	// A province without a capital of its own shows its name in the capital's place.
	const std::string old = province != nullptr ? province->GetDisplayName() : std::string();
	return Line(Localise2("RENAME_CAPITAL_EFF", "OLD", old, "NEW", m_Name));
}
