/*
 * Takes a named modifier from one province, or from all those a country owns when the scope has no
 * province. Execute and GetText tell the two cases apart by the same test, a province id other
 * than 0.
 */
#include "effects/RemoveProvinceModifierEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "rules/NamedModifier.h"
#include "script/TextObject.h"

void CRemoveProvinceModifierEffect::Execute(CScriptScope& scope, int)
{
	if (m_Value == nullptr)
		return;
	if (scope.GetProvinceId() != 0)
	{
		if (CProvince* province = scope.FindProvince())
			province->RemoveProvinceModifier(*m_Value);
		// Returns even when the province was not found, so a province scope never spreads to the
		// whole country.
		return;
	}
	const CCountry* country = scope.GetCountry().IsValid() ? scope.FindCountry() : nullptr;
	if (country == nullptr)
		return;
	for (int id : country->GetOwnedProvinces())
	{
		if (CProvince* province = CGameState::GetInstance()->FindProvince(id))
			province->RemoveProvinceModifier(*m_Value);
	}
}

std::string CRemoveProvinceModifierEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	if (m_Value == nullptr)
		return std::string();
	CTextObject text("MODIFIER_REMOVED");
	// A single province must have the modifier to give a line. In a country scope the provinces
	// are not examined, and a general text stands for all of them.
	if (scope.GetProvinceId() != 0)
	{
		const CProvince* province = scope.FindProvince();
		if (province == nullptr || !province->HasModifier(*m_Value))
			return std::string();
		text.AddVariable("WHERE", GetProvinceName(province->GetId()));
	}
	else
		text.AddTextVariable("WHERE", CTextObject("ALL_OWNED_PROVS"));
	text.AddTextVariable("WHAT", CTextObject(m_Value->GetScriptName()));
	return Line(LocaliseText(text));
}
