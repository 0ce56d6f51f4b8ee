// What the end-of-game screen shows of a finished game: the outcome for the player's country, its statistics and
// up to eight leading great powers, written into the "back_end" window.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/FixedPoint.h"

class CCountry;
class CFixedWindow;
class CGuiObject;

class CEndGameView
{
public:
	static constexpr int MAX_GREAT_POWERS = 8;
	static constexpr int STATE_COUNT = 8;
	// The localisation key of each outcome of a country, 0 to 7.
	static constexpr const char* VICTORY_STATE_KEYS[STATE_COUNT] = {"VIC_DRAW", "VIC_PRESTIGE_VICTORY", "VIC_PRESTIGE_DEFEAT",
		"VIC_PRESTIGE_ALLY", "VIC_DOMINANCE_VICTORY", "VIC_DOMINANCE_DEFEAT", "VIC_DOMINANCE_ALLY", "VIC_ANNEXED"};

	using SGreatPower = std::pair<int, const CCountry*>;

	// The country whose name the outcome text of the player's outcome names; null when it names none.
	static const CCountry* FindOtherCountry(const CCountry& player);
	// The outcome's "_DESC" text, with the other country's name as DATA when there is one.
	static std::string MakeOutcomeText(const CCountry& player);
	// The countries of great-power rank 1 to 8 with their ranks, in rank order; equal scores share a rank.
	static std::vector<SGreatPower> ListGreatPowers();
	// A progress of 1.000 as "100%", truncated to whole percents.
	static std::string FormatPercent(CFixedPoint progress);
	// The whole-number text of the prestige, rounded halves to even.
	static std::string FormatPrestige(CFixedPoint prestige);
	// The year the end-of-game screen heads with.
	static std::string MakeYearText();

	// Fills the window with the player's country and the great powers; the elements of the great-power slots that
	// were filled are listed under their slot number (1 to 8) for the tooltips.
	static void Fill(CFixedWindow& window, const CCountry& player, const std::vector<SGreatPower>& powers,
		std::vector<std::pair<const CGuiObject*, int>>& slotElements);
};
