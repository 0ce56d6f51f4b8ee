/*
 * Keeps a text with its font and box, and answers for its place, size and hits. The text is fitted
 * when it is set, not when it is drawn, so Render hands the stored result to the font.
 * GetScreenPosition and HitTest share GetAnchor and add the world translation to it, while Render
 * passes the raw box position, orientation and reference size to the font.
 */
#include "graphics/TextRenderObject.h"

#include "core/Matrix.h"
#include "graphics/Graphics.h"

namespace
{
	uint32_t PackTextScreenSize(const CGraphics& graphics)
	{
		// Width in the low 16 bits, height in the high ones: 800 by 600 gives 800 + 600 * 65536.
		return (static_cast<uint32_t>(graphics.GetScreenWidth()) & 0xFFFFu) | (static_cast<uint32_t>(graphics.GetScreenHeight()) << 16);
	}

	constexpr int DEFAULT_TEXT_BOX = 200;
}

CTextRenderObject::CTextRenderObject(CGraphics& graphics, const std::string& fontName, const STextPair& boxPosition, int boxWidth,
	int boxHeight, const std::string& text, const STextPair& border, int format, int orientation, const STextPair& referenceSize, bool fitText,
	bool clickThrough)
	: C2DGfxObject(PackTextScreenSize(graphics)), m_Graphics(graphics), m_Text(text), m_BoxPosition(boxPosition), m_Border(border),
	  m_BoxWidth(boxWidth), m_BoxHeight(boxHeight), m_Orientation(orientation), m_Format(format), m_ReferenceSize(referenceSize),
	  m_FitText(fitText), m_Font(dynamic_cast<CFont*>(graphics.GetFont(fontName))), m_ClickThrough(clickThrough)
{
	if (m_Font != nullptr)
	{
		// Copied once here; a font given later through SetText does not change the colour.
		m_TextColor = m_Font->GetColor();
		if (!m_Text.empty() && m_FitText)
			m_Font->FitText(text, m_Text, m_BoxWidth, m_BoxHeight, m_Border);
	}
	if (m_BoxHeight == 0)
		m_BoxHeight = DEFAULT_TEXT_BOX;
	if (m_BoxWidth == 0)
		m_BoxWidth = DEFAULT_TEXT_BOX;
}

void CTextRenderObject::SetText(const std::string& text, bool shorten)
{
	m_Text = text;
	if (m_Text.empty() || !m_FitText || m_Font == nullptr)
		return;
	// Wrapping is done without the border, fitting with it. Both start from the full text, not
	// from the result of an earlier fit.
	if (shorten)
		m_Font->WrapText(text, m_Text, m_BoxWidth, m_BoxHeight, STextPair{});
	else
		m_Font->FitText(text, m_Text, m_BoxWidth, m_BoxHeight, m_Border);
}

void CTextRenderObject::SetText(CGraphics*, const std::string& text, CFont* font, int format)
{
	if (font != nullptr)
		m_Font = font;
	m_Format = format;
	SetText(text, false);
}

STextPair CTextRenderObject::GetAnchor() const
{
	const int x = m_BoxPosition.x;
	const int y = m_BoxPosition.y;
	const int w = m_ReferenceSize.x;
	const int h = m_ReferenceSize.y;
	switch (m_Orientation)
	{
	case UPPER_RIGHT:
		return {x + w, y};
	case LOWER_LEFT:
		return {x, y + h};
	case LOWER_RIGHT:
		return {x + w, y + h};
	case CENTER:
		// With format 2 the box itself is centred: reference width 800 and box width 200 give x +
		// 300. Other formats start at the middle, x + 400.
		return {m_Format == 2 ? x + w / 2 - m_BoxWidth / 2 : x + w / 2, y + h / 2};
	case CENTER_UP:
		return {x + w / 2, y};
	case CENTER_DOWN:
		return {x + w / 2, y + h};
	default:
		return {x, y};
	}
}

void CTextRenderObject::GetScreenPosition(float& x, float& y) const
{
	const STextPair anchor = GetAnchor();
	// World y grows upward and screen y downward, hence the minus: anchor y 10 and world y -100
	// give 110.
	x = static_cast<float>(anchor.x) + m_World.m[3][0];
	y = static_cast<float>(anchor.y) - m_World.m[3][1];
}

uint32_t CTextRenderObject::GetSize() const
{
	uint16_t width = 0;
	uint16_t height = 0;
	if (m_Font != nullptr)
		m_Font->MeasureText(m_Text, m_BoxWidth, m_BoxHeight, m_Border, width, height);
	if (width < m_BoxWidth)
		width = static_cast<uint16_t>(m_BoxWidth);
	return width | (static_cast<uint32_t>(height) << 16);
}

float CTextRenderObject::HitTest(float x, float y, const SMatrix*, const SVector3&, bool)
{
	const STextPair anchor = GetAnchor();
	const int left = static_cast<int16_t>(anchor.x + static_cast<int>(m_World.m[3][0]));
	const int top = static_cast<int16_t>(anchor.y - static_cast<int>(m_World.m[3][1]));
	const int px = static_cast<uint16_t>(static_cast<int>(x));
	const int py = static_cast<uint16_t>(static_cast<int>(y));
	// The edges miss: a box at left 100 with width 50 is hit from 101 to 149.
	const bool inside = left < px && px < left + m_BoxWidth && top < py && py < top + m_BoxHeight;
	return inside && !m_ClickThrough ? 1.0f : 0.0f;
}

void CTextRenderObject::Render(CGraphics*, CRenderDevice*, const SMatrix* world, float, int16_t)
{
	// The right and bottom fields carry width and height here, not edges.
	m_DrawRect = SRect{m_BoxPosition.x, m_BoxPosition.y, m_BoxWidth, m_BoxHeight};
	if (m_Font != nullptr)
	{
		// Pushed and popped around the draw so that this colour does not stay on the font for
		// other texts.
		m_Font->PushColor(m_TextColor);
		m_Font->Draw(m_Text, m_Format, m_Orientation, m_DrawRect.left, m_DrawRect.top, m_DrawRect.right, m_DrawRect.bottom, m_Border.x,
			m_Border.y, m_ReferenceSize);
		m_Font->PopColor();
	}
	// Done after the draw, so it changes only what GetDrawRect reports: box height 20 and world y
	// -100 give a top of 120.
	if (world != nullptr)
		m_DrawRect = SRect{static_cast<int>(world->m[3][0]), m_BoxHeight - static_cast<int>(world->m[3][1]), m_BoxWidth, m_BoxHeight};
}
