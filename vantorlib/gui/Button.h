// The plain button of a button type: one sprite whose look follows the state, listeners told of presses, drags,
// releases, double and right clicks, and a tooltip place; windows take one as their background.
#pragma once

#include <cstdint>
#include <string>

#include "core/TooltipInfo.h"
#include "gui/ControlSprite.h"
#include "gui/GuiControl.h"
#include "gui/WindowBackground.h"

class CGraphics;

class CButton : public CGuiControl, public CWindowBackground
{
public:
	// The state the button keeps while the left button holds it pressed.
	static constexpr int STATE_HELD = 4;

	// The sprite hangs under the render parent (the interface root for null) at the position; a tooltip box type
	// other than "" and "NOTOOLTIP" gives the button a hidden tooltip 30 pixels right of and 10 below it.
	CButton(CRenderObject* renderParent, const CGuiType* type, CGraphics& graphics, CGuiManager& manager, const std::string& spriteType,
		const std::string& tooltipType, SPoint position);
	~CButton() override;

	void HandleInput(CInputEvent& event, CMouse* mouse) override;
	void UpdateFrame(CMouse* mouse) override;
	bool IsWindow() const override { return m_BackgroundOf != nullptr; }
	void Release() override;
	void Show() override;
	void Hide() override;
	SPoint GetPosition() const override { return m_Position; }
	SPoint GetScreenPosition() const;
	// The node must not be null.
	void SetRenderParent(CRenderObject* parent) override;
	// Draws the sprite after its siblings, or before them all.
	void AttachToLayer();
	void DetachFromLayers();
	uint32_t GetSpriteSize() const override;
	CRenderObject* GetSpriteObject() const override { return m_Sprite.Get(); }
	// Moves the sprite; the tooltip stays where it was made.
	void SetPosition(SPoint position) override;
	// Resizable sprites take the packed size.
	void SetSpriteSize(uint32_t packedSize);
	bool HasTooltip() const { return m_HasTooltip; }
	const CTooltipInfo& GetTooltip() const { return m_Tooltip; }

	CSubject<CGuiCallback>& GetListeners() override { return *this; }
	SPoint GetSize() const override;
	void SetSize(SPoint size) override;
	void SetBackgroundOf(CFixedWindow* window) override { m_BackgroundOf = window; }

protected:
	void RefreshAppearance(CMouse* mouse) override;

private:
	// A key, or a mouse event off the button, while it is held: the release once the left button is up.
	void HandleEventOff(CInputEvent& event, CMouse* mouse);
	void HandleMouseOver(CInputEvent& event, CMouse* mouse);

	CControlSprite m_Sprite;
	SPoint m_Position;
	bool m_HasTooltip;
	CTooltipInfo m_Tooltip;
	int m_LastMouseKey = 0;
	CFixedWindow* m_BackgroundOf = nullptr;
};
