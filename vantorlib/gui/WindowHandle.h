// How a view of the game owns its window: made by window type name, shown and hidden through the handle, released
// when the view goes; other parts of the game listen to the view's activation through it.
#pragma once

#include <string>

#include "core/Mouse.h"
#include "gui/Subject.h"
#include "gui/WindowHandleListener.h"

class CFixedWindow;
class CGuiManager;
class CGuiObject;
class CRenderObject;
class CScene;

// Without a window (a type the manager lacks, or after ReleaseWindow) every window operation does nothing or answers
// 0. Views go before the manager that made their windows.
class CWindowHandle : public CSubject<CWindowHandleListener>
{
public:
	CWindowHandle(CGuiManager& manager, CScene* parent, const std::string& windowTypeName);
	// Hands the window and its children back to the manager for deletion.
	virtual ~CWindowHandle();
	CWindowHandle(const CWindowHandle&) = delete;
	CWindowHandle& operator=(const CWindowHandle&) = delete;

	// Tells every listener, even when the view was active already.
	void Activate();
	void Deactivate();
	bool IsActive() const { return m_Active; }
	// Stores the state without telling anyone.
	void SetActive(bool active) { m_Active = active; }
	void SetScope(const std::string& scope);

	void SetPosition(SPoint position);
	void ReleaseWindow();
	SPoint GetSize() const;
	void Show();
	void ShowFrame();
	void Hide();
	void HideFrame();
	// What the view last asked for; kept after the window is released.
	bool IsShown() const { return m_Shown; }
	SPoint GetPosition() const;
	void SetRenderParent(CRenderObject* parent);
	CRenderObject* GetRootParent() const;
	void BringToFront();
	bool Contains(const CGuiObject* object) const;
	CFixedWindow* GetWindow() const { return m_Window; }

private:
	bool m_Active = false;
	CFixedWindow* m_Window;
	bool m_Shown = false;
};
