/*
 * Turns a frame's input events into map clicks, box selections, move orders and key commands on
 * the in-game state. Settle comes first and may empty the queue; HandleEvents then walks the
 * events, and a left press recorded there is finished by EndDrag, either as a box through
 * SelectInBox or as a click. m_Dragging, m_LeftDown and m_Press carry the press from one call to
 * the next. Selection, windows and map are reached through m_State, held by reference, so the
 * state must outlive this object.
 */
#include "application/MapInput.h"

#include "application/ControlGroups.h"
#include "application/IdlerMap.h"
#include "application/InGameIdler.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/Keyboard.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/WindowHandle.h"
#include "map/Map.h"
#include "map/MapSelection.h"
#include "map/Province.h"
#include "map/TooltipSource.h"
#include "maprender/GraphicalMap.h"
#include "military/Unit.h"

#include <algorithm>
#include <cmath>

namespace
{
bool IsMapInputKeyDown(const CInputEvent& event, int key)
{
	return event.m_isKey != 0 && event.m_message == MSG_KEY_DOWN && event.m_keyCode == key;
}

bool IsMapInputCharacter(const CInputEvent& event, int character)
{
	return event.m_isKey != 0 && event.m_message == MSG_CHAR && event.m_keyCode == character;
}

bool IsMapInputButton(const CInputEvent& event, int action, int button)
{
	return event.m_isKey == 0 && event.m_action == action && event.m_button == button;
}

bool IsUnitSource(const CTooltipSource& source)
{
	const int kind = source.GetSourceType();
	return kind == CTooltipSource::SOURCE_ARMY || kind == CTooltipSource::SOURCE_NAVY;
}
}

CMapInput::CMapInput(CInGameIdler& state)
	: m_State(state)
{
}

bool CMapInput::IsBoxDistance(float dx, float dy)
{
	// The distance is a straight line and the limit itself counts: 3 and 4 pixels give 5.0, a box,
	// while 3 and 3 give about 4.24, a click.
	return std::sqrt(dx * dx + dy * dy) >= BOX_DISTANCE;
}

bool CMapInput::IsBoxFrom(SPoint press, SPoint release)
{
	return IsBoxDistance(static_cast<float>(release.x - press.x), static_cast<float>(release.y - press.y));
}

SPoint CMapInput::PlaceMenu(SPoint mouse, SPoint size, SPoint screen)
{
	SPoint at = mouse;
	// Each axis is decided alone. With the mouse at x 950, a width of 100 and a screen of 1000,
	// the right edge would be 1050, so the menu opens at 840. A menu that just touches the edge is
	// not moved.
	if (at.x + size.x > screen.x)
		at.x = at.x - size.x - MENU_EDGE_GAP;
	if (at.y + size.y > screen.y)
		at.y = at.y - size.y - MENU_EDGE_GAP;
	return at;
}

bool CMapInput::Settle(bool deviceReset, std::vector<CInputEvent>& events)
{
	if (deviceReset)
	{
		// The call that sees the reset already takes one off the count, so that frame and the nine
		// after it lose their events. Another reset in between starts the count again.
		m_Settled = true;
		m_SettleFrames = SETTLE_FRAMES;
	}
	if (m_SettleFrames > 0)
	{
		--m_SettleFrames;
		events.clear();
		return false;
	}
	return m_Settled;
}

SPoint CMapInput::GetMousePosition() const
{
	const CMouse* mouse = m_State.GetMouse();
	return mouse != nullptr ? mouse->GetPosition() : SPoint();
}

bool CMapInput::IsModifierDown() const
{
	const CKeyboard* keyboard = m_State.GetKeyboard();
	return keyboard != nullptr && keyboard->IsShiftDown();
}

bool CMapInput::IsBoxDrag() const
{
	// Measured to where the mouse is now, not to the farthest point reached: moving back to within
	// 5 pixels of the press makes it a click again.
	return m_Dragging && IsBoxFrom(m_Press, GetMousePosition());
}

void CMapInput::HandleEvents(std::vector<CInputEvent>& events)
{
	for (CInputEvent& event : events)
	{
		// An event that opened a modal window (Escape, the game menu) leaves the ones after it to the window.
		if (m_State.IsModalWindowOpen())
			break;
		// The Pause key works in every game, but the space character only outside multiplayer. An
		// event already handled does not toggle the pause a second time.
		if (IsMapInputKeyDown(event, KEY_PAUSE) || (IsMapInputCharacter(event, KEY_SPACE) && !m_State.IsMultiplayer()))
		{
			if (!event.m_handled)
				m_State.TogglePause();
			event.SetHandled();
		}
		else if (IsMapInputButton(event, CInputEvent::ACTION_PRESSED, CInputEvent::BUTTON_LEFT) && !event.m_handled)
		{
			// A further press during a running drag keeps the first press point, so the box does
			// not lose its corner.
			if (!m_Dragging)
			{
				m_Dragging = true;
				m_Press = GetMousePosition();
			}
			m_LeftDown = true;
		}
		else if (event.m_isKey == 0 && event.m_action == CInputEvent::ACTION_RELEASED)
			HandleButtonUp(event);
		else if (event.m_isKey != 0 && !event.m_handled)
			HandleKey(event);
		// This stands apart from the chain above because HandleKey sees Escape first and leaves it
		// unhandled.
		if (!event.m_handled && IsMapInputKeyDown(event, KEY_ESCAPE))
		{
			// The window on top takes Escape first.
			const bool closed = m_State.CloseWindowOnTop();
			// Escape does one thing at a time: with a window open and a unit selected, the first
			// press closes the window, the second empties the selection and the third opens the
			// game menu.
			if (!closed && m_State.GetSelection().IsEmpty())
				m_State.OpenGameMenu();
			else if (!closed)
				m_State.ClearSelection();
			event.SetHandled();
		}
	}
	const CMouse* mouse = m_State.GetMouse();
	// Catches a release that no branch above saw, for instance when a modal window ended the loop
	// early. After an EndDrag in the loop both flags are false, so the press is not finished
	// twice.
	if ((m_LeftDown || m_Dragging) && (mouse == nullptr || !mouse->IsLeftDown()))
		EndDrag();
}

void CMapInput::HandleButtonUp(const CInputEvent& event)
{
	// A click on the map outside the right-click menu closes it; a right click may open it anew.
	if (!event.m_handled)
		m_State.CloseRightClickMenu();
	// A release counts only if its press was recorded here, so one whose press the interface took
	// does not click the map. The handled flag is not asked, so a release over a window still ends
	// the drag.
	if (event.m_button == CInputEvent::BUTTON_LEFT && m_LeftDown)
	{
		m_State.MarkUnitListDirty();
		EndDrag();
	}
	else if (event.m_button == CInputEvent::BUTTON_RIGHT && !event.m_handled)
		RightClickProvince(PickProvince(GetMousePosition()));
}

void CMapInput::RightClickProvince(CProvince* province)
{
	m_State.CloseRightClickMenu();
	// Only units take orders: a selected province (its panel open) leaves the right click to the menu.
	const CMapSelection& selection = m_State.GetSelection();
	// The head of the selection stands for the whole of it.
	if (selection.IsEmpty() || !IsUnitSource(*selection.GetHead()->m_Value))
	{
		// While the left button is held the menu stays closed, so it does not open in the middle
		// of a drag.
		if (!m_LeftDown)
			OpenRightClickMenu(province, GetMousePosition());
	}
	else if (province != nullptr)
		m_State.GetSelection().SendMoveOrder(province, IsModifierDown());
}

// Keys without a use here return before SetHandled, which leaves Escape for HandleEvents to deal
// with.
void CMapInput::HandleKey(CInputEvent& event)
{
	const int key = event.m_keyCode;
	// A letter reaches the game as the character it types (its press alone only with Ctrl held): either case opens
	// the list.
	if (IsMapInputCharacter(event, MODIFIER_LIST_KEY) || IsMapInputCharacter(event, MODIFIER_LIST_KEY - 'A' + 'a'))
	{
		m_State.OpenModifierList();
		event.SetHandled();
		return;
	}
	if (event.m_message != MSG_KEY_DOWN)
		return;
	if (key >= '0' && key <= '9')
	{
		const CKeyboard* keyboard = m_State.GetKeyboard();
		// The digit's character code less that of '0' is the group number, so '7' gives 7.
		m_State.UseControlGroup(key - '0', keyboard != nullptr && keyboard->IsControlDown());
	}
	else if (key == KEY_ADD || key == KEY_PLUS)
		m_State.OnSpeedUp();
	else if (key == KEY_SUBTRACT || key == KEY_MINUS)
		m_State.OnSpeedDown();
	else if (key == KEY_HOME)
		m_State.GoToCapital();
	else if (key == MODIFIER_LIST_KEY)
		m_State.OpenModifierList();
	else
		return;
	event.SetHandled();
}

CProvince* CMapInput::PickProvince(SPoint at) const
{
	const CIdlerMap* shown = m_State.GetShownMap();
	// The cast gives null when the picked object is something other than a province.
	return shown != nullptr ? dynamic_cast<CProvince*>(shown->GetMap().PickObject(static_cast<float>(at.x), static_cast<float>(at.y))) : nullptr;
}

void CMapInput::OpenRightClickMenu(CProvince* province, SPoint at)
{
	// The target is stored even when there is no menu window, so GetRightClickTarget still answers
	// with the last province clicked.
	m_RightClickTarget = province;
	CFixedWindow* menu = m_State.GetRightClickMenu();
	if (menu == nullptr)
		return;
	SPoint size;
	// A menu with options is sized to its rows: the whole of it stays on the screen.
	if (m_State.FillRightClickMenu(m_RightClickTarget))
		size = menu->GetSize();
	const CGuiManager* gui = m_State.GetGui();
	menu->SetPosition(PlaceMenu(at, size, gui != nullptr ? gui->GetScreenSize() : SPoint{}));
	// Without options the size keeps its default, and a size that is not above zero on both axes
	// hides the menu.
	if (size.x > 0 && size.y > 0)
		menu->Show();
	else
		menu->Hide();
}

void CMapInput::EndDrag()
{
	const SPoint at = GetMousePosition();
	m_LeftDown = false;
	// SelectInBox clears m_Dragging itself, so this path can return at once.
	if (m_Dragging && IsBoxFrom(m_Press, at))
	{
		SelectInBox(static_cast<float>(at.x), static_cast<float>(at.y));
		return;
	}
	m_Dragging = false;
	// The peace map is asked first; if it takes the click, the selection is left as it was.
	if (m_State.ClickPeaceMap(PickProvince(at)))
		return;
	CIdlerMap* shown = m_State.GetShownMap();
	CTooltipSource* clicked = shown != nullptr ? shown->GetMap().PickObject(static_cast<float>(at.x), static_cast<float>(at.y)) : nullptr;
	CMapSelection& selection = m_State.GetSelection();
	// With the modifier held, a click on a selected object removes it, and one on an object that
	// cannot join changes nothing. A plain click, or a modified one on empty ground, empties the
	// selection first.
	if (IsModifierDown() && clicked != nullptr)
	{
		if (clicked->IsRegistered())
		{
			m_State.RemoveFromSelection(clicked);
			return;
		}
		if (!selection.CanAdd(clicked))
			return;
	}
	else
	{
		m_State.ClearSelection();
		m_State.CloseCountryScreen();
	}
	// CanAdd is asked here because a plain click has just emptied the selection, which can change
	// the answer.
	if (clicked != nullptr && selection.CanAdd(clicked))
	{
		m_State.AddToSelection(clicked);
		m_State.GetControlGroups().ForgetRecalled();
	}
	// Registration is read after the adding above, so it tells whether the click ended in a
	// selection; if not, -1 is passed. The early returns leave the map's selected province as it
	// was.
	if (shown != nullptr)
		shown->GetMap().SetSelectedProvince(clicked != nullptr && clicked->IsRegistered() ? CMap::GetInstance()->GetProvinceIdAtScreen(
			static_cast<float>(at.x), static_cast<float>(at.y), true) : -1);
}

void CMapInput::SelectInBox(float x, float y)
{
	m_Dragging = false;
	if (!IsModifierDown())
	{
		m_State.ClearSelection();
		m_State.CloseCountryScreen();
	}
	const SPoint to{static_cast<int>(x), static_cast<int>(y)};
	const CMapSelection& selection = m_State.GetSelection();
	// The kind is worked out anew at each call because adding armies changes it. A box over two
	// armies and a fleet takes the armies, and the navy step is then skipped. With the modifier
	// held and a fleet already selected, only fleets join.
	const auto firstKind = [&selection] { return selection.IsEmpty() ? -1 : selection.GetHead()->m_Value->GetSourceType(); };
	if (firstKind() < 0 || firstKind() == CTooltipSource::SOURCE_ARMY)
		AddUnitsInBox(CTooltipSource::SOURCE_ARMY, m_Press, to);
	if (firstKind() < 0 || firstKind() == CTooltipSource::SOURCE_NAVY)
		AddUnitsInBox(CTooltipSource::SOURCE_NAVY, m_Press, to);
}

bool CMapInput::AddUnitsInBox(int kind, SPoint from, SPoint to)
{
	CIdlerMap* shown = m_State.GetShownMap();
	CCountry* country = NCommandFields::FindCountry(m_State.GetPlayerTag());
	if (shown == nullptr || country == nullptr)
		return false;
	// Sorting the corners lets the box be drawn in any direction: from (300, 200) to (100, 50)
	// gives left 100, right 300, top 50 and bottom 200.
	const float left = static_cast<float>(std::min(from.x, to.x));
	const float right = static_cast<float>(std::max(from.x, to.x));
	const float top = static_cast<float>(std::min(from.y, to.y));
	const float bottom = static_cast<float>(std::max(from.y, to.y));
	bool added = false;
	for (CUnit* unit : country->GetUnits().ToVector())
	{
		float px = 0.0f;
		float py = 0.0f;
		// Units already selected are passed over, so a box drawn with the modifier held does not
		// add them twice.
		if (unit->GetSourceType() != kind || unit->IsSelected() || !shown->GetMap().GetUnitScreenPoint(*unit, px, py))
			continue;
		// Points on the border count as inside. CanAdd is asked for each unit in turn, since the
		// selection grows during the loop.
		if (px < left || px > right || py < top || py > bottom || !m_State.GetSelection().CanAdd(unit))
			continue;
		m_State.AddToSelection(unit);
		added = true;
	}
	if (added)
		m_State.MarkUnitListDirty();
	return added;
}
