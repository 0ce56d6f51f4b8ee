// A text over an optional background, drawn by a text sprite and placed by an orientation within its parent:
// the text boxes of windows and the tooltip boxes.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/Color.h"
#include "gui/ControlSprite.h"
#include "gui/GuiObject.h"
#include "gui/TextBoxDefinition.h"

class CFont;
class CGraphics;

class CTextBox : public CGuiObject
{
public:
	// A missing font is logged once; the box then draws its text in no font's colour.
	CTextBox(CGraphics& graphics, CGuiManager& manager, const STextBoxDefinition& definition, CRenderObject* renderParent, SPoint parentSize,
		const CGuiType* type = nullptr);
	~CTextBox() override;

	void HandleInput(CInputEvent& event, CMouse* mouse) override;
	void UpdateFrame(CMouse* mouse) override;
	void Release() override;
	void Show() override;
	void Hide() override;
	SPoint GetPosition() const override { return m_Position; }
	SPoint GetScreenPosition() const { return m_Sprite.GetScreenPosition(); }
	void SetRenderParent(CRenderObject* parent) override { m_Sprite.SetRenderParent(parent); }
	void AttachToLayer() { m_Sprite.AttachToLayer(); }
	void DetachFromLayers() { m_Sprite.DetachFromLayers(); }
	// Drawn over everything else.
	void AttachToTopLayer();
	void ShowText();
	void HideText();
	bool IsTextShown() const { return m_TextShown; }

	// The text goes to the position moved by the orientation within the parent size; centred text under "CENTER"
	// goes left by half the box's width.
	void SetPosition(SPoint position);
	// Renders only a text that differs from the current one, in the box's text colour.
	void SetText(const std::string& text);
	// With its own format; full renders the box anew.
	void SetTextFormatted(const std::string& text, int format, bool full);
	const std::string& GetText() const { return m_Text; }
	const std::string& GetFontName() const { return m_FontName; }
	int GetMaxWidth() const { return m_MaxWidth; }
	SPoint GetBorderSize() const { return m_BorderSize; }
	uint32_t GetSize() const { return m_Sprite.GetSize(); }
	void HideAndHold();
	void ReleaseAndShow();
	void SetTextColor(const CColor& color) { m_TextColor = color; }
	// The font's colour becomes the box's base colour.
	void ApplyBaseColour();
	CRenderObject* GetTextSprite() const { return m_Sprite.Get(); }
	// How often the text was rendered since the box was made.
	int GetRenderCount() const { return m_RenderCount; }
	const STextBoxDefinition& GetDefinition() const { return m_Definition; }

private:
	void RenderText(const std::string& text, int format, bool full);

	CGraphics& m_Graphics;
	STextBoxDefinition m_Definition;
	std::string m_FontName;
	uint16_t m_MaxWidth;
	uint16_t m_MaxHeight;
	SPoint m_BorderSize;
	SPoint m_Position;
	SPoint m_ParentSize;
	std::string m_Text;
	CControlSprite m_Sprite;
	CFont* m_Font;
	CColor m_BaseColor;
	CColor m_TextColor;
	bool m_TextShown = false;
	bool m_HoldHidden = false;
	int m_RenderCount = 0;
};
