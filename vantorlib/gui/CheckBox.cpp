/*
 * Keeps one state that is both the value and the hover mark: hovered is a form of unchecked, and a
 * checked box does not become hovered. Clicks and the shortcut go through Toggle, other code
 * through Check, Uncheck and their quiet forms. These only change the state, and the sprite
 * follows at the next UpdateFrame, while Enable and Disable refresh it at once. The enabled flag
 * stands apart from the state, so a checked box that is disabled and enabled again is still
 * checked.
 */
#include "gui/CheckBox.h"

#include "core/InputEvent.h"
#include "core/Keyboard.h"
#include "graphics/Graphics.h"
#include "graphics/TextSpriteObject.h"
#include "gui/GuiAssets.h"
#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"
#include "gui/RadioButtonGroup.h"

// CreateSprite runs inside the initialiser list and uses m_Graphics, so that member must stay
// declared before m_Sprite.
CCheckBox::CCheckBox(CGraphics& graphics, CGuiManager& manager, const SButtonDefinition& definition, CRenderObject* renderParent,
	SPoint parentSize, const CGuiType* type, std::unique_ptr<CClock> clock)
	: CGuiObject(type, &manager)
	, m_Graphics(graphics)
	, m_TypeName(definition.name)
	, m_Position(definition.position)
	, m_Orientation(definition.orientation)
	, m_ParentSize(parentSize)
	, m_Sprite(graphics, CreateSprite(definition, renderParent), renderParent)
	, m_Tooltip(definition.tooltip, definition.tooltipText, definition.delayedTooltipText, std::move(clock))
	, m_ShortcutName(definition.shortcut)
	, m_Label(definition.buttonText)
{
	const std::string& spriteClick = SpriteClickSound(m_Sprite.Get());
	m_UncheckSound = FindGuiSound(definition.upSound, spriteClick, manager.GetName(), m_TypeName);
	m_CheckSound = FindGuiSound(definition.clickSound, spriteClick, manager.GetName(), m_TypeName);
	// Run again through the setter, because only that adds the orientation offset to the sprite's
	// place; it needs the orientation and parent size set above.
	SetPosition(definition.position);
	m_Sprite.Show(true);
	if (m_Sprite.Get() != nullptr)
	{
		manager.GetRegistry().Register(this, m_Sprite.Get());
		m_Sprite.Get()->SetName("CheckBox");
	}
	m_Sprite.SetState(1);
	// The shortcut name is looked up once, so a key bound differently later is not noticed.
	// Without a name or a keyboard both numbers stay 0, which IsShortcut takes as no shortcut.
	if (!m_ShortcutName.empty() && manager.GetKeyboard() != nullptr)
	{
		const CKeyPress press = manager.GetKeyboard()->GetKeyPress(m_ShortcutName);
		m_ShortcutKey = press.GetKeyCode();
		m_ShortcutMessage = press.GetMessage();
	}
}

CCheckBox::~CCheckBox()
{
	// The group holds a pointer to the box, so it must drop it before the box is gone.
	if (m_Group != nullptr)
		m_Group->RemoveButton(this);
	GetManager()->GetRegistry().Unregister(this);
}

CRenderObject* CCheckBox::CreateSprite(const SButtonDefinition& definition, CRenderObject* renderParent)
{
	// Without a text the box is a plain sprite; with one, the graphics object makes a text sprite
	// that carries the label.
	if (definition.buttonText.empty())
		return CreateGuiSprite(m_Graphics, definition.spriteType, renderParent, definition.name);
	m_LabelFont = FindGuiFont(m_Graphics, definition.buttonFont, definition.name);
	return m_Graphics.CreateTextSprite(definition.spriteType, definition.buttonText, definition.buttonFont, "", 0, 0, renderParent, 2, false, 0, 0);
}

void CCheckBox::HandleInput(CInputEvent& event, CMouse* mouse)
{
	(void)mouse;
	// A box that is disabled or not clickable ignores the shortcut as well as the mouse, and
	// leaves the event unhandled.
	if (!m_Enabled || !m_Clickable)
		return;
	if (event.m_isKey == 0)
	{
		// The box acts on the press, not on the release, and only under the pointer. The shortcut
		// below needs no hover.
		if (!IsHovered() || event.m_action != CInputEvent::ACTION_PRESSED)
			return;
		// A right press tells the listeners of OnRelease and leaves the state alone. Other buttons
		// leave the event unhandled.
		if (event.m_button == CInputEvent::BUTTON_LEFT)
			Toggle();
		else if (event.m_button == CInputEvent::BUTTON_RIGHT)
			Notify([](CGuiCallback* listener) { listener->OnRelease(); });
		else
			return;
	}
	else if (IsShortcut(event))
		Toggle();
	else
		return;
	event.SetHandled();
}

bool CCheckBox::IsShortcut(const CInputEvent& event) const
{
	const bool hasShortcut = m_ShortcutKey != 0 || m_ShortcutMessage != 0;
	// Both numbers must match: a shortcut with code 65 and message 0 accepts 65 and 0 but not 65
	// and 1. The tests for nonzero keep an event with neither from matching a box that has no
	// shortcut.
	return hasShortcut && (event.m_keyCode != 0 || event.m_message != 0) && event.m_keyCode == m_ShortcutKey &&
		event.m_message == m_ShortcutMessage && GetManager()->AreKeyboardShortcutsOn();
}

void CCheckBox::Toggle()
{
	// A hovered box counts as unchecked, so the usual click, made while hovering, checks it. A
	// checked member of a radio group does nothing here, which keeps a click from leaving the
	// group without a choice.
	if (m_State != STATE_CHECKED)
		ToggleOn();
	else if (m_Group == nullptr)
		ToggleOff();
}

void CCheckBox::ToggleOn()
{
	// The state changes before the calls, so a listener that asks IsChecked gets the new value.
	// OnPress belongs to user input alone; Check leaves it out.
	m_State = STATE_CHECKED;
	Notify([](CGuiCallback* listener) { listener->OnPress(); });
	Notify([](CGuiCallback* listener) { listener->OnActivate(); });
	Notify([](CGuiCallback* listener) { listener->OnChange(); });
	PlayGuiSound(m_CheckSound);
}

void CCheckBox::ToggleOff()
{
	m_State = STATE_UNCHECKED;
	Notify([](CGuiCallback* listener) { listener->OnDeactivate(); });
	Notify([](CGuiCallback* listener) { listener->OnChange(); });
	PlayGuiSound(m_UncheckSound);
}

void CCheckBox::Check()
{
	// The old state is not looked at, so checking a checked box tells the listeners and plays the
	// sound again.
	SetChecked(true);
	Notify([](CGuiCallback* listener) { listener->OnActivate(); });
	Notify([](CGuiCallback* listener) { listener->OnChange(); });
	PlayGuiSound(m_CheckSound);
}

void CCheckBox::Uncheck()
{
	// Unlike a click, this also unchecks a member of a radio group.
	SetChecked(false);
	Notify([](CGuiCallback* listener) { listener->OnDeactivate(); });
	Notify([](CGuiCallback* listener) { listener->OnChange(); });
	PlayGuiSound(m_UncheckSound);
}

void CCheckBox::CheckQuiet()
{
	SetChecked(true);
}

void CCheckBox::UncheckQuiet()
{
	if (m_Group != nullptr && !m_Enabled)
		return;
	SetChecked(false);
}

void CCheckBox::SetChecked(bool checked)
{
	// Unchecking sets the plain state even under the pointer; the next UpdateFrame turns it back
	// to hovered.
	m_State = checked ? STATE_CHECKED : STATE_UNCHECKED;
}

void CCheckBox::UpdateFrame(CMouse* mouse)
{
	(void)mouse;
	// Only the unchecked state switches to hovered and back, so hovering can never lose a check
	// mark. A disabled box keeps its state until it is enabled.
	if (m_Enabled && IsHovered() && m_State == STATE_UNCHECKED)
		m_State = STATE_HOVERED;
	else if (m_Enabled && !IsHovered() && m_State == STATE_HOVERED)
		m_State = STATE_UNCHECKED;
	RefreshAppearance();
}

void CCheckBox::RefreshAppearance()
{
	if (m_Enabled && m_State == STATE_HOVERED)
	{
		m_Sprite.SetState(3);
		m_Tooltip.Hover(m_Position);
		return;
	}
	// Disabled wins over the value: a checked box shows 4 while disabled and 2 once enabled. The
	// tooltip is reset in each of these cases, so a checked or disabled box shows none.
	m_Sprite.SetState(!m_Enabled ? 4 : m_State == STATE_CHECKED ? 2 : 1);
	m_Tooltip.Reset();
}

void CCheckBox::Release()
{
	m_Sprite.Withdraw();
	m_Tooltip.Reset();
	CGuiObject::Release();
}

void CCheckBox::Show()
{
	// While the hold is on, Show does nothing. ReleaseHold only lifts the hold, so the box stays
	// hidden until Show is called again.
	if (m_HoldHidden)
		return;
	SetVisible(true);
	m_Sprite.Show(true);
}

void CCheckBox::Hide()
{
	SetVisible(false);
	m_Sprite.Show(false);
}

void CCheckBox::SetFrame(int frame)
{
	if (m_Sprite.Get() != nullptr)
		m_Sprite.Get()->SetFrameIndex(static_cast<int16_t>(frame));
}

void CCheckBox::Enable()
{
	if (m_Enabled)
		return;
	m_Enabled = true;
	RefreshAppearance();
}

void CCheckBox::Disable()
{
	m_Enabled = false;
	// Refreshes now rather than at the next frame, which also takes away a tooltip that is
	// showing.
	RefreshAppearance();
}

void CCheckBox::HideAndHold()
{
	Hide();
	m_HoldHidden = true;
}

void CCheckBox::SetText(const std::string& text, CFont* font)
{
	m_Label = text;
	CFont* shown = font != nullptr ? font : m_LabelFont;
	if (shown != nullptr && m_Sprite.Get() != nullptr)
		m_Sprite.Get()->SetText(&m_Graphics, text, shown, 2);
}

void CCheckBox::SetPosition(SPoint position)
{
	// Keeps the position without the offset, so GetPosition returns what was set: with an offset
	// of (100, 50), a position of (5, 5) puts the sprite at (105, 55). Storing the sum would add
	// the offset again when the value is set back.
	m_Position = position;
	const SPoint offset = OrientationOffset(m_Orientation, m_ParentSize);
	m_Sprite.SetPosition(SPoint{position.x + offset.x, position.y + offset.y});
}

void CCheckBox::SetRadioMember(CRadioButtonGroup* group)
{
	// Only the pointer is kept, and the group is not told. The destructor calls the group through
	// it, so a group that ends first must be cleared here with null.
	m_Group = group;
}
