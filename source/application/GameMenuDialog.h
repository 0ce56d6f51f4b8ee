// The confirmation of the game menu's "RESIGN" and "QUIT", and the question at the end of the game ("GAMEEND"):
// agreeing to resign or to end the game leaves for the end of the game, agreeing to quit quits, and declining the
// end of the game plays on without asking again. Neither the question nor its answer pauses or resumes the game: a
// multiplayer game pauses only by its player's own pause.
#pragma once

#include "application/MenuDialog.h"

#include <string>

class CCountryTag;
class CInGameIdler;

class CGameMenuDialog : public CMenuDialog
{
public:
	static constexpr const char* WINDOW_TYPE = "DefaultDialog";
	// The key prefixes of the texts of the game's end, by the local player's outcome (0 to 7).
	static constexpr const char* VICTORY_KEYS[] = {"VIC_DRAW", "VIC_PRESTIGE_VICTORY", "VIC_PRESTIGE_DEFEAT",
		"VIC_PRESTIGE_ALLY", "VIC_DOMINANCE_VICTORY", "VIC_DOMINANCE_DEFEAT", "VIC_DOMINANCE_ALLY", "VIC_ANNEXED"};

	// The texts of the key's "_TITLE" and "_DESC"; for "GAMEEND" those of the player's outcome, naming the victor.
	CGameMenuDialog(CInGameIdler& state, std::string key);

	void OnAgree() override;
	void OnDecline() override;
	const std::string& GetKey() const { return m_Key; }

	// The first country, in country order, that owns provinces and has won; "---" when none has.
	static CCountryTag FindVictor();

private:
	void ShowGameEndTexts();

	CInGameIdler& m_State;
	std::string m_Key;
};
