/*
 * Tests who controls the scope's province. ReadValue sorts the value into THIS or FROM, rebels,
 * the owner or a plain tag, and Evaluate and the tooltip branch on the same marks.
 */
#include "triggers/ControlledByTrigger.h"

#include "country/CountryDatabase.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "rules/RebelFaction.h"
#include "script/Keywords.h"
#include "script/Token.h"

bool CControlledByTrigger::Evaluate(CScriptScope& scope) const
{
	const CProvince* province = scope.GetProvinceId() != 0 ? scope.FindProvince() : nullptr;
	if (province == nullptr)
		return false;
	// For rebels the faction itself is asked whether it holds the province; the controller's tag
	// is not looked at.
	if (m_Rebels)
	{
		const CRebelFaction* faction = GetRebelFactionOf(scope);
		return faction != nullptr && faction->HoldsProvince(province->GetId());
	}
	const CCountryTag& controller = province->GetController();
	if (IsThis() || IsFrom())
		return controller == ResolveOtherCountry(scope, OTHER_SCOPE, m_Tag);
	// In a province owned by A and controlled by B, the value "owner" fails while the tag B holds.
	return controller == (m_Owner ? province->GetOwner() : m_Tag);
}

void CControlledByTrigger::ReadValue(const CToken& value)
{
	m_Rebels = false;
	if (ReadThisOrFrom(value))
		return;
	if (value.text == "REB")
		m_Rebels = true;
	else if (value.IsType(KEYWORD_OWNER))
		m_Owner = true;
	else
		m_Tag = CountryDatabase::GetInstance()->FindTag(value.text);
}

std::string CControlledByTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	std::string shown;
	if (IsThis() || IsFrom())
		shown = ResolveOtherCountry(scope, OTHER_SCOPE, m_Tag).GetName();
	else if (m_Owner)
		shown = Localise("ITS_OWNER");
	else if (const CRebelFaction* faction = m_Rebels ? GetRebelFactionOf(scope) : nullptr)
		shown = faction->GetName();
	else
		shown = m_Tag.GetName();
	return GetKeyedLine("CONTROLLED_BY", "NOT_CONTROLLED_BY", negated, shown);
}
