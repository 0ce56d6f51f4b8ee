/*
 * Collects the figures of a finished game and writes them into the named elements of a window
 * handed to it. Fill is the entry point: it takes the player's country and a list of powers such
 * as ListGreatPowers returns, and turns each value into text before setting it. The outcome
 * sentence is built apart, since it may have to name a second country. Nothing is stored between
 * calls.
 */
#include "dialogs/EndGameView.h"

#include <algorithm>

#include "core/StringUtils.h"
#include "country/Country.h"
#include "country/CountryTag.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/FixedWindow.h"
#include "gui/GuiObject.h"
#include "gui/TextBox.h"
#include "military/UnitList.h"
#include "rules/Localise.h"

namespace
{
// An element that is missing or isn't a text box is skipped without notice, so the window may lack
// any of these fields.
void SetEndGameText(CFixedWindow& window, const std::string& name, const std::string& text)
{
	if (auto* box = dynamic_cast<CTextBox*>(window.FindChild(name)))
		box->SetText(text);
}

// The country of a tag that names one; null for "---".
const CCountry* CountryOfValidTag(const CCountryTag& tag)
{
	return tag.GetIndex() != 0 ? tag.GetCountry() : nullptr;
}

const CCountry* FindPrestigeWinner()
{
	for (const CCountry* country : CGameState::GetInstance()->GetCountries())
	{
		if (country != nullptr && country->GetOutcome() == CCountry::OUTCOME_PRESTIGE_VICTORY)
			return country;
	}
	return nullptr;
}
}

const CCountry* CEndGameView::FindOtherCountry(const CCountry& player)
{
	// Defeat and ally outcomes name the winner, found by its outcome for prestige and by tag for
	// dominance. A draw and the player's own victory fall to the default, so their text gets no
	// second name.
	switch (player.GetOutcome())
	{
	case CCountry::OUTCOME_PRESTIGE_DEFEAT:
	case CCountry::OUTCOME_PRESTIGE_ALLY:
		return FindPrestigeWinner();
	case CCountry::OUTCOME_DOMINANCE_DEFEAT:
	case CCountry::OUTCOME_DOMINANCE_ALLY:
		return CountryOfValidTag(CGameState::GetInstance()->GetLandDominantTag());
	case CCountry::OUTCOME_ANNEXED:
		return CountryOfValidTag(player.GetAnnexedBy());
	default:
		return nullptr;
	}
}

std::string CEndGameView::MakeOutcomeText(const CCountry& player)
{
	// The clamp keeps the index inside VICTORY_STATE_KEYS: outcome 2 gives
	// VIC_PRESTIGE_DEFEAT_DESC, and a value of 9 would be read as 7, VIC_ANNEXED_DESC.
	const int state = std::clamp(player.GetOutcome(), 0, STATE_COUNT - 1);
	const std::string key = std::string(VICTORY_STATE_KEYS[state]) + "_DESC";
	const CCountry* other = FindOtherCountry(player);
	return other != nullptr ? Localise1Key(key, "DATA", other->GetTag().GetName()) : LocaliseKey(key);
}

std::vector<CEndGameView::SGreatPower> CEndGameView::ListGreatPowers()
{
	std::vector<SGreatPower> powers;
	for (const CCountry* country : CGameState::GetInstance()->GetCountries())
	{
		if (country == nullptr)
			continue;
		const int rank = country->GetPrestigeRank();
		// The limit is on the rank, not on the count, so two countries sharing rank 8 can make the
		// list nine entries long.
		if (rank <= MAX_GREAT_POWERS)
			powers.emplace_back(rank, country);
	}
	// A stable sort keeps countries of equal rank in the order of the game state's list.
	std::stable_sort(powers.begin(), powers.end(), [](const SGreatPower& a, const SGreatPower& b) { return a.first < b.first; });
	return powers;
}

std::string CEndGameView::FormatPercent(CFixedPoint progress)
{
	return FixedPointToDisplayString(progress * CFixedPoint(100), 0) + "%";
}

std::string CEndGameView::FormatPrestige(CFixedPoint prestige)
{
	return IntToString(prestige.ToInt());
}

std::string CEndGameView::MakeYearText()
{
	return Localise1Text("EUROPE_YEAR", "YEAR", CGameState::GetInstance()->GetDate().GetYear());
}

void CEndGameView::Fill(CFixedWindow& window, const CCountry& player, const std::vector<SGreatPower>& powers,
	std::vector<std::pair<const CGuiObject*, int>>& slotElements)
{
	SetEndGameText(window, "date_text2", MakeYearText());
	SetEndGameText(window, "outcome_text2", MakeOutcomeText(player));
	SetEndGameText(window, "country_name_title", player.GetTag().GetName());
	SetEndGameText(window, "monarch_name_title", player.GetMonarch().GetName());
	SetEndGameText(window, "WarE_value", FixedPointToShortString(player.GetWarExhaustion()));
	SetEndGameText(window, "prestige_value", FormatPrestige(player.GetPrestige()));
	SetEndGameText(window, "province_value", IntToString(player.GetNumCities()));
	SetEndGameText(window, "brigade_value", FixedPointToShortString(player.GetNumRegiments()));
	SetEndGameText(window, "ship_value", IntToString(player.GetUnits().GetNavalStrength()));
	SetEndGameText(window, "landdominancy_value", FormatPercent(player.GetLandDominance()));
	SetEndGameText(window, "navdominancy_value", FormatPercent(player.GetNavalDominance()));
	SetEndGameText(window, "satellites_value", IntToString(player.GetNumVassals()));
	SetEndGameText(window, "government_value", player.GetGovernmentName());
	SetEndGameText(window, "ideas_value", IntToString(player.GetIdeaCount()));
	// Pointers from an earlier fill must not stay listed beside the new ones.
	slotElements.clear();
	// Ties can make the list longer than the window has slots; of nine entries the last is left
	// out.
	const int shown = std::min<int>(MAX_GREAT_POWERS, static_cast<int>(powers.size()));
	for (int slot = 1; slot <= shown; ++slot)
	{
		const std::string number = IntToString(slot);
		// Slots count from 1 and the list from 0, so slot 3 shows powers[2]. The slot is the place
		// in the list, not the rank: two countries tied at rank 2 take slots 2 and 3.
		const CCountry& country = *powers[static_cast<std::size_t>(slot - 1)].second;
		CViewContext::SetFlagElement(window.FindChild("player_shield_GP" + number), country.GetTag().GetIndex());
		SetEndGameText(window, "player_name_GP" + number, country.GetTag().GetName());
		SetEndGameText(window, "prestige_GP" + number, FormatPrestige(country.GetPrestige()));
		SetEndGameText(window, "land_GP" + number, FormatPercent(country.GetLandDominance()));
		SetEndGameText(window, "naval_GP" + number, FormatPercent(country.GetNavalDominance()));
		for (const char* element : {"player_shield_GP", "player_name_GP", "prestige_GP", "land_GP", "naval_GP"})
		{
			if (const CGuiObject* object = window.FindChild(element + number))
				slotElements.emplace_back(object, slot);
		}
	}
	// An empty slot shows no shield of its own.
	for (int slot = shown + 1; slot <= MAX_GREAT_POWERS; ++slot)
	{
		if (CGuiObject* shield = window.FindChild("player_shield_GP" + IntToString(slot)))
			shield->Hide();
	}
}
