// The army and navy list of the in-game state: which unit panel the selection calls for (a battle, one unit or the
// list), and the "multi_unitpanel" window with a row per listed unit, its summary and its merge, reorganise and close
// buttons. The battle views and the single-unit panel answer the selection themselves; this panel shows the list.
#pragma once

#include "core/IdPair.h"

#include <functional>
#include <memory>
#include <vector>

class CFixedWindow;
class CGuiEventHandler;
class CGuiManager;
class CMapSelection;
class CUnit;
class CWindowsBelowLine;

class CUnitListPanel
{
public:
	enum EPanel
	{
		PANEL_NONE,
		PANEL_LAND_BATTLE,
		PANEL_NAVAL_BATTLE,
		PANEL_SINGLE_UNIT,
		PANEL_UNIT_LIST,
	};

	// What the selection calls for in this frame; its units are the selection's, never kept to a later frame.
	struct SChoice
	{
		EPanel panel = PANEL_NONE;
		// The unit of a battle or of the single-unit panel.
		CUnit* unit = nullptr;
		// The listed units of the list's kind in selection order: the kind whose first member comes later.
		std::vector<CUnit*> listed;
		bool canMerge = false;
		bool canReorganise = false;
	};

	struct SActions
	{
		// The listed units that still exist when the button is clicked.
		std::function<void(const std::vector<CUnit*>&)> merge;
		std::function<void()> reorganise;
		std::function<void()> closeAll;
		// The line the list (its rows with it) is kept below, as the icons shown under the top bar grow; none (or null)
		// for the top its type gives.
		std::function<CWindowsBelowLine*()> underIcons;
	};

	// The panel the selection calls for. An army in a battle whose enemy still has strength comes first, then a
	// navy in one; one army, else one navy, shows alone; several show the list, which may merge when they all
	// stand together out of battle, and reorganise when exactly two are selected.
	static SChoice Choose(const CMapSelection& selection);

	// The list's window type. The windows beside the list and under it (the unit panels, the reorganisation) are kept
	// under the icons with it as the group of that name.
	static constexpr const char* WINDOW_TYPE = "multi_unitpanel";

	// Makes the hidden window, when the interface has its type; the buttons call the actions.
	CUnitListPanel(CGuiManager* gui, SActions actions);
	~CUnitListPanel();
	CUnitListPanel(const CUnitListPanel&) = delete;
	CUnitListPanel& operator=(const CUnitListPanel&) = delete;

	// Shows the list for the choice (hides it for any other panel), rebuilding the rows when the units changed; the
	// window is placed again under the icons then, and kept under them as they grow.
	void Show(const SChoice& choice);
	bool IsShown() const;
	int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
	// The rows are the list window's children: drawn and picked with its frame, placed from its corner.
	const std::vector<CFixedWindow*>& GetRows() const { return m_Rows; }
	// The listed units that exist now, in the list's order: a unit the game deleted since the list was shown is
	// left out, whatever object took its place in memory.
	std::vector<CUnit*> GetListedUnits() const;
	CFixedWindow* GetWindow() const { return m_Window; }

private:
	void Rebuild(const std::vector<CUnit*>& units);
	void ReleaseRows();
	CWindowsBelowLine* GetUnderIcons() const;

	CGuiManager* m_Gui;
	SActions m_Actions;
	CFixedWindow* m_Window = nullptr;
	std::vector<CFixedWindow*> m_Rows;
	// The listed units by id: the game may delete one between two frames, before a click on a button.
	std::vector<CIdPair> m_Listed;
	std::vector<std::unique_ptr<CGuiEventHandler>> m_Handlers;
};
