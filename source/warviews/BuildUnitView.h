// The build-unit page of the province panel: the player's brigade templates that the province can raise in the
// page's mode, sortable by any column, and the province's queue of regiments and ships; a click on a template
// raises it and a click on the queue gives one up, both by command.
#pragma once

#include <vector>

#include "gui/GuiMemberCallback.h"
#include "panels/BuildUnitPage.h"

class CBuildUnitEntry;
class CListBox;

class CBuildUnitView : public CBuildUnitPage
{
public:
	static constexpr int SORT_KEY_COUNT = 13;

	CBuildUnitView(CProvinceView& panel, CFixedWindow* window);
	~CBuildUnitView() override;

	// The templates and the queue again, sorted by the kept key and direction.
	void SetProvince(int provinceId) override;
	// Banners follow whether the template can be raised; a changed queue or cost rebuilds the page.
	void Update() override;
	CTooltipInfo GetTooltip(const CGuiObject& element) override;

	// Sorts by the key; the kept key with may-toggle reverses the list and the direction instead.
	void SortList(int key, bool mayToggle);
	void OnSortButton(CGuiObject* button);
	// The list box again in the entries' order, at the same scroll position.
	void RefreshList();

	// The sort button's name of a key 1 to 13.
	static const char* GetSortButtonName(int key);
	const std::vector<CBuildUnitEntry*>& GetEntries() const { return m_Entries; }
	CListBox* GetUnitList() const { return m_UnitList; }
	CListBox* GetQueueList() const { return m_QueueList; }
	int GetSortKey() const { return m_SortKey; }
	bool IsAscending() const { return m_Ascending; }

private:
	void RebuildUnitList();
	void RebuildQueue();
	int CountUnitConstructions() const;
	const CBuildUnitEntry* FindEntryOf(const CGuiObject& element) const;
	std::string GetBannerTooltip(const CBuildUnitEntry& entry) const;
	void ClickBack() { OnBackButton(); }

	CGuiMemberCallback<CBuildUnitView> m_BackCallback;
	// Rows of the unit list box, which owns them.
	std::vector<CBuildUnitEntry*> m_Entries;
	CGuiMemberCallback<CBuildUnitView> m_SortCallback;
	int m_SortKey = 0;
	bool m_Ascending = true;
	CListBox* m_UnitList = nullptr;
	CListBox* m_QueueList = nullptr;
};
