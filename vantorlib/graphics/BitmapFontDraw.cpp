/*
 * Turns a string into textured quads and draws them over the screen. Draw looks in the cache
 * first; on a miss it lays the text out, places the first line, stages six vertices per glyph and
 * submits them together. DrawLayoutNow runs the same staging for a layout it is given, without the
 * cache. Both share one static vertex list, which has to be empty again when they return, or the
 * next text would draw the leftovers. Coordinates have their origin in the middle of the screen
 * and y grows upwards.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "graphics/BitmapFont.h"
#include "graphics/BitmapFontCache.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"

namespace
{
	constexpr uint32_t SCREEN_TEXT_FVF = FVF_XYZ | FVF_DIFFUSE | FVF_TEX1;
	// More staged quads than this are drawn at once.
	constexpr size_t MAX_STAGED_QUADS = 193;

	struct SScreenTextVertex
	{
		float x, y, z;
		uint32_t diffuse;
		float u, v;
	};
	// The size is passed to the device as the stride, so padding would shift every vertex after
	// the first: 12 bytes of position, 4 of colour and 8 of texture coordinates.
	static_assert(sizeof(SScreenTextVertex) == 24);

	// The quads of the text being drawn; Draw runs on the main thread only.
	std::vector<SScreenTextVertex>& StagedTextVertices()
	{
		static std::vector<SScreenTextVertex> staged;
		return staged;
	}

	// True for an empty text as well. The cast matters because isspace is undefined for negative
	// values, which bytes above 0x7F can be.
	bool IsBlankText(const std::string& text)
	{
		return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
	}

}

void CBitmapFont::Draw(const std::string& text, int format, int orientation, int x, int y, int maxWidth, int maxHeight, int borderX, int borderY,
	STextPair& size)
{
	// The caller gets the reference size even when nothing is drawn.
	size = STextPair{m_ReferenceWidth, m_ReferenceHeight};
	const std::string shown = text.substr(0, MAX_DRAWN_TEXT);
	CRenderDevice* device = m_Graphics.GetDevice();
	CBaseTexture* page = m_Graphics.GetTextureManager().GetTexture(m_PageTexture);
	if ((shown.size() < 3 && IsBlankText(shown)) || device == nullptr || page == nullptr)
		return;
	// The key holds the shortened text, so texts that differ only after MAX_DRAWN_TEXT bytes share
	// an entry. The position belongs to it because it is baked into the vertices.
	CBitmapFontCache::SKey key{shown, {format, orientation, x, y, maxWidth, maxHeight, borderX, borderY}};
	key.hash = CBitmapFontCache::Hash(key.text, key.parameters);
	if (CBitmapFontCache::SEntry* hit = m_Cache->Find(key))
	{
		SetTextStates();
		device->SetStreamSource(0, hit->buffer.Get(), 0, sizeof(SScreenTextVertex));
		device->DrawPrimitive(PRIMITIVE_TRIANGLELIST, 0, hit->triangles);
		RestoreTextStates();
		return;
	}
	const SDrawLayout layout = LayOut(shown, maxWidth, borderX);
	int top = 0;
	int base = 0;
	int pen = 0;
	PlaceFirstLine(layout, format, orientation, x, y, maxWidth, borderX, borderY, top, base, pen);
	SetTextStates();
	const bool cacheable = DrawLayout(layout, format, maxWidth, top, base, pen);
	std::vector<SScreenTextVertex>& staged = StagedTextVertices();
	if (!staged.empty())
	{
		// The result can be ignored: the draw below reads the staged vertices, so a failed store
		// only means that the text is built again next time.
		if (cacheable)
			m_Cache->Store(*device, key, staged.data(), static_cast<uint32_t>(staged.size()), sizeof(SScreenTextVertex), SCREEN_TEXT_FVF);
		device->DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, static_cast<uint32_t>(staged.size() / 3), staged.data(), sizeof(SScreenTextVertex));
		staged.clear();
	}
	RestoreTextStates();
}

int CBitmapFont::LineStart(const SDrawLayout& layout, size_t line, int format, int maxWidth, int base) const
{
	const int width = layout.lines[line].width;
	return format == 2 ? base + maxWidth / 2 - width / 2 : (format == 0 || format == 3) ? base : base - width;
}

// The device is used without a test, so the caller must make sure there is one.
void CBitmapFont::DrawLayoutNow(const SDrawLayout& layout, int format, int maxWidth, int top, int base, int pen)
{
	SetTextStates();
	DrawLayout(layout, format, maxWidth, top, base, pen);
	std::vector<SScreenTextVertex>& staged = StagedTextVertices();
	if (!staged.empty())
		m_Graphics.GetDevice()->DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, static_cast<uint32_t>(staged.size() / 3), staged.data(),
			sizeof(SScreenTextVertex));
	staged.clear();
	RestoreTextStates();
}

// Gives the y of the first line in top, its starting x in pen, and in base the x from which
// LineStart places the later lines. The layout must hold at least one line.
void CBitmapFont::PlaceFirstLine(const SDrawLayout& layout, int format, int orientation, int x, int y, int maxWidth, int borderX, int borderY,
	int& top, int& base, int& pen) const
{
	const int w = m_ReferenceWidth;
	const int h = m_ReferenceHeight;
	const int m = maxWidth != 0 ? maxWidth : DEFAULT_WIDTH;
	const int first = layout.lines.front().width;
	int widest = layout.widest;
	for (const SDrawLine& line : layout.lines)
		widest = std::max(widest, line.width);
	const bool centred = format == 2;
	const bool right = format == 1;
	if (maxWidth == 0)
	{
		// Without a width the block is centred on the screen: with h 600, two lines of 20 and
		// borderY 5, top is 300 - 50 / 2 = 275.
		top = h / 2 - (static_cast<int>(layout.lines.size()) * m_LineHeight + 2 * borderY) / 2;
		base = w / 2;
		pen = w / 2 - first / 2;
		return;
	}
	// The same sum as in LineStart, so the first line is centred like those after it.
	const auto centreFrom = [&](int origin) {
		base = origin;
		pen = base + m / 2 - first / 2;
	};
	switch (orientation)
	{
	case 0:
	case 1:
	{
		top = h / 2 - y - borderY;
		// Orientation 0 measures x from the left edge of the screen and 1 from the right edge.
		// With w 800, x 10 and borderX 4, the left edge gives 10 - 400 + 4 = -386.
		const int left = orientation == 0 ? x - w / 2 + borderX : x + w / 2 + 2 * borderX;
		if (centred)
			centreFrom(left);
		else if (right)
		{
			// Base is the right end of the lines here, which is what LineStart subtracts each
			// width from.
			base = orientation == 0 ? x - w / 2 + m : x + w / 2 + borderX + m;
			pen = base - first;
		}
		else
			base = pen = left;
		return;
	}
	case 2:
	case 3:
	{
		// Measured from the bottom edge, so a negative y lifts the text: h 600, y -40 and no
		// border give -260.
		top = -h / 2 - y - borderY;
		const int left = orientation == 2 ? x - w / 2 + borderX : x + w / 2 + borderX;
		if (centred)
			centreFrom(left + m / 2);
		else
			base = pen = left;
		return;
	}
	case 4:
		top = -y - borderY;
		if (centred)
			centreFrom(x - widest / 2 + borderX);
		else if (right)
		{
			base = x + borderX;
			pen = 0;
		}
		else
		{
			base = 0;
			pen = x + borderX;
		}
		return;
	case 5:
		top = h / 2 - y - borderY;
		if (centred)
			centreFrom(x - w / 2 + m / 2 + borderX);
		else
			base = pen = x - w / 2 + m / 2;
		return;
	default:
		top = base = pen = 0;
		return;
	}
}

// Stages the glyphs and draws flags, symbols and icons straight away. Returns false when the
// staged vertices alone can't reproduce the text, either because a picture was drawn or because a
// full batch was already submitted. What is left in the list is for the caller to draw and clear.
bool CBitmapFont::DrawLayout(const SDrawLayout& layout, int format, int maxWidth, int top, int base, int pen)
{
	const int m = maxWidth != 0 ? maxWidth : DEFAULT_WIDTH;
	std::vector<SScreenTextVertex>& staged = StagedTextVertices();
	const std::string_view text(layout.text);
	// At least 1, so that a page without a size doesn't divide by zero.
	const float pageWidth = static_cast<float>(std::max(m_PageWidth, 1));
	const float pageHeight = static_cast<float>(std::max(m_PageHeight, 1));
	CRenderDevice* device = m_Graphics.GetDevice();
	CBaseTexture* page = m_Graphics.GetTextureManager().GetTexture(m_PageTexture);
	// Pictures drawn between the glyphs change the device's states: the glyphs' come back after them.
	const auto restoreGlyphStates = [&]() {
		device->SetFVF(SCREEN_TEXT_FVF);
		device->SetTexture(0, page);
	};
	uint32_t color = m_Color;
	bool cacheable = true;
	size_t line = 0;
	int p = pen;
	int t = top;
	for (size_t i = 0; i < text.size(); ++i)
	{
		const char c = text[i];
		if (c == '\n')
		{
			t -= m_LineHeight;
			// Held at the last line, so the index stays valid even if the text has more line ends
			// than the layout has lines.
			line = std::min(line + 1, layout.lines.size() - 1);
			p = LineStart(layout, line, format, maxWidth, base);
			continue;
		}
		if (HasFormatting())
		{
			const size_t left = text.size() - i;
			if (c == '@' && left >= 4)
			{
				DrawFlag(std::string(text.substr(i + 1, 3)), p, t);
				restoreGlyphStates();
				p += GetFlagWidth();
				cacheable = false;
				// The loop's own step takes the fourth byte of the code.
				i += 3;
				continue;
			}
			// "{07" draws frame 10 * 0 + 7 = 7 and moves the pen by 8.
			const bool numbered = c == '{' && left >= 3 && std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
				std::isdigit(static_cast<unsigned char>(text[i + 2]));
			if (numbered || c == '\xA4')
			{
				// The picture is drawn with a white texture factor; the text colour goes back in
				// afterwards.
				device->SetRenderState(RS_TEXTUREFACTOR, 0xFFFFFFFFu);
				if (numbered)
					DrawSymbolAt(3, p, t, 10 * (text[i + 1] - '0') + (text[i + 2] - '0'), m_Base);
				else
					DrawSymbolAt(0, p, t, 0, m_Base);
				restoreGlyphStates();
				device->SetRenderState(RS_TEXTUREFACTOR, color);
				p += numbered ? 8 : 16;
				cacheable = false;
				i += numbered ? 2 : 0;
				continue;
			}
			if (c == '\xA3')
			{
				size_t length = 0;
				while (length < left - 1 && length < MAX_ICON_NAME && (std::isalpha(static_cast<unsigned char>(text[i + 1 + length])) != 0 ||
																		 text[i + 1 + length] == '_'))
					++length;
				DrawIcon(std::string(text.substr(i + 1, length)), p, t);
				restoreGlyphStates();
				p += GetIconWidth();
				cacheable = false;
				i += length;
				continue;
			}
			// The colour goes into each vertex, so a colour change, unlike a picture, leaves the
			// text cacheable.
			if (c == '\xA7' && left >= 2)
			{
				color = CodeColor(text[++i], color);
				continue;
			}
		}
		const SGlyph* glyph = m_Glyphs[static_cast<unsigned char>(c)].get();
		if (glyph == nullptr)
			continue;
		const int advance = Advance(text, i);
		if (glyph->height == 0)
		{
			const SDrawLine& current = layout.lines[line];
			// In justified text, a last line below three quarters of the width keeps its normal
			// blanks; for m 200 the limit is 150.
			const bool shortLast = line + 1 == layout.lines.size() && current.width < (m / 4) * 3;
			if (format == 3 && current.words >= 2 && !shortLast)
			{
				const int blanks = current.words - 1;
				// Shares the free width among the blanks. With m 200, width 180, five words and an
				// advance of 4, the line without its four blanks is 164 wide, so each blank gets
				// 36000 / 4 = 9000 thousandths, or 9. The max below keeps a blank from becoming
				// narrower than normal.
				const int thousandths = (m - (current.width - advance * blanks)) * 1000 / blanks;
				p += std::max(advance, static_cast<int>(std::lround(thousandths / 1000.0)));
			}
			else
				p += advance;
			continue;
		}
		const float left = static_cast<float>(p + glyph->xoffset) + 0.5f;
		const float right = left + static_cast<float>(glyph->width);
		const float upper = static_cast<float>(t - glyph->yoffset) + 0.5f;
		const float lower = upper - static_cast<float>(glyph->height);
		const float u0 = static_cast<float>(glyph->x) / pageWidth;
		const float u1 = static_cast<float>(glyph->x + glyph->width) / pageWidth;
		const float v0 = static_cast<float>(glyph->y) / pageHeight;
		const float v1 = static_cast<float>(glyph->y + glyph->height) / pageHeight;
		const SScreenTextVertex bottomLeft{left, lower, 1.0f, color, u0, v1};
		const SScreenTextVertex bottomRight{right, lower, 1.0f, color, u1, v1};
		const SScreenTextVertex topLeft{left, upper, 1.0f, color, u0, v0};
		const SScreenTextVertex topRight{right, upper, 1.0f, color, u1, v0};
		// Two triangles that share the diagonal from bottom right to top left.
		staged.insert(staged.end(), {bottomLeft, bottomRight, topLeft, topRight, bottomRight, topLeft});
		p += advance;
		// The 194th quad sends the batch off. A text that stays cacheable has at most 193 * 6 =
		// 1158 vertices, which fits the 1200 of a cache buffer.
		if (staged.size() / 6 > MAX_STAGED_QUADS)
		{
			device->DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, static_cast<uint32_t>(staged.size() / 3), staged.data(), sizeof(SScreenTextVertex));
			staged.clear();
			cacheable = false;
		}
	}
	return cacheable;
}

// The colour is the texture times the vertex colour, but alpha comes from the texture alone, so
// the alpha byte of a text colour has no effect.
void CBitmapFont::SetTextStates()
{
	CRenderDevice* device = m_Graphics.GetDevice();
	device->SetTextureStageState(0, TSS_COLOROP, TOP_MODULATE);
	device->SetTextureStageState(0, TSS_COLORARG1, TA_TEXTURE);
	device->SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
	device->SetTextureStageState(0, TSS_ALPHAOP, TOP_SELECTARG1);
	device->SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
	device->SetRenderState(RS_ALPHABLENDENABLE, 1);
	device->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
	device->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
	device->SetTexture(0, m_Graphics.GetTextureManager().GetTexture(m_PageTexture));
	device->SetFVF(SCREEN_TEXT_FVF);
}

// Puts back just these two stage states; blending, texture and vertex format stay as the text left
// them.
void CBitmapFont::RestoreTextStates()
{
	CRenderDevice* device = m_Graphics.GetDevice();
	device->SetTextureStageState(0, TSS_COLORARG2, TA_CURRENT);
	device->SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
}
