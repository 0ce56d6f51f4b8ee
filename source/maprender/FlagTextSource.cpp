#include "maprender/FlagTextSource.h"

#include "country/CountryDatabase.h"
#include "maprender/FlagTextureMap.h"
#include "maprender/GameBitmapFont.h"

CBaseTexture* CFlagTextSource::GetFlag(const std::string& tag, float (&uv)[4]) const
{
	const CountryDatabase* countries = CountryDatabase::GetInstanceIfCreated();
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

uint64_t CFlagTextSource::GetFlagGeneration() const
{
	return m_Flags.GetGeneration();
}
