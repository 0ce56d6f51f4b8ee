/*
 * Draws the pictures that stand inside a line of text as textured quads handed straight to the
 * device: flags cut from the shared atlas, frames of a symbol strip, and icons cut from counter
 * sprites. The three public draw methods work out a screen rectangle and texture coordinates and
 * all end in DrawPicture. Symbol textures are loaded by the first draw of whatever kind, icon
 * textures file by file as they are needed. The slots are given back through the graphics object
 * on destruction, so that object has to outlive the font.
 */
#include "maprender/GameBitmapFont.h"

#include <algorithm>

#include "core/Utilities.h"
#include "country/CountryDatabase.h"
#include "graphics/RenderDevice.h"
#include "graphics/SpriteType.h"
#include "maprender/GameGraphics.h"

namespace
{
	struct SInlinePictureVertex
	{
		// The order matches FVF_XYZ | FVF_TEX1, since DrawPicture passes the array to the device
		// as raw memory.
		float x, y, z, u, v;
	};

	// The plane the font's glyphs lie in.
	constexpr float INLINE_PICTURE_DEPTH = 1.0f;
	// The part of a counter sprite's picture an icon shows, over the picture in its own size (the sprite itself draws
	// the picture widened, from a slot of its own).
	constexpr float ICON_U0 = 0.26f;
	constexpr float ICON_U1 = 0.75f;
	constexpr float ICON_V0 = 0.23f;
	constexpr float ICON_V1 = 0.55f;
	// How far a flag sits below the line's reference height.
	constexpr int FLAG_DROP = 3;
}

CGameBitmapFont::CGameBitmapFont(CGameGraphics& graphics)
	: CBitmapFont(graphics)
	, m_GameGraphics(graphics)
{
}

CGameBitmapFont::~CGameBitmapFont()
{
	// GetIconTexture loads a file once however often its icon is drawn, so one release per entry
	// balances the count.
	for (const auto& [file, slot] : m_IconTextures)
		m_GameGraphics.GetTextureManager().ReleaseTexture(slot);
	// The array is null when nothing was drawn inline, because LoadSymbols never ran.
	if (!m_Symbols)
		return;
	for (int kind = 0; kind < SYMBOL_KINDS; ++kind)
		if (m_Symbols[kind].texture != -1)
			m_GameGraphics.GetTextureManager().ReleaseTexture(m_Symbols[kind].texture);
}

void CGameBitmapFont::LoadSymbols()
{
	// Set before the sprite lookup, so a missing sprite is not searched for again on later draws.
	// The array is made first too, which lets DrawSymbol index it and find texture -1.
	m_SymbolsLoaded = true;
	m_Symbols = std::make_unique<SSymbol[]>(SYMBOL_KINDS);
	const auto* sprite = dynamic_cast<const CSpriteType*>(m_GameGraphics.GetSpriteType(SYMBOL_SPRITE));
	if (sprite == nullptr)
		return;
	CTextureManager& textures = m_GameGraphics.GetTextureManager();
	// Kinds 0 and 3 share one picture file, yet each takes its own load, which the destructor
	// releases separately. Kinds 1 and 2 keep texture -1 and draw nothing.
	for (int kind : {0, 3})
	{
		SSymbol& symbol = m_Symbols[kind];
		symbol.texture = textures.LoadPaddedTexture(sprite->GetTextureFile(), true);
		int width = 0;
		int height = 0;
		textures.GetTextureSize(symbol.texture, width, height);
		// At least one frame, as the count is a divisor here and in DrawSymbol.
		symbol.frames = std::max<int>(static_cast<int>(sprite->GetFrameCount()), 1);
		// The share of the padded texture that the picture fills: 96 pixels in a texture 128 wide
		// give 0.75.
		symbol.uExtent = static_cast<float>(width) / static_cast<float>(NextPowerOfTwo(width));
		symbol.vExtent = static_cast<float>(height) / static_cast<float>(NextPowerOfTwo(height));
		symbol.frameWidth = width / symbol.frames;
		symbol.height = height;
	}
}

CBaseTexture* CGameBitmapFont::GetIconTexture(const std::string& file)
{
	CTextureManager& textures = m_GameGraphics.GetTextureManager();
	auto found = m_IconTextures.find(file);
	if (found == m_IconTextures.end())
		found = m_IconTextures.emplace(file, textures.LoadTexture(file, true, false)).first;
	return textures.GetTexture(found->second);
}

void CGameBitmapFont::DrawPicture(CBaseTexture* texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1)
{
	CRenderDevice* device = m_GameGraphics.GetDevice();
	// The corners run round the rectangle, as a fan of two triangles needs. Callers pass y1 = y0 -
	// height, so the v0 edge lies at the greater y.
	const SInlinePictureVertex quad[4] = {{x0, y0, INLINE_PICTURE_DEPTH, u0, v0}, {x0, y1, INLINE_PICTURE_DEPTH, u0, v1},
		{x1, y1, INLINE_PICTURE_DEPTH, u1, v1}, {x1, y0, INLINE_PICTURE_DEPTH, u1, v0}};
	device->SetTexture(0, texture);
	device->SetFVF(FVF_XYZ | FVF_TEX1);
	device->DrawPrimitiveUP(PRIMITIVE_TRIANGLEFAN, 2, quad, sizeof(SInlinePictureVertex));
}

void CGameBitmapFont::DrawFlag(const std::string& tag, int x, int y)
{
	if (!m_SymbolsLoaded)
		LoadSymbols();
	const CountryDatabase* countries = CountryDatabase::GetInstanceIfCreated();
	// Index 0 stands for no country, also when the database has not been created yet.
	const int index = countries != nullptr ? countries->FindTag(tag).GetIndex() : 0;
	const CFlagTextureMap& flags = m_GameGraphics.GetFlagMap();
	if (index <= 0 || flags.GetTexture() == nullptr)
		return;
	const CFlagTextureMap::SCoords cell = flags.GetFlagCoords(index);
	int columns = 1;
	int rows = 1;
	flags.GetGridSize(columns, rows);
	// The size of one atlas cell in texture coordinates: 16 columns give 0.0625.
	const float du = 1.0f / static_cast<float>(columns);
	const float dv = 1.0f / static_cast<float>(rows);
	const float x0 = static_cast<float>(x) - 0.5f;
	const float y0 = static_cast<float>(y - FLAG_DROP) - 0.5f;
	DrawPicture(flags.GetTexture(), x0, y0, x0 + FLAG_WIDTH, y0 - FLAG_HEIGHT, cell.u, cell.v, cell.u + du, cell.v + dv);
}

void CGameBitmapFont::DrawSymbol(int kind, int x, int y, int number)
{
	if (!m_SymbolsLoaded)
		LoadSymbols();
	if (kind < 0 || kind >= SYMBOL_KINDS || m_Symbols[kind].texture == -1)
		return;
	const SSymbol& symbol = m_Symbols[kind];
	// Frames divide the filled part, not the whole texture. With uExtent 0.75 and 3 frames a frame
	// is 0.25 wide, and number 1 spans 0.25 to 0.5.
	const float frame = symbol.uExtent / static_cast<float>(symbol.frames);
	const float u0 = static_cast<float>(number) * frame;
	const float u1 = std::min(static_cast<float>(number + 1) * frame, symbol.uExtent);
	const float x0 = static_cast<float>(x) - 0.5f;
	const float y0 = static_cast<float>(y) - 0.5f;
	DrawPicture(m_GameGraphics.GetTextureManager().GetTexture(symbol.texture), x0, y0, x0 + static_cast<float>(symbol.frameWidth),
		y0 - static_cast<float>(symbol.height), u0, 0.0f, u1, symbol.vExtent);
}

void CGameBitmapFont::DrawIcon(const std::string& name, int x, int y)
{
	if (!m_SymbolsLoaded)
		LoadSymbols();
	const auto* sprite = dynamic_cast<const CSpriteType*>(m_GameGraphics.GetSpriteType(COUNTER_SPRITE_PREFIX + name));
	if (sprite == nullptr)
		return;
	CRenderDevice* device = m_GameGraphics.GetDevice();
	// The icon has a fixed size whatever the picture's, so it is filtered linearly. The former
	// filter is put back afterwards, or the glyphs that follow would be drawn with this one.
	const uint32_t filter = device->GetSamplerState(0, SAMP_MINFILTER);
	device->SetSamplerState(0, SAMP_MINFILTER, TEXF_LINEAR);
	const float x0 = static_cast<float>(x) - 0.5f;
	const float y0 = static_cast<float>(y) - 0.5f;
	DrawPicture(GetIconTexture(sprite->GetTextureFile()), x0, y0, x0 + ICON_WIDTH, y0 - ICON_HEIGHT, ICON_U0,
		ICON_V0, ICON_U1, ICON_V1);
	device->SetSamplerState(0, SAMP_MINFILTER, filter);
}
