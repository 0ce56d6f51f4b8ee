/*
 * Turns mouse events into button states and listener calls, and the state into one of four sprite
 * states. HandleInput sorts events by whether they fall on the button, and UpdateFrame then
 * settles once a frame what events may not have told, such as a left button let go. The held state
 * links the two, as it outlasts the pointer leaving the button. Both HandleEventOff and
 * UpdateFrame can report the release, and each sets the normal state afterwards so that the other
 * does not report it again.
 */
#include "gui/Button.h"

#include "core/InputEvent.h"
#include "gui/GuiAssets.h"
#include "gui/GuiManager.h"
#include "gui/GuiPoint.h"
#include "gui/GuiType.h"
#include "gui/HoverTooltip.h"

namespace
{
	bool AnyMouseButtonDown(const CMouse* mouse)
	{
		return mouse->IsLeftDown() || mouse->IsMiddleDown() || mouse->IsRightDown();
	}
}

// The base is built before the sprite, which is why GetTypeName can already be used in the
// initialiser list. Without a sprite the button still exists, but it is not registered.
CButton::CButton(CRenderObject* renderParent, const CGuiType* type, CGraphics& graphics, CGuiManager& manager, const std::string& spriteType,
	const std::string& tooltipType, SPoint position)
	: CGuiControl(type, &manager)
	, m_Sprite(graphics, CreateGuiSprite(graphics, spriteType, renderParent, GetTypeName()), renderParent)
	, m_Position(position)
	, m_HasTooltip(CHoverTooltip::NamesBox(tooltipType))
{
	m_Sprite.SetPosition(position);
	if (m_Sprite.Get() != nullptr)
		manager.GetRegistry().Register(this, m_Sprite.Get());
	m_Sprite.SetState(1);
	const SPoint tooltip = CHoverTooltip::Beside(position);
	m_Tooltip.x = static_cast<int16_t>(tooltip.x);
	m_Tooltip.y = static_cast<int16_t>(tooltip.y);
}

CButton::~CButton()
{
	GetManager()->GetRegistry().Unregister(this);
}

void CButton::HandleInput(CInputEvent& event, CMouse* mouse)
{
	// Key events take the same way as mouse events off the button, so they matter only while it is
	// held. An event on a button that is not clickable is ignored and stays unhandled.
	if (event.m_isKey != 0 || !IsHovered())
		HandleEventOff(event, mouse);
	else if (IsClickable())
		HandleMouseOver(event, mouse);
}

void CButton::HandleEventOff(CInputEvent& event, CMouse* mouse)
{
	if (GetButtonState() != STATE_HELD)
		return;
	if (!IsClickable())
	{
		// A button that stopped being clickable while held drops the hold without telling the
		// listeners of a release.
		SetButtonState(STATE_NORMAL);
		return;
	}
	if (!mouse->IsLeftDown())
	{
		Notify([](CGuiCallback* listener) { listener->OnRelease(); });
		SetButtonState(STATE_NORMAL);
	}
	// Also reached with the left button still down: a held button swallows events elsewhere until
	// it is let go.
	event.SetHandled();
}

void CButton::HandleMouseOver(CInputEvent& event, CMouse* mouse)
{
	const bool right = event.m_button == CInputEvent::BUTTON_RIGHT;
	const bool pressOrRelease = event.m_action == CInputEvent::ACTION_PRESSED || event.m_action == CInputEvent::ACTION_RELEASED;
	if (event.m_action == CInputEvent::ACTION_DOUBLE_CLICK)
	{
		Notify([](CGuiCallback* listener) { listener->OnDoubleClickNoArgs(); });
		Notify([this](CGuiCallback* listener) { listener->OnDoubleClick(this); });
		OnClicked();
	}
	else if (right && event.m_action == CInputEvent::ACTION_PRESSED)
		SetRightPressed(true);
	else if (right && event.m_action == CInputEvent::ACTION_RELEASED)
	{
		// A right release counts as a click only if its press was also on this button. Otherwise
		// the return skips SetHandled, and the event stays open to others.
		if (!IsRightPressed())
			return;
		SetRightPressed(false);
		Notify([this](CGuiCallback* listener) { listener->OnRightClick(this); });
	}
	else if (pressOrRelease && !IsDisabled())
	{
		// Once held, further left events change nothing here, so listeners hear one OnPress per
		// hold. The end of the hold is found by UpdateFrame or by a later move, which see the left
		// button up.
		if (GetButtonState() != STATE_HELD && event.m_button == CInputEvent::BUTTON_LEFT)
		{
			SetButtonState(STATE_HELD);
			Notify([](CGuiCallback* listener) { listener->OnPress(); });
		}
	}
	else
	{
		const int state = GetButtonState();
		if (!mouse->IsLeftDown() && (state == STATE_PRESSED || state == STATE_HELD))
		{
			SetButtonState(STATE_HOVER);
			Notify([](CGuiCallback* listener) { listener->OnActivate(); });
		}
		// The state is read afresh, since a listener called just above may have changed it, for
		// instance by disabling the button.
		if (GetButtonState() != STATE_DISABLED && !AnyMouseButtonDown(mouse))
			SetButtonState(STATE_HOVER);
	}
	event.SetHandled();
}

void CButton::UpdateFrame(CMouse* mouse)
{
	const SPoint pointer = mouse->GetPosition();
	// One number stands for the pointer position, so a single comparison detects a move: (10, 20)
	// gives 100 + 30 = 130, and one pixel to the right gives 133.
	const int mouseKey = 5 * pointer.y + 3 * pointer.x;
	if (GetButtonState() != STATE_DISABLED)
	{
		// The held state is exempt from the hover test, so dragging off the button keeps it held
		// while the left button is down. Once that is up, the state goes back to normal wherever
		// the pointer is.
		if (!mouse->IsLeftDown() || (GetButtonState() != STATE_HELD && !IsHovered()))
		{
			if (GetButtonState() != STATE_NORMAL)
				Notify([](CGuiCallback* listener) { listener->OnRelease(); });
			SetButtonState(STATE_NORMAL);
		}
		// A held button tells its listeners of activation on each frame in which the pointer has
		// moved, which lets them follow a drag.
		if (mouseKey != m_LastMouseKey && GetButtonState() == STATE_HELD)
			Notify([](CGuiCallback* listener) { listener->OnActivate(); });
		// Forgets a right press that was let go off the button, so a later right release on it is
		// not taken for a click.
		if (!IsHovered() && IsRightPressed() && !mouse->IsRightDown() && !IsFrozen())
			SetRightPressed(false);
	}
	// Stored even while disabled, so enabling the button does not make an old move look new.
	m_LastMouseKey = mouseKey;
	RefreshAppearance(mouse);
}

void CButton::RefreshAppearance(CMouse* mouse)
{
	switch (GetButtonState())
	{
	case STATE_NORMAL:
		m_Sprite.SetState(1);
		break;
	case STATE_PRESSED:
	case STATE_HELD:
		m_Sprite.SetState(2);
		break;
	case STATE_HOVER:
		// Without a mouse the sprite keeps the look it had.
		if (mouse != nullptr)
			m_Sprite.SetState(3);
		break;
	case STATE_DISABLED:
		m_Sprite.SetState(4);
		break;
	default:
		break;
	}
}

void CButton::Release()
{
	m_Sprite.Withdraw();
	CGuiObject::Release();
}

void CButton::Show()
{
	SetVisible(true);
	m_Sprite.Show(true);
}

void CButton::Hide()
{
	SetVisible(false);
	m_Sprite.Show(false);
}

SPoint CButton::GetScreenPosition() const
{
	return m_Sprite.GetScreenPosition();
}

void CButton::SetRenderParent(CRenderObject* parent)
{
	m_Sprite.SetRenderParent(parent);
}

void CButton::AttachToLayer()
{
	m_Sprite.AttachToLayer();
}

void CButton::DetachFromLayers()
{
	m_Sprite.DetachFromLayers();
}

uint32_t CButton::GetSpriteSize() const
{
	return m_Sprite.GetSize();
}

void CButton::SetPosition(SPoint position)
{
	// The wanted position is kept here even if there is no sprite to move.
	m_Position = position;
	m_Sprite.SetPosition(position);
}

void CButton::SetSpriteSize(uint32_t packedSize)
{
	if (m_Sprite.Get() != nullptr)
		m_Sprite.Get()->SetSize(packedSize);
}

SPoint CButton::GetSize() const
{
	// Sizes travel packed in one 32-bit value, so each dimension has 16 bits; SetSize packs them
	// the same way.
	return UnpackPoint(GetSpriteSize());
}

void CButton::SetSize(SPoint size)
{
	SetSpriteSize(PackPoint(size));
}
