// A plain sprite button with a hover tooltip: its sprite shows the button's state (up, down, over, disabled) and
// its tooltip texts appear while the pointer rests on it.
#pragma once

#include <memory>

#include "gui/ButtonDefinition.h"
#include "gui/ControlSprite.h"
#include "gui/GuiControl.h"
#include "gui/HoverTooltip.h"

class CClock;
class CGraphics;

class CTooltipButton : public CGuiControl
{
public:
	// The sprite hangs under the render parent, or in the interface layer without one. Without a clock the system
	// interface makes the tooltip's.
	CTooltipButton(CGraphics& graphics, CGuiManager& manager, const SButtonDefinition& definition, CRenderObject* renderParent,
		const CGuiType* type = nullptr, std::unique_ptr<CClock> clock = nullptr);
	~CTooltipButton() override;

	void Release() override;
	void Show() override;
	void Hide() override;
	SPoint GetPosition() const override { return m_Position; }
	void SetPosition(SPoint position) override;
	uint32_t GetSpriteSize() const override { return m_Sprite.GetSize(); }
	CRenderObject* GetSpriteObject() const override { return m_Sprite.Get(); }
	void SetRenderParent(CRenderObject* parent) override { m_Sprite.SetRenderParent(parent); }
	// The sprite's frame: 1 up, 2 down, 3 over, 4 disabled.
	int GetSpriteState() const { return m_Sprite.GetState(); }
	const CTooltipInfo* GetShownTooltip() const { return m_Tooltip.GetShown(); }

protected:
	void RefreshAppearance(CMouse* mouse) override;
	CControlSprite& GetSprite() { return m_Sprite; }
	const CControlSprite& GetSprite() const { return m_Sprite; }
	// The tooltip follows the pointer's rest while the button is hovered and goes otherwise.
	void ShowTooltipWhileHovered(int state, CMouse* mouse);

private:
	CControlSprite m_Sprite;
	SPoint m_Position;
	CHoverTooltip m_Tooltip;
};
