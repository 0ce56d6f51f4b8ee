/*
 * Shows a battle as our strength against theirs. The row stores the province id, not the battle,
 * and looks the battle up again on each Update and click. Strengths are kept as attacker and
 * defender, and m_WeAttack, settled once in the constructor, decides which is ours when the text
 * is written. When the battle is over, Update leaves the last figures standing.
 */
#include "panels/OutlinerCombatEntry.h"

#include "application/Idler.h"
#include "core/StringUtils.h"
#include "map/Province.h"
#include "military/Combat.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "script/ValueText.h"

#include <algorithm>

COutlinerCombatEntry::COutlinerCombatEntry(CViewContext& context, const CProvince& province)
	: COutlinerCombatEntry(context, province, false)
{
}

COutlinerCombatEntry::COutlinerCombatEntry(CViewContext& context, const CProvince& province, bool naval)
	: COutlinerEntry(context, "outliner_combat_entry", true)
	, m_ProvinceId(province.GetId())
	, m_Naval(naval)
{
	// Without a battle both figures stay 0 and the player counts as defender.
	if (const CCombat* battle = province.GetBattle())
	{
		m_AttackerValue = GetSideStrength(battle->GetAttackerUnits(), naval);
		m_DefenderValue = GetSideStrength(battle->GetDefenderUnits(), naval);
		const std::vector<CCountryTag>& attackers = battle->GetAttackers();
		m_WeAttack = std::any_of(attackers.begin(), attackers.end(),
			[this](const CCountryTag& tag) { return tag.GetIndex() == GetPlayerTag().GetIndex(); });
	}
	SetChildText("entry_text", province.GetName());
	WriteComparison();
}

int COutlinerCombatEntry::GetSideStrength(const CUnitList& units, bool naval)
{
	// The naval sum takes navies only; the land sum takes every unit present.
	if (naval)
	{
		int ships = 0;
		for (const CUnit* unit : units)
			if (unit != nullptr && unit->IsNavy())
				ships += unit->GetTotalStrengthInt();
		return ships;
	}
	// Fractions are summed before the whole part is taken: two units of 500.5 make 1001, where
	// cutting each first would make 1000.
	CFixedPoint men;
	for (const CUnit* unit : units)
		if (unit != nullptr)
			men += unit->GetTotalStrength();
	return men.GetWhole();
}

std::string COutlinerCombatEntry::FormatComparison(int ours, int theirs, bool naval)
{
	const auto figure = [naval](int value) { return naval ? IntToString(value) : FormatAbbreviatedNumber(value, 0); };
	// The escape ends after A7 because G, W and R are not hex digits; a letter from A to F there
	// would be read as part of it. Naval figures 12 and 8 give " §G12§W - §R8§W".
	return " \xA7G" + figure(ours) + "\xA7W - \xA7R" + figure(theirs) + "\xA7W";
}

void COutlinerCombatEntry::WriteComparison()
{
	const int ours = m_WeAttack ? m_AttackerValue : m_DefenderValue;
	const int theirs = m_WeAttack ? m_DefenderValue : m_AttackerValue;
	SetChildText("info_text", FormatComparison(ours, theirs, m_Naval));
}

void COutlinerCombatEntry::Update()
{
	const CProvince* province = FindProvince(m_ProvinceId);
	const CCombat* battle = province != nullptr ? province->GetBattle() : nullptr;
	if (battle == nullptr)
		return;
	const int attacker = GetSideStrength(battle->GetAttackerUnits(), m_Naval);
	const int defender = GetSideStrength(battle->GetDefenderUnits(), m_Naval);
	// The text is rewritten only when a side has changed.
	if (attacker == m_AttackerValue && defender == m_DefenderValue)
		return;
	m_AttackerValue = attacker;
	m_DefenderValue = defender;
	WriteComparison();
}

CTooltipInfo COutlinerCombatEntry::GetTooltip(const CGuiObject& element) const
{
	(void)element;
	return CTooltipInfo();
}

bool COutlinerCombatEntry::OwnsElement(const CGuiObject& element) const
{
	return IsChildNamed(element, {"entry_text", "outliner_standard", "info_text"});
}

void COutlinerCombatEntry::OnClick()
{
	CProvince* province = FindProvince(m_ProvinceId);
	if (province == nullptr)
		return;
	CIdler& state = GetState();
	const CCombat* battle = province->GetBattle();
	// The battle may have ended since the row was made; the click then falls back to the province
	// itself.
	if (battle == nullptr)
	{
		state.ClearSelection();
		CenterOnProvince(*province);
		SelectProvince(*province);
		return;
	}
	const auto findOurs = [this](const CUnitList& units) -> CUnit* {
		for (CUnit* unit : units)
			if (unit != nullptr && unit->GetCountry().GetIndex() == GetPlayerTag().GetIndex())
				return unit;
		return nullptr;
	};
	CUnit* attacker = findOurs(battle->GetAttackerUnits());
	// The attacking side is searched first, and the first unit of the player's own country wins;
	// units of allies are passed over.
	CUnit* unit = attacker != nullptr ? attacker : findOurs(battle->GetDefenderUnits());
	if (unit == nullptr || !unit->IsSourceValid())
		return;
	if (attacker != nullptr)
		state.CloseCountryPanels();
	else
		state.ClearSelection();
	state.AddToSelection(unit);
	if (unit->GetLocation() != nullptr)
		state.GoToProvinceById(unit->GetLocation()->GetId());
}
