// The military tab of the country screen: the player's war exhaustion, upkeep, morale and supply, and the brigade
// templates it can raise, filtered by kind and sorted by type, name, men or cost.
#pragma once

#include <memory>
#include <vector>

#include "gui/GuiMemberCallback.h"
#include "panels/View.h"

class CBrigade;
class CBrigadeEntry;
class CBrigadeProvinceEntry;
class CCheckBox;
class CCountry;
class CFixedPoint;
class CListBox;

class CCountryMilitaryView : public CView
{
public:
	// Bits of the hidden kinds of brigade.
	enum EHiddenKind
	{
		HIDE_CAVALRY,
		HIDE_INFANTRY,
		HIDE_ARTILLERY,
		HIDE_SERVICE,
		HIDE_TRANSPORT,
		HIDE_WARSHIP,
		HIDDEN_KIND_COUNT
	};
	enum ESortMode
	{
		SORT_NONE,
		SORT_TYPE,
		SORT_NAME,
		SORT_MEN,
		SORT_COST
	};

	explicit CCountryMilitaryView(CViewContext& context);
	~CCountryMilitaryView() override;

	bool OnReload() override;
	// Always opens on the brigades page.
	void Show() override;
	// The values and the brigade list again.
	void Refresh() override;
	void Update() override {}
	void BindControls() override;
	CTooltipInfo GetTooltip(const CGuiObject& element) override;
	void SelectPage(int page) override { (void)page; }

	// Keeps the entries of brigades still listed; only an added or removed one reorders and refills the list.
	void RebuildBrigadeList();
	// The list box again in the entries' order, at the same scroll position.
	void RefillBrigadeList();
	bool PassesTypeFilter(const CBrigade& brigade) const;
	// Sorts by the mode's key; the mode already set reverses the list instead.
	void SortBrigades(int mode);
	// The build page for the brigade: the provinces that can raise it and the totals of those checked.
	void ChooseBrigade(const CBrigade& brigade);
	bool IsBuildWindowVisible() const;

	// The player's core provinces, owned and controlled, that can raise the chosen brigade, sorted by the
	// province mode, always ascending.
	void RebuildProvinceList();
	void RefillProvinceList();
	// Money and men of the checked provinces against the treasury and the pool, and the build button.
	void UpdateBuildWindow();
	// The highlight moves to the entry at the index.
	void SelectProvinceEntry(int index);
	void OnBack();
	// One "buildunit" per checked province that can raise the brigade, then back to the brigades.
	void OnBuildSelected();
	void OnSelectAll();
	void OnDeselectAll();
	// Checks entries in list order while treasury and manpower last; the first that does not fit ends the run.
	void OnSelectMax();
	// Checks the first unchecked entry from the highlight on, cyclically, and scrolls to it.
	void OnAddSelect();
	// Unchecks the first checked entry whose next entry is unchecked, cyclically, and scrolls to it.
	void OnRemoveSelect();
	void OnCitiesOnlyChanged();
	// Sorts by the mode (0 name, 1 time, 2 rally point); the mode already set reverses the list instead.
	void SortProvinces(int mode);

	void OnTypeFilterChanged();
	void OnLandNavalFilterChanged();

	const std::vector<std::unique_ptr<CBrigadeEntry>>& GetEntries() const { return m_Entries; }
	const std::vector<std::unique_ptr<CBrigadeProvinceEntry>>& GetProvinceEntries() const { return m_ProvinceEntries; }
	CListBox* GetProvinceList() const { return m_ProvinceList; }
	const CTooltipInfo& GetBuildButtonTooltip() const { return m_BuildButtonTooltip; }
	CFixedWindow* GetBuildWindow() const { return m_BuildWindow; }
	CListBox* GetBrigadeList() const { return m_BrigadeList; }
	const CBrigade* GetChosenBrigade() const { return m_ChosenBrigade; }
	int GetSortMode() const { return m_SortMode; }
	unsigned GetHiddenKinds() const { return m_HiddenKinds; }
	CCheckBox* FindFilterBox(const char* name) const;

	// War exhaustion as a whole share of its maximum, "0%" without a maximum.
	static std::string FormatWarExhaustion(CFixedPoint exhaustion, CFixedPoint maximum);
	// What the war exhaustion does now (when it does anything), then what changes it.
	static std::string GetWarExhaustionTooltip(const CCountry& country);

private:
	void ShowValues();
	void SortEntries(int mode);
	void DropEntries();
	void OnSortType() { SortBrigades(SORT_TYPE); }
	void OnSortName() { SortBrigades(SORT_NAME); }
	void OnSortMen() { SortBrigades(SORT_MEN); }
	void OnSortCost() { SortBrigades(SORT_COST); }
	void SetSortButtonsEnabled(bool enabled);
	void BindBuildControls();
	void DropProvinceEntries();
	void SortProvinceEntries(int mode);
	// Brings the entry into view after it was checked (adding) or unchecked.
	void ScrollProvinceList(int index, bool adding);
	bool IsCitiesOnly() const;
	void OnSortProvincesByName() { SortProvinces(0); }
	void OnSortProvincesByTime() { SortProvinces(1); }
	void OnSortProvincesByRallyPoint() { SortProvinces(2); }
	std::string GetFilterTooltip(const std::string& name) const;

	CGuiMemberCallback<CCountryMilitaryView> m_TypeFilterCallback;
	CGuiMemberCallback<CCountryMilitaryView> m_LandNavalCallback;
	unsigned m_HiddenKinds = 0;
	std::vector<std::unique_ptr<CBrigadeEntry>> m_Entries;
	int m_SortMode = SORT_NONE;
	CGuiMemberCallback<CCountryMilitaryView> m_SortTypeCallback;
	CGuiMemberCallback<CCountryMilitaryView> m_SortNameCallback;
	CGuiMemberCallback<CCountryMilitaryView> m_SortMenCallback;
	CGuiMemberCallback<CCountryMilitaryView> m_SortCostCallback;
	CGuiMemberCallback<CCountryMilitaryView> m_BackCallback;
	CGuiMemberCallback<CCountryMilitaryView> m_ProvinceNameCallback;
	CGuiMemberCallback<CCountryMilitaryView> m_ProvinceTimeCallback;
	CGuiMemberCallback<CCountryMilitaryView> m_RallyPointCallback;
	CGuiMemberCallback<CCountryMilitaryView> m_SelectAllCallback;
	CGuiMemberCallback<CCountryMilitaryView> m_SelectMaxCallback;
	CGuiMemberCallback<CCountryMilitaryView> m_DeselectAllCallback;
	CGuiMemberCallback<CCountryMilitaryView> m_BuildSelectedCallback;
	CGuiMemberCallback<CCountryMilitaryView> m_AddSelectCallback;
	CGuiMemberCallback<CCountryMilitaryView> m_RemoveSelectCallback;
	CGuiMemberCallback<CCountryMilitaryView> m_CitiesOnlyCallback;
	int m_ProvinceSortMode = 1;
	std::vector<std::unique_ptr<CBrigadeProvinceEntry>> m_ProvinceEntries;
	CListBox* m_ProvinceList = nullptr;
	CTooltipInfo m_BuildButtonTooltip;
	int m_SelectedProvinceIndex = 0;
	CBrigadeProvinceEntry* m_SelectedProvinceEntry = nullptr;
	CFixedWindow* m_ProvinceWindow = nullptr;
	const CBrigade* m_ChosenBrigade = nullptr;
	CListBox* m_BrigadeList = nullptr;
	CFixedWindow* m_BrigadesWindow = nullptr;
	CFixedWindow* m_BuildWindow = nullptr;
	CFixedWindow* m_BrigadeUnitWindow = nullptr;
};
