// The base of the country screen's tabs: one window from a window type, hidden at birth, its close button, and
// the rebuild when the interface file of its type is read again; each tab fills in what it shows. Its help button
// opens the hint named after its window type, and showing it shows that hint's exclamation marks.
#pragma once

#include <string>

#include "core/TooltipInfo.h"
#include "gui/FileReloadListener.h"
#include "gui/GuiMemberCallback.h"

class CCountryScreen;
class CFixedWindow;
class CGuiObject;
class CViewContext;

class CView : public CFileReloadListener
{
public:
	static constexpr const char* HELP_BUTTON = "hint_questionmark_button";

	// Makes the window of the type under the context's parent and hides it; a derived view binds its controls at
	// the end of its own constructor.
	CView(CViewContext& context, const std::string& windowTypeName);
	~CView() override;

	// A new window from the same type, bound and shown; true.
	bool OnReload() override;
	// Refreshes, updates and shows the window.
	virtual void Show();
	virtual void Hide();
	virtual void OnBeforeHide() {}
	virtual bool IsVisible() const;
	virtual void BringToFront();
	// Refills every value from the game.
	virtual void Refresh() = 0;
	// Every frame while the country screen is open.
	virtual void Update() = 0;
	// Finds the controls in the window and connects them; sets the window's scope to "country_view".
	virtual void BindControls() = 0;
	virtual CTooltipInfo GetTooltip(const CGuiObject& element) = 0;
	virtual void SelectPage(int page) = 0;

	// The screen whose tab this view is; the close button asks it to close the open tab.
	void SetScreen(CCountryScreen* screen) { m_Screen = screen; }
	// Set after an action of the player that changes what the view shows.
	void RequestRefresh() { m_RefreshRequested = true; }
	bool IsRefreshRequested() const { return m_RefreshRequested; }
	void ClearRefreshRequest() { m_RefreshRequested = false; }
	// The close button's click: closes the open tab when any is visible; false when none is.
	bool OnCloseButton();

	CFixedWindow* GetWindow() const { return m_Window; }
	CViewContext& GetContext() const { return m_Context; }
	const std::string& GetWindowTypeName() const { return m_WindowTypeName; }

private:
	void CreateWindow(const std::string& typeName);
	void ClickClose() { OnCloseButton(); }

	CGuiMemberCallback<CView> m_CloseCallback;
	CFixedWindow* m_Window = nullptr;
	CViewContext& m_Context;
	std::string m_WindowTypeName;
	bool m_RefreshRequested = false;
	CCountryScreen* m_Screen = nullptr;
};
