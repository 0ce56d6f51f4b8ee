// The look of the map on the current day: the colour grading blended between the two seasons the day falls
// between, and the blend of the trees' phases, for the map renderer.
#pragma once

#include "map/Season.h"
#include "script/Persistent.h"

#include <array>

class CDate;
class CScriptReader;

// a + (b - a) x t for each of the four components, in single precision.
CSeason::Colour LerpColour4(const CSeason::Colour& a, const CSeason::Colour& b, float t);

// Logs a key the seasons file does not know, with the file and line; the caller skips its value whole.
void LogUnknownSeasonKey(const CScriptReader& reader);

class CSeasonSettings : public CPersistent
{
public:
	static constexpr int SEASON_COUNT = 4;
	static constexpr int TREE_SEASON_COUNT = 8;

	CSeasonSettings();

	// The four seasons and the eight tree phases by their keys; other keys are logged and skipped whole.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Finds the season, or the gap between two seasons, the date falls in and sets the current colours and
	// weights from it; the same for the tree phases. A day in neither keeps the values of the last update.
	void Update(const CDate& now);

	const CSeason::Colour& GetColour(int colour) const { return m_Colours[colour]; }
	// Weight of the blend from the first to the second season; 0 inside a season.
	float GetSeasonWeight() const { return m_SeasonWeight; }
	int GetFirstSeason() const { return m_FirstSeason; }
	int GetSecondSeason() const { return m_SecondSeason; }
	float GetTreeWeight() const { return m_TreeWeight; }
	int GetFirstTreePhase() const { return m_FirstTreePhase; }
	int GetSecondTreePhase() const { return m_SecondTreePhase; }
	const CSeason& GetSeason(int index) const { return m_Seasons[index]; }

private:
	// Winter, spring, summer, autumn.
	std::array<CSeason, SEASON_COUNT> m_Seasons;
	// tree_winter, tree_winter2, tree_spring, tree_spring2, tree_summer, tree_summer2, tree_autumn, tree_autumn2.
	std::array<CTreeSeason, TREE_SEASON_COUNT> m_TreeSeasons;
	std::array<CSeason::Colour, CSeason::COLOUR_COUNT> m_Colours{};
	float m_SeasonWeight = 0.0f;
	int m_FirstSeason = 0;
	int m_SecondSeason = 1;
	float m_TreeWeight = 0.0f;
	int m_FirstTreePhase = 0;
	int m_SecondTreePhase = 1;
};
