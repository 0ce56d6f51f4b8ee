/*
 * Measures text and draws it as quads cut from a glyph atlas. PostRead must follow the reading of
 * the members, since it opens the face from them and fills the advance table and the atlas; until
 * then measuring gives an empty rectangle and Draw stops before queuing. Measuring and drawing
 * share LayoutMetrics, so that lines break in the same places and pictures get the room they were
 * measured with. Draw goes through one static sprite, owned by the font whose PostRead found none.
 */
#include "graphics/SystemFont.h"

#include <algorithm>
#include <cstring>

#include "core/Matrix.h"
#include "core/StringUtils.h"
#include "graphics/BitmapFont.h"
#include "graphics/FontEngine.h"
#include "graphics/FontFace.h"
#include "graphics/FontSprite.h"
#include "graphics/Graphics.h"
#include "graphics/InlineFlagSource.h"
#include "graphics/RenderDevice.h"
#include "script/GuiSettings.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/SystemSettings.h"

namespace
{
	CFontSprite* s_SharedFontSprite = nullptr;

	constexpr uint32_t MEASURE_WRAPPED = TEXTFORMAT_CALCRECT | TEXTFORMAT_WORDBREAK | TEXTFORMAT_NOCLIP;
	constexpr uint32_t DRAW_FLAGS = TEXTFORMAT_NOCLIP | TEXTFORMAT_WORDBREAK;

	uint32_t PackColorByte(float component)
	{
		// The product is cut off, not rounded, so 0.5 gives 127. The mask keeps a component above
		// 1 from spilling into the channel beside it.
		return static_cast<uint32_t>(static_cast<int>(component * 255.0f)) & 255u;
	}

	uint32_t PackSystemFontColor(const CColor& color)
	{
		// Alpha needs no mask because the shift by 24 pushes higher bits out. Opaque red packs to
		// 0xFFFF0000.
		return (static_cast<uint32_t>(static_cast<int>(color.GetAlpha() * 255.0f)) << 24) | (PackColorByte(color.GetRed()) << 16) |
			(PackColorByte(color.GetGreen()) << 8) | PackColorByte(color.GetBlue());
	}

	// The colour the byte after a colour code switches to: '!' back to the text's own colour, a code of the
	// shared colour table its colour, any other byte no change.
	uint32_t SystemFontCodeColor(char code, uint32_t own, uint32_t current)
	{
		if (code == '!')
			return own;
		// The cast keeps bytes above 127 from becoming negative indexes. A row whose own code is
		// the colour marker stands for a byte without a colour.
		const CBitmapFont::SColorCode& row = CBitmapFont::GetColorCodes()[static_cast<unsigned char>(code)];
		return row.code != CTextLayout::COLOR_CODE ? PackSystemFontColor(row.color) : current;
	}
}

CSystemFont::CSystemFont(CRenderDevice* device)
	: m_Device(device)
{
}

CGfxType* CSystemFont::Make(CGraphics& graphics)
{
	return new CSystemFont(graphics.GetDevice());
}

CSystemFont::~CSystemFont()
{
	// The sprite dies with this font's members right after this body, so the static pointer is
	// cleared first; the next font to run PostRead then makes a new one.
	if (m_Sprite && s_SharedFontSprite == m_Sprite.get())
		s_SharedFontSprite = nullptr;
}

CFontSprite* CSystemFont::GetSharedSprite()
{
	return s_SharedFontSprite;
}

void CSystemFont::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_HEIGHT:
		reader.ReadUnsigned(m_Height);
		break;
	case KEYWORD_FONTNAME:
		reader.ReadString(m_FaceName);
		break;
	case KEYWORD_CHARSET:
		reader.ReadString(m_CharSetName);
		break;
	case KEYWORD_COLOR:
		reader.ReadInt(m_Color);
		break;
	default:
		CFont::ReadMember(reader, keyword);
		break;
	}
}

void CSystemFont::PostRead()
{
	CSystemSettings* settings = GetSystemSettings();
	m_CharSet = settings != nullptr && settings->GetGui().GetLanguage() == POLISH_LANGUAGE ? CHARSET_EASTERN_EUROPE : CHARSET_ANSI;
	// One decoder serves both the advances and the atlas below, so a byte's width and its glyph
	// belong to the same character.
	char16_t (*decode)(unsigned char) = m_CharSet == CHARSET_EASTERN_EUROPE ? Windows1250ToWide : Windows1252ToWide;
	m_Face = GetFontEngine()->OpenFace(m_FaceName, static_cast<int>(m_Height));
	FaceChanged();
	for (int byte = 0; byte < 256; ++byte)
		m_Metrics.advance[byte] = m_Face->GetAdvance(decode(static_cast<unsigned char>(byte)));
	m_Metrics.lineHeight = m_Face->GetLineHeight();
	if (m_Device != nullptr)
		m_Atlas.Build(*m_Device, *m_Face, decode);
	if (s_SharedFontSprite == nullptr)
	{
		m_Sprite = std::make_unique<CFontSprite>();
		s_SharedFontSprite = m_Sprite.get();
	}
}

SFontMetrics CSystemFont::LayoutMetrics() const
{
	// Works on a copy and asks the flag source at each call, so a source installed or changed
	// after PostRead counts without the font being read again.
	SFontMetrics metrics = m_Metrics;
	const CInlineFlagSource* flags = CInlineFlagSource::Get();
	metrics.flagWidth = flags != nullptr ? flags->GetFlagAdvance() : 0;
	float uv[4] = {};
	int width = 0;
	int height = 0;
	if (flags != nullptr && flags->GetMoneySign(uv, width, height) != nullptr)
	{
		FitMoneySign(width, height);
		// The sign's byte gets the width of the fitted picture in place of its glyph's, which is
		// the room DrawMoneySign fills.
		metrics.advance[static_cast<unsigned char>(CTextLayout::MONEY_SIGN)] = width;
	}
	return metrics;
}

SRect CSystemFont::MeasureRect(const std::string& text, const SRect& rect, uint32_t flags) const
{
	if (!m_Face)
		return SRect{rect.left, rect.top, rect.left, rect.top};
	return CTextLayout(LayoutMetrics()).Measure(text, rect, flags);
}

void CSystemFont::QueueText(CFontSprite& sprite, const std::string& text, const SRect& rect, uint32_t flags, uint32_t color) const
{
	CTexture* texture = m_Atlas.GetTexture();
	if (texture == nullptr)
		return;
	// Declared outside the line callback, so a colour switched on in one line carries on into the
	// next until another code changes it.
	uint32_t current = color;
	const CInlineFlagSource* flagSource = CInlineFlagSource::Get();
	const CTextLayout layout(LayoutMetrics());
	const std::string_view view(text);
	layout.ForEachLine(text, rect, flags, [&](const STextLine& line, int x, int y) {
		int pen = x;
		const size_t end = line.start + line.length;
		for (size_t i = line.start; i < end; ++i)
		{
			if (text[i] == CTextLayout::COLOR_CODE && i + 1 < end)
			{
				// Steps over the code byte as well, and the pen stays put, so colour codes take no
				// room. A marker that ends its line has no code byte and goes on to the checks
				// below.
				current = SystemFontCodeColor(text[++i], color, current);
				continue;
			}
			// The view is cut at the line's end so that a flag code is not pieced together across
			// a line break.
			if (const size_t flag = layout.FlagCodeLength(view.substr(0, end), i); flag > 0 && flagSource != nullptr)
			{
				// The flag stands in the middle of the line, in its own colours.
				float uv[4] = {};
				if (CBaseTexture* picture = flagSource->GetFlag(text.substr(i + 1, 3), uv))
				{
					const float left = static_cast<float>(pen + (flagSource->GetFlagAdvance() - flagSource->GetFlagWidth()) / 2);
					const float top = static_cast<float>(y + (m_Metrics.lineHeight - flagSource->GetFlagHeight()) / 2);
					sprite.DrawQuad(picture, left, top, left + static_cast<float>(flagSource->GetFlagWidth()),
						top + static_cast<float>(flagSource->GetFlagHeight()), uv, 0xFFFFFFFFu);
				}
				// The pen moves on even when the source has no picture for the code, because the
				// layout has already counted that room. The loop's own step then passes the last
				// byte of the code.
				pen += flagSource->GetFlagAdvance();
				i += flag - 1;
				continue;
			}
			if (text[i] == CTextLayout::MONEY_SIGN && flagSource != nullptr && DrawMoneySign(sprite, *flagSource, pen, y))
			{
				// Takes the advance from the layout's metrics, as m_Metrics still holds the width
				// of the font's own glyph for this byte. Where there is no picture, the sign is
				// drawn below like any other byte.
				pen += layout.GetMetrics().advance[static_cast<unsigned char>(CTextLayout::MONEY_SIGN)];
				continue;
			}
			const auto byte = static_cast<unsigned char>(text[i]);
			const CGlyphAtlas::SGlyph& glyph = m_Atlas.GetGlyph(byte);
			// A glyph without width queues no quad but still moves the pen.
			if (glyph.width > 0)
			{
				const float left = static_cast<float>(pen + glyph.left);
				const float top = static_cast<float>(y + glyph.top);
				const float uv[4] = {glyph.u0, glyph.v0, glyph.u1, glyph.v1};
				sprite.DrawQuad(texture, left, top, left + static_cast<float>(glyph.width), top + static_cast<float>(glyph.height), uv, current);
			}
			pen += m_Metrics.advance[byte];
		}
	});
}

bool CSystemFont::DrawMoneySign(CFontSprite& sprite, const CInlineFlagSource& source, int pen, int y) const
{
	float uv[4] = {};
	int width = 0;
	int height = 0;
	CBaseTexture* picture = source.GetMoneySign(uv, width, height);
	if (picture == nullptr)
		return false;
	// The picture stands in the middle of the line, in its own colours.
	FitMoneySign(width, height);
	// A picture 10 high on a line of 16 starts 3 rows below the line's top.
	const float top = static_cast<float>(y + (m_Metrics.lineHeight - height) / 2);
	sprite.DrawQuad(picture, static_cast<float>(pen), top, static_cast<float>(pen + width), top + static_cast<float>(height), uv, 0xFFFFFFFFu);
	return true;
}

void CSystemFont::FitMoneySign(int& width, int& height) const
{
	// A picture taller than the line shrinks to it, keeping its shape, so that it never reaches into the next line.
	if (height <= m_Metrics.lineHeight || height <= 0)
		return;
	// The width is worked out before the height is overwritten, since it needs the old one. On a
	// line of 16, a picture of 30 by 20 becomes 24 by 16.
	width = width * m_Metrics.lineHeight / height;
	height = m_Metrics.lineHeight;
}

void CSystemFont::GetScreenSize(int& width, int& height) const
{
	width = m_Device != nullptr ? static_cast<int>(m_Device->GetPresentParameters().backBufferWidth) : 0;
	height = m_Device != nullptr ? static_cast<int>(m_Device->GetPresentParameters().backBufferHeight) : 0;
}

void CSystemFont::Draw(const std::string& text, int horizontal, int vertical, int x, int y, int boxWidth, int boxHeight, int marginX,
	int marginY, STextPair& size)
{
	int screenWidth = 0;
	int screenHeight = 0;
	GetScreenSize(screenWidth, screenHeight);
	// The size is also an output: a caller passing zeros gets the screen's size back, and the
	// vertical modes below work with it.
	if (size.x == 0 && size.y == 0)
		size = STextPair{screenWidth, screenHeight};
	if (m_Device != nullptr)
	{
		// The text follows the translation of the device's world matrix. Its vertical part is
		// subtracted because it counts upwards while screen rows count downwards.
		const SMatrix& world = m_Device->GetTransform(TRANSFORM_WORLD);
		x = static_cast<int>(static_cast<float>(x) + world.m[3][0]);
		y = static_cast<int>(static_cast<float>(y) - world.m[3][1]);
	}
	SRect rect;
	// Without a box width the position and the margins play no part; the rectangle starts at the
	// screen's top left and ends at the size's height.
	if (boxWidth == 0)
		rect = SRect{0, 0, screenWidth, size.y};
	else if (vertical == 0 || vertical == 2 || vertical == 4)
	{
		rect = SRect{x + marginX, y + marginY, x + boxWidth - marginX, y + boxHeight - marginY};
		// In mode 4 a size of 800 by 600 moves the box by 400 and 300, so a rectangle of (15, 25,
		// 105, 65) becomes (415, 325, 505, 365).
		const int dx = vertical == 4 ? size.x / 2 : 0;
		const int dy = vertical == 2 ? size.y : (vertical == 4 ? size.y / 2 : 0);
		rect = SRect{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
	}
	uint32_t flags = DRAW_FLAGS;
	if (horizontal == 1)
		flags |= TEXTFORMAT_RIGHT;
	else if (horizontal == 2)
		flags |= vertical == 4 ? TEXTFORMAT_CENTER | TEXTFORMAT_VCENTER : TEXTFORMAT_CENTER;
	// Kept before the checks below, so GetDrawRect answers for this call even when nothing can be
	// drawn.
	m_DrawRect = rect;
	if (s_SharedFontSprite == nullptr || m_Device == nullptr || !m_Face)
		return;
	s_SharedFontSprite->Begin(*m_Device);
	QueueText(*s_SharedFontSprite, text, rect, flags, static_cast<uint32_t>(m_Color));
	s_SharedFontSprite->End();
}

void CSystemFont::DrawToTarget(const std::string& text, const SRect& rect, uint32_t flags) const
{
	if (text.empty() || m_Device == nullptr)
		return;
	CFontSprite sprite;
	sprite.Begin(*m_Device);
	QueueText(sprite, text, rect, flags, static_cast<uint32_t>(m_Color));
	sprite.End();
}

int CSystemFont::GetTextHeight(const std::string& text)
{
	if (text.empty())
		return 0;
	const SRect measured = MeasureRect(text, SRect{0, 0, 10, 10}, TEXTFORMAT_CALCRECT);
	return measured.bottom - measured.top;
}

int CSystemFont::GetTextWidth(const char* characters, int count)
{
	if (count == 0 || characters == nullptr)
		return 0;
	// A negative count means the whole string up to its terminator; a positive one is an upper
	// bound that also stops at a terminator.
	const size_t length = count < 0 ? std::strlen(characters) : strnlen(characters, static_cast<size_t>(count));
	// The trailing "d" keeps the measure from dropping blanks at the end.
	std::string text(characters, length);
	text += 'd';
	const SRect start{0, 0, 10, 10};
	const SRect measured = MeasureRect(text, start, TEXTFORMAT_CALCRECT);
	// The width of "d" is measured once and kept, with -1 standing for not yet measured. If "abd"
	// measures 26 and "d" 8, then "ab" is 18 wide.
	if (m_LetterDWidth == -1)
	{
		const SRect letter = MeasureRect("d", start, TEXTFORMAT_CALCRECT);
		m_LetterDWidth = letter.right - letter.left;
	}
	return std::max(measured.right - m_LetterDWidth - measured.left, 0);
}

void CSystemFont::FitText(const std::string& text, std::string& out, int width, int height, const STextPair& border)
{
	if (text.empty())
		return;
	// The rectangle reaches 50 rows past the box's height, while the test is made against the
	// limit below, so text that is too tall shows up as a bottom edge beyond that limit.
	const SRect rect{border.x, border.y, width - 2 * border.x, height - border.y + 50};
	const int limit = height - border.y;
	if (MeasureRect(text, rect, MEASURE_WRAPPED).bottom <= limit)
		return;
	// Tries the longest cut first and measures each one anew. A text of 8 bytes starts with its
	// first 6 plus the dots. The output is written only when a cut fits; empty text, text that
	// already fits and text that no cut makes fit leave it as the caller set it.
	for (int n = static_cast<int>(text.size()) - 2; n >= 2; --n)
	{
		std::string candidate = text.substr(0, static_cast<size_t>(n)) + "...";
		if (MeasureRect(candidate, rect, MEASURE_WRAPPED).bottom <= limit)
		{
			out = std::move(candidate);
			return;
		}
	}
}

void CSystemFont::MeasureText(const std::string& text, int width, int height, const STextPair& border, uint16_t& measuredWidth,
	uint16_t& measuredHeight)
{
	// Empty text leaves both outputs untouched, so the caller has to set them beforehand.
	if (text.empty())
		return;
	const SRect measured = MeasureRect(text, SRect{border.x, border.y, width - 2 * border.x, height - border.y + 50}, MEASURE_WRAPPED);
	measuredWidth = static_cast<uint16_t>(measured.right - measured.left);
	measuredHeight = static_cast<uint16_t>(measured.bottom - measured.top);
}

void CSystemFont::PushColor(const CColor& color)
{
	// There is one saved colour, not a stack: a second push before the pop overwrites the first,
	// so pairs must not be nested.
	m_SavedColor = m_Color;
	m_Color = static_cast<int32_t>(PackSystemFontColor(color));
}

CColor CSystemFont::GetColor() const
{
	// Reads back what the packing kept, so a component pushed as 0.5 returns as 127/255, about
	// 0.498.
	const auto packed = static_cast<uint32_t>(m_Color);
	return CColor(static_cast<float>((packed >> 16) & 255u) / 255.0f, static_cast<float>((packed >> 8) & 255u) / 255.0f,
		static_cast<float>(packed & 255u) / 255.0f, static_cast<float>(packed >> 24) / 255.0f);
}

void CSystemFont::PopColor()
{
	m_Color = m_SavedColor;
}
