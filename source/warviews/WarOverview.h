// The war overview: one of the player's wars against a chosen enemy at a glance. Both sides' countries with war
// capacity, exhaustion, manpower and blockade, their summed forces by unit type, the war score and the war's
// battles in six sortable columns.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/TooltipInfo.h"
#include "country/CountryTag.h"
#include "dialogs/GuiHandler.h"
#include "gui/GuiMemberCallback.h"

class CCountry;
class CFixedPoint;
class CFixedWindow;
class CGuiObject;
class CListBox;
class CViewContext;
class CWar;
class CWarOverviewBattleEntry;

// "\xA7R" + text below low, "\xA7G" + text above high, else "\xA7Y" + text.
std::string ColourHighIsGood(const std::string& text, double low, double high, double value);
// "\xA7R" + text above high, "\xA7G" + text below low, else "\xA7Y" + text.
std::string ColourLowIsGood(const std::string& text, double high, double low, double value);
// The first tag of the list with the tag's country index; the end when there is none.
std::vector<CCountryTag>::const_iterator FindCountryTag(const std::vector<CCountryTag>& tags, const CCountryTag& tag);

// "( manpower / maximum )": the manpower cut to whole units, the maximum without the global manpower modifier
// (the plain maximum when the modifier is -1).
std::string WarOverviewManpowerText(CFixedPoint manpower, CFixedPoint maximum, CFixedPoint globalModifier);

class CWarOverview : public CGuiHandler
{
public:
	// The sort columns: type, name, war score, numbers, result, date.
	static constexpr int SORT_COLUMNS = 6;
	using Comparator = bool (*)(const CWarOverviewBattleEntry*, const CWarOverviewBattleEntry*);

	explicit CWarOverview(CViewContext& context);
	~CWarOverview() override;
	CWarOverview(const CWarOverview&) = delete;
	CWarOverview& operator=(const CWarOverview&) = delete;

	bool IsActive() const override { return true; }

	// Shows the war against the enemy of that index; false when the player's country is at war with nobody.
	bool Open(int enemyIndex);
	bool IsOpen() const;
	void Close();

	CTooltipInfo GetTooltip(const CGuiObject& element) const;
	// A click on the column's button: sorts, reverses on a second click, restores on a third.
	void SortBattles(int column, Comparator comparator, bool force);
	void OnShieldClicked(CGuiObject* element);

	CFixedWindow* GetWindow() const { return m_Window; }
	// The war shown, found again by its serial; null before the first war and once it is gone.
	const CWar* GetWar() const;
	const std::vector<CWarOverviewBattleEntry*>& GetBattleEntries() const { return m_BattleEntries; }
	int GetSortColumn() const { return m_SortColumn; }
	static Comparator GetComparator(int column);

private:
	void CreateWindow();
	void BindButtons();
	void OnSortButton(CGuiObject* button);
	// The side's country entries in the list; the side's forces are added to the totals.
	void AddCountries(const std::vector<CCountryTag>& side, const char* listName, bool enemySide, std::vector<int>& totals);
	void FillCountryEntry(CFixedWindow& entry, CCountry& country, bool enemySide);
	void FillBattles(const CWar& war, bool playerAttacks);
	void ShowTotals(const std::vector<int>& totals, bool own);
	void RefillBattleList();
	// The country an element of a country entry (or the war score) names; null for none.
	CCountry* CountryOfElement(const CGuiObject& element) const;
	CTooltipInfo GetShieldTooltip(const CCountry& country) const;

	CViewContext& m_Context;
	CFixedWindow* m_Window = nullptr;
	std::uint32_t m_WarSerial = 0;
	std::vector<CWarOverviewBattleEntry*> m_BattleEntries;
	std::unordered_map<const CGuiObject*, int> m_CountryOfElement;
	int m_SortColumn = 1;
	bool m_Reversed = false;
	CGuiMemberCallback<CWarOverview> m_CloseCallback;
	CGuiMemberCallback<CWarOverview> m_ShieldCallback;
	CGuiMemberCallback<CWarOverview> m_SortCallback;
};
