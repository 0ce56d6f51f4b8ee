// The army and navy list of the in-game state: which unit panel the selection calls for (a battle, one unit or the
// list), and the "multi_unitpanel" window with a row per listed unit, its summary and its merge, reorganise and close
// buttons. The battle views and the single-unit panel answer the selection themselves; this panel shows the list.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class CFixedWindow;
class CGuiEventHandler;
class CGuiManager;
class CMapSelection;
class CUnit;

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
		std::function<void(const std::vector<CUnit*>&)> merge;
		std::function<void()> reorganise;
		std::function<void()> closeAll;
	};

	// The panel the selection calls for. An army in a battle whose enemy still has strength comes first, then a
	// navy in one; one army, else one navy, shows alone; several show the list, which may merge when they all
	// stand together out of battle, and reorganise when exactly two are selected.
	static SChoice Choose(const CMapSelection& selection);

	// Makes the hidden window, when the interface has its type; the buttons call the actions.
	CUnitListPanel(CGuiManager* gui, SActions actions);
	~CUnitListPanel();
	CUnitListPanel(const CUnitListPanel&) = delete;
	CUnitListPanel& operator=(const CUnitListPanel&) = delete;

	// Shows the list for the choice (hides it for any other panel), rebuilding the rows when the units changed.
	void Show(const SChoice& choice);
	bool IsShown() const;
	int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
	CFixedWindow* GetWindow() const { return m_Window; }

private:
	void Rebuild(const std::vector<CUnit*>& units);
	void ReleaseRows();

	CGuiManager* m_Gui;
	SActions m_Actions;
	CFixedWindow* m_Window = nullptr;
	std::vector<CFixedWindow*> m_Rows;
	std::vector<CUnit*> m_Listed;
	std::vector<std::unique_ptr<CGuiEventHandler>> m_Handlers;
};
