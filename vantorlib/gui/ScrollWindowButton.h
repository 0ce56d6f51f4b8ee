// The button of a scrolling window's background, borders and children: a sprite of a set size with a tooltip
// that shows while the pointer rests on it.
#pragma once

#include <memory>

#include "gui/ButtonDefinition.h"
#include "gui/ControlSprite.h"
#include "gui/GuiControl.h"
#include "gui/HoverTooltip.h"

class CClock;
class CGraphics;

class CScrollWindowButton : public CGuiControl
{
public:
	// Until a size is set, the sprite's counts.
	CScrollWindowButton(CGraphics& graphics, CGuiManager& manager, const SButtonDefinition& definition, CRenderObject* renderParent,
		const CGuiType* type = nullptr, std::unique_ptr<CClock> clock = nullptr);
	~CScrollWindowButton() override;

	void Release() override;
	void Show() override;
	void Hide() override;
	SPoint GetPosition() const override { return m_Position; }
	void SetPosition(SPoint position) override;
	uint32_t GetSpriteSize() const override;
	CRenderObject* GetSpriteObject() const override { return m_Sprite.Get(); }
	void SetRenderParent(CRenderObject* parent) override { m_Sprite.SetRenderParent(parent); }
	void SetSize(SPoint size);
	// The crop of the picture at each edge, in pixels.
	void Crop(int left, int top, int right, int bottom);
	// The background of a window counts as the window.
	void SetWindowPart(bool part) { m_WindowPart = part; }
	bool IsWindow() const override { return m_WindowPart; }
	const CTooltipInfo* GetShownTooltip() const { return m_Tooltip.GetShown(); }

protected:
	void RefreshAppearance(CMouse* mouse) override;

private:
	CControlSprite m_Sprite;
	SPoint m_Position;
	SPoint m_Size;
	CHoverTooltip m_Tooltip;
	bool m_WindowPart = false;
};
