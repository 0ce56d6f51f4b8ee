/*
 * Answers the system fonts' requests for pictures set inside a text: which texture, which
 * rectangle of it and what size. Flags are looked up in the atlas by country index, while the
 * money sign is loaded on first request and kept until the object goes. The generation number
 * covers both, so a change in either picture shows in it.
 */
#include "maprender/FlagTextSource.h"

#include "core/Utilities.h"
#include "country/CountryDatabase.h"
#include "graphics/SpriteType.h"
#include "graphics/TextureManager.h"
#include "maprender/FlagTextureMap.h"
#include "maprender/GameBitmapFont.h"
#include "maprender/GameGraphics.h"

#include <algorithm>

CBaseTexture* CFlagTextSource::GetFlag(const std::string& tag, float (&uv)[4]) const
{
	const CountryDatabase* countries = CountryDatabase::GetInstanceIfCreated();
	// Without a country database the index is 0, the placeholder's, and no flag is given.
	const int index = countries != nullptr ? countries->FindTag(tag).GetIndex() : 0;
	if (index <= 0 || m_Flags.GetTexture() == nullptr)
		return nullptr;
	const CFlagTextureMap::SCoords cell = m_Flags.GetFlagCoords(index);
	int columns = 1;
	int rows = 1;
	m_Flags.GetGridSize(columns, rows);
	uv[0] = cell.u;
	uv[1] = cell.v;
	uv[2] = cell.u + 1.0f / static_cast<float>(columns);
	uv[3] = cell.v + 1.0f / static_cast<float>(rows);
	return m_Flags.GetTexture();
}

int CFlagTextSource::GetFlagAdvance() const
{
	return CGameBitmapFont::FLAG_WIDTH + 1;
}

int CFlagTextSource::GetFlagWidth() const
{
	return CGameBitmapFont::FLAG_WIDTH;
}

int CFlagTextSource::GetFlagHeight() const
{
	return CGameBitmapFont::FLAG_HEIGHT;
}

// Doubling leaves the lowest bit for the money sign: atlas generation 5 gives 10 without its
// picture and 11 with it.
uint64_t CFlagTextSource::GetFlagGeneration() const
{
	// Texts drawn before the money sign's picture was loaded are drawn again once it is.
	return m_Flags.GetGeneration() * 2 + (m_MoneyWidth > 0 ? 1 : 0);
}

CFlagTextSource::~CFlagTextSource()
{
	m_Graphics.GetTextureManager().ReleaseTexture(m_MoneyTexture);
}

CBaseTexture* CFlagTextSource::GetMoneySign(float (&uv)[4], int& width, int& height) const
{
	CTextureManager& textures = m_Graphics.GetTextureManager();
	if (!m_MoneyLoaded)
	{
		// An unknown sprite leaves m_MoneyLoaded false, so the next request looks for it again.
		const auto* sprite = dynamic_cast<const CSpriteType*>(m_Graphics.GetSpriteType(CGameBitmapFont::SYMBOL_SPRITE));
		if (sprite == nullptr)
			return nullptr;
		// Loaded once: a missing file keeps its slot, without texture, and is not read again at every text.
		m_MoneyLoaded = true;
		m_MoneyTexture = textures.LoadPaddedTexture(sprite->GetTextureFile(), true);
		int fileWidth = 0;
		int fileHeight = 0;
		if (textures.GetTexture(m_MoneyTexture) != nullptr)
			textures.GetTextureSize(m_MoneyTexture, fileWidth, fileHeight);
		if (fileWidth > 0 && fileHeight > 0)
		{
			// Frames lie side by side; a count of at least 1 keeps the division below valid.
			const int frames = std::max<int>(static_cast<int>(sprite->GetFrameCount()), 1);
			m_MoneyWidth = fileWidth / frames;
			m_MoneyHeight = fileHeight;
			// The picture fills only part of a texture padded to powers of two: a 60 x 20 file of
			// 3 frames gives u = 20 / 64 = 0.3125 and v = 20 / 32 = 0.625.
			m_MoneyUV[2] = static_cast<float>(m_MoneyWidth) / static_cast<float>(NextPowerOfTwo(fileWidth));
			m_MoneyUV[3] = static_cast<float>(fileHeight) / static_cast<float>(NextPowerOfTwo(fileHeight));
		}
	}
	CBaseTexture* texture = m_MoneyWidth > 0 ? textures.GetTexture(m_MoneyTexture) : nullptr;
	if (texture == nullptr)
		return nullptr;
	std::copy(std::begin(m_MoneyUV), std::end(m_MoneyUV), std::begin(uv));
	width = m_MoneyWidth;
	height = m_MoneyHeight;
	return texture;
}
