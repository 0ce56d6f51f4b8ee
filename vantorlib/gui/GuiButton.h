// The sprite button of a button type: a sprite, a text on a sprite or a plain text, placed by an orientation within
// an area, with sounds for its looks and a keyboard shortcut; the scrollbar's end buttons are such buttons.
#pragma once

#include <cstdint>
#include <string>

#include "gui/ButtonDefinition.h"
#include "gui/ControlSprite.h"
#include "gui/GuiControl.h"

class CGraphics;

class CGuiButton : public CGuiControl
{
public:
	// A button without sprite type, text or font, or whose sprite type is missing, has no sprite and works silently.
	CGuiButton(CGraphics& graphics, CGuiManager& manager, const SButtonDefinition& definition, CRenderObject* renderParent, SPoint area,
		const CGuiType* type = nullptr);
	~CGuiButton() override;

	// Ignored while the render parent does not show its children (the button's window is hidden).
	void HandleInput(CInputEvent& event, CMouse* mouse) override;
	void Release() override;
	void Show() override;
	void Hide() override;
	SPoint GetPosition() const override { return m_Position; }
	void SetFrame(int frame);
	int GetFrame() const;
	SPoint GetScreenPosition() const;
	void SetRenderParent(CRenderObject* parent) override;
	void AttachToLayer();
	void DetachFromLayers();
	// The shortcut's name.
	const std::string& GetLabel() const { return m_Definition.shortcut; }
	// Places the sprite's top-left corner at the position moved by the orientation within the area.
	void SetPosition(SPoint position) override;
	// The area the orientation anchors in (the window grown to the screen): the position is anchored again.
	void SetArea(SPoint area);
	// Renders the text with the font, or the button's font for null.
	void SetText(const std::string& text, CFont* font) override;
	CFont* GetFont() const override { return m_Font; }
	void SetSpriteObject(CRenderObject* object) override;
	// Nothing changes when there is no sprite type of that name.
	void SetSpriteByName(const std::string& name) override;
	const std::string& GetSpriteName() const;
	CRenderObject* GetSpriteObject() const override { return m_Sprite.Get(); }
	const std::string& GetButtonText() const { return m_Text; }
	uint32_t GetSpriteSize() const override { return m_Sprite.GetSize(); }
	void SetAlpha(float alpha) override;
	void SetScale(float scale) override;
	float GetScale() const override { return m_Scale; }

protected:
	void OnClicked() override;
	void RefreshAppearance(CMouse* mouse) override;
	// The looks of the four states, with their sounds.
	virtual void ShowNormal();
	virtual void ShowPressed();
	virtual void ShowHover();
	virtual void ShowDisabled();

private:
	// The sprite the definition asks for: a text, a text on a sprite or a sprite.
	CRenderObject* CreateSpriteObject(const std::string& spriteType, CRenderObject* parent);
	void ShowState(int spriteState);
	void TakeSprite(CRenderObject* object);

	SButtonDefinition m_Definition;
	CGraphics& m_Graphics;
	SPoint m_Position;
	CControlSprite m_Sprite;
	SPoint m_Area;
	int32_t m_OverSound;
	int32_t m_DownSound;
	int32_t m_UpSound;
	int32_t m_ClickSound;
	int m_SpriteState = 1;
	int m_Frame = 1;
	float m_Scale;
	std::string m_Text;
	CFont* m_Font;
};
