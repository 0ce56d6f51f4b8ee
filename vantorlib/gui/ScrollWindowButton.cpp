#include "gui/ScrollWindowButton.h"

#include "graphics/SpriteObject.h"
#include "gui/GuiAssets.h"
#include "gui/GuiManager.h"
#include "gui/GuiPoint.h"

CScrollWindowButton::CScrollWindowButton(CGraphics& graphics, CGuiManager& manager, const SButtonDefinition& definition,
	CRenderObject* renderParent, const CGuiType* type, std::unique_ptr<CClock> clock)
	: CGuiControl(type, &manager)
	, m_Sprite(graphics, CreateGuiSprite(graphics, definition.spriteType, renderParent, definition.name), renderParent)
	, m_Position(definition.position)
	, m_Tooltip(definition.tooltip, definition.tooltipText, definition.delayedTooltipText, std::move(clock))
{
	m_Sprite.SetPosition(m_Position);
	m_Sprite.SetState(1);
	if (m_Sprite.Get() != nullptr)
		manager.GetRegistry().Register(this, m_Sprite.Get());
}

CScrollWindowButton::~CScrollWindowButton()
{
	GetManager()->GetRegistry().Unregister(this);
}

void CScrollWindowButton::Release()
{
	m_Sprite.Withdraw();
	m_Tooltip.Reset();
	CGuiObject::Release();
}

void CScrollWindowButton::Show()
{
	SetVisible(true);
	m_Sprite.Show(true);
}

void CScrollWindowButton::Hide()
{
	SetVisible(false);
	m_Sprite.Show(false);
	m_Tooltip.Reset();
}

void CScrollWindowButton::SetPosition(SPoint position)
{
	m_Position = position;
	m_Sprite.SetPosition(position);
}

uint32_t CScrollWindowButton::GetSpriteSize() const
{
	return m_Size == SPoint() ? m_Sprite.GetSize() : PackPoint(m_Size);
}

void CScrollWindowButton::SetSize(SPoint size)
{
	m_Size = size;
	if (m_Sprite.Get() != nullptr)
		m_Sprite.Get()->SetSize(PackPoint(size));
}

void CScrollWindowButton::Crop(int left, int top, int right, int bottom)
{
	if (auto* sprite = dynamic_cast<CSpriteObject*>(m_Sprite.Get()))
	{
		sprite->SetCropBottomRight(static_cast<uint16_t>(right), static_cast<uint16_t>(bottom));
		sprite->SetCropTopLeft(static_cast<uint16_t>(left), static_cast<uint16_t>(top));
	}
}

void CScrollWindowButton::RefreshAppearance(CMouse* mouse)
{
	const int state = GetButtonState();
	m_Sprite.SetState(state == STATE_DISABLED ? 4 : 1);
	if (state == STATE_HOVER && mouse != nullptr)
		m_Tooltip.Hover(m_Position);
	else
		m_Tooltip.Reset();
}
