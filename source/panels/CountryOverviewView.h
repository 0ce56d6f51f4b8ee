// The overview tab of the country screen: the country's name, government and ruler with portrait and skills,
// the modifiers that apply to it, and two pages: the provinces of its land and naval dominance, and the
// decisions it may take.
#pragma once

#include <memory>
#include <vector>

#include "effects/ScriptScope.h"
#include "panels/View.h"

class CCountry;
class CDominanceProvinceEntry;
class CFixedPoint;
class CFixedWindow;
class CListBox;

class CCountryOverviewView : public CView
{
public:
	// The keys a dominance list is sorted by.
	enum ESortKey
	{
		SORT_BY_NAME = 1,
		SORT_BY_CONTROLLER = 2,
	};

	explicit CCountryOverviewView(CViewContext& context);
	~CCountryOverviewView() override;

	// The header, the modifiers, both dominance lists and the decisions.
	void Refresh() override;
	// The decisions page's button takes clicks only while there are decisions.
	void Update() override;
	void BindControls() override;
	CTooltipInfo GetTooltip(const CGuiObject& element) override;
	// 0 the dominance page, 1 the decisions page; any other page changes nothing.
	void SelectPage(int page) override;

	void ShowDominancePage();
	void ShowDecisionsPage();
	// A click on a sort button: the list sorted by the key, or its order reversed when it is sorted by it already.
	void SortLandByName() { SortLand(SORT_BY_NAME); }
	void SortLandByController() { SortLand(SORT_BY_CONTROLLER); }
	void SortNavalByName() { SortNaval(SORT_BY_NAME); }
	void SortNavalByController() { SortNaval(SORT_BY_CONTROLLER); }

	bool IsDominancePage() const { return m_DominancePage; }
	bool IsDecisionsPage() const { return m_DecisionsPage; }
	int GetDecisionCount() const { return m_DecisionCount; }
	const std::vector<CDominanceProvinceEntry*>& GetLandEntries() const { return m_LandEntries; }
	const std::vector<CDominanceProvinceEntry*>& GetNavalEntries() const { return m_NavalEntries; }
	CFixedWindow* GetMainWindow() const { return m_MainWindow; }
	// The picture the ruler's portrait is loaded from: the monarch's picture, or the tag and "_King" for a ruler
	// without one or with a name that is no plain file name.
	static std::string GetPortraitFile(const CCountry& country);

private:
	// One of the two dominance lists: its entries (owned), the list box they were last shown in, its sort key.
	struct SDominanceList
	{
		std::vector<CDominanceProvinceEntry*>& entries;
		CListBox*& shownIn;
		int& sortKey;
		const char* listName;
		const char* valueName;
	};
	SDominanceList LandList() { return {m_LandEntries, m_LandList, m_LandSortKey, "land_provinces_listbox", "land_provinces_value"}; }
	SDominanceList NavalList() { return {m_NavalEntries, m_NavalList, m_NavalSortKey, "naval_provinces_listbox", "naval_provinces_value"}; }

	void RefreshHeader(const CCountry& country);
	void ShowPortrait(const CCountry& country);
	void SetPageButtons(bool dominancePage);
	void FillModifiersBox(const CCountry& country);
	void FillDominanceLists(const CCountry& country);
	void FillDominanceList(const SDominanceList& list, CFixedPoint share, const std::vector<int>& provinces);
	void FillDecisionsList();
	void SortLand(int key);
	void SortNaval(int key);
	void SortStep(const SDominanceList& list, int key);
	static void SortEntries(std::vector<CDominanceProvinceEntry*>& entries, int key);
	void ShowList(const SDominanceList& list);
	void DeleteEntries(const SDominanceList& list);
	CListBox* FindList(const char* name) const;
	CTooltipInfo GetSkillTooltip(const std::string& name, const CCountry& country) const;
	CTooltipInfo GetListTooltip(const CGuiObject& element) const;

	CFixedWindow* m_MainWindow = nullptr;
	CFixedWindow* m_DominanceWindow = nullptr;
	CFixedWindow* m_DecisionsWindow = nullptr;
	CGuiMemberCallback<CCountryOverviewView> m_DominancePageCallback;
	CGuiMemberCallback<CCountryOverviewView> m_DecisionsPageCallback;
	CGuiMemberCallback<CCountryOverviewView> m_NavalByNameCallback;
	CGuiMemberCallback<CCountryOverviewView> m_NavalByControllerCallback;
	CGuiMemberCallback<CCountryOverviewView> m_LandByNameCallback;
	CGuiMemberCallback<CCountryOverviewView> m_LandByControllerCallback;
	bool m_DominancePage = true;
	bool m_DecisionsPage = false;
	int m_DecisionCount = 0;
	CScriptScope m_DecisionScope;
	std::vector<CDominanceProvinceEntry*> m_LandEntries;
	std::vector<CDominanceProvinceEntry*> m_NavalEntries;
	int m_LandSortKey = SORT_BY_NAME;
	int m_NavalSortKey = SORT_BY_NAME;
	CListBox* m_LandList = nullptr;
	CListBox* m_NavalList = nullptr;
};
