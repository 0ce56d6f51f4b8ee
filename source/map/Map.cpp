/*
 * Builds the world's provinces from pictures and data files, then answers questions about points,
 * provinces, distances and screen picks. CreateMap reads only file names and id lists from
 * default.map; InitMapLogic then loads the pictures and derives the pixel id table, templates,
 * borders, climate, terrain and coasts, each step resting on earlier ones.
 * LoadPositionsAndDistances comes after that, since it needs the coasts to number ports and seas
 * for the naval table. Lookups by point go through the pixel id table to a province id, and from
 * there to a template.
 */
#include "map/Map.h"

#include "graphics/Camera.h"
#include "core/FieldReader.h"
#include "core/FileException.h"
#include "core/Log.h"
#include "core/StringUtils.h"
#include "core/SystemInterface.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"
#include "graphics/PickRay.h"
#include "graphics/RasterizeLine.h"
#include "map/Continent.h"
#include "map/MapBitmap.h"
#include "map/MapView.h"
#include "map/NavalDistanceTable.h"
#include "map/Province.h"
#include "map/ProvincePositions.h"
#include "map/ProvinceTemplate.h"
#include "map/Region.h"
#include "map/SeasonSettings.h"
#include "map/Terrain.h"
#include "map/TerrainCategory.h"
#include "rules/DataFile.h"
#include "rules/DirectorySettings.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace
{
std::function<void(const std::string&)>& MapLoadStatus()
{
	static std::function<void(const std::string&)> status;
	return status;
}

void ShowMapLoadStatus(const std::string& key)
{
	if (MapLoadStatus())
		MapLoadStatus()(key);
	else
		CLog("map", __LINE__, LOG_SETUP) << "Load status: " << key << std::endl;
}

CMap* g_Map = nullptr;

// The keys of "default.map" that name files, with the file each names.
struct SFileKey
{
	int keyword;
	CMap::EMapFile file;
};

constexpr SFileKey FILE_KEYS[] = {
	{KEYWORD_ADJACENCIES, CMap::FILE_ADJACENCIES},
	{KEYWORD_POSITIONS, CMap::FILE_POSITIONS},
	{KEYWORD_PROVINCES, CMap::FILE_PROVINCES},
	{KEYWORD_TERRAIN, CMap::FILE_TERRAIN},
	{KEYWORD_TERRAIN_TOPOLOGY, CMap::FILE_TERRAIN_TOPOLOGY},
	{KEYWORD_RIVERS, CMap::FILE_RIVERS},
	{KEYWORD_CLIMATE, CMap::FILE_CLIMATE},
	{KEYWORD_STATIC, CMap::FILE_STATIC},
	{KEYWORD_SEASONS, CMap::FILE_SEASONS},
	{KEYWORD_DEFINITIONS, CMap::FILE_DEFINITIONS},
	{KEYWORD_TERRAIN_DEFINITION, CMap::FILE_TERRAIN_DEFINITION},
	{KEYWORD_CONTINENT, CMap::FILE_CONTINENT},
	{KEYWORD_REGION, CMap::FILE_REGION},
	{KEYWORD_TREE_DEFINITION, CMap::FILE_TREE_DEFINITION},
};

// The four pixel neighbours the adjacency pass looks at.
constexpr CPoint FOUR_DIRECTIONS[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
// The pixels beside a port point on land where its sea is looked for, in this order.
constexpr CPoint PORT_DIRECTIONS[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

// Window of the terrain majority: 20 x 20 pixels around the text position.
constexpr int TERRAIN_WINDOW_BEFORE = 10;
constexpr int TERRAIN_WINDOW_AFTER = 9;

constexpr int WINTER_ITERATIONS = 25;
// Strength and spread budget of each climate, from none to severe.
constexpr int WINTER_STRENGTH[] = {0, 10, 15, 24};
// Both arrays are indexed by the climate 0 to 3 that ReadClimate sets, and are halved for
// provinces that are not land. Severe winter starts with no budget, so it presses on no neighbour
// until a loss of strength has given it some.
constexpr int WINTER_BUDGET[] = {5, 10, 8, 0};

// Where the ray of a pick counts as parallel to the ground, and how far it then reaches.
constexpr float PARALLEL_RAY = 0.001f;
constexpr float FAR_PICK = 6000.0f;

// A plain file of the map opened for reading through the file tree; throws the file exception naming it.
CVfsFile* OpenMapFile(const std::string& path)
{
	return new CVfsFile(path, FILE_BINARY, false, "rb");
}

// Sum of the three colour bytes modulo the bucket count: 10, 20, 30 gives 60 before the modulo.
// Colours with the same bytes in another order share a bucket, so a lookup has to compare the full
// colour as well.
int ColourBucket(int colour)
{
	return ((colour >> 16 & 255) + (colour >> 8 & 255) + (colour & 255)) % CMap::COLOUR_BUCKETS;
}

// Reads the fields of one line of a ';'-separated file, at most count of them, and passes over the
// rest of the line; false at the end of the file.
bool ReadLineFields(CFieldReader& reader, std::size_t count, std::vector<std::string>& fields)
{
	fields.clear();
	std::string field;
	do
	{
		const bool more = reader.ReadField(field);
		if (!more)
		{
			// The last line may lack a line end. NUL characters are taken out first, so a tail
			// holding nothing else counts as the end of the file and not as one more record.
			field.erase(std::remove(field.begin(), field.end(), '\0'), field.end());
			if (fields.empty() && field.empty())
				return false;
			fields.push_back(field);
			return true;
		}
		fields.push_back(field);
	} while (!reader.IsLineEnd() && fields.size() < count);
	// Stopped by the count before the line ended: the rest is dropped so that the next call starts
	// on a fresh line.
	if (!reader.IsLineEnd())
		reader.SkipLines(1);
	return true;
}

// A field's number by the C rule of leading digits; 0 for a missing field or one without digits.
int IntField(const std::vector<std::string>& fields, std::size_t index)
{
	return index < fields.size() ? std::atoi(fields[index].c_str()) : 0;
}

// Reads a whole data file statement by statement, handing each to a function, and reports what
// the reader found wrong with the file and line.
class CStatementReader : public CPersistent
{
public:
	explicit CStatementReader(std::function<void(CScriptReader&)> read) : m_Read(std::move(read)) {}

	void ReadMember(CScriptReader& reader, int) override { m_Read(reader); }

	static void ReadFile(const std::string& path, std::function<void(CScriptReader&)> read)
	{
		CScriptReader reader(new CTextLexer(path), "UNNAMED_SESSION", true);
		CStatementReader statements(std::move(read));
		statements.Read(reader);
	}

private:
	std::function<void(CScriptReader&)> m_Read;
};

// Reads a named group file (continents or regions): every statement makes a group of that name.
template <class TGroup>
void ReadGroupFile(const std::string& path, const char* label, std::vector<std::unique_ptr<TGroup>>& groups)
{
	CStatementReader::ReadFile(path, [&groups, label](CScriptReader& reader) {
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			return;
		}
		auto group = std::make_unique<TGroup>(reader.GetKey().text);
		reader.ReadObject(*group);
		CLog("map", __LINE__, LOG_SETUP) << label << " #" << groups.size() << " name = " << group->GetDisplayName()
										 << " with " << group->GetProvinceIds().size() << "province assigned." << std::endl;
		groups.push_back(std::move(group));
	});
}
}

void CMap::SetLoadStatusFunction(std::function<void(const std::string& key)> status)
{
	MapLoadStatus() = std::move(status);
}

// A former map is deleted first. The new one is stored before default.map is read, so GetInstance
// already finds it during the read. After this the map knows only its file names and id lists;
// InitMapLogic has to follow before provinces or pixels can be asked for.
CMap* CMap::CreateMap()
{
	ShowMapLoadStatus("INIT_MAP_LOGIC");
	delete g_Map;
	g_Map = new CMap();
	CScriptReader reader(new CTextLexer(ResolveMapFile("default.map")), "UNNAMED_SESSION", true);
	g_Map->Read(reader);
	return g_Map;
}

CMap* CMap::GetInstance()
{
	return g_Map;
}

void CMap::DestroyMap()
{
	delete g_Map;
}

std::string CMap::ResolveMapFile(const std::string& name)
{
	return CDirectorySettings::GetCurrent().GetFilePath(CONTENT_MAP, "/" + name);
}

CMap::CMap()
	: m_NavalCachePath(ResolveMapFile("cache/navaldist.bin"))
	, m_NavalDistances(std::make_unique<CNavalDistanceTable>())
	, m_SeasonSettings(std::make_unique<CSeasonSettings>())
{
}

CMap::~CMap()
{
	// Provinces are held by raw pointer and deleted here, while the templates they point to are
	// still alive; those go afterwards with the members.
	for (CProvince* province : m_Provinces)
		delete province;
	if (g_Map == this)
		g_Map = nullptr;
}

std::string CMap::Where(const CScriptReader& reader)
{
	return reader.GetFileName() + ", line " + std::to_string(reader.GetLine());
}

// Keys may come in any order: the id lists are stored as read, and are held against max_provinces
// only in InitMapLogic and CreateProvinces.
void CMap::ReadMember(CScriptReader& reader, int keyword)
{
	for (const SFileKey& key : FILE_KEYS)
	{
		if (key.keyword == keyword)
		{
			ReadFileName(reader, key.file);
			return;
		}
	}
	switch (keyword)
	{
	case KEYWORD_MAX_PROVINCES:
		reader.ReadInt(m_MaxProvinces);
		// The number sizes the tables and is the first id past the last province, so 100 allows
		// ids 0 to 99. A value out of range is reported and moved to the nearer bound: -3 becomes
		// 0.
		if (m_MaxProvinces < 0 || m_MaxProvinces > MAX_PROVINCES)
		{
			CLog("map", __LINE__, LOG_ERROR) << "max_provinces must lie between 0 and " << MAX_PROVINCES << " in "
											 << Where(reader) << std::endl;
			m_MaxProvinces = std::clamp(m_MaxProvinces, 0, MAX_PROVINCES);
		}
		break;
	case KEYWORD_SEA_STARTS:
		ReadIdList(reader, m_SeaProvinces);
		break;
	case KEYWORD_LAKE:
		ReadIdList(reader, m_Lakes);
		break;
	case KEYWORD_ISLAND_FORT:
		ReadIdList(reader, m_IslandForts);
		break;
	default:
		CLog("map", __LINE__, LOG_ERROR) << "Unknown field '" << reader.GetKey().text << "' in mapfile " << Where(reader)
										 << std::endl;
		reader.SkipValue();
		break;
	}
}

// A missing string or a name MakeTreePath refuses leaves the entry as it was. If that is empty,
// the error surfaces in RequireFile once the file is needed.
void CMap::ReadFileName(CScriptReader& reader, EMapFile file)
{
	std::string name;
	if (SkipBlockValue(reader) || !reader.ReadString(name))
		return;
	std::string path;
	std::string error;
	if (!CVirtualFileSystem::MakeTreePath(name, path, error))
	{
		CLog("map", __LINE__, LOG_ERROR) << error << " in " << Where(reader) << std::endl;
		return;
	}
	m_FileNames[file] = ResolveMapFile(path);
}

void CMap::ReadIdList(CScriptReader& reader, std::vector<int>& ids)
{
	if (reader.GetValue().type == TOKEN_OPEN_BRACE)
		reader.ReadIntList(ids);
	else
		reader.ReportMalformed();
}

// Called when a file is about to be read, not while default.map is parsed. The tree picture and
// the seasons do not pass through here and may be left out.
void CMap::RequireFile(EMapFile file, const char* key) const
{
	if (m_FileNames[file].empty())
		throw CFileException("map", __LINE__, ResolveMapFile("default.map") + " names no file for '" + key + "'");
}

// The order is fixed by what each step reads. Colours come before the pixel ids, the province
// picture before the others, whose size is checked against it, and the pixel scan before the
// borders. The adjacency file changes borders found in the pixels, so it comes second to them, and
// the climate and the coasts need the finished borders.
void CMap::InitMapLogic()
{
	const double totalStart = CSystemInterface::GetTime();
	double stepStart = totalStart;

	m_SeaFlags.assign(static_cast<std::size_t>(m_MaxProvinces), 0);
	for (int id : m_SeaProvinces)
	{
		// Ids off the map in the sea list are dropped here without a message.
		if (id >= 0 && id < m_MaxProvinces)
			m_SeaFlags[id] = 1;
	}
	ReadDefinitions();
	LoadProvinceBitmap();
	BuildProvinceIdMap();
	LoadRiverBitmap();
	ReadTerrainDefinitions();
	ReadContinents();
	ReadRegions();
	LoadTerrainBitmap();
	LoadHeightMap();
	CreateProvinces();
	CLog("map", __LINE__, LOG_TIMING) << "It takes <" << CSystemInterface::GetTime() - stepStart
									  << "> seconds to generate map tables." << std::endl;
	stepStart = CSystemInterface::GetTime();

	ScanProvincePixels();
	CLog("map", __LINE__, LOG_TIMING) << "It takes <" << CSystemInterface::GetTime() - stepStart
									  << "> seconds to generate bounding boxes." << std::endl;
	BuildAdjacencyFromPixels();
	ReadAdjacencies();
	AssignContinents();
	AssignRegions();
	for (auto& province : m_Templates)
		province->ComputeCentre();
	ReadClimate();
	ShowMapLoadStatus("CALC_PATHS");
	ChooseTerrainCategories();
	for (std::size_t id = 1; id < m_Templates.size(); ++id)
		m_Templates[id]->ComputeAdjacencyCosts(*this);
	CLog("map", __LINE__, LOG_TIMING) << "It takes <" << CSystemInterface::GetTime() - totalStart
									  << "> in total to init map-logics." << std::endl;
	MarkCoasts();
	PlacePositionsAtStandingPoints();
}

// Index and id are the same in both lists, which lookups by id rely on. Each template lives on the
// heap, so the pointer its province keeps stays good while the vector grows.
void CMap::CreateProvinces()
{
	m_Templates.clear();
	for (CProvince* province : m_Provinces)
		delete province;
	m_Provinces.clear();
	for (int id = 0; id < m_MaxProvinces; ++id)
	{
		m_Templates.push_back(std::make_unique<CProvinceTemplate>(id, m_DefinitionColours[id], m_SeaFlags[id] == 0));
		m_Provinces.push_back(new CProvince(id, m_Templates.back().get()));
	}
	for (int id : m_Lakes)
	{
		if (CProvinceTemplate* lake = GetTemplate(id))
			lake->SetLake(true);
	}
	for (int id : m_IslandForts)
	{
		if (CProvinceTemplate* fort = GetTemplate(id))
			fort->SetIslandFort(true);
	}
}

void CMap::ReadDefinitions()
{
	RequireFile(FILE_DEFINITIONS, "definitions");
	m_DefinitionColours.assign(static_cast<std::size_t>(m_MaxProvinces) + 1, 0);
	for (std::vector<int>& bucket : m_ColourBuckets)
		bucket.clear();
	m_ProvinceNames.clear();
	CFieldReader reader(OpenMapFile(m_FileNames[FILE_DEFINITIONS]));
	std::vector<std::string> fields;
	// A line is id;red;green;blue;name. At most max_provinces lines are read, and a heading
	// without a leading number counts as one of them and reads as id 0.
	for (int record = 0; record < m_MaxProvinces && ReadLineFields(reader, 5, fields); ++record)
	{
		const int id = IntField(fields, 0);
		if (id < 0)
			continue;
		if (id < m_MaxProvinces)
		{
			// 10;20;30 makes 10 * 65536 + 20 * 256 + 30 = 660510. FindProvinceOfColour compares
			// this number directly with the colours of the picture.
			const int colour = IntField(fields, 1) * 65536 + IntField(fields, 2) * 256 + IntField(fields, 3);
			m_DefinitionColours[id] = colour;
			m_ColourBuckets[ColourBucket(colour)].push_back(id);
		}
		// Province 0 gets a colour but no name, since 0 is what GetProvinceIdByName returns for an
		// unknown name.
		if (id < 1)
			continue;
		std::string name = fields.size() > 4 ? StringTrim(fields[4]) : std::string();
		StringToLower(name);
		// Names are kept in lower case, and of two equal names the later line wins.
		m_ProvinceNames[name] = id;
	}
}

std::unique_ptr<CMapBitmap> CMap::LoadPicture(EMapFile file, const char* key, int bits) const
{
	RequireFile(file, key);
	const std::string& path = m_FileNames[file];
	std::unique_ptr<CVfsFile> stream(OpenMapFile(path));
	auto picture = std::make_unique<CMapBitmap>(*stream);
	if (picture->IsEmpty())
		throw CFileException("map", __LINE__, picture->GetError());
	if (picture->GetBitsPerPixel() != bits)
		throw CFileException("map", __LINE__, "The picture " + path + " has " + std::to_string(picture->GetBitsPerPixel())
				+ " bits per pixel; the map needs " + std::to_string(bits));
	// Until the province picture is loaded there is no size to compare with, so it must be the
	// first one through here.
	if (m_ProvinceBitmap && (picture->GetWidth() != GetWidth() || picture->GetHeight() != GetHeight()))
		throw CFileException("map", __LINE__, "The picture " + path + " is " + std::to_string(picture->GetWidth()) + " x "
				+ std::to_string(picture->GetHeight()) + " pixels; the province picture is " + std::to_string(GetWidth()) + " x "
				+ std::to_string(GetHeight()));
	return picture;
}

void CMap::LoadProvinceBitmap()
{
	// Without the reset a second load would be held to the size of the old picture.
	m_ProvinceBitmap.reset();
	m_ProvinceBitmap = LoadPicture(FILE_PROVINCES, "provinces", 24);
}

std::unique_ptr<CMapBitmap> CMap::LoadTreeBitmap() const
{
	// Not held to the size of the province picture, unlike those LoadPicture loads; without a file
	// name the result is null and no error.
	const std::string& path = m_FileNames[FILE_TREE_DEFINITION];
	if (path.empty())
		return nullptr;
	std::unique_ptr<CVfsFile> stream(OpenMapFile(path));
	auto picture = std::make_unique<CMapBitmap>(*stream);
	if (picture->IsEmpty())
		throw CFileException("map", __LINE__, picture->GetError());
	if (picture->GetBitsPerPixel() != 8)
		throw CFileException("map", __LINE__, "The picture " + path + " has " + std::to_string(picture->GetBitsPerPixel())
				+ " bits per pixel; the map needs 8");
	return picture;
}

void CMap::LoadRiverBitmap()
{
	m_RiverBitmap = LoadPicture(FILE_RIVERS, "rivers", 8);
}

void CMap::LoadTerrainBitmap()
{
	m_TerrainBitmap = LoadPicture(FILE_TERRAIN, "terrain", 8);
}

void CMap::LoadHeightMap()
{
	m_HeightMap = LoadPicture(FILE_TERRAIN_TOPOLOGY, "terrain_topology", 8);
}

// Buckets hold ids in the order of the file, so of two provinces with one colour the earlier line
// wins. An unknown colour gives 0, not -1.
int CMap::FindProvinceOfColour(int colour) const
{
	for (int id : m_ColourBuckets[ColourBucket(colour)])
	{
		if (m_DefinitionColours[id] == colour)
			return id;
	}
	return 0;
}

void CMap::BuildProvinceIdMap()
{
	const int width = GetWidth();
	const int height = GetHeight();
	// -1 stays for pure black and pure white pixels. A colour missing from the definitions gets 0,
	// so such pixels count as province 0.
	m_PixelIds.assign(static_cast<std::size_t>(width) * height, -1);
	// A run of one colour is looked up once. The start value -1 matches no 24-bit colour, so the
	// first coloured pixel does a lookup.
	int lastColour = -1;
	int lastId = -1;
	for (int y = 0; y < height; ++y)
	{
		for (int x = 0; x < width; ++x)
		{
			const int colour = m_ProvinceBitmap->GetColourAt(x, y);
			if (colour == 0 || colour == 0xFFFFFF)
				continue;
			if (colour != lastColour)
			{
				lastColour = colour;
				lastId = FindProvinceOfColour(colour);
			}
			m_PixelIds[static_cast<std::size_t>(y) * width + x] = static_cast<std::int16_t>(lastId);
		}
	}
}

// Fills the pixel lists and boxes that the border search and FindStandingPoint use. Pixels with id
// -1 have no template and are passed over; those of unknown colours go to template 0.
void CMap::ScanProvincePixels()
{
	std::vector<bool> seen(m_Templates.size(), false);
	const int width = GetWidth();
	const int height = GetHeight();
	for (int y = 0; y < height; ++y)
	{
		for (int x = 0; x < width; ++x)
		{
			CProvinceTemplate* province = GetTemplate(GetProvinceIdAt(x, y));
			if (province == nullptr)
				continue;
			province->AddPixel(CPoint{x, y});
			province->ExtendBox(x, y, !seen[province->GetId()]);
			seen[province->GetId()] = true;
		}
	}
	for (std::size_t id = 1; id < m_Templates.size(); ++id)
	{
		if (!seen[id])
			CLog("map", __LINE__, LOG_GRAPHICS) << "Province " << id << " has no pixels in provinces.bmp" << std::endl;
	}
	for (const auto& province : m_Templates)
	{
		const CProvinceTemplate::SBox& box = province->GetBoundingBox();
		CLog("map", __LINE__, LOG_SETUP) << "Bounding Box of " << province->GetId() << " => (" << box.x << "," << box.y
										 << ") - (" << box.x + box.width << "," << box.y + box.height << ")" << std::endl;
	}
}

// A border is two pixels side by side or one above the other; a diagonal touch does not count, and
// neither do ids 0 and -1. A link is entered on both sides at once: when 5 meets 9, both get it,
// and when 9 has its turn IsAdjacentTo finds it and nothing is added. Points off the picture give
// -1, so no border is found across the left and right edges.
void CMap::BuildAdjacencyFromPixels()
{
	for (std::size_t i = 1; i < m_Templates.size(); ++i)
	{
		CProvinceTemplate& province = *m_Templates[i];
		const int id = province.GetId();
		std::vector<int> handled;
		for (const CPoint& pixel : province.GetPixels())
		{
			for (const CPoint& direction : FOUR_DIRECTIONS)
			{
				const CPoint next = pixel + direction;
				const int neighbour = GetProvinceIdAt(next.x, next.y);
				if (neighbour <= 0 || neighbour == id || std::find(handled.begin(), handled.end(), neighbour) != handled.end())
					continue;
				handled.push_back(neighbour);
				CProvinceTemplate* other = GetTemplate(neighbour);
				if (other == nullptr || other->IsAdjacentTo(id))
					continue;
				CAdjacency entry;
				entry.neighbour = id;
				other->AddAdjacency(entry);
				entry.neighbour = neighbour;
				province.AddAdjacency(entry);
			}
		}
	}
	for (const auto& province : m_Templates)
	{
		CLog log("map", __LINE__, LOG_SETUP);
		log << "Adjacencies for " << province->GetId() << " ==> ";
		for (const CAdjacency& adjacency : province->GetAdjacencies())
			log << adjacency.neighbour << " ";
		if (province->GetAdjacencies().empty())
			log << "NONE";
		log << std::endl;
	}
}

void CMap::ReadAdjacencies()
{
	RequireFile(FILE_ADJACENCIES, "adjacencies");
	const std::string& path = m_FileNames[FILE_ADJACENCIES];
	m_SeaCrossings.clear();
	CFieldReader reader(OpenMapFile(path));
	reader.SkipLines(1);
	std::vector<std::string> fields;
	while (ReadLineFields(reader, 4, fields))
	{
		const int from = IntField(fields, 0);
		if (from < 0)
			break;
		if (from == 0)
			continue;
		const int to = IntField(fields, 1);
		const std::string type = fields.size() > 2 ? fields[2] : std::string();
		const int through = IntField(fields, 3);
		const int kind = type == "sea" ? CAdjacency::KIND_SEA_CROSSING
			: type == "river"          ? CAdjacency::KIND_RIVER
			: type == "impassable"     ? CAdjacency::KIND_IMPASSABLE
									   : CAdjacency::KIND_ORDINARY;
		// Checked here because AddAdjacencyLine indexes m_Templates without a check. A through
		// province of 0 means none.
		if (from >= m_MaxProvinces || to < 1 || to >= m_MaxProvinces || to == from || through < 0 || through >= m_MaxProvinces)
		{
			CLog("map", __LINE__, LOG_ERROR) << "Adjacency " << from << " to " << to << " through " << through
											 << " names no province in " << path << ", line " << reader.GetLine() << std::endl;
			continue;
		}
		AddAdjacencyLine(from, to, kind, through);
	}
}

// Both provinces hold their own entry for the link, so kind and through province are written on
// both sides, whether the link was found in the pixels or comes new from the file.
void CMap::AddAdjacencyLine(int from, int to, int kind, int through)
{
	CProvinceTemplate& first = *m_Templates[from];
	CProvinceTemplate& second = *m_Templates[to];
	if (first.IsAdjacentTo(to))
	{
		for (int i = 0; i < first.GetAdjacencyCount(); ++i)
		{
			if (first.GetAdjacency(i).neighbour == to)
				first.SetAdjacencyKind(i, kind, through);
		}
		for (int i = 0; i < second.GetAdjacencyCount(); ++i)
		{
			if (second.GetAdjacency(i).neighbour == from)
				second.SetAdjacencyKind(i, kind, through);
		}
	}
	else
	{
		CAdjacency entry;
		entry.kind = kind;
		entry.through = through;
		entry.neighbour = to;
		first.AddAdjacency(entry);
		entry.neighbour = from;
		second.AddAdjacency(entry);
	}
	if (through != 0)
		m_Templates[through]->SetThroughProvince(true);
	// A pair stands at most once in the list, in whichever direction it was written. A later line
	// replaces the crossing, and one of another kind only removes it.
	std::erase_if(m_SeaCrossings, [from, to](const SSeaCrossing& crossing) {
		return (crossing.from == from && crossing.to == to) || (crossing.from == to && crossing.to == from);
	});
	if (kind == CAdjacency::KIND_SEA_CROSSING)
		m_SeaCrossings.push_back({from, to, through});
}

void CMap::ReadTerrainDefinitions()
{
	RequireFile(FILE_TERRAIN_DEFINITION, "terrain_definition");
	m_TerrainCategories.clear();
	m_TerrainTypes.clear();
	// These are bare pointers into the two lists just emptied, so they must be reset with them.
	m_TerrainByIndex.fill(nullptr);
	m_FortCategory = nullptr;
	m_BreachCategory = nullptr;
	auto readCategory = [this](CScriptReader& reader) {
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			return;
		}
		// The index is the place the category is about to take in the list; ChooseLandCategory
		// counts by it.
		auto category = std::make_unique<CTerrainCategory>(reader.GetKey().text, static_cast<int>(m_TerrainCategories.size()));
		reader.ReadObject(*category);
		// The pointer stays good after the move below, which hands over the same object.
		if (category->GetScriptName() == "fort")
			m_FortCategory = category.get();
		else if (category->GetScriptName() == "breach")
			m_BreachCategory = category.get();
		m_TerrainCategories.push_back(std::move(category));
	};
	CStatementReader::ReadFile(m_FileNames[FILE_TERRAIN_DEFINITION], [this, &readCategory](CScriptReader& reader) {
		const bool block = reader.GetValue().type == TOKEN_OPEN_BRACE;
		// The word terrain with a plain value is the count; with a block it falls through to
		// AddTerrain like any other name.
		if (reader.GetKey().type == KEYWORD_TERRAIN && !block)
			reader.ReadInt(m_TerrainCount);
		else if (reader.GetKey().type == KEYWORD_CATEGORIES && block)
		{
			CStatementReader categories(readCategory);
			reader.ReadObject(categories);
		}
		else if (block)
			AddTerrain(reader);
		else
			reader.SkipUnexpected();
	});
}

void CMap::AddTerrain(CScriptReader& reader)
{
	auto terrain = std::make_unique<CTerrain>(*this, reader.GetKey().text, static_cast<int>(m_TerrainTypes.size()));
	reader.ReadObject(*terrain);
	const std::string& name = terrain->GetName();
	if (terrain->GetPaletteIndices().empty())
		CLog("map", __LINE__, LOG_ERROR) << "Terrain <" << name << "> has no colors assigned to it." << std::endl;
	for (int index : terrain->GetPaletteIndices())
	{
		// A palette index taken by an earlier terrain is reported but still goes to the later one.
		if (m_TerrainByIndex[index] != nullptr)
			CLog("map", __LINE__, LOG_ERROR) << "Terrain <" << name << "> attempts to use index (" << index
											 << "), which is already used." << std::endl;
		m_TerrainByIndex[index] = terrain.get();
	}
	CLog("map", __LINE__, LOG_SETUP) << "Terrain #" << terrain->GetIndex() << " name = " << name << " with "
									 << terrain->GetPaletteIndices().size() << " colors assigned." << std::endl;
	m_TerrainTypes.push_back(std::move(terrain));
}

void CMap::ReadContinents()
{
	RequireFile(FILE_CONTINENT, "continent");
	m_Continents.clear();
	ReadGroupFile(m_FileNames[FILE_CONTINENT], "Continent", m_Continents);
}

void CMap::ReadRegions()
{
	RequireFile(FILE_REGION, "region");
	m_Regions.clear();
	ReadGroupFile(m_FileNames[FILE_REGION], "Region", m_Regions);
}

void CMap::AssignContinents()
{
	for (const auto& continent : m_Continents)
	{
		for (int id : continent->GetProvinceIds())
		{
			if (id < 0 || id >= static_cast<int>(m_Provinces.size()))
				continue;
			CProvince& province = *m_Provinces[id];
			// The first continent in file order keeps the province; a second only causes the
			// message.
			if (province.GetContinent() != nullptr)
				CLog("map", __LINE__, LOG_ERROR) << "Province #" << id << " assigned to multiple continents." << std::endl;
			else
				province.SetContinent(continent.get());
		}
	}
}

void CMap::AssignRegions()
{
	for (const auto& region : m_Regions)
	{
		for (int id : region->GetProvinceIds())
		{
			// Unlike a continent, a region does not exclude others: each one that lists the
			// province is added.
			if (id >= 0 && id < static_cast<int>(m_Provinces.size()))
				m_Provinces[id]->AddRegion(region.get());
		}
	}
}

void CMap::ReadClimate()
{
	RequireFile(FILE_CLIMATE, "climate");
	CStatementReader::ReadFile(m_FileNames[FILE_CLIMATE], [this](CScriptReader& reader) {
		const int keyword = reader.GetKey().type;
		// Here 0 means either the impassable block or a key that is not known; the test below
		// tells them apart.
		const int climate = keyword == KEYWORD_MILD_WINTER ? 1
			: keyword == KEYWORD_NORMAL_WINTER              ? 2
			: keyword == KEYWORD_SEVERE_WINTER              ? 3
															: 0;
		if ((climate == 0 && keyword != KEYWORD_IMPASSABLE) || reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			return;
		}
		std::vector<int> ids;
		reader.ReadIntList(ids);
		for (int id : ids)
		{
			CProvinceTemplate* province = GetTemplate(id);
			if (province == nullptr)
				continue;
			if (climate == 0)
				province->SetImpassable(true);
			else
				province->SetClimate(climate);
		}
	});
	// Runs after the whole file, since the strength of one province depends on the climates around
	// it.
	ComputeWinterStrength();
}

// Softens the steps between winters. In each round a province with budget spends 1 and presses
// once on each stronger neighbour; a province pressed hard enough then loses 1 strength. Strength
// changes only in the second loop, so the order of the provinces does not affect a round.
void CMap::ComputeWinterStrength()
{
	const std::size_t count = m_Templates.size();
	std::vector<int> strength(count);
	std::vector<int> budget(count);
	std::vector<int> pressure(count, 0);
	for (std::size_t k = 0; k < count; ++k)
	{
		const CProvinceTemplate& province = *m_Templates[k];
		// Integer halves: severe winter is 24 on land and 12 elsewhere, normal winter 15 and 7.
		const int divisor = province.IsLand() ? 1 : 2;
		strength[k] = WINTER_STRENGTH[province.GetClimate()] / divisor;
		budget[k] = WINTER_BUDGET[province.GetClimate()] / divisor;
	}
	for (int iteration = 0; iteration < WINTER_ITERATIONS; ++iteration)
	{
		bool changed = false;
		for (std::size_t k = 0; k < count; ++k)
		{
			if (budget[k] <= 0)
				continue;
			--budget[k];
			for (const CAdjacency& adjacency : m_Templates[k]->GetAdjacencies())
			{
				const auto n = static_cast<std::size_t>(adjacency.neighbour);
				if (strength[k] < strength[n])
				{
					++pressure[n];
					changed = true;
				}
			}
		}
		for (std::size_t k = 0; k < count; ++k)
		{
			// Presses pile up over the rounds until they reach half the number of neighbours. With
			// 5 neighbours, 3 presses suffice as 2 * 3 >= 5: strength drops by 1, the budget grows
			// by 3 / 2 = 1 and the count starts again.
			if (2 * pressure[k] >= m_Templates[k]->GetAdjacencyCount())
			{
				budget[k] += pressure[k] / 2;
				--strength[k];
				pressure[k] = 0;
			}
		}
		// A round without a press ends the spread, even if budget is left.
		if (!changed)
			break;
	}
	for (std::size_t k = 0; k < count; ++k)
		m_Templates[k]->SetWinterStrength(strength[k]);
}

void CMap::ChooseTerrainCategories()
{
	for (std::size_t id = 0; id < m_Templates.size(); ++id)
	{
		CProvinceTemplate& province = *m_Templates[id];
		// Taken at the origin pixel, this is final for province 0 and for those that are not land,
		// and a fallback for the others.
		const CTerrainCategory* category = GetTerrainCategoryAt(province.GetOrigin());
		if (province.IsLand() && id > 0)
			category = ChooseLandCategory(province, category);
		province.SetTerrainCategory(category);
		province.SetProvince(m_Provinces[id]);
	}
}

// Takes the category found on most of the province's own pixels in the window around its text
// position. Pixels off the picture have id -1 and drop out by the same test as those of other
// provinces.
const CTerrainCategory* CMap::ChooseLandCategory(const CProvinceTemplate& province, const CTerrainCategory* fallback) const
{
	std::vector<int> counts(m_TerrainCategories.size(), 0);
	const CPoint text = province.GetTextPosition().ToPoint();
	for (int y = text.y - TERRAIN_WINDOW_BEFORE; y <= text.y + TERRAIN_WINDOW_AFTER; ++y)
	{
		for (int x = text.x - TERRAIN_WINDOW_BEFORE; x <= text.x + TERRAIN_WINDOW_AFTER; ++x)
		{
			if (GetProvinceIdAt(x, y) != province.GetId())
				continue;
			if (const CTerrainCategory* category = GetTerrainCategoryAt(CPoint{x, y}))
				++counts[category->GetIndex()];
		}
	}
	const CTerrainCategory* chosen = fallback;
	int best = 0;
	for (std::size_t i = 0; i < counts.size(); ++i)
	{
		// Strictly more, so on a tie the category defined first stays. With no pixel counted the
		// fallback stands.
		if (counts[i] > best)
		{
			best = counts[i];
			chosen = m_TerrainCategories[i].get();
		}
	}
	// Water is not kept for a land province: the first category that is not water steps in. If
	// there is none, water stays after all.
	if (chosen == nullptr || !chosen->IsWater())
		return chosen;
	for (const auto& category : m_TerrainCategories)
	{
		if (!category->IsWater())
			return category.get();
	}
	return chosen;
}

void CMap::MarkCoasts()
{
	for (const auto& sea : m_Templates)
	{
		// Lakes are skipped, so a shore on a lake alone makes no coast, and CheckPortLocation then
		// gives no port sea zone.
		if (sea->IsLand() || sea->IsLake())
			continue;
		bool touches = false;
		for (const CAdjacency& adjacency : sea->GetAdjacencies())
		{
			CProvinceTemplate* neighbour = GetTemplate(adjacency.neighbour);
			if (neighbour != nullptr && neighbour->IsLand())
			{
				neighbour->MarkCoastal();
				touches = true;
			}
		}
		if (touches)
			sea->MarkCoastal();
	}
}

// An id off the map gives province 0 and a message, so the result is null only when there are no
// provinces at all. GetTemplate answers the same case with null and no message.
CProvince* CMap::GetProvince(int id) const
{
	if (id >= 0 && id < static_cast<int>(m_Provinces.size()))
		return m_Provinces[id];
	CLog("map", __LINE__, LOG_ERROR) << "Province " << id << " referenced but does nor exist" << std::endl;
	return m_Provinces.empty() ? nullptr : m_Provinces[0];
}

CProvinceTemplate* CMap::GetTemplate(int id) const
{
	return id >= 0 && id < static_cast<int>(m_Templates.size()) ? m_Templates[id].get() : nullptr;
}

bool CMap::IsSeaProvince(int id) const
{
	return id >= 0 && id < static_cast<int>(m_SeaFlags.size()) && m_SeaFlags[id] != 0;
}

int CMap::GetWidth() const
{
	return m_ProvinceBitmap ? m_ProvinceBitmap->GetWidth() : 0;
}

int CMap::GetHeight() const
{
	return m_ProvinceBitmap ? m_ProvinceBitmap->GetHeight() : 0;
}

int CMap::GetProvinceIdAt(int x, int y) const
{
	const int width = GetWidth();
	// Callers pass neighbouring points in without a check of their own; the -1 they get for a
	// point off the picture becomes null in GetTemplate.
	if (x < 0 || y < 0 || x >= width || y >= GetHeight() || m_PixelIds.empty())
		return -1;
	return m_PixelIds[static_cast<std::size_t>(y) * width + x];
}

CProvinceTemplate* CMap::GetTemplateAt(const CPoint& point) const
{
	return GetTemplate(GetProvinceIdAt(point.x, point.y));
}

int CMap::GetProvinceColourAt(int x, int y) const
{
	if (!m_ProvinceBitmap || !m_ProvinceBitmap->Contains(x, y))
		return -1;
	const int colour = m_ProvinceBitmap->GetColourAt(x, y);
	return colour == 0 || colour == 0xFFFFFF ? -1 : colour;
}

std::uint8_t CMap::GetRiverValueAt(const CPoint& point) const
{
	if (!m_RiverBitmap || !m_RiverBitmap->Contains(point.x, point.y))
		return 255;
	return m_RiverBitmap->GetIndexAt(point.x, point.y);
}

int CMap::GetTerrainIndexAt(const CPoint& point) const
{
	if (!m_TerrainBitmap || !m_TerrainBitmap->Contains(point.x, point.y))
		return 0;
	return m_TerrainBitmap->GetIndexAt(point.x, point.y);
}

const CTerrainCategory* CMap::GetTerrainCategoryAt(const CPoint& point) const
{
	const CTerrain* terrain = GetTerrainAt(point);
	return terrain != nullptr ? terrain->GetCategory() : nullptr;
}

void CMap::SetTerrainIndexAt(const CPoint& point, int index)
{
	if (m_TerrainBitmap && m_TerrainBitmap->Contains(point.x, point.y))
		m_TerrainBitmap->SetIndexAt(point.x, point.y, static_cast<std::uint8_t>(index));
}

CFixedPoint CMap::GetDistance(int a, int b) const
{
	const CProvinceTemplate* first = GetTemplate(a);
	const CProvinceTemplate* second = GetTemplate(b);
	if (first == nullptr || second == nullptr)
		return CFixedPoint();
	int dx = std::abs(first->GetCentre().x - second->GetCentre().x);
	// The map closes from left to right, so the shorter way round counts: on a width of 1000, x 50
	// and x 950 lie 100 apart and not 900. The rows do not wrap.
	if (dx > GetWidth() / 2)
		dx = GetWidth() - dx;
	const auto fx = static_cast<float>(dx);
	const auto fy = static_cast<float>(first->GetCentre().y - second->GetCentre().y);
	return CFixedPoint::FromReal(std::sqrt(fx * fx + fy * fy));
}

int CMap::GetRoughDistance(int a, int b) const
{
	const CProvinceTemplate* first = GetTemplate(a);
	const CProvinceTemplate* second = GetTemplate(b);
	if (first == nullptr || second == nullptr)
		return 0;
	return GetRoughDistance(first->GetCentre(), second->GetCentre(), GetWidth());
}

// The squared distance divided by 144, without a root: 24 across and 12 down gives (576 + 144) /
// 144 = 5. It grows with the square, so it serves to compare and not to add up, and points less
// than 12 pixels apart give 0.
int CMap::GetRoughDistance(const CPoint& a, const CPoint& b, int width)
{
	int dx = std::abs(a.x - b.x);
	if (dx > width / 2)
		dx = width - dx;
	const int dy = a.y - b.y;
	return (dx * dx + dy * dy) / 144;
}

int CMap::GetProvinceIdByName(const std::string& name) const
{
	std::string key = name;
	StringToLower(key);
	const auto found = m_ProvinceNames.find(key);
	return found != m_ProvinceNames.end() ? found->second : 0;
}

const CContinent* CMap::FindContinent(const std::string& name) const
{
	for (const auto& continent : m_Continents)
	{
		if (continent->GetName() == name)
			return continent.get();
	}
	return nullptr;
}

const CRegion* CMap::FindRegion(const std::string& name) const
{
	for (const auto& region : m_Regions)
	{
		if (region->GetName() == name)
			return region.get();
	}
	return nullptr;
}

const CTerrainCategory* CMap::FindTerrainCategory(const std::string& name) const
{
	for (const auto& category : m_TerrainCategories)
	{
		if (category->GetScriptName() == name)
			return category.get();
	}
	return nullptr;
}

// Gives the lowest palette index of a terrain that may hold several; -1 when none.
int CMap::FindTerrainIndex(const std::string& name) const
{
	for (std::size_t index = 0; index < m_TerrainByIndex.size(); ++index)
	{
		if (m_TerrainByIndex[index] != nullptr && m_TerrainByIndex[index]->GetName() == name)
			return static_cast<int>(index);
	}
	return -1;
}

const CTerrain* CMap::FindTerrain(const std::string& name) const
{
	for (const CTerrain* terrain : m_TerrainByIndex)
	{
		if (terrain != nullptr && terrain->GetName() == name)
			return terrain;
	}
	// Unlike the other searches this falls back to the terrain of palette index 0, which is null
	// when no terrain has that index.
	return m_TerrainByIndex[0];
}

// Once the lists are gone BuildAdjacencyFromPixels finds no borders, while lookups by point go on
// working from the pixel id table.
void CMap::ClearTemplatePixels()
{
	for (const auto& province : m_Templates)
		province->ClearPixels();
}

// ReadPositions must come first: it numbers the seas and ports, and the cache is loaded against
// that count.
void CMap::LoadPositionsAndDistances(std::uint32_t dataChecksum)
{
	ReadPositions();
	ComputeNavalDistances(dataChecksum);
}

void CMap::ReadPositions()
{
	RequireFile(FILE_POSITIONS, "positions");
	// Default places go in first, so a province missing from the file keeps them and a second read
	// starts without the old ones.
	PlacePositionsAtStandingPoints();
	std::vector<bool> named(m_Positions.size(), false);
	{
		CScriptReader reader(new CTextLexer(m_FileNames[FILE_POSITIONS]), "UNNAMED_SESSION", true);
		CLexer& lexer = reader.GetLexer();
		const int count = static_cast<int>(m_Positions.size());
		// Token by token: a province id takes the block after it, an id past the last province ends the file,
		// anything else is passed over.
		while (lexer.Peek())
		{
			const int id = std::atoi(lexer.GetToken().text.c_str());
			if (id >= count)
				break;
			if (id < 1)
				lexer.Next();
			else if (reader.ReadStatement() && reader.GetValue().type == TOKEN_OPEN_BRACE)
			{
				reader.ReadObject(m_Positions[id]);
				named[id] = true;
			}
		}
	}
	for (std::size_t id = 1; id < m_Templates.size(); ++id)
	{
		const CProvinceTemplate& province = *m_Templates[id];
		// A province without pixels stands nowhere and needs no places.
		if (named[id] || province.GetBoundingBox().width == 0)
			continue;
		const CPointF& at = m_Positions[id].GetPosition(CProvincePositions::POINT_CITY);
		CLog("map", __LINE__, LOG_VANTOR_ERROR) << "Province " << id << " (" << province.GetName() << ") has no entry in "
												<< m_FileNames[FILE_POSITIONS] << "; its places stand around " << at.GetX()
												<< "," << at.GetY() << std::endl;
	}
	// Numbering starts over; -1 means no place in the naval table and 0 no sea zone. Province 0
	// keeps both, since the loop below starts at 1.
	m_SeaIndexCount = 0;
	for (const auto& province : m_Templates)
	{
		province->SetSeaIndex(-1);
		province->SetPortSeaZone(0);
	}
	for (std::size_t id = 1; id < m_Templates.size(); ++id)
	{
		CheckPortLocation(*m_Templates[id]);
		// A province whose template has a port holds its ships there.
		if (m_Templates[id]->IsLand() && m_Templates[id]->HasPort() && id < m_Provinces.size())
			m_Provinces[id]->CreatePort(static_cast<int>(id));
	}
}

// Refilled in template order, so the index of an entry is its province id. The centres must have
// been computed before.
void CMap::PlacePositionsAtStandingPoints()
{
	m_Positions.clear();
	m_Positions.reserve(m_Templates.size());
	for (const auto& province : m_Templates)
		m_Positions.emplace_back(FindStandingPoint(*province));
}

CPoint CMap::FindStandingPoint(const CProvinceTemplate& province) const
{
	const CPoint& centre = province.GetCentre();
	const int id = province.GetId();
	// A bent or split province can have its centre on foreign ground, so the centre is taken only
	// when the pixel there belongs to it.
	if (GetProvinceIdAt(centre.x, centre.y) == id)
		return centre;
	// The first pixel row by row has no pixel of its own province above it: it lies on the border.
	const CProvinceTemplate::SBox& box = province.GetBoundingBox();
	for (int y = box.y; y < box.y + box.height; ++y)
	{
		for (int x = box.x; x < box.x + box.width; ++x)
		{
			if (GetProvinceIdAt(x, y) == id)
				return CPoint{x, y};
		}
	}
	return centre;
}

const CProvincePositions& CMap::GetPositions(int id) const
{
	return m_Positions.at(static_cast<std::size_t>(id));
}

// Hands out numbers for the naval table in order of id: sea provinces get one, and so do coastal
// land provinces with a sea at hand. With 1 sea, 2 inland and 3 coastal, 1 gets number 0, 3 gets 1
// and 2 keeps -1.
void CMap::CheckPortLocation(CProvinceTemplate& province)
{
	if (!province.IsLand())
	{
		province.SetSeaIndex(m_SeaIndexCount++);
		return;
	}
	if (!province.IsCoastal())
		return;
	const CProvinceTemplate* sea = FindPortSeaZone(province);
	if (sea == nullptr)
	{
		const CPointF& port = m_Positions[province.GetId()].GetPosition(CProvincePositions::POINT_PORT);
		const auto height = static_cast<float>(GetHeight());
		CLog("map", __LINE__, LOG_GRAPHICS) << "Invalid port location for province " << province.GetId() << ", center at "
											<< province.GetCentre().x << "," << GetHeight() - province.GetCentre().y
											<< ", port location at " << port.GetX() << ", " << height - port.GetY() << std::endl;
		// A port point without sea beside it is made up for by the first neighbouring sea that is
		// no lake, in adjacency order.
		for (const CAdjacency& adjacency : province.GetAdjacencies())
		{
			const CProvinceTemplate* neighbour = GetTemplate(adjacency.neighbour);
			if (neighbour != nullptr && !neighbour->IsLand() && !neighbour->IsLake())
			{
				sea = neighbour;
				break;
			}
		}
		if (sea == nullptr)
			return;
	}
	province.SetPortSeaZone(sea->GetId());
	province.SetSeaIndex(m_SeaIndexCount++);
}

const CProvinceTemplate* CMap::FindPortSeaZone(const CProvinceTemplate& province) const
{
	const CPoint port = m_Positions[province.GetId()].GetPosition(CProvincePositions::POINT_PORT).ToPoint();
	const CProvinceTemplate* sea = GetTemplateAt(port);
	// A port point may sit on the shore, so a sea one pixel away is good enough; the first in
	// PORT_DIRECTIONS order wins.
	if (sea != nullptr && sea->IsLand() && sea->GetId() != 0)
	{
		for (const CPoint& step : PORT_DIRECTIONS)
		{
			sea = GetTemplateAt(port + step);
			if (sea != nullptr && !sea->IsLand())
				break;
		}
	}
	// After the loop sea may still be land or null from the last step, so it is tested once more.
	return sea != nullptr && !sea->IsLand() ? sea : nullptr;
}

void CMap::ComputeNavalDistances(std::uint32_t dataChecksum)
{
	// The data checksum does not cover every file the sea routes follow from (the pictures, the adjacencies,
	// the positions): the stamp also sums the network itself, so that any change of it recomputes the table.
	const std::uint32_t stamp = dataChecksum + CNavalDistanceTable::GetNetworkChecksum(*this);
	if (LoadNavalDistances(stamp))
		return;
	const double start = CSystemInterface::GetTime();
	m_NavalDistances->Compute(*this);
	CLog("map", __LINE__, LOG_TIMING) << "It takes <" << CSystemInterface::GetTime() - start << "> seconds to compute naval distances."
									  << std::endl;
	m_NavalDistances->Save(m_NavalCachePath, stamp);
}

bool CMap::LoadNavalDistances(std::uint32_t stamp)
{
	return m_NavalDistances->Load(m_NavalCachePath, stamp, m_SeaIndexCount);
}

int CMap::GetNavalIndex(int id) const
{
	const CProvinceTemplate* province = GetTemplate(id);
	if (province == nullptr)
		return -1;
	if (province->GetSeaIndex() >= 0)
		return province->GetSeaIndex();
	// After ReadPositions a province without a number has sea zone 0, and template 0 keeps -1, so
	// an inland province ends at -1.
	const CProvinceTemplate* port = GetTemplate(province->GetPortSeaZone());
	return port != nullptr ? port->GetSeaIndex() : -1;
}

CFixedPoint CMap::GetNavalDistance(int a, int b) const
{
	const int from = GetNavalIndex(a);
	const int to = GetNavalIndex(b);
	// The 0 returned for provinces the table does not cover cannot be told from a true distance of
	// 0.
	if (from < 0 || to < 0 || from >= m_NavalDistances->GetCount() || to >= m_NavalDistances->GetCount())
		return CFixedPoint();
	return CFixedPoint(m_NavalDistances->Get(from, to));
}

void CMap::ReadSeasons()
{
	const std::string& path = m_FileNames[FILE_SEASONS];
	// The seasons are optional: without a name or a file the settings stay as they are.
	if (path.empty() || !CVirtualFileSystem::FileExists(path))
		return;
	CScriptReader reader(new CTextLexer(path), "UNNAMED_SESSION", true);
	m_SeasonSettings->Read(reader);
}

// Points off the picture take the height of the nearest edge pixel, so GetHeightInterpolated can
// ask for a column or row beyond it.
float CMap::GetHeightAt(const CPoint& point) const
{
	if (!m_HeightMap)
		return 0.0f;
	const int x = std::clamp(point.x, 0, m_HeightMap->GetWidth() - 1);
	const int y = std::clamp(point.y, 0, m_HeightMap->GetHeight() - 1);
	return static_cast<float>(m_HeightMap->GetIndexAt(x, y)) * HEIGHT_SCALE;
}

float CMap::GetHeightRounded(float x, float y, bool clampToWater) const
{
	const float height = GetHeightAt(CPoint{static_cast<int>(x + 0.5f), static_cast<int>(y + 0.5f)});
	return clampToWater ? std::max(height, WATER_LEVEL) : height;
}

// Blends the four pixels around the point, with heights taken to lie at pixel centres. For x =
// 10.25, left is 9 and tx 0.75, so column 10 counts three times as much as column 9. floor keeps
// tx from going negative left of the first centre, where a cast would round up to 0.
float CMap::GetHeightInterpolated(float x, float y) const
{
	const float left = std::floor(x - 0.5f);
	const float bottom = std::floor(y - 0.5f);
	const float tx = x - 0.5f - left;
	const float ty = y - 0.5f - bottom;
	const int gx = static_cast<int>(left);
	const int gy = static_cast<int>(bottom);
	const float lower = GetHeightAt(CPoint{gx, gy}) * (1.0f - tx) + GetHeightAt(CPoint{gx + 1, gy}) * tx;
	const float upper = GetHeightAt(CPoint{gx, gy + 1}) * (1.0f - tx) + GetHeightAt(CPoint{gx + 1, gy + 1}) * tx;
	return lower * (1.0f - ty) + upper * ty;
}

SVector3 CMap::PickGroundPoint(float screenX, float screenY, bool wrap) const
{
	if (m_View == nullptr)
		return SVector3{};
	const SPickRay ray = MakePickRay(m_View->GetMapCamera(), screenX, screenY, m_View->GetScreenWidth(), m_View->GetScreenHeight());
	// Where the ray meets the plane y = 0: from height 300 with a direction of -0.5 in y, t is
	// 600.
	float t = -ray.origin.y / ray.direction.y;
	// From above the ground, a ray pointing up gives a negative t and a nearly level one a huge t;
	// both take the fixed reach. The result of a division by 0 above is replaced here too.
	if (t < 0.0f || std::fabs(ray.direction.y) < PARALLEL_RAY)
		t = FAR_PICK;
	float x = ray.origin.x + ray.direction.x * t;
	float z = ray.origin.z + ray.direction.z * t;
	if (wrap)
	{
		const auto width = static_cast<float>(GetWidth());
		const auto height = static_cast<float>(GetHeight());
		// At most one width is added or taken: x -20 on a width of 1000 becomes 980, but a point
		// more than one width out stays outside.
		x += x < 0.0f ? width : x >= width ? -width : 0.0f;
		z += z < 0.0f ? height : z >= height ? -height : 0.0f;
	}
	return SVector3{x, 0.0f, z};
}

// Walks the pixels below the ray from the camera to the ground point and stops at the first whose
// terrain reaches the ray, so a hill hides what lies behind it.
SVector3 CMap::PickTerrainPoint(float screenX, float screenY) const
{
	if (m_View == nullptr)
		return SVector3{};
	const SPickRay ray = MakePickRay(m_View->GetMapCamera(), screenX, screenY, m_View->GetScreenWidth(), m_View->GetScreenHeight());
	const SVector3 ground = PickGroundPoint(screenX, screenY, false);
	const CPoint nearPoint{static_cast<int>(ray.origin.x), static_cast<int>(ray.origin.z)};
	const CPoint groundPoint{static_cast<int>(ground.x), static_cast<int>(ground.z)};
	std::vector<SLineCell> cells;
	const int count = RasterizeLine(nearPoint.x, nearPoint.y, groundPoint.x, groundPoint.y, cells, 5 * std::max(GetWidth(), GetHeight()));
	if (count == 0)
		return ground;
	// The walk has to start at the camera, whichever end the line begins with.
	if (!(cells.front() == SLineCell{nearPoint.x, nearPoint.y}))
		std::reverse(cells.begin(), cells.end());
	// The ray falls by equal steps to 0 at the last pixel: from height 300 over 101 pixels it
	// drops 3 each, and stands at 180 after 40.
	const float step = count > 1 ? ray.origin.y / static_cast<float>(count - 1) : 0.0f;
	float rayHeight = ray.origin.y;
	for (const SLineCell& cell : cells)
	{
		const float terrain = GetHeightAt(CPoint{cell.x, cell.y});
		if (terrain >= rayHeight)
			return SVector3{static_cast<float>(cell.x), terrain, static_cast<float>(cell.y)};
		rayHeight -= step;
	}
	return ground;
}

int CMap::GetProvinceIdAtScreen(float screenX, float screenY, bool onTerrain) const
{
	if (m_View == nullptr)
		return -1;
	const SVector3 point = onTerrain ? PickTerrainPoint(screenX, screenY) : PickGroundPoint(screenX, screenY, false);
	// Tested before the cast, which would turn -0.5 into 0 and hit the first column. Points past
	// the far edges are caught by GetProvinceIdAt.
	if (point.x < 0.0f || point.z < 0.0f)
		return -1;
	return GetProvinceIdAt(static_cast<int>(point.x), static_cast<int>(point.z));
}
