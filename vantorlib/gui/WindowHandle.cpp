/*
 * Forwards a view's requests to the one window it holds, guarding each call against the window
 * being absent. The active and shown flags live in the handle itself, so they work without a
 * window. Activation changes only the flag and tells the listeners; it neither shows nor hides
 * anything.
 */
#include "gui/WindowHandle.h"

#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"

CWindowHandle::CWindowHandle(CGuiManager& manager, CScene* parent, const std::string& windowTypeName)
	: m_Window(manager.CreateWindow(windowTypeName, parent))
{
}

CWindowHandle::~CWindowHandle()
{
	if (m_Window != nullptr)
		m_Window->ReleaseAll();
}

void CWindowHandle::Activate()
{
	// The flag is set before the listeners are told, so one that asks IsActive during the call
	// gets the new state.
	m_Active = true;
	Notify([this](CWindowHandleListener* listener) { listener->OnActivated(this); });
}

void CWindowHandle::Deactivate()
{
	m_Active = false;
	Notify([this](CWindowHandleListener* listener) { listener->OnDeactivated(this); });
}

void CWindowHandle::SetScope(const std::string& scope)
{
	if (m_Window != nullptr)
		m_Window->SetScope(scope);
}

void CWindowHandle::SetPosition(SPoint position)
{
	if (m_Window != nullptr)
		m_Window->SetPosition(position);
}

void CWindowHandle::ReleaseWindow()
{
	if (m_Window != nullptr)
		m_Window->ReleaseAll();
	// Clearing the pointer keeps the destructor from releasing the same window twice, and turns
	// later window calls into no-ops.
	m_Window = nullptr;
}

SPoint CWindowHandle::GetSize() const
{
	return m_Window != nullptr ? m_Window->GetSize() : SPoint();
}

void CWindowHandle::Show()
{
	m_Shown = true;
	if (m_Window != nullptr)
		m_Window->Show();
}

void CWindowHandle::ShowFrame()
{
	// ShowFrame and Show share this flag, so IsShown does not tell which of them was used.
	m_Shown = true;
	if (m_Window != nullptr)
		m_Window->ShowFrame();
}

void CWindowHandle::Hide()
{
	m_Shown = false;
	if (m_Window != nullptr)
		m_Window->Hide();
}

void CWindowHandle::HideFrame()
{
	m_Shown = false;
	if (m_Window != nullptr)
		m_Window->HideFrame();
}

SPoint CWindowHandle::GetPosition() const
{
	return m_Window != nullptr ? m_Window->GetPosition() : SPoint();
}

void CWindowHandle::SetRenderParent(CRenderObject* parent)
{
	if (m_Window != nullptr)
		m_Window->SetRenderParent(parent);
}

CRenderObject* CWindowHandle::GetRootParent() const
{
	return m_Window != nullptr ? m_Window->GetRootParent() : nullptr;
}

void CWindowHandle::BringToFront()
{
	if (m_Window != nullptr)
		m_Window->BringToFront();
}

bool CWindowHandle::Contains(const CGuiObject* object) const
{
	return m_Window != nullptr && m_Window->Contains(object);
}
