/*
 * Paints the whole map into a bitmap in memory and writes it out as a numbered picture. Save
 * chooses the path first, then Paint asks a callback for the colour of each pixel; the callback
 * turns the pixel into a province ID and ProvinceColour turns the province into a colour. The
 * folder is created and the file opened only after the painting. Running out of names and a file
 * exception both end as false with a text in error.
 */
#include "application/MapLook.h"

#include "application/ScreenshotWriter.h"
#include "core/Date.h"
#include "core/FileException.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"
#include "country/Country.h"
#include "country/CountryTag.h"
#include "gamestate/GameState.h"
#include "graphics/Bitmap.h"
#include "map/Map.h"
#include "map/Province.h"

#include <cstdint>
#include <memory>

namespace
{
	const char* const MAP_LOOK_PREFIX = "Talvora_Map_";
	constexpr float MAP_LOOK_GREY = 0.66f;
	constexpr float MAP_LOOK_VASSAL_SHADE = 0.75f;
	constexpr int MAP_LOOK_WRITE_BUFFER = 1048576;

	bool PlayedByHuman(const CCountryTag& tag)
	{
		// Without a game state no country counts as human, so a humansOnly picture then shows
		// owned land in grey.
		const CGameState* state = CGameState::GetInstance();
		return state != nullptr && !state->IsAIControlled(tag.GetIndex());
	}

	CColor Darkened(const CColor& colour)
	{
		return CColor(colour.GetRed() * MAP_LOOK_VASSAL_SHADE, colour.GetGreen() * MAP_LOOK_VASSAL_SHADE, colour.GetBlue() * MAP_LOOK_VASSAL_SHADE,
			colour.GetAlpha());
	}
}

CColor CMapLook::ProvinceColour(const CProvince* province, bool humansOnly)
{
	const CColor grey(MAP_LOOK_GREY, MAP_LOOK_GREY, MAP_LOOK_GREY, 1.0f);
	// An ID of 0 or less counts as no province, just like null.
	if (province == nullptr || province->GetId() <= 0)
		return CColor(0.0f, 0.0f, 0.0f, 1.0f);
	if (!province->IsLand())
		return CColor(1.0f, 1.0f, 1.0f, 1.0f);
	const CCountryTag& owner = province->GetOwner();
	const CCountry* country = owner.IsValid() ? owner.GetCountry() : nullptr;
	if (country == nullptr)
		return grey;
	if (!humansOnly || PlayedByHuman(owner))
		return country->GetColor();
	// Only the direct overlord counts: a vassal whose overlord is not human stays grey, even if
	// that overlord has a human overlord of its own.
	const CCountryTag& overlord = country->GetOverlordTag();
	const CCountry* master = overlord.IsValid() ? overlord.GetCountry() : nullptr;
	if (master != nullptr && PlayedByHuman(overlord))
		return Darkened(master->GetColor());
	return grey;
}

void CMapLook::Paint(CBitmap& bitmap, const std::function<CColor(int x, int y)>& colourAt)
{
	const int width = bitmap.GetWidth();
	const int height = bitmap.GetHeight();
	for (int y = 0; y < height; ++y)
	{
		// Rows are stored bottom up: with a height of 600, map row 0 goes to bitmap row 599. The
		// stride, not width * 3, separates the rows, as BMP rows are padded to four bytes.
		std::uint8_t* row = bitmap.GetPixels() + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(bitmap.GetStride());
		for (int x = 0; x < width; ++x)
		{
			const std::uint32_t argb = colourAt(x, y).ToARGB();
			std::uint8_t* pixel = row + static_cast<std::size_t>(x) * 3;
			// Lowest byte first, so 0xFF112233 is stored as 33 22 11 and the top byte, the alpha,
			// is dropped.
			pixel[0] = static_cast<std::uint8_t>(argb);
			pixel[1] = static_cast<std::uint8_t>(argb >> 8);
			pixel[2] = static_cast<std::uint8_t>(argb >> 16);
		}
	}
}

std::string CMapLook::FindFreeName(const std::string& tag, const CDate& date)
{
	return FindFreeNumberedName(std::string(SCREENSHOT_FOLDER) + "/" + MAP_LOOK_PREFIX + tag + "_" + date.ToString() + "_", ".bmp");
}

bool CMapLook::Save(const CMap& map, const std::string& tag, const CDate& date, bool humansOnly, std::string& path, std::string& error)
{
	path = FindFreeName(tag, date);
	if (path.empty())
	{
		error = "every map look name is taken";
		return false;
	}
	CBitmap bitmap(map.GetWidth(), map.GetHeight(), 24);
	Paint(bitmap, [&map, humansOnly](int x, int y) {
		// IDs outside the map's provinces become null, which ProvinceColour paints black.
		const int id = map.GetProvinceIdAt(x, y);
		return ProvinceColour(id > 0 && id < map.GetNumProvinces() ? map.GetProvince(id) : nullptr, humansOnly);
	});
	try
	{
		CVirtualFileSystem::CreateFolders(SCREENSHOT_FOLDER);
		CVfsFile file(path, FILE_BINARY, true, "wb");
		file.SetBuffer(MAP_LOOK_WRITE_BUFFER);
		bitmap.Save(file);
	}
	catch (const CFileException& exception)
	{
		error = exception.GetDescription();
		return false;
	}
	return true;
}
