// The flag atlas: every country's flag in one texture of equal cells by country index, built from the flag
// images at start-up or read back from its cache of the last start.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/BaseTexture.h"
#include "graphics/ResourceRef.h"

class CGraphics;
class CRenderDevice;
class CVersion;

class CFlagTextureMap
{
public:
	// The top-left texture coordinate of a cell.
	struct SCoords
	{
		float u = 0.0f;
		float v = 0.0f;
	};
	// The grid and texture size the atlas takes for a number of countries.
	struct SLayout
	{
		int rows = 0;
		int columns = 0;
		int width = 0;
		int height = 0;
	};
	// The three main colours of a flag picture.
	struct SFlagColours;
	// Hears the key of the load-screen status the build shows ("PROC_FLAGS" or "LOAD_FLAGS").
	using StatusFunction = std::function<void(const std::string& key)>;

	static constexpr const char* INDEX_FILE = "flagfiles.txt";
	static constexpr const char* COLOUR_FILE = "flagfilescolor.txt";
	static constexpr const char* ATLAS_FILE = "flagfiles.tga";
	// The largest flag image read; a larger one is logged and its country keeps an empty cell.
	static constexpr int32_t MAX_FLAG_FILE_SIZE = 16 * 1024 * 1024;

	CFlagTextureMap(int cellWidth, int cellHeight);
	~CFlagTextureMap();
	CFlagTextureMap(const CFlagTextureMap&) = delete;
	CFlagTextureMap& operator=(const CFlagTextureMap&) = delete;

	// Builds the atlas of the countries' tags (index order, index 0 the placeholder "---") from the flag
	// images, or loads it from the cache in the flag folder when the cache still matches them. Without a
	// device only the grid and coordinates are made.
	void Build(const std::string& flagFolder, const std::vector<std::string>& tags, CGraphics& graphics, const StatusFunction& status);
	// True when the cache files are missing or name other flags, in another order, or other flag contents.
	bool NeedsRebuild(const std::string& flagFolder, const std::vector<std::string>& expectedNames) const;

	// The cell of a country: index 0 counts as 1; an index outside the atlas shows the rebels' cell.
	SCoords GetFlagCoords(int index) const;
	// Columns and rows: a cell spans 1 / columns by 1 / rows of the texture.
	void GetGridSize(int& columns, int& rows) const;
	// The cell k places after the last country's cell: no country has one, so the rebels' cell stands in.
	SCoords GetExtraCellCoords(int k) const;
	// The atlas, null before a build and when neither the build nor the cache gave one.
	CBaseTexture* GetTexture() const { return m_Texture.Get(); }
	int GetTextureWidth() const { return m_Layout.width; }
	int GetTextureHeight() const { return m_Layout.height; }
	// Forgets the coordinates and lets the atlas go.
	void Clear();
	// Counts the times the atlas was made or let go: what its flags show may have changed.
	std::uint64_t GetGeneration() const { return m_Generation; }

	// The tags of the country database's countries by index, the database made when there is none.
	static std::vector<std::string> GetCountryTags();
	// "TAG.tga" for every tag that begins with a letter, in index order.
	static std::vector<std::string> GetExpectedNames(const std::vector<std::string>& tags);
	// The file a flag image name is read from: the mod's flag when the mod extends the graphics and has it.
	static std::string GetFlagPath(const std::string& name);
	// Adds the checksum of every named flag image file to the record.
	static void AddFlagChecksums(CVersion& version, const std::vector<std::string>& names);
	// The folder the cache files lie in: the flag folder, or the mod's flag folder when a mod changes the graphics.
	static std::string GetCacheFolder(const std::string& flagFolder);
	static SLayout ComputeLayout(int countryCount, int cellWidth, int cellHeight);
	// Primary, secondary and tertiary colour of a picture of blue, green, red and alpha bytes.
	static SFlagColours ExtractFlagColours(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch);

private:
	struct SFlag
	{
		int index = 0;
		CResourceRef<CBaseTexture> texture;
	};

	static int32_t ComputeFlagChecksum(const std::vector<std::string>& names);
	void WriteIndexFile(const std::string& cacheFolder, const std::vector<std::string>& names) const;
	// The flag pictures of the names, each with its colours; unreadable ones are logged and left out.
	std::vector<SFlag> LoadFlags(const std::vector<std::string>& names, const std::vector<std::string>& tags, CRenderDevice* device,
		std::vector<SFlagColours>& colours) const;
	// The cells of the cached atlas: one for every name whose tag is a country's.
	static std::vector<SFlag> CachedFlags(const std::vector<std::string>& names, const std::vector<std::string>& tags);
	void AssignCells(const std::vector<std::string>& tags, const std::vector<SFlag>& flags);
	// Draws the flags into their cells and answers the atlas as TGA bytes; empty when the device cannot.
	std::string DrawAtlas(CRenderDevice& device, const std::vector<SFlag>& flags) const;
	bool CreateTexture(CRenderDevice& device, const std::string& bytes);

	int m_CellWidth;
	int m_CellHeight;
	SLayout m_Layout;
	int m_CountryCount = 0;
	int m_RebelIndex = 0;
	std::vector<std::vector<SCoords>> m_Coordinates;
	CResourceRef<CBaseTexture> m_Texture;
	std::uint64_t m_Generation = 0;
};

struct CFlagTextureMap::SFlagColours
{
	// Red, green and blue from 0 to 1 of the primary, secondary and tertiary colour; white when not found.
	float colours[3][3] = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
};
