// A hint of the context help: one entry of "common/hints.txt", a paged help window of its own window type with a
// page controller (next, previous, close, and a button that switches off the hint's exclamation mark). The windows
// are the GUI manager's: DestroyWindows gives them back while it lives.
#pragma once

#include "core/TooltipInfo.h"
#include "dialogs/HintPage.h"
#include "gui/GuiEventHandler.h"
#include "script/Persistent.h"

#include <memory>
#include <string>
#include <vector>

class CFixedWindow;
class CGuiControl;
class CGuiManager;
class CGuiObject;

class CHintWindow : public CPersistent
{
public:
	static constexpr const char* WINDOW_NAME = "hints";
	static constexpr const char* CONTROLLER_TYPE = "HintsWindowControllerWindow";
	static constexpr int PAGE_X = 20;
	static constexpr int PAGE_Y = 10;
	static constexpr int MARGIN = 40;
	static constexpr int CONTROLLER_OFFSET = 153;

	explicit CHintWindow(std::string name);

	// "window", "anchor", "close_on" (read and ignored) and "page"; any other key is reported and skipped.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// The window, its pages and its controller made again from their types; nothing without a window type.
	void Build(CGuiManager& gui);
	// Placed beside its anchor (when it has one and the hint anchors), shown on its current page.
	void Show();
	void Hide();
	bool IsShown() const;
	void SelectPage(int page);
	void NextPage() { SelectPage(m_CurrentPage + 1); }
	void PreviousPage() { SelectPage(m_CurrentPage - 1); }
	// Hides the window; a hint that remembers its close is kept as seen in the settings file.
	void Close();
	void SetRemembersClose(bool remembers) { m_RemembersClose = remembers; }
	// The hint's exclamation mark in its anchor hides, or shows again, and the button says which it does next.
	void OnDisableClicked();
	void DestroyWindows();
	// The controller buttons' tooltips; an empty one for anything else.
	CTooltipInfo GetTooltip(const CGuiObject& object) const;

	const std::string& GetName() const { return m_Name; }
	const std::string& GetWindowType() const { return m_WindowType; }
	CFixedWindow* GetWindow() const { return m_Window; }
	CFixedWindow* GetController() const { return m_Controller; }
	int GetPageCount() const { return static_cast<int>(m_Pages.size()); }
	const CHintPage& GetPage(int page) const { return *m_Pages[static_cast<std::size_t>(page)]; }
	int GetCurrentPage() const { return m_CurrentPage; }
	bool IsDisabled() const { return m_Disabled; }
	bool IsAnchored() const { return m_Anchored; }
	CGuiObject* GetAnchor() const { return m_Anchor; }
	void SetAnchor(CGuiObject* anchor) { m_Anchor = anchor; }
	CGuiControl* GetButton() const { return m_Button; }
	void SetButton(CGuiControl* button) { m_Button = button; }
	// A control of the controller by name ("next_page", "prev_page", "button_close", "disable_this").
	CGuiControl* FindControl(const char* name) const;

private:
	void BuildPages(CGuiManager& gui);
	void BuildController(CGuiManager& gui);
	// The controller's buttons take the hint's actions, or let go of them.
	void ConnectControls(bool connect);
	void SetSizeAndCentre();
	std::string PageTooltip(const char* key, int page) const;

	std::string m_Name;
	std::string m_WindowType;
	CFixedWindow* m_Window = nullptr;
	CFixedWindow* m_Controller = nullptr;
	CGuiObject* m_Anchor = nullptr;
	CGuiControl* m_Button = nullptr;
	bool m_Anchored = true;
	bool m_Disabled = false;
	bool m_RemembersClose = false;
	int m_WidestPage = 0;
	int m_TallestPage = 0;
	int m_CurrentPage = 0;
	CGuiEventHandler m_Next;
	CGuiEventHandler m_Previous;
	CGuiEventHandler m_Close;
	CGuiEventHandler m_Disable;
	std::vector<std::unique_ptr<CHintPage>> m_Pages;
};
