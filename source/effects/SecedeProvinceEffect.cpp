#include "effects/SecedeProvinceEffect.h"

#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "rules/RebelFaction.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/Token.h"

void CSecedeProvinceEffect::ReadValue(const CToken& value)
{
	m_PreviousOwner = value.IsType(KEYWORD_PREVIOUS_OWNER);
	if (!m_PreviousOwner)
		CCountryTargetEffect::ReadValue(value);
}

CCountryTag CSecedeProvinceEffect::Resolve(const CScriptScope& scope, const CProvince& province) const
{
	CCountryTag owner;
	// The owner before the latest one in the province's history.
	if (m_PreviousOwner)
		owner = province.GetHistoryOwner(1);
	if (!owner.IsValid())
		owner = GetTargetCountry(scope);
	// The rebels hand the province to the country of the scope's rising; outside a rising nobody takes it, nor
	// when the rising holds the rebels' own tag, which only ever controls land.
	if (owner.IsRebel())
	{
		const CRebelFaction* faction = dynamic_cast<const CRebelFaction*>(FindObjectById(scope.GetRebelFaction()));
		if (faction == nullptr || !faction->GetTag().IsValid() || faction->GetTag().IsRebel())
			return CCountryTag();
		return faction->GetTag();
	}
	return owner;
}

void CSecedeProvinceEffect::Execute(CScriptScope& scope, int)
{
	CProvince* province = scope.FindProvince();
	if (province == nullptr)
		return;
	const CCountryTag owner = Resolve(scope, *province);
	if (owner.IsValid())
		province->ChangeOwner(owner, CGameState::GetInstance()->GetDate(), true);
}

std::string CSecedeProvinceEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CProvince* province = scope.FindProvince();
	if (province == nullptr)
		return std::string();
	const CCountryTag owner = Resolve(scope, *province);
	if (!owner.IsValid() || province->GetOwner() == owner)
		return std::string();
	return Line(Localise2("SECEDE_PROVINCE", "WHERE", GetWhereText(scope), "WHO", "\xA7Y" + owner.GetName() + "\xA7W"));
}
