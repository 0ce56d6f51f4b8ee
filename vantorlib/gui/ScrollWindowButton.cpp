/*
 * Keeps a set size beside the sprite's own and passes size, crop and frame on to the sprite.
 */
#include "gui/ScrollWindowButton.h"

#include "graphics/SpriteObject.h"
#include "gui/GuiPoint.h"

uint32_t CScrollWindowButton::GetSpriteSize() const
{
	return m_Size == SPoint() ? GetSprite().GetSize() : PackPoint(m_Size);
}

void CScrollWindowButton::SetSize(SPoint size)
{
	// Kept even when there is no sprite object, so GetSpriteSize can still report it.
	m_Size = size;
	if (GetSprite().Get() != nullptr)
		GetSprite().Get()->SetSize(PackPoint(size));
}

void CScrollWindowButton::Crop(int left, int top, int right, int bottom)
{
	if (auto* sprite = dynamic_cast<CSpriteObject*>(GetSprite().Get()))
	{
		// The amounts must lie within 0 to 65535 to survive the cast.
		sprite->SetCropBottomRight(static_cast<uint16_t>(right), static_cast<uint16_t>(bottom));
		sprite->SetCropTopLeft(static_cast<uint16_t>(left), static_cast<uint16_t>(top));
	}
}

void CScrollWindowButton::RefreshAppearance(CMouse* mouse)
{
	const int state = GetButtonState();
	GetSprite().SetState(state == STATE_DISABLED ? 4 : 1);
	ShowTooltipWhileHovered(state, mouse);
}
