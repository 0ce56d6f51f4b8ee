// The font kind "font" of the ".gfx" files: a typeface by name and pixel height from the font layer, drawn on the
// screen through the shared font sprite and rendered into textures for the interface's text sprites.
//
// Text bytes are Windows-1252, or Windows-1250 when the user's language is Polish. A font whose block did not read
// draws and measures nothing.
#pragma once

#include <memory>
#include <string>

#include "graphics/Font.h"
#include "graphics/GlyphAtlas.h"
#include "graphics/TextLayout.h"

class CFontFace;
class CFontSprite;
class CInlineFlagSource;
class CRenderDevice;

class CSystemFont : public CFont
{
public:
	// The language index of the user's settings that makes fonts use the Central European character set.
	static constexpr int POLISH_LANGUAGE = 4;
	static constexpr int CHARSET_ANSI = 0;
	static constexpr int CHARSET_EASTERN_EUROPE = 238;

	// A font drawing on the device; null measures without drawing.
	explicit CSystemFont(CRenderDevice* device);
	// The type factory's maker of "font": a font drawing on the graphics object's device.
	static CGfxType* Make(CGraphics& graphics);
	// Destroying the font that made the shared sprite ends the sprite.
	~CSystemFont() override;

	// "name", "height", "fontName", "charSet", "color" and "effect".
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Opens the face, packs its glyphs and, when there is none yet, makes the shared sprite.
	void PostRead() override;

	CResourceRef<CTexture> RenderToTexture(CResourceRef<CTexture> texture, STextPair& textureSize, STextPair& boxSize, const std::string& text,
		CBaseTexture* background, int width, int height, const STextPair& border, int alignment, bool fixedSize, int frameCount,
		bool framed) override;
	// Vertical modes: 0 the box at (x, y), 2 moved down by the size's height, 4 moved by half the size and centred
	// both ways; any other mode draws at the device's top left corner. A box width of 0 spans the screen.
	void Draw(const std::string& text, int horizontal, int vertical, int x, int y, int boxWidth, int boxHeight, int marginX, int marginY,
		STextPair& size) override;
	int GetTextHeight(const std::string& text) override;
	int GetTextWidth(const char* characters, int count) override;
	int GetLineHeight() const override { return static_cast<int>(m_Height); }
	// Shortens the text with "..." until it fits the box, keeping at least two characters.
	void FitText(const std::string& text, std::string& out, int width, int height, const STextPair& border) override;
	void MeasureText(const std::string& text, int width, int height, const STextPair& border, uint16_t& measuredWidth,
		uint16_t& measuredHeight) override;
	void PushColor(const CColor& color) override;
	CColor GetColor() const override;
	void PopColor() override;

	// 238 when the user's language is Polish, else 0, whatever "charSet" says.
	int GetCharSet() const { return m_CharSet; }
	int32_t GetPackedColor() const { return m_Color; }
	// Whether PostRead opened the face.
	bool IsCreated() const { return m_Face != nullptr; }
	// The rectangle the last Draw laid the text out in.
	const SRect& GetDrawRect() const { return m_DrawRect; }

	// The sprite all system fonts draw through; null while no font holds it.
	static CFontSprite* GetSharedSprite();

private:
	// The font's metrics with the room of a flag code when a flag source is installed.
	SFontMetrics LayoutMetrics() const;
	// The rectangle the text takes when measured from rect with the flags.
	SRect MeasureRect(const std::string& text, const SRect& rect, uint32_t flags) const;
	// Lays the text out in rect and queues its glyphs on the sprite in the colour.
	void QueueText(CFontSprite& sprite, const std::string& text, const SRect& rect, uint32_t flags, uint32_t color) const;
	// Draws the source's picture of the money sign at the pen on the line at y; false where it has none.
	bool DrawMoneySign(CFontSprite& sprite, const CInlineFlagSource& source, int pen, int y) const;
	// The size the money sign's picture is drawn at: its own, or shrunk to the line's height.
	void FitMoneySign(int& width, int& height) const;
	// Draws the text through a sprite of its own onto the current render target.
	void DrawToTarget(const std::string& text, const SRect& rect, uint32_t flags) const;
	// The background over the whole texture, or framed as nine cells behind each of the frames, spacing texels apart.
	void DrawBackground(CBaseTexture* background, const STextPair& textureSize, const STextPair& boxSize, const STextPair& contentSize,
		const STextPair& border, bool framed, int frameCount, int spacing) const;
	void GetScreenSize(int& width, int& height) const;

	CRenderDevice* m_Device;
	std::unique_ptr<CFontFace> m_Face;
	SFontMetrics m_Metrics;
	CGlyphAtlas m_Atlas;
	std::string m_FaceName;
	uint32_t m_Height = 0;
	std::string m_CharSetName;
	int m_CharSet = CHARSET_ANSI;
	int32_t m_Color = -1;
	int32_t m_SavedColor = -1;
	int m_LetterDWidth = -1;
	// Held only by the font that made the shared sprite.
	std::unique_ptr<CFontSprite> m_Sprite;
	SRect m_DrawRect;
};
