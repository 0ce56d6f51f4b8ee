/*
 * Builds a text sprite from a definition, places it within a parent and renders the text again
 * when it is set. SetPosition turns a position into the sprite's place, and both text setters end
 * in RenderText, which puts the box's colour on the font for one render. Besides plain Show and
 * Hide there is a hold that blocks Show, and a separate flag for showing and hiding the text.
 */
#include "gui/TextBox.h"

#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/TextSpriteObject.h"
#include "gui/GuiAssets.h"
#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"

namespace
{
	CTextSpriteObject* CreateTextBoxSprite(CGraphics& graphics, const STextBoxDefinition& d, CRenderObject* renderParent)
	{
		CTextSpriteObject* sprite = graphics.CreateTextSprite(d.name, d.text, d.font, d.textureFile, static_cast<uint16_t>(d.maxWidth),
			static_cast<uint16_t>(d.maxHeight), renderParent, d.format, d.fixedSize, d.borderSize.x, d.borderSize.y);
		if (sprite == nullptr)
			ReportMissingGuiAsset("text sprite type", d.name, d.name);
		return sprite;
	}
}

CTextBox::CTextBox(CGraphics& graphics, CGuiManager& manager, const STextBoxDefinition& definition, CRenderObject* renderParent,
	SPoint parentSize, const CGuiType* type)
	: CGuiObject(type, &manager)
	, m_Graphics(graphics)
	, m_Definition(definition)
	, m_FontName(definition.font)
	, m_MaxWidth(static_cast<uint16_t>(definition.maxWidth))
	, m_MaxHeight(static_cast<uint16_t>(definition.maxHeight))
	, m_BorderSize(definition.borderSize)
	, m_Position(definition.position)
	, m_ParentSize(parentSize)
	, m_Text(definition.text)
	, m_Sprite(graphics, CreateTextBoxSprite(graphics, definition, renderParent), renderParent)
	, m_Font(FindGuiFont(graphics, definition.font, definition.name))
{
	if (m_Sprite.Get() != nullptr)
		manager.GetRegistry().Register(this, m_Sprite.Get());
	// The sprite was created without a position, so the orientation offset first reaches it here.
	SetPosition(definition.position);
	if (m_Font != nullptr)
	{
		m_BaseColor = m_Font->GetColor();
		m_TextColor = m_BaseColor;
	}
}

CTextBox::~CTextBox()
{
	GetManager()->GetRegistry().Unregister(this);
}

void CTextBox::HandleInput(CInputEvent& event, CMouse* mouse)
{
	(void)event;
	(void)mouse;
}

void CTextBox::UpdateFrame(CMouse* mouse)
{
	(void)mouse;
}

void CTextBox::Release()
{
	m_Sprite.Withdraw();
	CGuiObject::Release();
}

void CTextBox::Show()
{
	// Show is ignored while the hold is on; ReleaseAndShow clears the hold before it calls Show
	// for this reason.
	if (m_HoldHidden)
		return;
	SetVisible(true);
	m_Sprite.Show(true);
}

void CTextBox::Hide()
{
	SetVisible(false);
	m_Sprite.Show(false);
}

void CTextBox::AttachToTopLayer()
{
	if (m_Sprite.Get() != nullptr)
		m_Sprite.Get()->AttachLast(&m_Graphics.GetTopLayerRoot());
}

void CTextBox::ShowText()
{
	if (!m_TextShown)
		m_Sprite.Show(true);
	m_TextShown = true;
}

void CTextBox::HideText()
{
	if (m_TextShown)
		m_Sprite.Show(false);
	m_TextShown = false;
}

void CTextBox::SetPosition(SPoint position)
{
	m_Position = position;
	SPoint point = position;
	const SPoint offset = OrientationOffset(m_Definition.orientation, m_ParentSize);
	point.x += offset.x;
	point.y += offset.y;
	// With a width limit of 200, position x 10 and an offset of 400 the sprite goes to 310, while
	// m_Position keeps the 10.
	if (m_Definition.orientation == ORIENTATION_CENTER && m_Definition.format == 2)
		point.x -= m_MaxWidth / 2;
	m_Sprite.SetPosition(point);
}

void CTextBox::SetText(const std::string& text)
{
	// The sprite was created with the definition's text, so setting that same text first renders
	// nothing.
	if (text == m_Text)
		return;
	m_Text = text;
	RenderText(text, m_Definition.format, false);
}

void CTextBox::SetTextFormatted(const std::string& text, int format, bool full)
{
	// No comparison here, since the same text may come with another format.
	m_Text = text;
	RenderText(text, format, full);
}

void CTextBox::RenderText(const std::string& text, int format, bool full)
{
	auto* sprite = dynamic_cast<CTextSpriteObject*>(m_Sprite.Get());
	if (sprite == nullptr)
		return;
	// The pop after the render must match this push, or the box's colour would stay on the font.
	if (m_Font != nullptr)
		m_Font->PushColor(m_TextColor);
	// A full render passes height 0 in place of the box's limit.
	const uint16_t height = full ? 0 : m_MaxHeight;
	sprite->RenderText(&m_Graphics, text, m_FontName, m_Definition.textureFile, m_MaxWidth, height, m_BorderSize.x, m_BorderSize.y, format,
		m_Definition.fixedSize);
	if (m_Font != nullptr)
		m_Font->PopColor();
	++m_RenderCount;
}

void CTextBox::HideAndHold()
{
	m_HoldHidden = true;
	Hide();
}

void CTextBox::ReleaseAndShow()
{
	m_HoldHidden = false;
	Show();
}

void CTextBox::ApplyBaseColour()
{
	m_Font = FindGuiFont(m_Graphics, m_FontName, m_Definition.name);
	if (m_Font != nullptr)
		m_Font->PushColor(m_BaseColor);
}
