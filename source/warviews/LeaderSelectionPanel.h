// The panel that lists the player's free leaders who may fill a leader slot of a unit, sorted by one of five
// figures, and gives the chosen one (or none) the slot. It serves one requester at a time: only the view that
// opened it closes it.
#pragma once

#include <memory>
#include <vector>

#include "gui/GuiMemberCallback.h"
#include "gui/ScrollbarListener.h"
#include "gui/WindowListener.h"
#include "script/ObjectRef.h"

class CFixedWindow;
class CLeader;
class CLeaderListEntry;
class CListBox;
class CScrollbar;
class CUnit;
class CViewContext;

class CLeaderSelectionPanel : private CScrollbarListener, private CWindowListener
{
public:
	static constexpr int NUM_SORT_KEYS = 5;

	explicit CLeaderSelectionPanel(CViewContext& context);
	~CLeaderSelectionPanel() override;
	CLeaderSelectionPanel(const CLeaderSelectionPanel&) = delete;
	CLeaderSelectionPanel& operator=(const CLeaderSelectionPanel&) = delete;

	// Lists the leaders for the unit's slot (none without a unit) for the requester and shows the panel.
	void Open(const CUnit* unit, int slot, const void* requester);
	// Another requester keeps the panel open and is returned; otherwise the panel closes and null is returned.
	const void* CloseFor(const void* asker);
	bool IsOpen() const;
	// Hides the panel, keeping its requester.
	void HideWindow();

	// The eligible leaders in the order shown, and how many there were before the kind and slot were asked.
	void BuildList();
	void Refresh();
	// The leader takes the slot; the panel closes.
	void Choose(const CLeader& leader);
	void OnNoLeader();
	void OnBack() { CloseFor(nullptr); }
	void OnSortClick(CGuiObject* button);
	// The wheel moved by amount steps over the list.
	void OnWheel(int amount);

	// The listed leaders that are still registered, in the order shown.
	std::vector<CLeader*> GetLeaders() const;
	int GetTotal() const { return m_Total; }
	int GetSortKey() const { return m_SortKey; }
	CFixedWindow* GetWindow() const { return m_Window; }
	CScrollbar* GetSlider() const { return m_Slider; }
	const std::vector<std::unique_ptr<CLeaderListEntry>>& GetRows() const { return m_Rows; }

	// The figure a sort key compares: maneuver, offensive, defensive, traits, total skill (in thousandths).
	static int GetSortFigure(const CLeader& leader, int key);

private:
	void OnChanged(CScrollbar* scrollbar) override;
	// The wheel over the panel moves the list by one row a notch.
	void OnMouseWheel(float delta) override;
	void OnScrollbarDeleted(CScrollbar* scrollbar) override;
	void EnableSortButtons(bool enabled) const;
	int GetFirstShown() const;

	CViewContext& m_Context;
	CFixedWindow* m_Window = nullptr;
	CListBox* m_List = nullptr;
	CObjectRef m_Unit;
	int m_Slot = 0;
	int m_SortKey = 0;
	bool m_Descending = false;
	bool m_NoGenerals = false;
	bool m_NoAdmirals = false;
	CScrollbar* m_Slider = nullptr;
	int m_RowCount = 0;
	// The listed leaders by id, looked up when shown: the list outlives the frame it was made in.
	std::vector<CIdPair> m_Leaders;
	int m_Total = 0;
	std::vector<std::unique_ptr<CLeaderListEntry>> m_Rows;
	const void* m_Requester = nullptr;
	CGuiMemberCallback<CLeaderSelectionPanel> m_BackCallback;
	CGuiMemberCallback<CLeaderSelectionPanel> m_NoLeaderCallback;
	CGuiMemberCallback<CLeaderSelectionPanel> m_SortCallback;
};
