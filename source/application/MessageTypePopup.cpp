/*
 * Wraps a CMessageSettingRow in a popup window of its own, fills it from the type, places it near
 * the pointer and connects its close button. The row owns the toggling; this class only handles
 * place and closing.
 */
#include "application/MessageTypePopup.h"

#include "application/MessageSettingRow.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"

#include <algorithm>

CMessageTypePopup::CMessageTypePopup(CGuiManager& gui, CMessageType& type, SPoint pointer)
	: m_Gui(gui)
	, m_Row(std::make_unique<CMessageSettingRow>(gui, type, WINDOW_TYPE))
	, m_Close(SGuiHandlers{.onActivate = [this] { Close(); }})
{
	CFixedWindow* window = m_Row->GetWindow();
	if (window == nullptr)
		return;
	m_Row->Update();
	window->SetPosition(Place(pointer, window->GetSize(), gui.GetScreenSize()));
	window->Show();
	window->BringToFront();
	if (auto* close = dynamic_cast<CGuiControl*>(window->FindButton("close")))
		close->Connect(&m_Close);
}

CMessageTypePopup::~CMessageTypePopup()
{
	CFixedWindow* window = m_Row->GetWindow();
	// m_Close dies before m_Row does, so the button must forget it here.
	if (auto* close = window != nullptr ? dynamic_cast<CGuiControl*>(window->FindButton("close")) : nullptr)
		close->Disconnect(&m_Close);
}

void CMessageTypePopup::MoveTo(SPoint position)
{
	// Adding ABOVE_POINTER cancels what Place subtracts, so the corner lands on the point itself.
	if (CFixedWindow* window = m_Row->GetWindow())
		window->SetPosition(Place(SPoint{position.x, position.y + ABOVE_POINTER}, window->GetSize(), m_Gui.GetScreenSize()));
}

// With a 200 by 300 window on an 800 by 600 screen, the pointer (700, 500) gives (700, 350), which
// is pulled back to (600, 300). Zero is applied last, so a window larger than the screen keeps its
// top left corner in view.
SPoint CMessageTypePopup::Place(SPoint pointer, SPoint size, SPoint screen)
{
	SPoint at{pointer.x, pointer.y - ABOVE_POINTER};
	if (at.y + size.y > screen.y)
		at.y = screen.y - size.y;
	if (at.x + size.x > screen.x)
		at.x = screen.x - size.x;
	return SPoint{std::max(at.x, 0), std::max(at.y, 0)};
}
