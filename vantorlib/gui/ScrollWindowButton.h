// The button of a scrolling window's background, borders and children: a sprite of a set size with a tooltip
// that shows while the pointer rests on it.
#pragma once

#include "gui/TooltipButton.h"

class CScrollWindowButton : public CTooltipButton
{
public:
	// Until a size is set, the sprite's counts.
	using CTooltipButton::CTooltipButton;

	uint32_t GetSpriteSize() const override;
	void SetSize(SPoint size);
	// The crop of the picture at each edge, in pixels.
	void Crop(int left, int top, int right, int bottom);
	// The background of a window counts as the window.
	void SetWindowPart(bool part) { m_WindowPart = part; }
	bool IsWindow() const override { return m_WindowPart; }

protected:
	// The sprite shows the disabled frame or the normal one, whatever else the state is.
	void RefreshAppearance(CMouse* mouse) override;

private:
	SPoint m_Size;
	bool m_WindowPart = false;
};
