/*
 * Forwards a control's visibility, position and state to a single sprite. The constructor enters
 * the control and its sprite in the manager's registry, and the destructor takes the control out
 * again.
 */
#include "gui/SimpleButton.h"

#include "gui/GuiAssets.h"
#include "gui/GuiManager.h"

CSimpleButton::CSimpleButton(CGraphics& graphics, CGuiManager& manager, const std::string& spriteType, SPoint position,
	CRenderObject* renderParent, const CGuiType* type)
	: CGuiControl(type, &manager)
	, m_Position(position)
	, m_Sprite(graphics, CreateGuiSprite(graphics, spriteType, renderParent, GetTypeName()), renderParent)
{
	m_Sprite.SetPosition(position);
	m_Sprite.SetState(1);
	// A missing sprite leaves the button unregistered; the destructor calls Unregister in both
	// cases.
	if (m_Sprite.Get() != nullptr)
		manager.GetRegistry().Register(this, m_Sprite.Get());
}

CSimpleButton::~CSimpleButton()
{
	GetManager()->GetRegistry().Unregister(this);
}

void CSimpleButton::Release()
{
	m_Sprite.Withdraw();
	CGuiObject::Release();
}

void CSimpleButton::Show()
{
	SetVisible(true);
	m_Sprite.Show(true);
}

void CSimpleButton::Hide()
{
	SetVisible(false);
	m_Sprite.Show(false);
}

void CSimpleButton::SetPosition(SPoint position)
{
	m_Position = position;
	m_Sprite.SetPosition(position);
}

void CSimpleButton::RefreshAppearance(CMouse* mouse)
{
	(void)mouse;
	// Sprite states count from 1 here: button state 0 shows 1, state 2 shows 3.
	m_Sprite.SetState(GetButtonState() + 1);
}
