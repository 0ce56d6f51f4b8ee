// The victory tab of the country screen: the three countries of the highest prestige, the victory, land and naval
// dominance bars of the leader and of the player (or the runner-up when the player leads), and the player's
// dominance objectives, each a way to the province on the map.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/FixedPoint.h"
#include "panels/View.h"

class CCountry;
class CFixedWindow;
class CVictoryConditionEntry;

class CCountryVictoryView : public CView
{
public:
	// Whether the candidate is ahead of the best country so far (never null).
	using Ahead = bool (*)(const CCountry& candidate, const CCountry& best);

	explicit CCountryVictoryView(CViewContext& context);
	~CCountryVictoryView() override;

	// The objectives and every bar.
	void Refresh() override;
	// The prestige ranks, every frame.
	void Update() override;
	void BindControls() override;
	CTooltipInfo GetTooltip(const CGuiObject& element) override;
	void SelectPage(int page) override { (void)page; }

	// The first country of the game's vector that owns a province, is not chosen yet, and that no later such
	// country is strictly ahead of; null when there is none.
	static const CCountry* FindTop(const std::vector<const CCountry*>& chosen, Ahead ahead);
	static const CCountry* FindTopByPrestige(const std::vector<const CCountry*>& chosen);
	static const CCountry* FindTopByVictoryProgress(const std::vector<const CCountry*>& chosen);
	static const CCountry* FindTopByLandDominance(const std::vector<const CCountry*>& chosen);
	static const CCountry* FindTopByNavalDominance(const std::vector<const CCountry*>& chosen);
	// The game's land (naval) dominant country, or a higher share than the best's while the best is not it.
	static bool IsLandDominanceAhead(const CCountry& candidate, const CCountry& best);
	static bool IsNavalDominanceAhead(const CCountry& candidate, const CCountry& best);

	// The whole percentage a bar was last given (more than 100 for a share above 1), -1 before.
	int GetBarValue(const std::string& bar) const;
	// The country an indicator, a flag or a prestige shield shows; null before it shows one.
	const CCountry* GetShownCountry(const std::string& element) const;
	const std::vector<CVictoryConditionEntry*>& GetEntries() const { return m_Entries; }

private:
	void UpdatePrestige();
	void UpdateVictoryConditions();
	void UpdateGeneralBars();
	void UpdateDominanceBars();
	// The leader by the function, and the second: the player unless the player leads, then the runner-up.
	std::array<const CCountry*, 2> LeaderAndSecond(const CCountry* (*find)(const std::vector<const CCountry*>&)) const;
	// The bar's value and the indicator moved along the bar by the share, held to the bar's end when asked.
	void ShowOnBar(const char* bar, const char* indicator, const char* flag, const CCountry& country, CFixedPoint share,
		bool clamp);
	std::string GetObjectiveLines(const CCountry& country, bool land) const;
	CTooltipInfo GetIndicatorTooltip(const CGuiObject& element) const;

	std::vector<CVictoryConditionEntry*> m_Entries;
	std::map<std::string, int> m_BarValues;
	std::map<std::string, const CCountry*> m_ShownCountries;
};
