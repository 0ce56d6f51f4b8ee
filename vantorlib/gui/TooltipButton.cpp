/*
 * Runs a sprite button whose picture and tooltip both follow the control's state.
 * RefreshAppearance takes the state once, turns it into a sprite frame and passes it on to the
 * tooltip. Position is held here as well as in the sprite, because the tooltip is placed by it.
 */
#include "gui/TooltipButton.h"

#include "gui/GuiAssets.h"
#include "gui/GuiManager.h"

namespace
{
	// The sprite frame of each button state.
	int TooltipButtonFrame(int state)
	{
		switch (state)
		{
		case CGuiControl::STATE_PRESSED:
			return 2;
		case CGuiControl::STATE_HOVER:
			return 3;
		case CGuiControl::STATE_DISABLED:
			return 4;
		default:
			return 1;
		}
	}
}

CTooltipButton::CTooltipButton(CGraphics& graphics, CGuiManager& manager, const SButtonDefinition& definition, CRenderObject* renderParent,
	const CGuiType* type, std::unique_ptr<CClock> clock)
	: CGuiControl(type, &manager)
	, m_Sprite(graphics, CreateGuiSprite(graphics, definition.spriteType, renderParent, definition.name), renderParent)
	, m_Position(definition.position)
	, m_Tooltip(definition.tooltip, definition.tooltipText, definition.delayedTooltipText, std::move(clock))
{
	m_Sprite.SetPosition(m_Position);
	m_Sprite.SetState(1);
	// Registration is keyed on the sprite object, so a button left without one is not entered.
	if (m_Sprite.Get() != nullptr)
		manager.GetRegistry().Register(this, m_Sprite.Get());
}

CTooltipButton::~CTooltipButton()
{
	GetManager()->GetRegistry().Unregister(this);
}

void CTooltipButton::Release()
{
	m_Sprite.Withdraw();
	m_Tooltip.Reset();
	CGuiObject::Release();
}

void CTooltipButton::Show()
{
	SetVisible(true);
	m_Sprite.Show(true);
}

void CTooltipButton::Hide()
{
	SetVisible(false);
	m_Sprite.Show(false);
	// A hidden button must not leave its tooltip behind, so it is dropped here without waiting for
	// the next refresh.
	m_Tooltip.Reset();
}

void CTooltipButton::SetPosition(SPoint position)
{
	m_Position = position;
	m_Sprite.SetPosition(position);
}

void CTooltipButton::RefreshAppearance(CMouse* mouse)
{
	const int state = GetButtonState();
	m_Sprite.SetState(TooltipButtonFrame(state));
	ShowTooltipWhileHovered(state, mouse);
}

void CTooltipButton::ShowTooltipWhileHovered(int state, CMouse* mouse)
{
	// The tooltip is placed at the button's position, not the pointer's; without a mouse, even a
	// hovered button shows none.
	if (state == STATE_HOVER && mouse != nullptr)
		m_Tooltip.Hover(m_Position);
	else
		m_Tooltip.Reset();
}
