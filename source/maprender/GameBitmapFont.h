// The game's bitmap font: texts show country flags from the flag atlas, numbered symbols and counter icons inline.
//
// The game graphics object makes every "bitmapfont" of the ".gfx" files as one of these. A flag code whose tag no
// country has, and an icon without its sprite "GFX_counter_" + name, draw nothing but keep their room.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "graphics/BitmapFont.h"

class CGameGraphics;

class CGameBitmapFont : public CBitmapFont
{
public:
	static constexpr const char* SYMBOL_SPRITE = "GFX_icon_font_gold";
	static constexpr const char* COUNTER_SPRITE_PREFIX = "GFX_counter_";
	static constexpr int FLAG_WIDTH = 23;
	static constexpr int FLAG_HEIGHT = 11;
	static constexpr int ICON_WIDTH = 30;
	static constexpr int ICON_HEIGHT = 16;

	explicit CGameBitmapFont(CGameGraphics& graphics);
	~CGameBitmapFont() override;

	void DrawFlag(const std::string& tag, int x, int y) override;
	void DrawSymbol(int kind, int x, int y, int number) override;
	void DrawIcon(const std::string& name, int x, int y) override;
	int GetIconWidth() const override { return ICON_WIDTH; }

private:
	// A picture the symbol codes draw frames of.
	struct SSymbol
	{
		int texture = -1;
		int frames = 1;
		float uExtent = 0.0f;
		float vExtent = 0.0f;
		int frameWidth = 0;
		int height = 0;
	};
	static constexpr int SYMBOL_KINDS = 4;

	void LoadSymbols();
	// The texture of a counter sprite, taken from the texture manager the first time it is drawn.
	CBaseTexture* GetIconTexture(const std::string& file);
	// Draws the texture over the screen rectangle from (x0, y0) to (x1, y1) with those texture coordinates.
	void DrawPicture(CBaseTexture* texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1);

	CGameGraphics& m_GameGraphics;
	std::unique_ptr<SSymbol[]> m_Symbols;
	bool m_SymbolsLoaded = false;
	// The texture slots the font holds a reference to, by texture file.
	std::map<std::string, int> m_IconTextures;
};
