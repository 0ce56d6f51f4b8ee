// The ledger: the in-game window of comparative tables about all countries, in pages of one or two boxes reached
// through tabs, sub-tabs, previous/next and back. It owns its window, its pages and the rows the pages' providers
// list for each box, draws the boxes of the current page when a redraw is forced, turns clicks on rows into the
// boxes' row actions, and is rebuilt when the "ledger" interface file is reloaded.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "country/CountryTag.h"
#include "dialogs/LedgerCatalogue.h"
#include "dialogs/LedgerControls.h"
#include "gui/FileReloadListener.h"
#include "gui/GuiMemberCallback.h"

class CFixedWindow;
class CGuiCallback;
class CGuiObject;
class CInputEvent;
class CMouse;
class CViewContext;
class CWindowHandle;

class CLedgerInterface : public CFileReloadListener
{
public:
	static constexpr const char* WINDOW_TYPE = "ledger";
	static constexpr const char* ENTRY_TYPE = "default_listbox_entry";
	static constexpr const char* LIST_NAME = "default_listbox";

	// What the ledger asks of the in-game state: the page to open next time once "close" closed it, and the resume
	// request of a multiplayer game. Either may be left empty.
	struct SOwner
	{
		std::function<void(int page)> closed;
		std::function<void()> resume;
	};

	// Builds the window and starts hidden.
	CLedgerInterface(CViewContext& context, SOwner owner, CLedgerCatalogue catalogue);
	~CLedgerInterface() override;

	bool OnReload() override;
	// Makes the window and the tab bar anew; the ledger is hidden after.
	void Rebuild();
	// Draws the boxes of the current page again when a redraw was forced, and each box a row of which names a thing
	// that is gone; nothing while hidden.
	void RefreshContent();
	// Switches to the page, clamped to the pages there are.
	void ShowPage(int page);
	void SetVisible(bool visible);
	bool IsVisible() const;

	void OnNextPage();
	void OnPrevPage();
	void OnBack();
	void OnTabClick(CGuiObject* button);
	void OnClose();
	void OnSortClick(CGuiObject* button);
	// The option button's number is the series' place in its box's list, its second number the box.
	void OnOptionSelect(CGuiObject* control);
	// The line of the row in the current page's line graph is shown or hidden; the page is drawn at the next frame.
	void OnSeriesToggle(int row);
	// The building button's number is a province id, its second number a building index: the building is ordered.
	void OnBuildingClick(CGuiObject* button);
	// The detail pages of a country; their title names it.
	void OpenCountryDetail(const CCountryTag& country);
	void OpenVictoryDetail(const CCountryTag& country);

	// The frame's mouse events while the ledger is open, after the page's refresh: the entry under the mouse lights,
	// and a left release on it runs its box's row action once, with a click.
	void HandleRowInput(std::vector<CInputEvent>& events);
	// Where the list's entries start on the screen: the windows place their children from their own corners.
	SPoint GetListCorner(const CFixedWindow& boxWindow, const CGuiObject& list) const;
	// The box's window ("ledger" + page + "p" + box), made and laid out the first time; a negative page or box is the
	// current one. Null for a box of no known kind.
	CFixedWindow* GetBoxWindow(int page, int box);

	// Empties the top tab bar (false) or the sub-tab row (true); the sub-tab row then takes the current page's.
	void LayoutTabBar(bool subTabs);
	// Makes and places the tab's button and label, and registers it in its bar.
	void AddTab(CLedgerTab& tab, bool subTab);

	// A list entry from the pool, or a new one.
	std::unique_ptr<CWindowHandle> AcquireListEntry();
	void ReturnListEntry(std::unique_ptr<CWindowHandle> entry);
	std::size_t GetPoolSize() const { return m_EntryPool.size(); }
	// Sorts the current box's rows by its sort column and order.
	void SortBoxRows();
	// The building buttons of the current box's rows are judged again (a building was ordered).
	void RefreshBuildingButtons();

	CViewContext& GetContext() const { return m_Context; }
	CLedgerControls& GetControls() { return m_Controls; }
	CFixedWindow* GetWindow() const { return m_Window; }
	const CLedgerCatalogue& GetCatalogue() const { return m_Catalogue; }
	std::vector<CLedgerPage>& GetPages() { return m_Catalogue.Pages; }
	CLedgerPage& GetCurrentPageRecord() { return m_Catalogue.Pages[m_CurrentPage]; }
	CLedgerBox& GetCurrentBoxRecord() { return GetCurrentPageRecord().Boxes[m_CurrentBox]; }
	int GetCurrentPage() const { return m_CurrentPage; }
	int GetCurrentBox() const { return m_CurrentBox; }
	void SetCurrentBox(int box) { m_CurrentBox = box; }
	int GetPreviousPage() const { return m_PreviousPage; }
	bool IsDirty() const { return m_Dirty; }
	void SetDirty() { m_Dirty = true; }
	// The rows of a box of the current page, and what its providers keep beside them.
	std::vector<CLedgerRow>& GetBoxRows(int box) { return m_BoxRows[box]; }
	std::vector<CLedgerRow>& GetBoxRows2(int box) { return m_BoxRows2[box]; }
	const CCountryTag& GetSelectedCountry() const { return m_SelectedCountry; }
	const std::vector<CLedgerTab>& GetTabBar() const { return m_TabBar; }
	const std::vector<CLedgerTab>& GetSubTabBar() const { return m_SubTabBar; }
	// The listeners the spreadsheet's sort and building buttons are connected to when made.
	CGuiCallback& GetSortListener() { return m_SortListener; }
	CGuiCallback& GetBuildingListener() { return m_BuildingListener; }
	CGuiCallback& GetOptionListener() { return m_OptionListener; }
	// The listener of the legend check box of the row: it toggles that row's line.
	CGuiCallback& GetLegendListener(int row);

	// The ClearRows of every box: empties the kept data of the current box.
	static void DefaultClearRows(CLedgerInterface& ledger);
	// Row actions: the army becomes the selection and the map goes to it; the map goes to the province of the id.
	static void OnArmyRowClick(CLedgerInterface& ledger, CLedgerRow row);
	static void OnProvinceRowClick(CLedgerInterface& ledger, CLedgerRow row);

private:
	// The position type's pair; (0, 0) when the interface has none.
	SPoint PositionOf(const std::string& name) const;
	// The top tabs a row; a count below 1 is logged with its file and read as 1.
	int TabsPerRow() const;
	void SetText(const std::string& name, const std::string& text);
	void ShowControl(const std::string& name, bool shown);
	void EnableControl(const std::string& name, bool enabled);
	void ConnectButton(const std::string& name, CGuiMemberCallback<CLedgerInterface>& listener);
	void DrawBox(const CLedgerBox& box);
	void HideOtherBoxWindows();
	void MarkTabs();
	void OpenDetail(int page, const CCountryTag& country, const char* headerKey);
	// Lays out a new box window of a spreadsheet or line-graph box.
	void PlaceListBox(CFixedWindow& window, int kind, int boxCount, int box);
	// Lights the entry of the box under the mouse; true when the event was a click on it that ran the row action.
	bool HandleBoxEvent(int box, CInputEvent& event, const CGuiObject* hovered);

	CViewContext& m_Context;
	SOwner m_Owner;
	CLedgerCatalogue m_Catalogue;
	CLedgerControls m_Controls;
	CFixedWindow* m_Window = nullptr;
	int m_CurrentPage = 0;
	int m_CurrentBox = 0;
	int m_PreviousPage = 0;
	bool m_WasPausedWhenOpened = true;
	bool m_Dirty = false;
	std::deque<std::unique_ptr<CWindowHandle>> m_EntryPool;
	std::array<std::vector<CLedgerRow>, 2> m_BoxRows;
	std::array<std::vector<CLedgerRow>, 2> m_BoxRows2;
	std::vector<CLedgerTab> m_TabBar;
	std::vector<CLedgerTab> m_SubTabBar;
	SPoint m_TabCursor;
	int m_TabRowStartX = 0;
	SPoint m_TabStep;
	SPoint m_SubTabCursor;
	CCountryTag m_SelectedCountry;
	CGuiMemberCallback<CLedgerInterface> m_SortListener;
	CGuiMemberCallback<CLedgerInterface> m_CloseListener;
	CGuiMemberCallback<CLedgerInterface> m_TabListener;
	CGuiMemberCallback<CLedgerInterface> m_NextListener;
	CGuiMemberCallback<CLedgerInterface> m_PrevListener;
	CGuiMemberCallback<CLedgerInterface> m_BackListener;
	CGuiMemberCallback<CLedgerInterface> m_OptionListener;
	CGuiMemberCallback<CLedgerInterface> m_BuildingListener;
	std::vector<std::unique_ptr<CGuiEventHandler>> m_LegendListeners;
};
