/*
 * Runs the state machine shared by controls: normal, hover, pressed and disabled. Input events
 * change the state and tell the listeners, while UpdateFrame brings it in line with the cursor and
 * the mouse buttons and then has the derived class refresh its look. Derived classes react through
 * OnClicked and RefreshAppearance and override the empty setters they support.
 */
#include "gui/GuiControl.h"

#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/Keyboard.h"
#include "gui/GuiManager.h"

void CGuiControl::HandleInput(CInputEvent& event, CMouse* mouse)
{
	(void)mouse;
	if (m_State == STATE_DISABLED)
	{
		// A disabled control reacts to nothing, but can still keep the event from whatever comes
		// after it.
		if (IsVisible() && m_SwallowWhenDisabled)
			event.SetHandled();
	}
	else if (event.m_isKey == 0 ? !HandleMouseEvent(event) : !HandleKeyEvent(event))
		return;
	// A visible, highlighted control takes the event even when no branch above used it.
	if (IsVisible() && IsHighlighted())
		event.SetHandled();
}

// False means the control is not clickable, and makes HandleInput leave the event unhandled even
// if the control is highlighted. True only means that processing may go on, not that the event was
// used.
bool CGuiControl::HandleMouseEvent(CInputEvent& event)
{
	if (!IsHovered())
		return true;
	if (!m_Clickable)
		return false;
	const bool left = event.m_button == CInputEvent::BUTTON_LEFT;
	const bool right = event.m_button == CInputEvent::BUTTON_RIGHT;
	if (event.m_action == CInputEvent::ACTION_DOUBLE_CLICK)
	{
		// The release that follows then finds no pressed state and does not click a second time.
		m_State = STATE_NORMAL;
		Notify([](CGuiCallback* listener) { listener->OnDoubleClickNoArgs(); });
		Notify([this](CGuiCallback* listener) { listener->OnDoubleClick(this); });
		OnClicked();
		event.SetHandled();
	}
	else if (left && event.m_action == CInputEvent::ACTION_PRESSED)
	{
		m_State = STATE_PRESSED;
		Notify([](CGuiCallback* listener) { listener->OnPress(); });
		event.SetHandled();
	}
	else if (left && event.m_action == CInputEvent::ACTION_RELEASED)
	{
		// A release whose press began elsewhere is swallowed but does not click.
		if (m_State == STATE_PRESSED)
		{
			// Set before the listeners run, so a listener that disables the control is not
			// overruled afterwards.
			m_State = STATE_HOVER;
			Click();
			Notify([](CGuiCallback* listener) { listener->OnRelease(); });
			OnClicked();
		}
		event.SetHandled();
	}
	else if (right && event.m_action == CInputEvent::ACTION_PRESSED)
	{
		// Kept apart from m_State, so a right press does not change the look.
		m_RightPressed = true;
		event.SetHandled();
	}
	else if (right && event.m_action == CInputEvent::ACTION_RELEASED && m_RightPressed)
	{
		m_RightPressed = false;
		Notify([this](CGuiCallback* listener) { listener->OnRightClick(this); });
		event.SetHandled();
	}
	return true;
}

bool CGuiControl::HandleKeyEvent(CInputEvent& event)
{
	const bool hasShortcut = m_ShortcutKey != 0 || m_ShortcutMessage != 0;
	// An event with neither code nor message matches no shortcut and is passed over.
	if (!hasShortcut || (event.m_keyCode == 0 && event.m_message == 0) || !GetManager()->AreKeyboardShortcutsOn())
		return true;
	if (!m_Clickable)
		return false;
	// Both parts must match, so the same key arriving with a different message does not click.
	if (event.m_keyCode == m_ShortcutKey && event.m_message == m_ShortcutMessage)
	{
		Click();
		event.SetHandled();
	}
	return true;
}

bool CGuiControl::IsDefaultButton() const
{
	return m_ShortcutKey == KEY_RETURN && m_ShortcutMessage == MSG_CHAR;
}

void CGuiControl::Click()
{
	Notify([](CGuiCallback* listener) { listener->OnActivate(); });
	Notify([this](CGuiCallback* listener) { listener->OnClick(this); });
}

void CGuiControl::UpdateFrame(CMouse* mouse)
{
	if (m_State != STATE_DISABLED)
	{
		if (IsHovered())
		{
			if (m_State != STATE_PRESSED && !m_Frozen)
				m_State = STATE_HOVER;
		}
		else if (!m_Frozen)
		{
			// A press survives leaving the control while the left button is down, so coming back
			// and releasing still clicks. Released outside, it ends here without a click.
			if (m_State == STATE_HOVER || (m_State == STATE_PRESSED && !mouse->IsLeftDown()))
				m_State = STATE_NORMAL;
			if (m_RightPressed && !mouse->IsRightDown())
				m_RightPressed = false;
		}
		// Sent on every update while held, in addition to the one from the press event, so a
		// listener can repeat its action.
		if (m_State == STATE_PRESSED && IsHovered())
			Notify([](CGuiCallback* listener) { listener->OnPress(); });
	}
	RefreshAppearance(mouse);
}

void CGuiControl::Enable()
{
	// Only a disabled control changes, so enabling one that is pressed does not lose the press.
	if (m_State == STATE_DISABLED)
		m_State = STATE_NORMAL;
}

void CGuiControl::Disable()
{
	m_State = STATE_DISABLED;
	// Refreshed at once instead of at the next update; overrides must therefore accept a null
	// mouse.
	RefreshAppearance(nullptr);
}

// This and the other empty setters let callers treat controls alike; a control without such a
// property ignores the call.
void CGuiControl::SetPosition3D(float x, float y, float z)
{
	(void)x;
	(void)y;
	(void)z;
}

void CGuiControl::SetPosition(SPoint position)
{
	(void)position;
}

void CGuiControl::SetText(const std::string& text, CFont* font)
{
	(void)text;
	(void)font;
}

void CGuiControl::ClearShortcut()
{
	m_ShortcutKey = 0;
	m_ShortcutMessage = 0;
}

void CGuiControl::SetShortcut(const std::string& name)
{
	// Cleared first, so an empty name or a missing keyboard leaves no old shortcut behind.
	ClearShortcut();
	const CKeyboard* keyboard = GetManager() != nullptr ? GetManager()->GetKeyboard() : nullptr;
	if (keyboard == nullptr || name.empty())
		return;
	const CKeyPress press = keyboard->GetKeyPress(name);
	m_ShortcutKey = press.GetKeyCode();
	m_ShortcutMessage = press.GetMessage();
}

void CGuiControl::SetSpriteObject(CRenderObject* object)
{
	(void)object;
}

void CGuiControl::SetSpriteByName(const std::string& name)
{
	(void)name;
}

void CGuiControl::SetAlpha(float alpha)
{
	(void)alpha;
}

void CGuiControl::SetScale(float scale)
{
	(void)scale;
}

// The hold outlasts the hiding: a Show that checks IsHeldHidden, as the button's does, then has no
// effect.
void CGuiControl::HideAndHold()
{
	Hide();
	m_HoldHidden = true;
}
