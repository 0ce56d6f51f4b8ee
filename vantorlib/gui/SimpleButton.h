// The plainest button: one sprite whose look follows the state, no text and no sounds; the scrollbar's track is one.
#pragma once

#include <string>

#include "gui/ControlSprite.h"
#include "gui/GuiControl.h"

class CGraphics;

class CSimpleButton : public CGuiControl
{
public:
	CSimpleButton(CGraphics& graphics, CGuiManager& manager, const std::string& spriteType, SPoint position, CRenderObject* renderParent,
		const CGuiType* type = nullptr);
	~CSimpleButton() override;

	void Release() override;
	void Show() override;
	void Hide() override;
	SPoint GetPosition() const override { return m_Position; }
	SPoint GetScreenPosition() const { return m_Sprite.GetScreenPosition(); }
	void SetRenderParent(CRenderObject* parent) override { m_Sprite.SetRenderParent(parent); }
	void AttachToLayer() { m_Sprite.AttachToLayer(); }
	void DetachFromLayers() { m_Sprite.DetachFromLayers(); }
	// The sprite's top-left corner goes there.
	void SetPosition(SPoint position) override;
	CRenderObject* GetSpriteObject() const override { return m_Sprite.Get(); }

protected:
	void RefreshAppearance(CMouse* mouse) override;

private:
	SPoint m_Position;
	CControlSprite m_Sprite;
};
