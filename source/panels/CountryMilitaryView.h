// The military tab of the country screen: the player's war exhaustion, upkeep, morale and supply, and the brigade
// templates it can raise, filtered by kind and sorted by type, name, men or cost.
#pragma once

#include <memory>
#include <vector>

#include "gui/GuiMemberCallback.h"
#include "panels/View.h"

class CBrigade;
class CBrigadeEntry;
class CCheckBox;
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
	// A brigade of the list was clicked: it becomes the chosen one.
	void ChooseBrigade(const CBrigade& brigade) { m_ChosenBrigade = &brigade; }

	void OnTypeFilterChanged();
	void OnLandNavalFilterChanged();

	const std::vector<std::unique_ptr<CBrigadeEntry>>& GetEntries() const { return m_Entries; }
	CListBox* GetBrigadeList() const { return m_BrigadeList; }
	const CBrigade* GetChosenBrigade() const { return m_ChosenBrigade; }
	int GetSortMode() const { return m_SortMode; }
	unsigned GetHiddenKinds() const { return m_HiddenKinds; }
	CCheckBox* FindFilterBox(const char* name) const;

	// War exhaustion as a whole share of its maximum, "0%" without a maximum.
	static std::string FormatWarExhaustion(CFixedPoint exhaustion, CFixedPoint maximum);

private:
	void ShowValues();
	void SortEntries(int mode);
	void DropEntries();
	void OnSortType() { SortBrigades(SORT_TYPE); }
	void OnSortName() { SortBrigades(SORT_NAME); }
	void OnSortMen() { SortBrigades(SORT_MEN); }
	void OnSortCost() { SortBrigades(SORT_COST); }
	void SetSortButtonsEnabled(bool enabled);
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
	const CBrigade* m_ChosenBrigade = nullptr;
	CListBox* m_BrigadeList = nullptr;
	CFixedWindow* m_BrigadesWindow = nullptr;
	CFixedWindow* m_BuildWindow = nullptr;
	CFixedWindow* m_BrigadeUnitWindow = nullptr;
};
