// The one map of the game: reads "map/default.map" and the files it names, builds the template and the game province of every province id, and answers where things are.
#pragma once

#include "core/FixedPoint.h"
#include "core/Matrix.h"
#include "map/Point.h"
#include "script/Persistent.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CContinent;
class CMapBitmap;
class CMapView;
class CNavalDistanceTable;
class CProvince;
class CProvincePositions;
class CProvinceTemplate;
class CRegion;
class CSeasonSettings;
class CTerrain;
class CTerrainCategory;

class CMap : public CPersistent
{
public:
	// The pixel table keeps ids in 16 bits.
	static constexpr int MAX_PROVINCES = 32767;
	static constexpr int COLOUR_BUCKETS = 512;
	// Heights are the height map's bytes times this.
	static constexpr float HEIGHT_SCALE = 0.2f;
	static constexpr float WATER_LEVEL = 19.0f;

	// Two land provinces joined through a sea province, as the adjacencies file lists them.
	struct SSeaCrossing
	{
		int from = 0;
		int to = 0;
		int through = 0;
		bool operator==(const SSeaCrossing&) const = default;
	};

	// The files "default.map" names, by the key that names them.
	enum EMapFile
	{
		FILE_ADJACENCIES,
		FILE_POSITIONS,
		FILE_PROVINCES,
		FILE_TERRAIN,
		FILE_TERRAIN_TOPOLOGY,
		FILE_RIVERS,
		FILE_CLIMATE,
		FILE_STATIC,
		FILE_SEASONS,
		FILE_DEFINITIONS,
		FILE_TERRAIN_DEFINITION,
		FILE_CONTINENT,
		FILE_REGION,
		FILE_TREE_DEFINITION,
		FILE_COUNT
	};

	// Makes the map of the game and reads "default.map" of the map folder into it; throws the file
	// exception when that file cannot be opened.
	static CMap* CreateMap();
	// Hears the keys of the load steps the map shows ("INIT_MAP_LOGIC", "CALC_PATHS"): the application shows
	// them on its loading screen; without a function they go to the log. Null puts the log back.
	static void SetLoadStatusFunction(std::function<void(const std::string& key)> status);
	static CMap* GetInstance();
	static void DestroyMap();
	// The path of a file of the map folder, the mod's where the directory settings say so.
	static std::string ResolveMapFile(const std::string& name);

	CMap();
	~CMap() override;
	CMap(const CMap&) = delete;
	CMap& operator=(const CMap&) = delete;

	// The keys of "default.map"; an unknown key is logged and skipped whole.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Reads every file "default.map" names and builds the provinces; throws the file exception,
	// naming the file, when a file the map needs is missing, unreadable or a picture it cannot use.
	void InitMapLogic();

	int GetNumProvinces() const { return m_MaxProvinces; }
	// The game province of the id; a bad id is logged and gives province 0 (null on a map without provinces).
	CProvince* GetProvince(int id) const;
	const std::vector<CProvince*>& GetProvinces() const { return m_Provinces; }
	// The template of the id; null for an id outside the map.
	CProvinceTemplate* GetTemplate(int id) const;
	bool IsSeaProvince(int id) const;
	// Every "sea" line of the adjacencies file, once for each pair of provinces, in file order; built at map load
	// and never saved. A later line that gives the pair another kind takes it off the list.
	const std::vector<SSeaCrossing>& GetSeaCrossings() const { return m_SeaCrossings; }
	const std::string& GetFileName(EMapFile file) const { return m_FileNames[file]; }

	// Size of the province picture in pixels.
	int GetWidth() const;
	int GetHeight() const;
	// The province id of the pixel; -1 outside the picture and for black and white pixels.
	int GetProvinceIdAt(int x, int y) const;
	// The template of the province at the pixel; null where there is none.
	CProvinceTemplate* GetTemplateAt(const CPoint& point) const;
	// Red x 65,536 + green x 256 + blue of the province picture; -1 outside it and for black and white.
	int GetProvinceColourAt(int x, int y) const;
	// The river picture's byte at the pixel; 255 outside the picture.
	std::uint8_t GetRiverValueAt(const CPoint& point) const;
	// A byte below 254 marks a river.
	bool IsRiverAt(const CPoint& point) const { return GetRiverValueAt(point) < 254; }
	// The category of the terrain painted at the pixel (palette index 0 right of or below the
	// picture); null where the index has no terrain or the terrain no category.
	const CTerrainCategory* GetTerrainCategoryAt(const CPoint& point) const;
	// The terrain type painted at the pixel (palette index 0 right of or below the picture); null where the
	// index has no terrain.
	const CTerrain* GetTerrainAt(const CPoint& point) const { return m_TerrainByIndex[GetTerrainIndexAt(point)]; }
	// Writes a palette index into the terrain picture when the point lies inside it.
	void SetTerrainIndexAt(const CPoint& point, int index);

	// Distance in pixels between two centres, with three decimals; the map wraps east to west.
	CFixedPoint GetDistance(int a, int b) const;
	// Squared distance between the centres divided by 144, wrapping alike.
	int GetRoughDistance(int a, int b) const;
	// The same between two points on a map of the width.
	static int GetRoughDistance(const CPoint& a, const CPoint& b, int width);
	// The id of the definitions name in any capitalisation; 0 when unknown.
	int GetProvinceIdByName(const std::string& name) const;

	const std::vector<std::unique_ptr<CContinent>>& GetContinents() const { return m_Continents; }
	const std::vector<std::unique_ptr<CRegion>>& GetRegions() const { return m_Regions; }
	const std::vector<std::unique_ptr<CTerrainCategory>>& GetTerrainCategories() const { return m_TerrainCategories; }
	const std::vector<std::unique_ptr<CTerrain>>& GetTerrainTypes() const { return m_TerrainTypes; }
	const CTerrain* GetTerrainOfIndex(int index) const { return m_TerrainByIndex[index]; }
	const CTerrainCategory* GetFortCategory() const { return m_FortCategory; }
	const CTerrainCategory* GetBreachCategory() const { return m_BreachCategory; }
	int GetTerrainCount() const { return m_TerrainCount; }
	// Exact names, first in file order; null when none matches.
	const CContinent* FindContinent(const std::string& name) const;
	const CRegion* FindRegion(const std::string& name) const;
	const CTerrainCategory* FindTerrainCategory(const std::string& name) const;
	// The terrain of the first palette slot whose type has that name, else the terrain of slot 0.
	const CTerrain* FindTerrain(const std::string& name) const;

	// The pictures the map was read from, for the graphics that draw it; null before they are read.
	const CMapBitmap* GetProvinceBitmap() const { return m_ProvinceBitmap.get(); }
	const CMapBitmap* GetTerrainBitmap() const { return m_TerrainBitmap.get(); }
	const CMapBitmap* GetHeightMap() const { return m_HeightMap.get(); }
	const CMapBitmap* GetRiverBitmap() const { return m_RiverBitmap.get(); }
	// The province id of every pixel of the province picture, row by row (map y), -1 where there is none.
	const std::vector<std::int16_t>& GetPixelIds() const { return m_PixelIds; }

	// The view whose camera picking uses; null without one.
	void SetGraphicalMap(CMapView* view) { m_View = view; }
	CMapView* GetGraphicalMap() const { return m_View; }
	// The templates drop their pixel lists once the graphics no longer need them.
	void ClearTemplatePixels();

	// What the graphics start-up does that a game without graphics needs too: reads the positions file and
	// sets the ports up, then loads or computes the naval distances, whose cache is stamped with the data
	// checksum. Throws the file exception when the positions file cannot be read.
	void LoadPositionsAndDistances(std::uint32_t dataChecksum);
	// Reads the positions file (a province it does not name keeps the places around its standing point, and is
	// named once in the error log); then, in id order, every sea province and every coastal province that gets a
	// port takes the next sea index.
	void ReadPositions();
	// Where the province's things stand: from the positions file once it has been read, before that around
	// each province's standing point.
	const CProvincePositions& GetPositions(int id) const;
	// The pixel the province's things stand around when the positions file has no entry for it: its centre, or
	// when the centre lies outside the province, the first of its pixels row by row (a border pixel).
	CPoint FindStandingPoint(const CProvinceTemplate& province) const;
	bool HasPositions() const { return !m_Positions.empty(); }
	// Reads the cache file when its stamp fits the data checksum and the sea network, else computes the
	// distances and writes the cache into the user folder.
	void ComputeNavalDistances(std::uint32_t dataChecksum);
	int GetSeaIndexCount() const { return m_SeaIndexCount; }
	// Sailing distance between two provinces, a coastal one counting as its port; 0 when either has neither a
	// sea index nor a port, 65,535 when no sea route joins them.
	CFixedPoint GetNavalDistance(int a, int b) const;

	// Reads the seasons file when there is one; without it the settings stay as they were made.
	void ReadSeasons();
	CSeasonSettings& GetSeasonSettings() { return *m_SeasonSettings; }
	const CSeasonSettings& GetSeasonSettings() const { return *m_SeasonSettings; }

	// Heights are the height map's bytes times 0.2, read at the pixel brought into the picture.
	float GetHeightAt(const CPoint& point) const;
	// At the nearest pixel; with the clamp flag not below the water level.
	float GetHeightRounded(float x, float y, bool clampToWater) const;
	// Blended between the four pixels around the point.
	float GetHeightInterpolated(float x, float y) const;
	// The height of the drawn terrain at a map point: its grid point x, z carries the height of pixel (x, z).
	float GetTerrainHeight(float x, float z) const { return GetHeightInterpolated(x + 0.5f, z + 0.5f); }
	// The tree picture "tree_definition" names, 8 bits a pixel of any size; null when the map names none.
	// Throws the file exception when it is named but cannot be read.
	std::unique_ptr<CMapBitmap> LoadTreeBitmap() const;
	// The palette index of the first slot painted with the terrain type of that name; -1 when none is.
	int FindTerrainIndex(const std::string& name) const;
	// Where the ray under the screen point meets height 0, as (x, 0, z) with z the map's y; with wrap,
	// brought into the map by one width or height. (0, 0, 0) without a view.
	SVector3 PickGroundPoint(float screenX, float screenY, bool wrap) const;
	// The first point along the ray whose terrain is as high as the ray, else the ground point.
	SVector3 PickTerrainPoint(float screenX, float screenY) const;
	// The province under the screen point, on the terrain or on the ground; -1 without a view or outside the map.
	int GetProvinceIdAtScreen(float screenX, float screenY, bool onTerrain) const;

private:
	void ReadFileName(CScriptReader& reader, EMapFile file);
	void ReadIdList(CScriptReader& reader, std::vector<int>& ids);
	void RequireFile(EMapFile file, const char* key) const;
	std::unique_ptr<CMapBitmap> LoadPicture(EMapFile file, const char* key, int bits) const;

	void ReadDefinitions();
	void LoadProvinceBitmap();
	void BuildProvinceIdMap();
	void LoadRiverBitmap();
	void ReadTerrainDefinitions();
	// A terrain type of the terrain file, with the palette slots it takes.
	void AddTerrain(CScriptReader& reader);
	void ReadContinents();
	void ReadRegions();
	void LoadTerrainBitmap();
	void LoadHeightMap();
	void CreateProvinces();
	void ScanProvincePixels();
	void BuildAdjacencyFromPixels();
	void ReadAdjacencies();
	void AddAdjacencyLine(int from, int to, int kind, int through);
	void AssignContinents();
	void AssignRegions();
	void ReadClimate();
	void ComputeWinterStrength();
	void ChooseTerrainCategories();
	const CTerrainCategory* ChooseLandCategory(const CProvinceTemplate& province, const CTerrainCategory* fallback) const;
	void MarkCoasts();
	// Gives the province its port and the next sea index, or only the index for a sea province.
	void CheckPortLocation(CProvinceTemplate& province);
	// The sea province that the port point of a coastal province lies in or beside.
	const CProvinceTemplate* FindPortSeaZone(const CProvinceTemplate& province) const;
	// The sea index of the province, or of its port sea zone; -1 when it has neither.
	int GetNavalIndex(int id) const;
	bool LoadNavalDistances(std::uint32_t stamp);

	// The province id whose definition colour the colour is; 0 when none.
	int FindProvinceOfColour(int colour) const;
	int GetTerrainIndexAt(const CPoint& point) const;
	// Which file and line a reader stands at, for error lines.
	static std::string Where(const CScriptReader& reader);

	std::array<std::vector<int>, COLOUR_BUCKETS> m_ColourBuckets;
	std::vector<std::int16_t> m_PixelIds;
	std::vector<int> m_SeaProvinces;
	std::vector<int> m_Lakes;
	std::vector<int> m_IslandForts;
	std::vector<SSeaCrossing> m_SeaCrossings;
	std::vector<std::uint8_t> m_SeaFlags;
	std::string m_FileNames[FILE_COUNT];
	std::unique_ptr<CMapBitmap> m_ProvinceBitmap;
	std::unique_ptr<CMapBitmap> m_TerrainBitmap;
	std::unique_ptr<CMapBitmap> m_HeightMap;
	std::unique_ptr<CMapBitmap> m_RiverBitmap;
	std::vector<int> m_DefinitionColours;
	int m_MaxProvinces = 0;
	std::vector<CProvince*> m_Provinces;
	std::vector<std::unique_ptr<CContinent>> m_Continents;
	std::vector<std::unique_ptr<CRegion>> m_Regions;
	std::vector<std::unique_ptr<CProvinceTemplate>> m_Templates;
	int m_TerrainCount = 0;
	std::vector<std::unique_ptr<CTerrainCategory>> m_TerrainCategories;
	const CTerrainCategory* m_FortCategory = nullptr;
	const CTerrainCategory* m_BreachCategory = nullptr;
	std::array<const CTerrain*, 256> m_TerrainByIndex{};
	std::vector<std::unique_ptr<CTerrain>> m_TerrainTypes;
	CMapView* m_View = nullptr;
	std::unordered_map<std::string, int> m_ProvinceNames;
	int m_SeaIndexCount = 0;
	std::vector<CProvincePositions> m_Positions;
	// Every province's places around its standing point.
	void PlacePositionsAtStandingPoints();
	// "cache/navaldist.bin" of the map folder: read wherever the file tree finds it, written to the user folder.
	std::string m_NavalCachePath;
	std::unique_ptr<CNavalDistanceTable> m_NavalDistances;
	std::unique_ptr<CSeasonSettings> m_SeasonSettings;
};
