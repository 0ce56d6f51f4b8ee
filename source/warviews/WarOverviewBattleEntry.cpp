/*
 * Turns one battle result into a list row and its tooltips. The constructor copies the figures,
 * judged from the player's side, and Fill writes them into the window's elements. The copies also
 * feed the getters that the overview's comparators sort by and the texts that GetTooltip builds,
 * so row, order and tooltip agree without going back to the battle.
 */
#include "warviews/WarOverviewBattleEntry.h"

#include "core/StringUtils.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "map/Province.h"
#include "panels/ViewHelpers.h"
#include "rules/BattleResult.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"
#include "script/ValueText.h"

// A battle without a location counts as a land battle. The result is true for an attackers'
// victory, so comparing it with playerAttacks also works for defenders: false equals false means
// the player's side won. m_WarScoreChange reads m_Won and therefore relies on m_Won being declared
// before it in the class.
CWarOverviewBattleEntry::CWarOverviewBattleEntry(CGuiManager& manager, CScene* parent, const CBattleResult& battle, bool playerAttacks)
	: CWindowHandle(manager, parent, "waroverview_battleItem")
	, m_Land(battle.GetLocation() == nullptr || battle.GetLocation()->IsLand())
	, m_Won(battle.GetResult() == playerAttacks)
	, m_Name(battle.GetName())
	, m_WarScoreChange(m_Won ? battle.GetScore().GetRaw() : -battle.GetScore().GetRaw())
	, m_AttackerTotal(battle.GetAttacker().GetLosses().GetMaximumTotal())
	, m_DefenderTotal(battle.GetDefender().GetLosses().GetMaximumTotal())
	, m_AttackerTag(battle.GetAttacker().GetCountry())
	, m_DefenderTag(battle.GetDefender().GetCountry())
	, m_Location(battle.GetLocation())
	, m_Date(battle.GetDate())
{
	// CWarOverview::GetTooltip compares against this exact scope to pass elements on to the
	// entries; the two strings must stay the same.
	SetScope("waroverview_battle_entry");
	Fill();
}

void CWarOverviewBattleEntry::Fill()
{
	const CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	ShowChild(*window, "naval", !m_Land);
	ShowChild(*window, "land", m_Land);
	SetElementText(FindElement(*window, "BattleName"), m_Name);
	SetElementText(FindElement(*window, "WinOrLoose"), Localise(m_Won ? "WON" : "LOST"));
	SetElementText(FindElement(*window, "Numbers"), std::string("\xA7Y@") + m_AttackerTag.GetLetters() + IntToString(m_AttackerTotal) +
		" vs @" + m_DefenderTag.GetLetters() + "\xA7Y" + IntToString(m_DefenderTotal));
	// The score is divided by 100 to give a fraction: raw 2570, or 2.57, becomes raw 25, or 0.025.
	// Integer division drops the rest, so battles with equal texts may still differ when sorted by
	// the full value.
	SetElementText(FindElement(*window, "WarScore"), FormatSignedPercentColoured(CFixedPoint::FromRaw(m_WarScoreChange / 100), 2, true));
	SetElementText(FindElement(*window, "date"), DateToShortText(m_Date));
}

// The names tested are those of the elements Fill writes to; another name gives an empty tooltip.
CTooltipInfo CWarOverviewBattleEntry::GetTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	const std::string type = element.GetTypeName();
	if (type == "naval")
		info.text = Localise("BATTLE_TIP_NAVAL");
	else if (type == "land")
		info.text = Localise("BATTLE_TIP_LAND");
	else if (type == "BattleName")
		info.text = Localise1("BATTLE_TIP_NAME", "LOCATION", m_Location != nullptr ? m_Location->GetName() : std::string());
	else if (type == "WarScore")
		info.text = Localise1("BATTLE_TIP_SCORE", "VALUE", FormatSignedPercentColoured(CFixedPoint::FromRaw(m_WarScoreChange / 100), 2, true));
	else if (type == "Numbers")
	{
		info.text = Localise1("BATTLE_TIP_NUMBERS", "TYPE", Localise(m_Land ? "BATTLE_TIP_NUMBERS_LAND" : "BATTLE_TIP_NUMBERS_NAVAL"));
		info.description = Localise3("BATTLE_TIP_NUMBERS_DELAYED", "VALUE1", IntToString(m_AttackerTotal), "VALUE2",
			IntToString(m_DefenderTotal), "VALUE3", IntToString(m_AttackerTotal + m_DefenderTotal));
	}
	else if (type == "WinOrLoose")
		info.text = Localise1("BATTLE_TIP_WINLOSE", "RESULT", Localise(m_Won ? "RESULT_WON" : "RESULT_LOSS"));
	else if (type == "date")
		info.text = Localise1("BATTLE_TIP_DATE", "DATE", DateToShortText(m_Date));
	return info;
}
