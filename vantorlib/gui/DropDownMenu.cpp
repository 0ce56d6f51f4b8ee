/*
 * Runs a drop-down menu as a small state machine over the entry list, the chosen index and the
 * open flag. Presses, clicks on the drop-down button and the public setters change that state, and
 * Layout then brings the background, heading, button and rows into line with it. The heading,
 * button and rows are separate objects registered with the manager, so showing, hiding and
 * releasing the menu has to be passed on to them. Only a press on an entry notifies listeners.
 */
#include "gui/DropDownMenu.h"

#include "core/InputEvent.h"
#include "graphics/RenderObject.h"
#include "gui/DropDownMenuType.h"
#include "gui/GuiAssets.h"
#include "gui/GuiButtonType.h"
#include "gui/GuiManager.h"
#include "gui/GuiPoint.h"
#include "gui/TextBox.h"
#include "gui/TextBoxType.h"
#include "gui/TooltipButton.h"

namespace
{
	bool IsInRectangle(SPoint point, SPoint origin, SPoint size)
	{
		// The right and bottom edges lie outside, so a heading and the list directly below it
		// share no point.
		return point.x >= origin.x && point.y >= origin.y && point.x < origin.x + size.x && point.y < origin.y + size.y;
	}
}

CDropDownMenu::CDropDownMenu(CGraphics& graphics, CGuiManager& manager, const CDropDownMenuType& type)
	: CGuiObject(&type, &manager)
	, m_Graphics(graphics)
	, m_HeadingType(type.GetHeading())
	, m_Position(type.GetPosition())
	, m_Size(type.GetSize())
	, m_Background(graphics, CreateGuiSprite(graphics, type.GetBackground(), nullptr, type.GetName()), nullptr)
	, m_DropDownClick(SGuiHandlers{.onClick = [this](CGuiObject*) { SetOpen(!m_Open); }})
{
	if (m_Background.Get() != nullptr)
		manager.GetRegistry().Register(this, m_Background.Get());
	if (auto* heading = dynamic_cast<CTextBoxType*>(manager.FindType(m_HeadingType)))
	{
		m_Heading = heading->CreateTextBox(manager.GetScreenSize());
		manager.Register(m_Heading);
	}
	if (auto* button = dynamic_cast<CGuiButtonType*>(manager.FindType(type.GetDropDown())))
	{
		m_DropDownButton = button->CreateTooltipButton(nullptr);
		manager.Register(m_DropDownButton);
		m_DropDownButton->Connect(&m_DropDownClick);
	}
	// Places the parts for the first time; the type's position reaches them only through this
	// call.
	Layout();
}

CDropDownMenu::~CDropDownMenu()
{
	GetManager()->GetRegistry().Unregister(this);
}

void CDropDownMenu::Release()
{
	for (CGuiObject* part : m_Rows)
		part->Release();
	if (m_Heading != nullptr)
		m_Heading->Release();
	if (m_DropDownButton != nullptr)
	{
		// The click handler is a member of this menu, so the button has to let go of it before the
		// menu goes away.
		m_DropDownButton->Disconnect(&m_DropDownClick);
		m_DropDownButton->Release();
	}
	m_Background.Withdraw();
	CGuiObject::Release();
}

void CDropDownMenu::Show()
{
	SetVisible(true);
	m_Background.Show(true);
	if (m_Heading != nullptr)
		m_Heading->Show();
	if (m_DropDownButton != nullptr)
		m_DropDownButton->Show();
	Layout();
}

void CDropDownMenu::Hide()
{
	SetVisible(false);
	m_Open = false;
	m_Background.Show(false);
	if (m_Heading != nullptr)
		m_Heading->Hide();
	if (m_DropDownButton != nullptr)
		m_DropDownButton->Hide();
	Layout();
}

void CDropDownMenu::AddEntry(const std::string& text)
{
	m_Entries.push_back(text);
	// Without a text box type for the heading the entry is still stored and can be chosen, but
	// gets no row; m_Rows is then shorter than m_Entries.
	if (auto* type = dynamic_cast<CTextBoxType*>(GetManager()->FindType(m_HeadingType)))
	{
		CTextBox* row = type->CreateTextBox(GetManager()->GetScreenSize());
		GetManager()->Register(row);
		row->SetText(text);
		m_Rows.push_back(row);
	}
	// With nothing chosen the choice falls to index 0, which is the new entry only if the list was
	// empty.
	if (m_Selected < 0)
		m_Selected = 0;
	Layout();
}

void CDropDownMenu::ClearEntries()
{
	for (CGuiObject* row : m_Rows)
		row->Release();
	m_Rows.clear();
	m_Entries.clear();
	m_Selected = -1;
	m_Open = false;
	Layout();
}

void CDropDownMenu::Select(int index)
{
	m_Selected = index >= 0 && index < static_cast<int>(m_Entries.size()) ? index : -1;
	Layout();
}

void CDropDownMenu::SetOpen(bool open)
{
	// An open list implies a visible menu with at least one entry; Hide and ClearEntries keep this
	// by closing it.
	m_Open = open && IsVisible() && !m_Entries.empty();
	Layout();
}

std::string CDropDownMenu::GetHeadingText() const
{
	// The index needs no check against the size: it is -1 or valid, since Select checks its range,
	// Choose gets it from EntryAt and ClearEntries resets it.
	return m_Selected >= 0 ? m_Entries[static_cast<std::size_t>(m_Selected)] : std::string();
}

void CDropDownMenu::HandleInput(CInputEvent& event, CMouse* mouse)
{
	if (event.m_isKey != 0 || mouse == nullptr || event.m_action != CInputEvent::ACTION_PRESSED || event.m_button != CInputEvent::BUTTON_LEFT)
		return;
	const SPoint pointer = mouse->GetPosition();
	if (IsOnHeading(pointer))
	{
		SetOpen(!m_Open);
		event.SetHandled();
	}
	else if (const int entry = EntryAt(pointer); entry >= 0)
	{
		Choose(entry);
		event.SetHandled();
	}
}

bool CDropDownMenu::IsOnHeading(SPoint point) const
{
	return IsInRectangle(point, m_Position, m_Size);
}

int CDropDownMenu::EntryAt(SPoint point) const
{
	// The height divides below, so a menu without one has no entries to hit.
	if (!m_Open || m_Size.y <= 0)
		return -1;
	const SPoint list{m_Position.x, m_Position.y + m_Size.y};
	const SPoint listSize{m_Size.x, m_Size.y * static_cast<int>(m_Entries.size())};
	// With the menu at y 100, height 20 and three entries, the list covers y 120 to 179, and a
	// point at y 145 gives (145 - 120) / 20 = entry 1.
	return IsInRectangle(point, list, listSize) ? (point.y - list.y) / m_Size.y : -1;
}

void CDropDownMenu::Choose(int index)
{
	m_Selected = index;
	m_Open = false;
	Layout();
	// Comes last, so that a listener asking the menu finds the new choice and the closed list.
	Notify([](CGuiCallback* listener) { listener->OnChange(); });
}

void CDropDownMenu::Layout()
{
	// The background holds the heading, and the list below it while the list is open.
	const int rows = m_Open ? static_cast<int>(m_Entries.size()) : 0;
	m_Background.SetPosition(m_Position);
	if (m_Background.Get() != nullptr)
		m_Background.Get()->SetSize(PackPoint(SPoint{m_Size.x, m_Size.y * (1 + rows)}));
	if (m_Heading != nullptr)
	{
		m_Heading->SetText(GetHeadingText());
		m_Heading->SetPosition(m_Position);
	}
	if (m_DropDownButton != nullptr)
		m_DropDownButton->SetPosition(SPoint{m_Position.x + m_Size.x - m_Size.y, m_Position.y});
	// With position (10, 100), size (120, 20) and three entries open, the background is 80 high,
	// the button stands at x 110 and the rows at y 120, 140 and 160.
	for (std::size_t index = 0; index < m_Rows.size(); ++index)
	{
		m_Rows[index]->SetPosition(SPoint{m_Position.x, m_Position.y + m_Size.y * static_cast<int>(index + 1)});
		if (m_Open)
			m_Rows[index]->Show();
		else
			m_Rows[index]->Hide();
	}
}
