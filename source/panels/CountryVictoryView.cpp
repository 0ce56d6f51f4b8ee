/*
 * Ranks the countries by prestige, overall dominance and land or naval dominance, and puts the
 * results on shields and bars. Each ranking runs through FindTop with its own comparison and a
 * list of countries to leave out. Refresh rebuilds the objectives and the bars, while Update
 * redoes the prestige ranks. Both record which country each element shows in m_ShownCountries, and
 * the tooltips read that map instead of ranking again, so an element has no country tooltip until
 * it has been drawn once.
 */
#include "panels/CountryVictoryView.h"

#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/Icon.h"
#include "gui/ListBox.h"
#include "gui/Scrollbar.h"
#include "map/Province.h"
#include "panels/VictoryConditionEntry.h"
#include "panels/ViewHelpers.h"
#include "rules/Localise.h"
#include "script/ValueText.h"

#include <algorithm>

namespace
{
	constexpr int PRESTIGE_RANKS = 3;
	// The raw value of a share of 1: a raw 250 is a quarter, or 25 percent.
	constexpr int VICTORY_FULL_SHARE = 1000;
	const char VICTORY_FLAG_ICON[] = "flag_obj";

	bool IsChosenForVictory(const std::vector<const CCountry*>& chosen, const CCountry* country)
	{
		return std::find(chosen.begin(), chosen.end(), country) != chosen.end();
	}

	bool IsPrestigeAhead(const CCountry& candidate, const CCountry& best)
	{
		return candidate.GetPrestige() > best.GetPrestige();
	}

	bool IsVictoryProgressAhead(const CCountry& candidate, const CCountry& best)
	{
		return candidate.GetOverallDominance() > best.GetOverallDominance();
	}

	// The dominant country beats any share. With A dominant at 0.30 and B at 0.45, A replaces B
	// when it comes later, and the second test keeps B from replacing A when A comes first. Shares
	// decide only between two countries that are not dominant.
	bool IsDominanceAhead(const CCountry& candidate, const CCountry& best, const CCountryTag& dominant,
		CFixedPoint (CCountry::*share)() const)
	{
		if (candidate.GetTag().GetIndex() == dominant.GetIndex())
			return true;
		return best.GetTag().GetIndex() != dominant.GetIndex() && (best.*share)() < (candidate.*share)();
	}

	// A share as a whole percentage, truncated.
	int VictoryPercent(CFixedPoint share)
	{
		// Widened to 64 bits before the multiplication, which could overflow an int for a large
		// raw value. A raw 456 gives 45 and a raw 1250 gives 125; nothing is capped here.
		return static_cast<int>(static_cast<std::int64_t>(share.GetRaw()) * 100 / VICTORY_FULL_SHARE);
	}

	std::string VictoryShareText(CFixedPoint share)
	{
		return FixedPointToShortString(share * CFixedPoint(100));
	}

	CFixedWindow* VictoryIndicator(const CFixedWindow& window, const char* name)
	{
		return dynamic_cast<CFixedWindow*>(FindElement(window, name));
	}

	// The land and naval sides of the dominance bars, then the general bars.
	struct SVictoryBars
	{
		const char* winnerBar;
		const char* secondBar;
		const char* winnerIndicator;
		const char* secondIndicator;
		// Looked up inside the indicator's window and not the whole tab, so several indicators can
		// use the same name.
		const char* flag;
	};
	const SVictoryBars LAND_BARS = {"land_winning_progress_bar", "land_second_progress_bar", "dom_land_winner_indicator",
		"dom_land_second_indicator", "flag"};
	const SVictoryBars NAVAL_BARS = {"naval_winning_progress_bar", "naval_second_progress_bar", "dom_naval_winner_indicator",
		"dom_naval_second_indicator", "flag"};
	const SVictoryBars GENERAL_BARS = {"general_winning_progress_bar", "general_second_progress_bar",
		"victory_winner_indicator", "victory_second_indicator", VICTORY_FLAG_ICON};
}

CCountryVictoryView::CCountryVictoryView(CViewContext& context)
	: CView(context, "country_victoryview")
{
	// A virtual call from a constructor runs this class's own BindControls, even if a class
	// derived from it overrides the method.
	BindControls();
}

CCountryVictoryView::~CCountryVictoryView() = default;

void CCountryVictoryView::BindControls()
{
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	window->SetScope("country_view");
	window->Hide();
}

// One pass keeps the best so far, and a tie leaves the earlier country in place. With prestige 50,
// 80 and 80, passing each result back in the chosen list yields the second country, then the
// third, then the first.
const CCountry* CCountryVictoryView::FindTop(const std::vector<const CCountry*>& chosen, Ahead ahead)
{
	const CCountry* best = nullptr;
	for (const CCountry* country : CGameState::GetInstance()->GetCountries())
	{
		// The null test must come first, as the next one reads the country. A country without
		// provinces can't rank, whatever its prestige or share.
		if (country == nullptr || country->GetNumOwnedProvinces() == 0 || IsChosenForVictory(chosen, country))
			continue;
		if (best == nullptr || ahead(*country, *best))
			best = country;
	}
	return best;
}

const CCountry* CCountryVictoryView::FindTopByPrestige(const std::vector<const CCountry*>& chosen)
{
	return FindTop(chosen, IsPrestigeAhead);
}

const CCountry* CCountryVictoryView::FindTopByVictoryProgress(const std::vector<const CCountry*>& chosen)
{
	return FindTop(chosen, IsVictoryProgressAhead);
}

const CCountry* CCountryVictoryView::FindTopByLandDominance(const std::vector<const CCountry*>& chosen)
{
	return FindTop(chosen, IsLandDominanceAhead);
}

const CCountry* CCountryVictoryView::FindTopByNavalDominance(const std::vector<const CCountry*>& chosen)
{
	return FindTop(chosen, IsNavalDominanceAhead);
}

bool CCountryVictoryView::IsLandDominanceAhead(const CCountry& candidate, const CCountry& best)
{
	return IsDominanceAhead(candidate, best, CGameState::GetInstance()->GetLandDominantTag(), &CCountry::GetLandDominance);
}

bool CCountryVictoryView::IsNavalDominanceAhead(const CCountry& candidate, const CCountry& best)
{
	return IsDominanceAhead(candidate, best, CGameState::GetInstance()->GetNavalDominantTag(), &CCountry::GetNavalDominance);
}

int CCountryVictoryView::GetBarValue(const std::string& bar) const
{
	const auto found = m_BarValues.find(bar);
	return found != m_BarValues.end() ? found->second : -1;
}

const CCountry* CCountryVictoryView::GetShownCountry(const std::string& element) const
{
	const auto found = m_ShownCountries.find(element);
	return found != m_ShownCountries.end() ? found->second : nullptr;
}

void CCountryVictoryView::Refresh()
{
	UpdateVictoryConditions();
	UpdateGeneralBars();
	UpdateDominanceBars();
}

void CCountryVictoryView::Update()
{
	UpdatePrestige();
}

void CCountryVictoryView::UpdatePrestige()
{
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	std::vector<const CCountry*> chosen;
	for (int rank = 1; rank <= PRESTIGE_RANKS; ++rank)
	{
		const CCountry* country = FindTopByPrestige(chosen);
		if (country == nullptr)
			return;
		// Added before the next round, so that the next search finds the best of the remaining
		// countries and not this one again.
		chosen.push_back(country);
		const std::string shield = "prestige_shield" + std::to_string(rank);
		CViewContext::SetFlagElement(FindElement(*window, shield), country->GetTag().GetIndex());
		m_ShownCountries[shield] = country;
		SetElementText(FindElement(*window, "prestige_value" + std::to_string(rank)),
			FixedPointToShortString(country->GetPrestigeShare()));
	}
}

void CCountryVictoryView::UpdateVictoryConditions()
{
	CFixedWindow* window = GetWindow();
	auto* list = window != nullptr ? dynamic_cast<CListBox*>(FindElement(*window, "victory_conditions")) : nullptr;
	const CCountry* player = GetContext().GetPlayerTag().GetCountry();
	if (list == nullptr || player == nullptr)
		return;
	// Kept because the rows are about to be rebuilt, which happens on each refresh; -1 stands for
	// a list without a scrollbar.
	const float scroll = list->GetScrollbar() != nullptr ? list->GetScrollbar()->GetValue() : -1.0f;
	// Emptied along with the list box, since GetTooltip walks these pointers and must meet only
	// rows of the current list.
	m_Entries.clear();
	list->Hide();
	list->DeleteAllItems();
	// Land objectives are added before naval ones. A province that is an objective on both sides
	// gets two entries, one for each.
	for (const bool land : {true, false})
	{
		for (int id : land ? player->GetLandDominanceObjectives() : player->GetNavalDominanceObjectives())
		{
			const CProvince* province = CGameState::GetInstance()->GetProvince(id);
			if (province == nullptr)
				continue;
			auto* entry = new CVictoryConditionEntry(GetContext(), *province, land);
			list->AddItem(entry, true);
			m_Entries.push_back(entry);
		}
	}
	// The old position goes back only after the new rows are in, and only if there was a scrollbar
	// to read it from.
	if (scroll > -1.0f && list->GetScrollbar() != nullptr)
		list->GetScrollbar()->SetValue(scroll, true, true);
	list->Refresh();
	list->Show();
}

// With A at 40 percent, B at 30 and the player at 10, the pair is A and the player; if the player
// has the 40, it is the player and the best of the others. The player is taken as second without
// FindTop's province test. Either place can be null, for instance when the player leads and no
// other country qualifies, so callers must check both.
std::array<const CCountry*, 2> CCountryVictoryView::LeaderAndSecond(
	const CCountry* (*find)(const std::vector<const CCountry*>&)) const
{
	const CCountry* leader = find({});
	const CCountry* player = GetContext().GetPlayerTag().GetCountry();
	const CCountry* second = leader != nullptr && leader == player ? find({leader}) : player;
	return {leader, second};
}

// Needs a window, which it dereferences unchecked; both callers test for one first. The address of
// the country is kept for the tooltips.
void CCountryVictoryView::ShowOnBar(const char* bar, const char* indicator, const char* flag, const CCountry& country,
	CFixedPoint share, bool clamp)
{
	CFixedWindow& window = *GetWindow();
	const int value = VictoryPercent(share);
	// Recorded before the controls are looked up, so GetBarValue and GetShownCountry answer even
	// when the bar or its indicator is absent.
	m_BarValues[bar] = value;
	m_ShownCountries[indicator] = &country;
	auto* barIcon = dynamic_cast<CIcon*>(FindElement(window, bar));
	CFixedWindow* marker = VictoryIndicator(window, indicator);
	if (barIcon != nullptr)
		barIcon->SetFrame(value);
	if (marker == nullptr)
		return;
	CViewContext::SetFlagElement(FindElement(*marker, flag), country.GetTag().GetIndex());
	// Compares the text, not the pointers. Only the general bars use this flag name, so only their
	// indicators get a points text.
	if (std::string(flag) == VICTORY_FLAG_ICON)
		SetElementText(FindElement(*marker, "points"), FormatPercent(share, 2));
	if (barIcon == nullptr)
		return;
	// The width is the low 16 bits of the sprite size.
	const std::int64_t width = barIcon->GetSpriteSize() & 0xFFFF;
	// The cap applies to the indicator's position alone; the bar's frame and recorded value still
	// come from the full share.
	const std::int64_t along = clamp ? std::min(share.GetRaw(), VICTORY_FULL_SHARE) : share.GetRaw();
	// Half the divisor is added to round to the nearest pixel: a width of 200 at a raw 333 gives
	// 67100 / 1000, or 67, where plain division gives 66. At a raw 1250 the indicator stands 250
	// pixels along, or 200 when clamped.
	const int x = barIcon->GetPosition().x + static_cast<int>((width * along + VICTORY_FULL_SHARE / 2) / VICTORY_FULL_SHARE);
	marker->SetPosition(SPoint{x, marker->GetPosition().y});
}

void CCountryVictoryView::UpdateGeneralBars()
{
	const auto [leader, second] = LeaderAndSecond(FindTopByVictoryProgress);
	if (GetWindow() == nullptr || leader == nullptr || second == nullptr)
		return;
	ShowOnBar(GENERAL_BARS.winnerBar, GENERAL_BARS.winnerIndicator, GENERAL_BARS.flag, *leader, leader->GetOverallDominance(), false);
	ShowOnBar(GENERAL_BARS.secondBar, GENERAL_BARS.secondIndicator, GENERAL_BARS.flag, *second, second->GetOverallDominance(), false);
}

void CCountryVictoryView::UpdateDominanceBars()
{
	if (GetWindow() == nullptr)
		return;
	for (const bool land : {true, false})
	{
		const SVictoryBars& bars = land ? LAND_BARS : NAVAL_BARS;
		const auto [leader, second] = LeaderAndSecond(land ? FindTopByLandDominance : FindTopByNavalDominance);
		// Skips just this side, so the naval bars are still drawn when the land pair is
		// incomplete.
		if (leader == nullptr || second == nullptr)
			continue;
		const auto share = land ? &CCountry::GetLandDominance : &CCountry::GetNavalDominance;
		ShowOnBar(bars.winnerBar, bars.winnerIndicator, bars.flag, *leader, (leader->*share)(), true);
		ShowOnBar(bars.secondBar, bars.secondIndicator, bars.flag, *second, (second->*share)(), true);
	}
}

// Every line starts with its line break, so the result can be appended straight to the score text
// and adds nothing when there are no objectives.
std::string CCountryVictoryView::GetObjectiveLines(const CCountry& country, bool land) const
{
	std::string lines;
	for (int id : land ? country.GetLandDominanceObjectives() : country.GetNavalDominanceObjectives())
		if (const CProvince* province = CGameState::GetInstance()->GetProvince(id))
			lines += "\n" + province->GetName() + " - @" + province->GetControllerOrOverlord().GetText();
	return lines;
}

// Dominance indicators are tried first and answer for any element inside them; the general ones
// answer only for their flag. An indicator that has shown no country is passed over.
CTooltipInfo CCountryVictoryView::GetIndicatorTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	const CFixedWindow& window = *GetWindow();
	for (const SVictoryBars* bars : {&LAND_BARS, &NAVAL_BARS})
	{
		for (const char* name : {bars->winnerIndicator, bars->secondIndicator})
		{
			const CFixedWindow* indicator = VictoryIndicator(window, name);
			const CCountry* country = GetShownCountry(name);
			if (indicator == nullptr || country == nullptr || !indicator->Contains(&element))
				continue;
			const bool land = bars == &LAND_BARS;
			info.text = Localise1(land ? "LAND_DOMINANCY_SCORE" : "NAVAL_DOMINANCY_SCORE", "SCORE",
				VictoryShareText(land ? country->GetLandDominance() : country->GetNavalDominance())) +
				GetObjectiveLines(*country, land);
			info.description = Localise("DOMINANCY_DELAY");
			return info;
		}
	}
	if (element.GetTypeName() != VICTORY_FLAG_ICON)
		return info;
	for (const char* name : {GENERAL_BARS.winnerIndicator, GENERAL_BARS.secondIndicator})
	{
		const CFixedWindow* indicator = VictoryIndicator(window, name);
		const CCountry* country = GetShownCountry(name);
		if (indicator == nullptr || country == nullptr || !indicator->Contains(&element))
			continue;
		info.text = Localise3("VICTORY_OBJECTIVES", "COUNTRY", country->GetName(), "NAVAL",
			VictoryShareText(country->GetNavalDominance()), "LAND", VictoryShareText(country->GetLandDominance()));
		info.description = Localise("VICTORY_OBJECTIVES_DELAY");
	}
	return info;
}

CTooltipInfo CCountryVictoryView::GetTooltip(const CGuiObject& element)
{
	CTooltipInfo info;
	// GetIndicatorTooltip dereferences the window, so this test has to precede it.
	if (GetWindow() == nullptr)
		return info;
	const std::string name = element.GetTypeName();
	if (name == "icon_dominance_land" || name == "icon_dominance_naval")
	{
		info.text = Localise(name == "icon_dominance_land" ? "VICTORY_LAND_DOMINANCE" : "VICTORY_NAVAL_DOMINANCE");
		return info;
	}
	info = GetIndicatorTooltip(element);
	// An empty text means that no indicator claimed the element, and the search goes on.
	if (!info.text.empty())
		return info;
	// The prefix covers all the ranks, and the full name, such as prestige_shield2, is the key
	// UpdatePrestige stored the country under.
	if (name.starts_with("prestige_shield"))
	{
		if (const CCountry* country = GetShownCountry(name))
		{
			info.text = country->GetName();
			info.description = Localise("VICTORY_PRESTIGE_DELAY");
		}
		return info;
	}
	// The scope tells that the element belongs to some objective row; Contains then finds which
	// one.
	if (element.GetScope() == "vic_condition_entry")
		for (const CVictoryConditionEntry* entry : m_Entries)
			if (entry->Contains(&element))
				return entry->GetTooltip(element);
	return info;
}
