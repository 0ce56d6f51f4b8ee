// A text in one font inside a box, set often by the views: a thin layer over one text render object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gui/GuiObject.h"
#include "gui/TextBoxDefinition.h"

class CGraphics;
class CTextRenderObject;

class CInstantTextBox : public CGuiObject
{
public:
	// A box of width or height 0 is 200 pixels that way; a missing font is logged once and the box draws nothing.
	CInstantTextBox(CGraphics& graphics, CGuiManager& manager, const STextBoxDefinition& definition, CRenderObject* renderParent,
		SPoint parentSize, const CGuiType* type = nullptr);
	~CInstantTextBox() override;

	void HandleInput(CInputEvent& event, CMouse* mouse) override;
	void UpdateFrame(CMouse* mouse) override;
	void Release() override;
	void Show() override;
	void Hide() override;
	// Right-aligned text reports the right edge of its box.
	SPoint GetScreenPosition() const;
	void SetRenderParent(CRenderObject* parent) override;
	// Forgets the render parent and takes the text out of the tree.
	void DetachText();
	void SetTextPosition(SPoint position);
	SPoint GetTextPosition() const { return m_TextPosition; }
	SPoint GetCreationPosition() const { return m_CreationPosition; }
	// Under the interface root; the render parent is remembered.
	void AttachToInterfaceRoot();
	uint32_t GetSize() const;

	// Renders every time, fitted by wrapping when shorten is set.
	void SetText(const std::string& text, bool shorten = false);
	const std::string& GetText() const { return m_Text; }
	const std::string& GetFontName() const { return m_FontName; }
	int GetMaxWidth() const { return m_MaxWidth; }
	void SetFormat(int format);
	void HideAndHold();
	void ReleaseHold() { m_HoldHidden = false; }
	CTextRenderObject& GetTextObject() const { return *m_TextObject; }

private:
	CGraphics& m_Graphics;
	CRenderObject* m_RenderParent;
	std::string m_FontName;
	int m_MaxWidth;
	int m_Format;
	std::string m_Text;
	SPoint m_CreationPosition;
	SPoint m_TextPosition;
	std::unique_ptr<CTextRenderObject> m_TextObject;
	bool m_HoldHidden = false;
};
