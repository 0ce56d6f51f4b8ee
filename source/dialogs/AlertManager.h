// The row of alert icons under the top bar: fifteen conditions of the player's country that want attention, tested
// every three seconds; an alert's icon shows while its condition holds, the shown icons stay packed from the row's
// start to the right, and each icon answers its tooltip and a click (a country tab, or stepping through what it lists).
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "core/Mouse.h"
#include "dialogs/AlertEntry.h"
#include "gui/GuiMemberCallback.h"

class CCountry;
struct SRect;
class CGuiObject;
class CProvince;
class CUnit;
class CViewContext;

class CAlertManager
{
public:
	static constexpr int ALERT_COUNT = 15;
	static constexpr double UPDATE_SECONDS = 3.0;
	static constexpr float DEFICIT_THRESHOLD = -0.05f;
	static constexpr int IDEA_POINTS_NEEDED = 200;
	static constexpr int MAX_LIST_LINES = 10;
	static constexpr int SUPPLY_RUN_LINES = 5;
	// The country tabs the clicks open.
	static constexpr int TAB_OVERVIEW = 0;
	static constexpr int TAB_VICTORY = 1;
	static constexpr int TAB_POLICIES = 2;
	static constexpr int TAB_ECONOMY = 3;
	static constexpr int TAB_DIPLOMACY = 5;
	static constexpr int PAGE_DECISIONS = 1;

	// What the panel asks of the in-game screen: opening a country tab on a page, and the province its province panel
	// (or siege view) shows, 0 for none.
	struct SOwner
	{
		std::function<void(int tab, int page)> openTab;
		std::function<int()> shownProvince;
	};

	CAlertManager(CViewContext& context, SOwner owner);
	// Hides and releases the fifteen windows.
	~CAlertManager();
	CAlertManager(const CAlertManager&) = delete;
	CAlertManager& operator=(const CAlertManager&) = delete;

	// Every frame with the monotonic time in seconds; the alerts are tested at most every three seconds.
	void Update(double now);
	void ShowAlert(int index);
	void HideAlert(int index);
	// The height the row takes below its start: 0 while no alert shows.
	int GetExtent() const;
	SPoint GetStartPosition() const { return m_Start; }
	// Adds the screen boxes of the shown alerts' windows.
	void AddShownBoxes(std::vector<SRect>& boxes) const;
	// The tooltip of an alert's icon or banner; empty for anything else.
	CTooltipInfo GetTooltip(const CGuiObject& element) const;
	// The icons' click.
	void OnClick(CGuiObject* element);
	const CAlertEntry& GetAlert(int index) const { return m_Alerts[index]; }

	// Step backwards through the list from the selected unit (or the province the panel shows): the one before it,
	// the last when it is first or not in the list. The result becomes the selection and the map goes there.
	void SelectPreviousUnit(const std::vector<CUnit*>& units);
	void SelectPreviousProvince(const std::vector<CProvince*>& provinces);

	// The tests of the conditions, by their values.
	// A deficit raises the alert when the treasury runs dry within the current year; the date it runs dry is set.
	static bool RunsDryThisYear(float monthlyBalance, float treasury, const CDate& today, CDate& emptyDate);
	static bool IsRevoltRiskListed(CFixedPoint risk);
	static bool IsNearVictory(CFixedPoint progress);
	static bool HasIdeaPointsToSpend(CFixedPoint points);
	// The list of unemployed leaders: at most ten lines over both kinds; counts are of all leaders, names of the first.
	static std::string MakeLeaderList(const std::vector<std::string>& generals, int generalCount,
		const std::vector<std::string>& admirals, int admiralCount);
	// Lines of the first ten names and a "... +" line for the rest of count.
	static std::string MakeCappedList(const std::vector<std::string>& lines, int count);
	// One run of units out of supply in one area: the header, five unit lines (six for a run of six), else a count.
	static std::string MakeSupplyRun(const std::string& header, const std::vector<std::string>& unitLines);

	// Which provinces the player's armies stand in abroad, without access, war or alliance there.
	static std::vector<CProvince*> FindTroopsAbroad(const CCountry& country);

private:
	void AddAlert(int index, const char* name, CAlertEntry::ClickAction click, CAlertEntry::TooltipAction tooltip);
	void SetShown(int index, bool holds);
	// Index of the alert whose icon or banner is the element; -1 for none.
	int FindAlert(const CGuiObject& element) const;
	void Evaluate(const CCountry& country);
	bool TestDeficit(const CCountry& country);
	bool TestWar(const CCountry& country);
	bool TestTruces(const CCountry& country);
	bool TestRevoltRisk(const CCountry& country);
	bool TestDecisions(const CCountry& country);
	bool TestBlockade(const CCountry& country);
	bool TestLeaders(const CCountry& country);
	bool TestOtherVictory(const CCountry& country);
	bool TestOwnVictory(const CCountry& country);
	bool TestIdeas(const CCountry& country);
	void TestMissingCores(const CCountry& country);
	// The description of the stored record with one variable.
	CTooltipInfo Described(int index, const std::string& name, const std::string& value) const;
	void SetDescription(int index, const std::string& name, const std::string& value);
	std::vector<CUnit*> FindUnitsOutOfSupply() const;

	// The tooltip actions.
	CTooltipInfo DeficitTooltip() const;
	CTooltipInfo WarTooltip() const;
	CTooltipInfo TruceTooltip() const;
	CTooltipInfo TroopsTooltip() const;
	CTooltipInfo RevoltTooltip() const;
	CTooltipInfo DecisionsTooltip() const;
	CTooltipInfo BlockadeTooltip() const;
	CTooltipInfo SupplyTooltip() const;
	CTooltipInfo NavalCoresTooltip() const;
	CTooltipInfo LandCoresTooltip() const;
	CTooltipInfo CoalitionTooltip() const;

	// The click actions.
	void OpenEconomy() { m_Owner.openTab(TAB_ECONOMY, 0); }
	void OpenDiplomacy() { m_Owner.openTab(TAB_DIPLOMACY, 0); }
	void OpenDecisions() { m_Owner.openTab(TAB_OVERVIEW, PAGE_DECISIONS); }
	void OpenVictory() { m_Owner.openTab(TAB_VICTORY, 0); }
	void OpenPolicies() { m_Owner.openTab(TAB_POLICIES, 0); }
	void GoToEnemyCapital();
	void CycleTroops() { SelectPreviousProvince(m_TroopsAbroad); }
	void CycleRevolts() { SelectPreviousProvince(m_RevoltProvinces); }
	void CycleBlockades() { SelectPreviousProvince(m_Blockaded); }
	void CycleMissingCores() { SelectPreviousProvince(m_MissingCores); }
	void CycleLeaderless();
	void CycleOutOfSupply() { SelectPreviousUnit(FindUnitsOutOfSupply()); }
	void DoNothing() {}

	void PlaceAt(CAlertEntry& alert, int x);
	CProvince* GetShownProvince() const;
	// The element before the current one in the list; the last when the current one is first or missing; the current
	// one for an empty list.
	template<class T>
	static T PreviousOf(const std::vector<T>& list, T current);

	CViewContext& m_Context;
	SOwner m_Owner;
	SPoint m_Start;
	SPoint m_Cursor;
	SPoint m_Step;
	std::array<CAlertEntry, ALERT_COUNT> m_Alerts;
	double m_NextUpdate = 0.0;
	CGuiMemberCallback<CAlertManager> m_ClickListener;
	const CCountry* m_Country = nullptr;

	float m_MonthlyBalance = 0.0f;
	CDate m_TreasuryEmpty;
	int m_PortCount = 0;
	std::vector<int> m_Enemies;
	std::vector<int> m_TrucePartners;
	std::vector<CProvince*> m_TroopsAbroad;
	std::vector<CProvince*> m_RevoltProvinces;
	std::vector<std::string> m_Decisions;
	std::vector<CProvince*> m_Blockaded;
	std::vector<CProvince*> m_MissingCores;
	int m_CoalitionTarget = 0;
};

template<class T>
T CAlertManager::PreviousOf(const std::vector<T>& list, T current)
{
	if (list.empty())
		return current;
	const auto at = std::find(list.begin(), list.end(), current);
	return at == list.end() || at == list.begin() ? list.back() : *(at - 1);
}
