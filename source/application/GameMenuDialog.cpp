/*
 * Fills the dialog's texts from the key it was built with and turns the player's answer into a
 * request to the in-game state. The constructor branches once: the end key takes its title and
 * description from the player's outcome, other keys from their own entries. Both answers compare
 * the same key again, so a key outside the three known ones only closes the dialog.
 */
#include "application/GameMenuDialog.h"

#include "application/InGameIdler.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "rules/Localise.h"

#include <algorithm>

namespace
{
const char* const GAMEMENU_END_KEY = "GAMEEND";
}

CGameMenuDialog::CGameMenuDialog(CInGameIdler& state, std::string key)
	: CMenuDialog(*state.GetGui(), WINDOW_TYPE)
	, m_State(state)
	, m_Key(std::move(key))
{
	// The end of the game has the texts of the player's outcome, not texts of its own.
	if (m_Key == GAMEMENU_END_KEY)
		ShowGameEndTexts();
	else
	{
		SetTitle(LocaliseKey(m_Key + "_TITLE"));
		SetDescription(LocaliseKey(m_Key + "_DESC"));
	}
	SetShields(state.GetPlayerTag());
}

void CGameMenuDialog::ShowGameEndTexts()
{
	SetAgreeText(Localise("MENU_BAR_GAME_RESIGN"));
	SetDeclineText(Localise("CONTINUE"));
	const CCountry* player = m_State.GetPlayerTag().GetCountry();
	const int outcome = player != nullptr ? player->GetOutcome() : CCountry::OUTCOME_NONE;
	// The outcome indexes the key prefixes and is clamped to 0 to 7: a 9 would read "VIC_ANNEXED",
	// a negative value "VIC_DRAW".
	const std::string prefix = VICTORY_KEYS[std::clamp(outcome, 0, static_cast<int>(std::size(VICTORY_KEYS)) - 1)];
	SetTitle(LocaliseKey(prefix + "_TITLE"));
	// The no-country has no name of its own: it shows as its letters.
	const CCountryTag victor = FindVictor();
	const std::string& name = victor.GetName();
	SetDescription(Localise1Key(prefix + "_DESC", "DATA", name.empty() ? victor.GetText() : name));
}

CCountryTag CGameMenuDialog::FindVictor()
{
	for (const CCountry* country : CountryDatabase::GetInstance()->GetCountries())
	{
		if (country != nullptr && !country->GetOwnedProvinces().empty() && country->HasWon())
			return country->GetTag();
	}
	return CCountryTag();
}

void CGameMenuDialog::OnAgree()
{
	if (m_Key == "QUIT")
		m_State.RequestQuit();
	else if (m_Key == "RESIGN" || m_Key == GAMEMENU_END_KEY)
		m_State.RequestGameEnd();
	Close();
}

void CGameMenuDialog::OnDecline()
{
	if (m_Key == GAMEMENU_END_KEY)
		m_State.SetContinueAfterEnd();
	Close();
}
