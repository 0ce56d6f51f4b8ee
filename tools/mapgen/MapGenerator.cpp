/*
 * Builds an invented world from a seed and writes it as the map files of a data folder. Seed
 * points thrown over fixed continent outlines grow into cells, one for each province; the cells
 * then get regions, ids, names, terrain and climate, from which the pictures, crossings, city
 * groups and texts are made. The stages share the pixel grid m_Owner and the lists m_Seeds and
 * m_Cells, in which one index means the same province, while m_ByID leads from a province id to
 * that index. Generate runs the stages in a fixed order, since the later ones read what the
 * earlier ones stored.
 */
#include "MapGenerator.h"

#include "BmpWriter.h"
#include "MapTextureWriter.h"
#include "GeneratorRandom.h"
#include "NameGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

// Coordinates: x runs east, y north; pixel row 0 is the southern edge, as the first row stored in a
// bottom-up BMP file is the bottom of the picture. Shapes are given in fractions of the map's width
// and height, so that both worlds have the same geography. Only +, -, *, / and sqrt are used on
// doubles, which every IEEE machine computes alike.

namespace
{
// A point in fractions of the map, u east and v north. PointInside and PlacePortAfloat use the
// same type for pixel coordinates.
struct SPointF
{
	double u;
	double v;
};

// The continents in file order.
enum EContinent
{
	// The values index the two tables below, the continent lists of WriteGroups and the river
	// counts of DrawRivers, so a new continent must be added to all of them and to ID_ORDER.
	WESTERN_SHORE,
	NORTHERN_SHORE,
	SOUTHERN_SHORE,
	MERIDIAN_ISLES,
	CONTINENT_COUNT
};

const char* const CONTINENT_KEYS[CONTINENT_COUNT] = {"western_shore", "northern_shore", "southern_shore", "meridian_isles"};
const char* const CONTINENT_NAMES[CONTINENT_COUNT] = {"Western Shore", "Northern Shore", "Southern Shore", "Meridian Isles"};
// Land ids run through the continents in this order, so that the west coast, where the largest land
// power lies, holds the ids from about 180 to 312.
constexpr EContinent ID_ORDER[CONTINENT_COUNT] = {NORTHERN_SHORE, SOUTHERN_SHORE, MERIDIAN_ISLES, WESTERN_SHORE};

// One closed outline, whose last point joins the first. A continent may have several.
struct SLandmass
{
	EContinent continent;
	std::vector<SPointF> outline;
};

// The order matters where outlines overlap, because ContinentAt takes the first that holds the
// point. At v = 0.9 the western outline reaches east to about u = 0.314 while the northern one
// begins at about 0.297, so the strip between them is western.
const std::vector<SLandmass>& Landmasses()
{
	static const std::vector<SLandmass> landmasses = {
		{WESTERN_SHORE,
			{{0.000, 0.000}, {0.250, 0.000}, {0.300, 0.060}, {0.330, 0.160}, {0.300, 0.250}, {0.320, 0.330}, {0.345, 0.420},
				{0.315, 0.500}, {0.335, 0.580}, {0.305, 0.660}, {0.330, 0.760}, {0.320, 0.860}, {0.300, 1.000}, {0.000, 1.000}}},
		{NORTHERN_SHORE,
			{{0.300, 0.860}, {0.360, 0.800}, {0.420, 0.830}, {0.480, 0.770}, {0.550, 0.800}, {0.610, 0.760}, {0.680, 0.790},
				{0.740, 0.750}, {0.800, 0.790}, {0.860, 0.760}, {0.920, 0.800}, {0.935, 0.880}, {0.910, 1.000}, {0.290, 1.000}}},
		{SOUTHERN_SHORE,
			{{0.250, 0.000}, {0.900, 0.000}, {0.930, 0.120}, {0.900, 0.210}, {0.840, 0.190}, {0.780, 0.230}, {0.710, 0.200},
				{0.650, 0.240}, {0.590, 0.210}, {0.520, 0.230}, {0.460, 0.190}, {0.400, 0.220}, {0.340, 0.170}, {0.300, 0.060}}},
		{MERIDIAN_ISLES,
			{{0.410, 0.360}, {0.450, 0.330}, {0.500, 0.380}, {0.525, 0.460}, {0.505, 0.560}, {0.465, 0.620}, {0.420, 0.600},
				{0.395, 0.520}, {0.405, 0.440}}},
		{MERIDIAN_ISLES, {{0.585, 0.510}, {0.625, 0.490}, {0.655, 0.550}, {0.635, 0.630}, {0.595, 0.640}, {0.575, 0.580}}},
	};
	return landmasses;
}

// Single-province islands of the archipelago; each gets a fort of its own.
const std::vector<SPointF> ISLETS = {{0.700, 0.400}, {0.760, 0.600}, {0.820, 0.450}, {0.640, 0.360}, {0.870, 0.560},
	{0.740, 0.500}};
// Sea zones kept narrow between the west coast and the great isle, and between the two isles.
const std::vector<SPointF> STRAIT_WATERS = {{0.365, 0.360}, {0.368, 0.420}, {0.362, 0.480}, {0.368, 0.540},
	{0.372, 0.600}, {0.553, 0.470}, {0.552, 0.540}, {0.556, 0.610}};
// The lake's seed lies within the outline of the northern shore; PlaceFixedSeed sets it without
// asking ContinentAt.
const SPointF LAKE = {0.620, 0.900};
// The side in pixels of the squares that sort the seeds for the spacing tests. It changes the
// speed of FarEnough, not its answer.
constexpr int SEED_GRID = 32;
constexpr int FOUR_STEPS[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
// The order in which the map looks for the sea beside a port.
constexpr int PORT_STEPS[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
// How many pixels into its sea zone a port's point lies, where the water reaches that far.
constexpr int PORT_REACH = 3;
constexpr double PORT_PI = 3.14159265358979323846;
constexpr int EIGHT_STEPS[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
// Sea east of this lies in the outer ocean.
constexpr double OUTER_OCEAN = 0.935;

// The point that draws cells to a region: a land cell joins the region of its own continent whose
// anchor lies nearest its centre. A continent without an anchor would leave its cells with no
// region.
struct SRegionAnchor
{
	EContinent continent;
	const char* key;
	const char* name;
	SPointF at;
};

// Regions in file order; within a continent, land ids follow this order too, so that the strait coast
// facing the great isle comes last on the west coast.
const std::vector<SRegionAnchor> REGIONS = {
	{WESTERN_SHORE, "southern_capes", "Southern Capes", {0.13, 0.10}},
	{WESTERN_SHORE, "lower_marches", "Lower Marches", {0.11, 0.34}},
	{WESTERN_SHORE, "upper_marches", "Upper Marches", {0.11, 0.63}},
	{WESTERN_SHORE, "northern_fells", "Northern Fells", {0.15, 0.89}},
	{WESTERN_SHORE, "strait_coast", "Strait Coast", {0.27, 0.48}},
	{NORTHERN_SHORE, "pinewood_coast", "Pinewood Coast", {0.40, 0.90}},
	{NORTHERN_SHORE, "high_moors", "High Moors", {0.55, 0.90}},
	{NORTHERN_SHORE, "amber_coast", "Amber Coast", {0.70, 0.88}},
	{NORTHERN_SHORE, "eastern_headlands", "Eastern Headlands", {0.86, 0.88}},
	{SOUTHERN_SHORE, "olive_coast", "Olive Coast", {0.40, 0.10}},
	{SOUTHERN_SHORE, "salt_flats", "Salt Flats", {0.55, 0.10}},
	{SOUTHERN_SHORE, "red_cliffs", "Red Cliffs", {0.70, 0.10}},
	{SOUTHERN_SHORE, "southern_horn", "Southern Horn", {0.86, 0.10}},
	{MERIDIAN_ISLES, "great_isle", "Great Isle", {0.45, 0.47}},
	{MERIDIAN_ISLES, "lesser_isles", "Lesser Isles", {0.66, 0.50}},
};
// The sea regions are numbered on from the land regions: REGIONS.size() is the first of these and
// REGIONS.size() + 1 the second.
const char* const SEA_REGION_KEYS[2] = {"meridian_sea", "outer_ocean"};
const char* const SEA_REGION_NAMES[2] = {"Meridian Sea", "Outer Ocean"};

// Mountain ridges, as lines between their points.
const std::vector<std::vector<SPointF>> RIDGES = {
	{{0.12, 0.55}, {0.15, 0.75}, {0.12, 0.95}},
	{{0.45, 0.95}, {0.60, 0.93}, {0.75, 0.96}},
	{{0.50, 0.05}, {0.65, 0.08}, {0.80, 0.04}},
	{{0.44, 0.42}, {0.47, 0.55}},
};

// The terrain types: palette indices of the terrain picture, category, colour.
enum ETerrain
{
	// The values index TERRAIN_TYPES and are not the palette indices of the picture; those stand
	// in the indices of each type.
	PLAINS,
	FARMLANDS,
	FOREST,
	HILLS,
	MOUNTAIN,
	MARSH,
	STEPPE,
	OCEAN,
	INLAND_SEA,
	TERRAIN_COUNT
};

// How one terrain is painted and how far it lifts the ground. No palette index may belong to two
// types, because PaintHeights finds the type again from the painted pixel.
struct STerrainType
{
	const char* name;
	const char* category;
	std::vector<int> indices;
	int heightBonus;
};

// In the order of ETerrain. The text of WriteTerrainDefinitions repeats these palette indices by
// hand, so a change here needs the same change there.
const STerrainType TERRAIN_TYPES[TERRAIN_COUNT] = {
	{"plains", "plains", {0, 1}, 0},
	{"farmlands", "farmlands", {2}, 0},
	{"forest", "forest", {3, 4}, 4},
	{"hills", "hills", {5}, 24},
	{"mountain", "mountain", {6, 7}, 60},
	{"marsh", "marsh", {8}, -3},
	{"steppe", "steppe", {9}, 2},
	{"ocean", "ocean", {15}, 0},
	{"inland_sea", "inland_ocean", {16}, 0},
};

// Entry k is the colour of palette index k. Entries 10 to 14 fill the gap up to the water at 15
// and 16; PaintTerrain does not paint them.
const CBmpWriter::Palette TERRAIN_PALETTE = {{150, 180, 95}, {160, 190, 100}, {195, 200, 110}, {60, 120, 60},
	{45, 95, 50}, {150, 140, 90}, {120, 110, 100}, {235, 235, 240}, {90, 130, 110}, {205, 185, 125}, {0, 0, 0},
	{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {40, 80, 150}, {60, 110, 170}};

// The values of the river picture: 0 marks a source, 1 and 2 a branch, values from 3 up the width
// of the river, and 255 a pixel without a river.
constexpr std::uint8_t NO_RIVER = 255;
constexpr std::uint8_t RIVER = 3;
constexpr std::uint8_t RIVER_SOURCE = 0;
constexpr std::uint8_t WIDEST_SAMPLE_RIVER = 6;
// The side of the square of map pixels one pixel of the tree picture covers.
constexpr int TREE_SPACING = 4;
// The two palette indices of the forest in TERRAIN_TYPES, by which PlantTrees knows the kind of
// wood.
constexpr std::uint8_t BROADLEAF_FOREST = 3;
constexpr std::uint8_t MIXED_FOREST = 4;
// The water level in the height picture. PaintHeights keeps water at 94 or lower and land at 96 or
// higher, so the height alone tells the two apart.
constexpr int WATER_HEIGHT = 95;
// The heights within this many pixels of the coast run through the water level at this many steps a pixel.
constexpr int COAST_BAND = 2;
constexpr double COAST_SLOPE = 8.0;

// The point a province grows from. CheckCells may move it later, while its kind and continent stay
// as they were set. Water seeds, the lake's among them, have land false and continent -1.
struct SSeed
{
	int x = 0;
	int y = 0;
	bool land = false;
	bool lake = false;
	// Spaced and weighted like a land province. The lake and the strait waters keep this default
	// too, which holds them to the size of land provinces.
	bool small = true;
	int continent = -1;
	// The square of the spacing radius in pixels. AssignPixels takes it off the squared distance,
	// so a heavier seed wins more ground.
	std::int64_t weight = 0;
};

// What the pixels of one seed add up to, under the same index as the seed. CheckCells starts the
// cells afresh in each round, so nothing may be stored in them before the last round is over.
struct SCell
{
	std::int64_t count = 0;
	std::int64_t sumX = 0;
	std::int64_t sumY = 0;
	int centreX = 0;
	int centreY = 0;
	// Indices into m_Cells, not province ids.
	std::set<int> neighbours;
	// An index into REGIONS, or one of the two numbers after its end for the sea. The lake keeps
	// -1.
	int region = -1;
	int terrain = PLAINS;
	// True only for land that touches the sea; a lake shore does not count.
	bool coastal = false;
	// The province id, from 1 up in the order of AssignIds.
	int id = 0;
	// Red in bits 16 to 23, green in 8 to 15, blue in 0 to 7; no two provinces share one.
	int colour = 0;
	// The harshest winter, from 0 for none to 3 for severe. Water stays at 0.
	int climate = 0;
	std::string name;
};

// Counts the edges that a ray from the point towards the east crosses; an odd number means inside.
// An edge counts only when its ends lie on different sides of the ray's height, so level edges are
// skipped and the division below never meets a zero.
bool InsidePolygon(const std::vector<SPointF>& outline, double u, double v)
{
	bool inside = false;
	for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
	{
		const SPointF& a = outline[i];
		const SPointF& b = outline[j];
		if ((a.v > v) != (b.v > v) && u < (b.u - a.u) * (v - a.v) / (b.v - a.v) + a.u)
			inside = !inside;
	}
	return inside;
}

// Eases a value from 0 to 1 with no slope at either end, so neighbouring lattice squares meet
// without a crease: 0.25 becomes about 0.156, and 0.5 stays 0.5.
double Smooth(double t)
{
	return t * t * (3.0 - 2.0 * t);
}

// Value noise from 0 to 1 on a lattice of unit spacing.
double ValueNoise(double x, double y, std::uint64_t seed)
{
	const double fx = std::floor(x);
	const double fy = std::floor(y);
	const int ix = static_cast<int>(fx);
	const int iy = static_cast<int>(fy);
	const double tx = Smooth(x - fx);
	const double ty = Smooth(y - fy);
	// The four corners of the lattice square around the point, blended first along x and then
	// along y. A corner's value depends only on its place and the seed, so adjoining squares agree
	// along their common edge.
	const double a = CGeneratorRandom::Hash(ix, iy, seed);
	const double b = CGeneratorRandom::Hash(ix + 1, iy, seed);
	const double c = CGeneratorRandom::Hash(ix, iy + 1, seed);
	const double d = CGeneratorRandom::Hash(ix + 1, iy + 1, seed);
	const double lower = a + (b - a) * tx;
	const double upper = c + (d - c) * tx;
	return lower + (upper - lower) * ty;
}

// Four octaves of value noise, from 0 to 1.
double FractalNoise(double x, double y, std::uint64_t seed)
{
	double sum = 0.0;
	double amplitude = 0.5;
	double frequency = 1.0;
	double total = 0.0;
	for (int octave = 0; octave < 4; ++octave)
	{
		// The octaves use the seed and the three numbers after it. Callers therefore add offsets
		// at least four apart (11, 23, 101 and so on); closer ones would make two fields share an
		// octave and look alike.
		sum += ValueNoise(x * frequency, y * frequency, seed + static_cast<std::uint64_t>(octave)) * amplitude;
		total += amplitude;
		amplitude *= 0.5;
		frequency *= 2.0;
	}
	// The weights 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375; dividing by that opens the range
	// to 0 to 1 again.
	return sum / total;
}

// Drops the point square onto the line and holds the foot between the two ends. From (13, 4) to
// the segment (0, 0) to (10, 0) the foot would be at t = 1.3, is held at 1, and the distance is 5.
// A segment of no length counts as a point.
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by)
{
	const double dx = bx - ax;
	const double dy = by - ay;
	// The squared length, which is what the projection divides by.
	const double length = dx * dx + dy * dy;
	double t = length > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / length : 0.0;
	t = std::clamp(t, 0.0, 1.0);
	const double ex = px - (ax + t * dx);
	const double ey = py - (ay + t * dy);
	return std::sqrt(ex * ex + ey * ey);
}

std::string Fixed3(double value)
{
	char buffer[32];
	std::snprintf(buffer, sizeof(buffer), "%.3f", value);
	return buffer;
}

// Makes one world and is used up by it: Generate appends to the seeds, river paths, adjacency
// lines and city groups without clearing them, so a second world needs a new object.
class CMapGenerator
{
public:
	CMapGenerator(const SMapSettings& settings, const std::string& dataFolder);

	void Generate();

private:
	// Land and sea shapes
	int ContinentAt(double x, double y) const;
	double LandArea() const;

	// Seeds and cells
	void PlaceSeeds();
	void PlaceFixedSeed(const SPointF& at, bool land, bool lake, int continent);
	void ThrowSeeds(int count, bool land, double& radius);
	bool FarEnough(int x, int y, bool small, double smallRadius, double largeRadius, double between) const;
	static bool FarFrom(const SSeed& seed, int x, int y, bool small, double smallRadius, double largeRadius, double between);
	void AddSeed(const SSeed& seed);
	// Rounded up, so that a strip narrower than a square at the eastern edge still has its column.
	int GridColumns() const { return (m_Width + SEED_GRID - 1) / SEED_GRID; }
	void AssignPixels();
	// False, after moving the seeds of broken cells to their centroids, when some cell is empty,
	// split, or does not hold its own centre.
	bool CheckCells();
	// How many 4-connected pieces each cell's pixels form.
	std::vector<int> CountPieces() const;
	void BuildCells();

	// Provinces
	void AssignRegions();
	void AssignIds();
	void NameProvinces();
	void ChooseTerrain();
	void ChooseClimate();

	// Pictures
	std::vector<int> DistanceField(bool fromSea) const;
	void PaintTerrain();
	void PaintHeights();
	// How far the pixel lies from the coast, in pixels and fractions of one: the distance to the line where its
	// nearest land cell meets its nearest water cell, positive on land. Only the cells owning a pixel within
	// reach of it are looked at, so it holds for the pixels near the coast.
	double CoastDistance(int x, int y, int reach) const;
	std::vector<int> WindingDistanceFromSea() const;
	void DrawRivers();
	// The source, the widths growing downstream, and a branch marker where a river runs into another.
	void MarkRiverWidths();
	// A short branch off the middle of every long river, on the first side with room for it: a marker beside
	// the river, 1 and 2 in turn, then a straight run of river pixels away from it.
	void AddRiverBranches();
	// Whether a branch may take the pixel: dry land with no river on it or beside it but the pixel it comes from.
	bool BranchMayTake(int x, int y, int fromX, int fromY) const;
	// One tree a 4 x 4 patch of forest: broadleaf on the first forest colour, the two woods kinds on the second.
	std::vector<std::uint8_t> PlantTrees() const;

	// Files
	void FindAdjacencyLines();
	void AddStrait(int regionA, int regionB, const char* comment);
	// Every land province next to no city of its region becomes a city, in id order; the others join the
	// neighbouring city of their region with the fewest provinces so far.
	void GroupAroundCities();
	// The land neighbours of the same region that an army can reach over the border, by province id.
	std::vector<int> RegionNeighbours(int cell) const;
	// The cell that owns the pixel. There is no range check, so the caller must stay inside the
	// map.
	int CellAt(int x, int y) const { return m_Owner[static_cast<std::size_t>(y) * m_Width + x]; }
	// Calls visit(next pixel, step) for every step that leads from the pixel to one inside the map.
	template <std::size_t N, class TVisit>
	void ForNeighbours(int at, const int (&steps)[N][2], TVisit visit) const
	{
		const int x = at % m_Width;
		const int y = at / m_Width;
		for (const auto& step : steps)
		{
			const int nx = x + step[0];
			const int ny = y + step[1];
			if (nx >= 0 && ny >= 0 && nx < m_Width && ny < m_Height)
				visit(ny * m_Width + nx, step);
		}
	}
	std::string MapPath(const std::string& name) const;
	void WriteText(const std::string& path, const std::string& text) const;
	void WritePictures() const;
	void WriteDefinitions() const;
	void WriteAdjacencies() const;
	void WriteDefaultMap() const;
	void WriteTerrainDefinitions() const;
	void WriteGroups() const;
	void WriteClimate() const;
	void WritePositions() const;
	void WriteLocalisation() const;
	void WriteCityConnections() const;
	void WriteSeasons() const;
	std::string IdList(const std::vector<int>& ids, const char* indent) const;
	// Moves the port point from its shore pixel into the water along the step (the first water the game finds from
	// it), up to PORT_REACH pixels within the same sea zone; answers the rotation that turns the port out to sea.
	double PlacePortAfloat(SPointF& port, const int* seaward) const;
	// The first point of the list that lies in the province, else its centre.
	SPointF PointInside(int cell, const std::vector<std::array<int, 2>>& offsets) const;

	SMapSettings m_Settings;
	std::string m_Folder;
	int m_Width;
	int m_Height;
	// One stream serves both the throwing of the seeds and the province colours, so one more draw
	// anywhere changes all that follows it.
	CGeneratorRandom m_Random;
	std::vector<SSeed> m_Seeds;
	// The seeds by square of SEED_GRID pixels, for the spacing tests.
	std::vector<std::vector<int>> m_SeedGrid;
	// For each pixel the index of its cell, row by row from the south; the other pixel pictures of
	// the same size use the same layout.
	std::vector<int> m_Owner;
	std::vector<SCell> m_Cells;
	// Cells by province id; entry 0 is -1.
	std::vector<int> m_ByID;
	std::vector<std::uint8_t> m_TerrainPixels;
	std::vector<std::uint8_t> m_Heights;
	std::vector<std::uint8_t> m_Rivers;
	// The pixels of each river from its source downstream, without the water or river pixel it
	// ends at.
	std::vector<std::vector<int>> m_RiverPaths;
	// Whether each river ends where it runs into another.
	std::vector<bool> m_RiverJoins;
	// Finished rows of adjacency.csv; the names and ids in them must be settled before they are
	// built.
	std::vector<std::string> m_AdjacencyLines;
	// The two cells whose border is impassable.
	std::array<int, 2> m_Impassable{-1, -1};
	// The province ids of each city's group, the city first; by city id.
	std::vector<std::vector<int>> m_CityGroups;
	// The spacing of the small seeds in pixels, and after it that of the sea zones. ThrowSeeds
	// lowers them when the map gets too full, and the weights are taken from the lowered values.
	double m_SmallRadius = 0.0;
	double m_LargeRadius = 0.0;
};

CMapGenerator::CMapGenerator(const SMapSettings& settings, const std::string& dataFolder)
	: m_Settings(settings)
	, m_Folder(dataFolder)
	, m_Width(settings.width)
	, m_Height(settings.height)
	, m_Random(settings.seed)
{
}

// Shifts the point by noise before testing it against the straight-edged outlines, which gives
// them a ragged coast. The shift is at most 0.025 of the width and 0.04 of the height either way.
// Answers -1 for the sea.
int CMapGenerator::ContinentAt(double x, double y) const
{
	const double u = x / m_Width;
	const double v = y / m_Height;
	const double wobbleU = (FractalNoise(u * 9.0, v * 4.5, m_Settings.seed + 11) - 0.5) * 0.05;
	const double wobbleV = (FractalNoise(u * 9.0, v * 4.5, m_Settings.seed + 23) - 0.5) * 0.08;
	for (const SLandmass& landmass : Landmasses())
	{
		if (InsidePolygon(landmass.outline, u + wobbleU, v + wobbleV))
			return landmass.continent;
	}
	return -1;
}

double CMapGenerator::LandArea() const
{
	// An estimate from one pixel in each 4 by 4 block, where a hit stands for 16 pixels: 1000 hits
	// mean 16000 pixels of land.
	const int step = 4;
	int land = 0;
	for (int y = 0; y < m_Height; y += step)
	{
		for (int x = 0; x < m_Width; x += step)
			land += ContinentAt(x + 0.5, y + 0.5) >= 0 ? 1 : 0;
	}
	return static_cast<double>(land) * step * step;
}

// Sets a seed at a given place with no test of ground or spacing. The fixed seeds must be placed
// before the thrown ones, which then keep their distance from them. Both fractions must be below
// 1, or the seed falls outside the grid.
void CMapGenerator::PlaceFixedSeed(const SPointF& at, bool land, bool lake, int continent)
{
	SSeed seed;
	seed.x = static_cast<int>(at.u * m_Width);
	seed.y = static_cast<int>(at.v * m_Height);
	seed.land = land;
	seed.lake = lake;
	seed.continent = continent;
	AddSeed(seed);
}

void CMapGenerator::AddSeed(const SSeed& seed)
{
	// The grid notes the index the seed is about to get, so this must come before the push. It
	// keeps the place of that moment: when CheckCells moves seeds later the grid is not updated,
	// which is harmless only because no spacing is tested after PlaceSeeds.
	m_SeedGrid[static_cast<std::size_t>(seed.y / SEED_GRID) * GridColumns() + seed.x / SEED_GRID].push_back(
		static_cast<int>(m_Seeds.size()));
	m_Seeds.push_back(seed);
}

// Tests the new point only against seeds in the squares around it. For a greatest distance of 40
// pixels that is 40 / 32 + 1 = 2 squares each way; a seed outside them is farther off than any of
// the limits.
bool CMapGenerator::FarEnough(int x, int y, bool small, double smallRadius, double largeRadius, double between) const
{
	const int reach = static_cast<int>(std::max({smallRadius, largeRadius, between})) / SEED_GRID + 1;
	const int columns = GridColumns();
	const int rows = static_cast<int>(m_SeedGrid.size()) / columns;
	for (int cy = std::max(0, y / SEED_GRID - reach); cy <= std::min(rows - 1, y / SEED_GRID + reach); ++cy)
	{
		for (int cx = std::max(0, x / SEED_GRID - reach); cx <= std::min(columns - 1, x / SEED_GRID + reach); ++cx)
		{
			for (int index : m_SeedGrid[static_cast<std::size_t>(cy) * columns + cx])
			{
				if (!FarFrom(m_Seeds[index], x, y, small, smallRadius, largeRadius, between))
					return false;
			}
		}
	}
	return true;
}

bool CMapGenerator::FarFrom(const SSeed& seed, int x, int y, bool small, double smallRadius, double largeRadius, double between)
{
	// Two small seeds keep the small spacing, two large ones the large, and a mixed pair the
	// third. A limit of zero lets every distance pass.
	const double limit = small && seed.small ? smallRadius : !small && !seed.small ? largeRadius : between;
	const double dx = seed.x - x;
	const double dy = seed.y - y;
	return dx * dx + dy * dy >= limit * limit;
}

// Throws random points and keeps those on the right ground and far enough from the earlier seeds.
// The radius belongs to the caller and may come back smaller.
void CMapGenerator::ThrowSeeds(int count, bool land, double& radius)
{
	int placed = 0;
	int misses = 0;
	while (placed < count)
	{
		const int x = m_Random.NextInt(m_Width);
		const int y = m_Random.NextInt(m_Height);
		const int continent = ContinentAt(x + 0.5, y + 0.5);
		// When land is thrown only small seeds exist, so the other two limits may be zero. A sea
		// seed keeps the small radius and half its own from a small seed, and for that
		// m_SmallRadius must already have its final value.
		const bool fits = land ? continent >= 0 && FarEnough(x, y, true, radius, 0.0, 0.0)
							   : continent < 0 && FarEnough(x, y, false, 0.0, radius, m_SmallRadius + 0.5 * radius);
		if (!fits)
		{
			// More than 3000 misses in a row are taken to mean that no room is left at this
			// spacing, which then shrinks by 4 percent, from 40 to 38.4 for instance. Seeds
			// already placed stay where they are.
			if (++misses > 3000)
			{
				radius *= 0.96;
				misses = 0;
			}
			continue;
		}
		SSeed seed;
		seed.x = x;
		seed.y = y;
		seed.land = land;
		seed.small = land;
		seed.continent = land ? continent : -1;
		AddSeed(seed);
		++placed;
		misses = 0;
	}
}

void CMapGenerator::PlaceSeeds()
{
	const int fixedLand = static_cast<int>(ISLETS.size());
	// The one added is the lake, which counts among the sea provinces.
	const int fixedSea = static_cast<int>(STRAIT_WATERS.size()) + 1;
	const double landArea = LandArea();
	const double seaArea = static_cast<double>(m_Width) * m_Height - landArea;
	m_SeedGrid.assign(static_cast<std::size_t>(GridColumns()) * ((m_Height + SEED_GRID - 1) / SEED_GRID), {});
	// The side of a square as large as the average province: 312000 pixels of land for 312
	// provinces give 1000 pixels each and a first spacing of about 31.6.
	m_SmallRadius = std::sqrt(landArea / m_Settings.landProvinces);
	m_LargeRadius = std::sqrt(seaArea / m_Settings.seaProvinces);

	PlaceFixedSeed(LAKE, false, true, -1);
	for (const SPointF& islet : ISLETS)
		PlaceFixedSeed(islet, true, false, MERIDIAN_ISLES);
	for (const SPointF& water : STRAIT_WATERS)
		PlaceFixedSeed(water, false, false, -1);
	// The fixed seeds are part of the wanted number, so only the rest is thrown. Land goes before
	// sea, because the sea's spacing builds on the radius the land ended with.
	ThrowSeeds(m_Settings.landProvinces - fixedLand, true, m_SmallRadius);
	ThrowSeeds(m_Settings.seaProvinces - fixedSea, false, m_LargeRadius);
	// The weights wait until both throws are done, as either may have lowered its radius. A radius
	// of 31.6 gives a weight of 998.
	for (SSeed& seed : m_Seeds)
	{
		const double radius = seed.small ? m_SmallRadius : m_LargeRadius;
		seed.weight = static_cast<std::int64_t>(radius * radius);
	}
}

// Gives each pixel to the seed with the least squared distance less its weight. A pixel 30 from a
// seed of weight 400 and 40 from one of weight 1600 has the powers 500 and 0, so the farther but
// heavier seed takes it. Only whole numbers are compared, which leaves no room for rounding.
void CMapGenerator::AssignPixels()
{
	const int bucketSize = 32;
	const int bucketsX = (m_Width + bucketSize - 1) / bucketSize;
	const int bucketsY = (m_Height + bucketSize - 1) / bucketSize;
	std::vector<std::vector<int>> buckets(static_cast<std::size_t>(bucketsX) * bucketsY);
	std::int64_t maxWeight = 0;
	for (std::size_t i = 0; i < m_Seeds.size(); ++i)
	{
		const SSeed& seed = m_Seeds[i];
		const int bx = std::clamp(seed.x / bucketSize, 0, bucketsX - 1);
		const int by = std::clamp(seed.y / bucketSize, 0, bucketsY - 1);
		buckets[static_cast<std::size_t>(by) * bucketsX + bx].push_back(static_cast<int>(i));
		maxWeight = std::max(maxWeight, seed.weight);
	}
	m_Owner.assign(static_cast<std::size_t>(m_Width) * m_Height, -1);
	for (int y = 0; y < m_Height; ++y)
	{
		for (int x = 0; x < m_Width; ++x)
		{
			const int bx = x / bucketSize;
			const int by = y / bucketSize;
			std::int64_t best = std::numeric_limits<std::int64_t>::max();
			int owner = -1;
			// Searches the buckets in square rings around the pixel's own, from the inside out.
			for (int ring = 0;; ++ring)
			{
				for (int cy = by - ring; cy <= by + ring; ++cy)
				{
					for (int cx = bx - ring; cx <= bx + ring; ++cx)
					{
						// The inner buckets of the square were searched in the earlier rings.
						const bool onRing = std::abs(cy - by) == ring || std::abs(cx - bx) == ring;
						if (!onRing || cx < 0 || cy < 0 || cx >= bucketsX || cy >= bucketsY)
							continue;
						for (int index : buckets[static_cast<std::size_t>(cy) * bucketsX + cx])
						{
							const SSeed& seed = m_Seeds[index];
							const std::int64_t dx = seed.x - x;
							const std::int64_t dy = seed.y - y;
							const std::int64_t power = dx * dx + dy * dy - seed.weight;
							// Equal powers go to the lower index, so the order in which the
							// buckets are read cannot change the map.
							if (power < best || (power == best && index < owner))
							{
								best = power;
								owner = index;
							}
						}
					}
				}
				// A seed not yet seen lies farther away than ring times 32 pixels, so its power is
				// above the square of that less the greatest weight. With a greatest weight of
				// 1600 the search may stop after ring 2 once the best is below 4096 - 1600 = 2496.
				const std::int64_t reach = static_cast<std::int64_t>(ring) * bucketSize;
				if (owner >= 0 && reach * reach - maxWeight > best)
					break;
				// By now every bucket of the map has been passed, so the search ends even when it
				// found no seed.
				if (ring > bucketsX + bucketsY)
					break;
			}
			m_Owner[static_cast<std::size_t>(y) * m_Width + x] = owner;
		}
	}
}

// Floods each piece from its first pixel met in reading order. An explicit stack holds the open
// pixels, since a recursion could go as deep as a cell has pixels.
std::vector<int> CMapGenerator::CountPieces() const
{
	std::vector<int> pieces(m_Seeds.size(), 0);
	std::vector<std::uint8_t> seen(m_Owner.size(), 0);
	std::vector<int> stack;
	for (std::size_t start = 0; start < m_Owner.size(); ++start)
	{
		if (seen[start] != 0)
			continue;
		const int cell = m_Owner[start];
		++pieces[cell];
		seen[start] = 1;
		stack.push_back(static_cast<int>(start));
		while (!stack.empty())
		{
			const int at = stack.back();
			stack.pop_back();
			ForNeighbours(at, FOUR_STEPS, [&](int next, const int*) {
				if (seen[next] == 0 && m_Owner[next] == cell)
				{
					// Marked when it is put on the stack, not when it is taken off, so no pixel is
					// stacked twice.
					seen[next] = 1;
					stack.push_back(next);
				}
			});
		}
	}
	return pieces;
}

bool CMapGenerator::CheckCells()
{
	// Starts again from zero, because the pixels have changed owners since the last round.
	m_Cells.assign(m_Seeds.size(), SCell());
	for (int y = 0; y < m_Height; ++y)
	{
		for (int x = 0; x < m_Width; ++x)
		{
			SCell& cell = m_Cells[CellAt(x, y)];
			++cell.count;
			cell.sumX += x;
			cell.sumY += y;
		}
	}
	const std::vector<int> pieces = CountPieces();
	bool good = true;
	for (std::size_t i = 0; i < m_Cells.size(); ++i)
	{
		SCell& cell = m_Cells[i];
		// A cell without pixels has no centroid to move its seed to, so this stops the run instead
		// of asking for another round.
		if (cell.count == 0)
			throw std::runtime_error("a province of the generated map has no pixels");
		cell.centreX = static_cast<int>(cell.sumX / cell.count);
		cell.centreY = static_cast<int>(cell.sumY / cell.count);
		// The mean of a bent cell's pixels can lie in a neighbour. Later stages read the owner,
		// the distances and the positions at the centre and rely on its being inside the cell, and
		// in one piece with it.
		const bool sound = cell.centreX > 0 && cell.centreY > 0 && CellAt(cell.centreX, cell.centreY) == static_cast<int>(i)
			&& pieces[i] == 1;
		if (!sound)
		{
			good = false;
			// Only the seeds of unsound cells move, and their weights stay. The pixels keep their
			// old owners until the caller runs AssignPixels again.
			m_Seeds[i].x = cell.centreX;
			m_Seeds[i].y = cell.centreY;
		}
	}
	return good;
}

// Looks only east and north from each pixel, which meets every common edge once, and enters the
// pair on both sides. The neighbour lists are therefore always mutual. Cells that touch only at a
// corner are not neighbours.
void CMapGenerator::BuildCells()
{
	for (int y = 0; y < m_Height; ++y)
	{
		for (int x = 0; x < m_Width; ++x)
		{
			const int here = CellAt(x, y);
			if (x + 1 < m_Width && CellAt(x + 1, y) != here)
			{
				m_Cells[here].neighbours.insert(CellAt(x + 1, y));
				m_Cells[CellAt(x + 1, y)].neighbours.insert(here);
			}
			if (y + 1 < m_Height && CellAt(x, y + 1) != here)
			{
				m_Cells[here].neighbours.insert(CellAt(x, y + 1));
				m_Cells[CellAt(x, y + 1)].neighbours.insert(here);
			}
		}
	}
	// This needs the complete neighbour lists, so it cannot be done in the loop above.
	for (std::size_t i = 0; i < m_Cells.size(); ++i)
	{
		if (!m_Seeds[i].land)
			continue;
		for (int neighbour : m_Cells[i].neighbours)
			m_Cells[i].coastal = m_Cells[i].coastal || (!m_Seeds[neighbour].land && !m_Seeds[neighbour].lake);
	}
}

void CMapGenerator::AssignRegions()
{
	for (std::size_t i = 0; i < m_Cells.size(); ++i)
	{
		SCell& cell = m_Cells[i];
		const SSeed& seed = m_Seeds[i];
		// The lake belongs to no region and keeps -1, which later code tests for before it uses
		// the number as an index.
		if (seed.lake)
			continue;
		if (!seed.land)
		{
			// On a map 2048 pixels wide the outer ocean begins with centres at x = 1915. The whole
			// zone goes by its centre, even if part of it lies west of the line.
			const bool outer = cell.centreX >= OUTER_OCEAN * m_Width;
			cell.region = static_cast<int>(REGIONS.size()) + (outer ? 1 : 0);
			continue;
		}
		// Distances are measured in pixels, not in fractions, so that a step east counts as much
		// as a step north.
		double best = std::numeric_limits<double>::max();
		for (std::size_t r = 0; r < REGIONS.size(); ++r)
		{
			if (REGIONS[r].continent != seed.continent)
				continue;
			const double dx = REGIONS[r].at.u * m_Width - cell.centreX;
			const double dy = REGIONS[r].at.v * m_Height - cell.centreY;
			const double distance = dx * dx + dy * dy;
			if (distance < best)
			{
				best = distance;
				cell.region = static_cast<int>(r);
			}
		}
	}
}

void CMapGenerator::AssignIds()
{
	// Land by continent in id order, then region, then from north to south and west to east; then the
	// sea zones of the Meridian Sea, the outer ocean, and the lake last.
	auto rank = [this](int i) {
		const SSeed& seed = m_Seeds[i];
		if (seed.land)
		{
			// A hundred numbers are set apart for each continent, which is enough for the 15 land
			// regions. Region 5 on the northern shore ranks 5, region 0 on the western shore 300,
			// the two seas 1015 and 1016, and the lake comes last with 10000.
			const int continentRank = static_cast<int>(std::find(std::begin(ID_ORDER), std::end(ID_ORDER), seed.continent) - std::begin(ID_ORDER));
			return continentRank * 100 + m_Cells[i].region;
		}
		return seed.lake ? 10000 : 1000 + m_Cells[i].region;
	};
	std::vector<int> order(m_Cells.size());
	for (std::size_t i = 0; i < order.size(); ++i)
		order[i] = static_cast<int>(i);
	std::sort(order.begin(), order.end(), [this, &rank](int a, int b) {
		if (rank(a) != rank(b))
			return rank(a) < rank(b);
		// A greater y lies farther north, so the larger centre comes first.
		if (m_Cells[a].centreY != m_Cells[b].centreY)
			return m_Cells[a].centreY > m_Cells[b].centreY;
		return m_Cells[a].centreX < m_Cells[b].centreX;
	});
	// The unused entry 0 makes the list index equal to the province id.
	m_ByID.assign(1, -1);
	for (int cell : order)
	{
		m_Cells[cell].id = static_cast<int>(m_ByID.size());
		m_ByID.push_back(cell);
	}
}

// Goes through the provinces in id order, so ids must be assigned first. The names come from a
// generator with a seed of its own, and the colours from the map's shared stream.
void CMapGenerator::NameProvinces()
{
	CNameGenerator names(m_Settings.seed * 31 + 7);
	const char* const seaForms[] = {"%s Sound", "Gulf of %s", "%s Bay", "%s Reach", "%s Deep", "Bight of %s"};
	const char* const oceanForms[] = {"%s Approaches", "%s Banks", "Outer %s Deep"};
	char buffer[96];
	std::set<int> colours;
	for (std::size_t id = 1; id < m_ByID.size(); ++id)
	{
		SCell& cell = m_Cells[m_ByID[id]];
		const SSeed& seed = m_Seeds[m_ByID[id]];
		const std::string base = names.NextName();
		if (seed.land)
			cell.name = base;
		else if (seed.lake)
			cell.name = "Lake " + base;
		else
		{
			const bool outer = cell.region == static_cast<int>(REGIONS.size()) + 1;
			// The id picks the form in turn: for sea zone 320 the remainder by 6 is 2, which gives
			// a Bay. The forms hold exactly one %s, as the call below passes one name.
			const char* form = outer ? oceanForms[id % 3] : seaForms[id % 6];
			std::snprintf(buffer, sizeof(buffer), form, base.c_str());
			cell.name = buffer;
		}
		// Each part of the colour lies from 16 to 240. A colour already in use is drawn again,
		// because the colour is what tells the provinces apart in provinces.bmp.
		do
			cell.colour = (16 + m_Random.NextInt(225)) << 16 | (16 + m_Random.NextInt(225)) << 8 | (16 + m_Random.NextInt(225));
		while (!colours.insert(cell.colour).second);
	}
}

// Decides the terrain of the whole province from its centre. The first test that holds wins, so a
// ridge goes before marsh, marsh before steppe, and plains take what is left.
void CMapGenerator::ChooseTerrain()
{
	for (std::size_t i = 0; i < m_Cells.size(); ++i)
	{
		SCell& cell = m_Cells[i];
		const SSeed& seed = m_Seeds[i];
		if (!seed.land)
		{
			// The lake has region -1 and so becomes inland sea as well.
			cell.terrain = cell.region == static_cast<int>(REGIONS.size()) + 1 ? OCEAN : INLAND_SEA;
			continue;
		}
		const double u = static_cast<double>(cell.centreX) / m_Width;
		const double v = static_cast<double>(cell.centreY) / m_Height;
		double ridge = std::numeric_limits<double>::max();
		for (const auto& line : RIDGES)
		{
			for (std::size_t k = 0; k + 1 < line.size(); ++k)
				ridge = std::min(ridge, DistanceToSegment(u * m_Width, v * m_Height, line[k].u * m_Width, line[k].v * m_Height,
											line[k + 1].u * m_Width, line[k + 1].v * m_Height));
		}
		// Measured in pixels and then divided by the width, which gives both maps ridges of the
		// same proportion: 0.022 is about 45 pixels on a map 2048 wide, and 0.04 about 82.
		ridge /= m_Width;
		// The second term makes the north up to 0.075 richer in woods and the south as much
		// poorer.
		const double wood = FractalNoise(u * 12.0, v * 6.0, m_Settings.seed + 101) + 0.15 * (v - 0.5);
		const double wet = FractalNoise(u * 14.0, v * 7.0, m_Settings.seed + 202);
		const double dry = FractalNoise(u * 10.0, v * 5.0, m_Settings.seed + 303);
		if (ridge < 0.022)
			cell.terrain = MOUNTAIN;
		else if (ridge < 0.04)
			cell.terrain = HILLS;
		else if (cell.coastal && wet > 0.64)
			cell.terrain = MARSH;
		else if (seed.continent == SOUTHERN_SHORE && u > 0.58 && dry > 0.45)
			cell.terrain = STEPPE;
		else if (wood > 0.6)
			cell.terrain = FOREST;
		else if (wood < 0.42 && v < 0.8)
			cell.terrain = FARMLANDS;
		else
			cell.terrain = PLAINS;
	}
}

void CMapGenerator::ChooseClimate()
{
	for (std::size_t i = 0; i < m_Cells.size(); ++i)
	{
		SCell& cell = m_Cells[i];
		if (!m_Seeds[i].land)
			continue;
		const double v = static_cast<double>(cell.centreY) / m_Height;
		cell.climate = v > 0.9 ? 3 : v > 0.74 ? 2 : v > 0.5 ? 1 : 0;
		if (cell.terrain == MOUNTAIN)
			cell.climate = std::min(3, cell.climate + 1);
	}
}

// A breadth-first search from all pixels of one kind at once, in four directions: from the water
// if fromSea is set, else from the land. The starting pixels hold 0 and the first pixel across the
// shore 1. The lake counts as water.
std::vector<int> CMapGenerator::DistanceField(bool fromSea) const
{
	std::vector<int> distance(m_Owner.size(), -1);
	std::deque<int> queue;
	for (std::size_t at = 0; at < m_Owner.size(); ++at)
	{
		// True for water when fromSea is set and for land when it is not.
		if (m_Seeds[m_Owner[at]].land != fromSea)
		{
			distance[at] = 0;
			queue.push_back(static_cast<int>(at));
		}
	}
	while (!queue.empty())
	{
		const int at = queue.front();
		queue.pop_front();
		ForNeighbours(at, FOUR_STEPS, [&](int next, const int*) {
			if (distance[next] < 0)
			{
				distance[next] = distance[at] + 1;
				queue.push_back(next);
			}
		});
	}
	return distance;
}

// Breaks up the even ground of the provinces with patches of other terrain. Only the picture
// changes; the terrain of the cell, which the climate and the impassable border use, stays.
void CMapGenerator::PaintTerrain()
{
	m_TerrainPixels.assign(m_Owner.size(), 0);
	for (int y = 0; y < m_Height; ++y)
	{
		for (int x = 0; x < m_Width; ++x)
		{
			const std::size_t at = static_cast<std::size_t>(y) * m_Width + x;
			int terrain = m_Cells[m_Owner[at]].terrain;
			const double patch = FractalNoise(x / 14.0, y / 14.0, m_Settings.seed + 404);
			if ((terrain == PLAINS || terrain == FARMLANDS || terrain == HILLS) && patch > 0.74)
				terrain = FOREST;
			else if (terrain == MOUNTAIN && patch < 0.28)
				terrain = HILLS;
			const std::vector<int>& indices = TERRAIN_TYPES[terrain].indices;
			int variant = 0;
			// Types with two palette indices mix them. Mountains take the second in the northern
			// fifth of the map and where the patch noise is high; the others follow a finer noise
			// of their own.
			if (indices.size() > 1)
				variant = terrain == MOUNTAIN ? (y > 0.8 * m_Height || patch > 0.62 ? 1 : 0)
											  : (ValueNoise(x / 5.0, y / 5.0, m_Settings.seed + 505) > 0.5 ? 1 : 0);
			m_TerrainPixels[at] = static_cast<std::uint8_t>(indices[variant]);
		}
	}
}

// Works in three steps: a raw height for each pixel, a blur among pixels of the same kind, and
// near the coast a slope that leads through the water level. It needs the painted terrain, not
// just the cells.
void CMapGenerator::PaintHeights()
{
	const std::vector<int> fromSea = DistanceField(true);
	const std::vector<int> fromLand = DistanceField(false);
	std::vector<int> raw(m_Owner.size());
	for (std::size_t at = 0; at < m_Owner.size(); ++at)
	{
		const int x = static_cast<int>(at % m_Width);
		const int y = static_cast<int>(at / m_Width);
		if (!m_Seeds[m_Owner[at]].land)
		{
			// The sea floor falls by one for every two pixels from land and stops at 30: 94 beside
			// the shore, 74 at 40 pixels, 30 from 128 pixels on.
			raw[at] = std::max(30, WATER_HEIGHT - 1 - fromLand[at] / 2);
			continue;
		}
		int bonus = 0;
		// Asks the painted pixel, not the province, so that a patch of hills in a mountain
		// province is as low as hills are.
		for (int terrain = 0; terrain < TERRAIN_COUNT; ++terrain)
		{
			const std::vector<int>& indices = TERRAIN_TYPES[terrain].indices;
			if (std::find(indices.begin(), indices.end(), m_TerrainPixels[at]) != indices.end())
				bonus = TERRAIN_TYPES[terrain].heightBonus;
		}
		const int roughness = static_cast<int>(FractalNoise(x / 9.0, y / 9.0, m_Settings.seed + 606) * 12.0);
		// Rises with the distance from water for up to 40 pixels. The greatest sum is 95 + 4 + 40
		// + 60 + 11 = 210, which fits the byte it ends up in.
		raw[at] = WATER_HEIGHT + 4 + std::min(fromSea[at], 40) + bonus + roughness;
	}
	// A box blur over the pixels of the same kind, so that slopes run smoothly.
	std::vector<std::uint8_t> landPixels(m_Owner.size());
	// Worked out once here, as the blur below asks for it up to 49 times for each pixel.
	for (std::size_t at = 0; at < m_Owner.size(); ++at)
		landPixels[at] = m_Seeds[m_Owner[at]].land ? 1 : 0;
	const int radius = 3;
	m_Heights.assign(m_Owner.size(), 0);
	for (int y = 0; y < m_Height; ++y)
	{
		for (int x = 0; x < m_Width; ++x)
		{
			const std::size_t at = static_cast<std::size_t>(y) * m_Width + x;
			const std::uint8_t land = landPixels[at];
			int sum = 0;
			int count = 0;
			for (int ny = std::max(0, y - radius); ny <= std::min(m_Height - 1, y + radius); ++ny)
			{
				for (int nx = std::max(0, x - radius); nx <= std::min(m_Width - 1, x + radius); ++nx)
				{
					const std::size_t other = static_cast<std::size_t>(ny) * m_Width + nx;
					if (landPixels[other] == land)
					{
						sum += raw[other];
						++count;
					}
				}
			}
			// The pixel itself is always of its own kind, so the count is never zero.
			int height = sum / count;
			// Near the coast the heights cross the water level where the cells' own edge runs, between the
			// pixels, so the drawn shore follows that line instead of the pixels' steps.
			const int fromCoast = land != 0 ? fromSea[at] : fromLand[at];
			if (fromCoast <= COAST_BAND)
			{
				const double distance = CoastDistance(x, y, COAST_BAND + 2);
				// On the coast line the slope alone counts, and two pixels away the blurred height
				// alone. One pixel inland both weigh one half: a slope of 95 + 8 = 103 and a
				// blurred height of 107 give 105.
				const double blend = std::clamp(std::abs(distance) / COAST_BAND, 0.0, 1.0);
				const double weight = blend * blend * (3.0 - 2.0 * blend);
				const double slope = WATER_HEIGHT + COAST_SLOPE * distance;
				height = static_cast<int>(std::lround(slope + (height - slope) * weight));
			}
			// Holds land above the water level and water below it whatever the blending gave, so
			// the height picture agrees with the province picture.
			m_Heights[at] = static_cast<std::uint8_t>(land != 0 ? std::clamp(height, WATER_HEIGHT + 1, 255) : std::clamp(height, 0, WATER_HEIGHT - 1));
		}
	}
}

double CMapGenerator::CoastDistance(int x, int y, int reach) const
{
	// Each cell's power at the point is its squared distance less its weight; the cell of least power owns it.
	// Where the best land cell L and the best water cell W meet, their powers are equal, and the difference of
	// the powers grows along L - W by twice its length a pixel.
	double bestLand = std::numeric_limits<double>::max();
	double bestWater = std::numeric_limits<double>::max();
	const SSeed* land = nullptr;
	const SSeed* water = nullptr;
	std::set<int> seen;
	for (int ny = std::max(0, y - reach); ny <= std::min(m_Height - 1, y + reach); ++ny)
		for (int nx = std::max(0, x - reach); nx <= std::min(m_Width - 1, x + reach); ++nx)
		{
			const int owner = CellAt(nx, ny);
			// Many pixels in reach share an owner; its power at the point is the same for all of
			// them and is worked out once.
			if (!seen.insert(owner).second)
				continue;
			const SSeed& seed = m_Seeds[owner];
			const double dx = seed.x - x;
			const double dy = seed.y - y;
			const double power = dx * dx + dy * dy - static_cast<double>(seed.weight);
			double& best = seed.land ? bestLand : bestWater;
			if (power < best)
			{
				best = power;
				(seed.land ? land : water) = &seed;
			}
		}
	// With only land or only water in reach the coast is farther away than was searched, so the
	// reach itself is the answer, with the sign of the kind found.
	if (land == nullptr || water == nullptr)
		return land != nullptr ? reach : -reach;
	const double spanX = land->x - water->x;
	const double spanY = land->y - water->y;
	const double span = std::sqrt(spanX * spanX + spanY * spanY);
	// For seeds of equal weight with land at x = 10 and water at x = 30, the point x = 15 has the
	// powers 25 and 225: 200 / (2 * 20) = 5, and the border does lie at 20. Two seeds on one spot
	// have no line between them and give 0.
	return span > 0.0 ? (bestWater - bestLand) / (2.0 * span) : 0.0;
}

std::vector<int> CMapGenerator::WindingDistanceFromSea() const
{
	// Dijkstra's search from the sea over land, eight ways, where rough ground costs more (10 to 50 a
	// pixel): the ways down to the coast wind through the low ground.
	std::vector<int> distance(m_Owner.size(), std::numeric_limits<int>::max());
	// The roughness comes from noise that plays no part in the heights, so the low ground of this
	// search is its own and not that of the height picture.
	std::vector<int> roughness(m_Owner.size());
	for (std::size_t at = 0; at < m_Owner.size(); ++at)
		roughness[at] = 10 + static_cast<int>(FractalNoise(static_cast<double>(at % m_Width) / 9.0,
										static_cast<double>(at / m_Width) / 9.0, m_Settings.seed + 707) * 40.0);
	// The costs are small whole numbers, so the search keeps one bucket per distance, round robin.
	const int maxStep = 50 * 14;
	// One step adds at most 700, so the distances waiting at any time span no more than 701 values
	// and two different ones never share a bucket. Distance 705 goes into bucket 4, which has been
	// empty since distance 4 was done.
	std::vector<std::vector<int>> buckets(maxStep + 1);
	std::size_t pending = 0;
	for (std::size_t at = 0; at < m_Owner.size(); ++at)
	{
		if (!m_Seeds[m_Owner[at]].land)
		{
			distance[at] = 0;
			buckets[0].push_back(static_cast<int>(at));
			++pending;
		}
	}
	// Pending counts all entries in all buckets, outdated ones too, so every removal and every
	// push must be counted for the loop to end.
	for (int reached = 0; pending > 0; ++reached)
	{
		std::vector<int>& bucket = buckets[reached % buckets.size()];
		while (!bucket.empty())
		{
			const int at = bucket.back();
			bucket.pop_back();
			--pending;
			// A pixel reached again by a shorter way was entered a second time; its older entry is
			// outdated and dropped here.
			if (distance[at] != reached)
				continue;
			ForNeighbours(at, EIGHT_STEPS, [&](int next, const int* step) {
				// The cost is that of the pixel entered, and 14 to 10 stands for the longer way of
				// a diagonal step. It is at least 100 and at most 700, so a push never lands in
				// the bucket being emptied.
				const int cost = roughness[next] * (step[0] != 0 && step[1] != 0 ? 14 : 10);
				if (reached + cost < distance[next])
				{
					distance[next] = reached + cost;
					buckets[distance[next] % buckets.size()].push_back(next);
					++pending;
				}
			});
		}
	}
	return distance;
}

// Picks sources far inland and follows the winding field down from each, always to the lowest
// neighbour. The field has a lower neighbour at every land pixel, so a river cannot get stuck and
// ends in water or in another river.
void CMapGenerator::DrawRivers()
{
	const std::vector<int> fromSea = DistanceField(true);
	const std::vector<int> winding = WindingDistanceFromSea();
	m_Rivers.assign(m_Owner.size(), NO_RIVER);
	std::vector<int> sources;
	for (std::size_t i = 0; i < m_Cells.size(); ++i)
	{
		if (m_Seeds[i].land && m_Cells[i].terrain != MOUNTAIN)
			sources.push_back(static_cast<int>(i));
	}
	auto inland = [&](int cell) {
		// Distance from water at the centre of the cell, where a river from this cell would begin.
		return fromSea[static_cast<std::size_t>(m_Cells[cell].centreY) * m_Width + m_Cells[cell].centreX];
	};
	// Those farthest from water come first. The sort is stable, so equal distances keep the order
	// of the cells and the choice is the same on every machine.
	std::stable_sort(sources.begin(), sources.end(), [&](int a, int b) { return inland(a) > inland(b); });
	// Two rivers on each coast and one on the isles in the sample world, more in larger ones, each
	// rising far from the sea and from the other sources.
	const int scale = std::max(1, m_Settings.landProvinces / 312);
	// In the order of EContinent. The stress world's 1500 land provinces give 1500 / 312 = 4, so 8
	// rivers on each coast and 4 on the isles, with sources at least 0.12 * 2048 / 2 = about 123
	// pixels apart.
	const int wantedOn[CONTINENT_COUNT] = {2 * scale, 2 * scale, 2 * scale, scale};
	const double spacing = 0.12 * m_Width / std::sqrt(static_cast<double>(scale));
	int chosenOn[CONTINENT_COUNT] = {};
	std::vector<int> chosen;
	for (int source : sources)
	{
		const int continent = m_Seeds[source].continent;
		const SCell& cell = m_Cells[source];
		const int margin = m_Width / 20;
		// Sources keep a twentieth of the width from the map's edges and 12 pixels from water. A
		// continent may end up with fewer rivers than wanted if its cells do not meet these
		// conditions.
		if (chosenOn[continent] >= wantedOn[continent] || inland(source) < 12 || cell.centreX < margin
			|| cell.centreY < margin || cell.centreX >= m_Width - margin || cell.centreY >= m_Height - margin)
			continue;
		bool apart = true;
		for (int other : chosen)
		{
			const double dx = m_Cells[source].centreX - m_Cells[other].centreX;
			const double dy = m_Cells[source].centreY - m_Cells[other].centreY;
			apart = apart && dx * dx + dy * dy >= spacing * spacing;
		}
		if (apart)
		{
			chosen.push_back(source);
			++chosenOn[continent];
		}
	}
	for (std::size_t r = 0; r < chosen.size(); ++r)
	{
		std::vector<int> path;
		int at = m_Cells[chosen[r]].centreY * m_Width + m_Cells[chosen[r]].centreX;
		auto mark = [&](int pixel) {
			path.push_back(pixel);
			m_Rivers[pixel] = RIVER;
		};
		// Down to the coast along the winding field; a diagonal step takes a pixel beside it, so
		// that the river is a closed line no border line slips through. A river that meets another joins it.
		while (winding[at] > 0 && m_Rivers[at] != RIVER)
		{
			// Marked before the next step is sought, so the path holds the pixels in the order of
			// the flow, as the widths and the crossing search need them.
			mark(at);
			const int x = at % m_Width;
			const int y = at / m_Width;
			int next = at;
			ForNeighbours(at, EIGHT_STEPS, [&](int neighbour, const int*) {
				if (winding[neighbour] < winding[next])
					next = neighbour;
			});
			// The extra pixel lies in the old row and the new column, so it shares an edge with
			// both ends of the diagonal. If it is water or already river, the line is closed
			// without it.
			if (next % m_Width != x && next / m_Width != y)
			{
				const int beside = y * m_Width + next % m_Width;
				if (winding[beside] > 0 && m_Rivers[beside] != RIVER)
					mark(beside);
			}
			at = next;
		}
		m_RiverPaths.push_back(path);
		// The loop stops at water or at a river pixel; only the second, on land, is a join. This
		// list must grow together with m_RiverPaths, as both share one index.
		m_RiverJoins.push_back(winding[at] > 0 && m_Rivers[at] == RIVER);
	}
	// Only after all rivers are drawn, because the loop above knows another river by the value
	// RIVER, which the widths overwrite. The branches come last, since they look for pixels that
	// no river has taken.
	MarkRiverWidths();
	AddRiverBranches();
}

bool CMapGenerator::BranchMayTake(int x, int y, int fromX, int fromY) const
{
	// Keeps one pixel away from the edge of the map.
	if (x < 1 || y < 1 || x >= m_Width - 1 || y >= m_Height - 1)
		return false;
	const int at = y * m_Width + x;
	if (!m_Seeds[m_Owner[at]].land || m_Rivers[at] != NO_RIVER)
		return false;
	bool clear = true;
	// The pixel the branch comes from is excused, as the first step always starts on the river
	// itself.
	ForNeighbours(at, FOUR_STEPS, [&](int beside, const int*) {
		clear = clear && (beside == fromY * m_Width + fromX || m_Rivers[beside] == NO_RIVER);
	});
	return clear;
}

void CMapGenerator::AddRiverBranches()
{
	constexpr int shortest = 16;
	constexpr int branchLength = 6;
	int branches = 0;
	for (const std::vector<int>& path : m_RiverPaths)
	{
		const int length = static_cast<int>(path.size());
		if (length < shortest)
			continue;
		const int middle = path[static_cast<std::size_t>(length / 2)];
		// The direction of the river at its middle, from the pixel before to the pixel after. The
		// branch then leaves across the greater part of that direction, so it does not run
		// alongside the river.
		const int dx = path[static_cast<std::size_t>(length / 2 + 1)] % m_Width - path[static_cast<std::size_t>(length / 2 - 1)] % m_Width;
		const int dy = path[static_cast<std::size_t>(length / 2 + 1)] / m_Width - path[static_cast<std::size_t>(length / 2 - 1)] / m_Width;
		const bool alongX = std::abs(dx) >= std::abs(dy);
		for (int side : {1, -1})
		{
			const int stepX = alongX ? 0 : side;
			const int stepY = alongX ? side : 0;
			const int x0 = middle % m_Width;
			const int y0 = middle / m_Width;
			std::vector<int> run;
			// Tries seven pixels, the marker and six of river, and stops at the first that is not
			// free.
			for (int k = 1; k <= branchLength + 1; ++k)
			{
				const int x = x0 + k * stepX;
				const int y = y0 + k * stepY;
				if (!BranchMayTake(x, y, x - stepX, y - stepY))
					break;
				run.push_back(y * m_Width + x);
			}
			// A marker with fewer than three river pixels behind it is given up. Nothing has been
			// painted yet, so the other side can be tried as if this one had not been.
			if (static_cast<int>(run.size()) < 4)
				continue;
			m_Rivers[static_cast<std::size_t>(run.front())] = static_cast<std::uint8_t>(1 + branches++ % 2);
			for (std::size_t k = 1; k < run.size(); ++k)
				m_Rivers[static_cast<std::size_t>(run[k])] = RIVER;
			// One branch for a river is enough; without this the second side would get one too.
			break;
		}
	}
}

// Overwrites the plain river pixels with their final values. A river that joins another carries a
// branch marker on its last pixel in place of the source mark on its first.
void CMapGenerator::MarkRiverWidths()
{
	int branches = 0;
	for (std::size_t r = 0; r < m_RiverPaths.size(); ++r)
	{
		const std::vector<int>& path = m_RiverPaths[r];
		if (path.size() < 2)
			continue;
		const int length = static_cast<int>(path.size());
		// Whole-number division cuts the river into three equal parts: of 30 pixels the first ten
		// get 3, the next ten 4 and the last ten 5.
		for (int k = 0; k < length; ++k)
			m_Rivers[path[k]] = static_cast<std::uint8_t>(RIVER + (WIDEST_SAMPLE_RIVER - RIVER) * k / length);
		if (m_RiverJoins[r])
			m_Rivers[path.back()] = static_cast<std::uint8_t>(1 + branches++ % 2);
		else
			m_Rivers[path.front()] = RIVER_SOURCE;
	}
}

std::vector<std::uint8_t> CMapGenerator::PlantTrees() const
{
	// Rounded down like the picture size in WritePictures; the two must agree, or the rows would
	// shift.
	const int columns = m_Width / TREE_SPACING;
	const int rows = m_Height / TREE_SPACING;
	std::vector<std::uint8_t> trees(static_cast<std::size_t>(columns) * rows, 0);
	for (int r = 0; r < rows; ++r)
		for (int c = 0; c < columns; ++c)
		{
			// Looks at one pixel near the middle of the patch: column 3, row 1 reads the map at x
			// = 14, y = 6. The two woods kinds alternate like the squares of a chessboard.
			const std::uint8_t ground = m_TerrainPixels[static_cast<std::size_t>(r * TREE_SPACING + TREE_SPACING / 2) * m_Width + c * TREE_SPACING + TREE_SPACING / 2];
			if (ground == BROADLEAF_FOREST)
				trees[static_cast<std::size_t>(r) * columns + c] = 1;
			else if (ground == MIXED_FOREST)
				trees[static_cast<std::size_t>(r) * columns + c] = static_cast<std::uint8_t>(2 + (c + r) % 2);
		}
	return trees;
}

// Takes the pair of coastal provinces, one from each region, whose centres lie closest, provided
// that they do not touch and that the point halfway between them is sea. The zone at that point
// becomes the one the strait runs through.
void CMapGenerator::AddStrait(int regionA, int regionB, const char* comment)
{
	int bestA = -1;
	int bestB = -1;
	int through = -1;
	std::int64_t best = std::numeric_limits<std::int64_t>::max();
	for (std::size_t a = 0; a < m_Cells.size(); ++a)
	{
		if (m_Cells[a].region != regionA || !m_Cells[a].coastal)
			continue;
		for (std::size_t b = 0; b < m_Cells.size(); ++b)
		{
			if (m_Cells[b].region != regionB || !m_Cells[b].coastal || m_Cells[a].neighbours.count(static_cast<int>(b)) != 0)
				continue;
			const std::int64_t dx = m_Cells[a].centreX - m_Cells[b].centreX;
			const std::int64_t dy = m_Cells[a].centreY - m_Cells[b].centreY;
			// Centres at (100, 40) and (160, 60) are tested at (130, 50). Land or lake there rules
			// the pair out, however near it is.
			const int middle = CellAt((m_Cells[a].centreX + m_Cells[b].centreX) / 2, (m_Cells[a].centreY + m_Cells[b].centreY) / 2);
			if (dx * dx + dy * dy < best && !m_Seeds[middle].land && !m_Seeds[middle].lake)
			{
				best = dx * dx + dy * dy;
				bestA = static_cast<int>(a);
				bestB = static_cast<int>(b);
				through = middle;
			}
		}
	}
	// The game data is meant to hold both straits, so a map without one of them stops the run.
	if (bestA < 0)
		throw std::runtime_error(std::string("no strait found for ") + comment);
	m_AdjacencyLines.push_back(std::to_string(m_Cells[bestA].id) + ";" + std::to_string(m_Cells[bestB].id) + ";sea;"
		+ std::to_string(m_Cells[through].id) + ";" + comment);
}

// Collects the special borders: two straits, at most one ford and one impassable border. It reads
// the river paths, names and ids, and sets m_Impassable, which GroupAroundCities needs.
void CMapGenerator::FindAdjacencyLines()
{
	auto regionOf = [](const char* key) {
		for (std::size_t r = 0; r < REGIONS.size(); ++r)
		{
			if (std::string(REGIONS[r].key) == key)
				return static_cast<int>(r);
		}
		// An unknown key matches no coastal cell, so AddStrait would then throw.
		return -1;
	};
	AddStrait(regionOf("strait_coast"), regionOf("great_isle"), "The Brennish Narrows");
	AddStrait(regionOf("great_isle"), regionOf("lesser_isles"), "The Isle Channel");

	// Where the first river passes from one province into the next, the border is a river crossing.
	bool river = false;
	for (const std::vector<int>& path : m_RiverPaths)
	{
		for (std::size_t k = 0; k + 1 < path.size() && !river; ++k)
		{
			const int a = m_Owner[path[k]];
			const int b = m_Owner[path[k + 1]];
			// A river path may leave a province and enter the next in one step; both must be land,
			// as a ford has no sea zone and writes 0 in its place.
			if (a != b && m_Seeds[a].land && m_Seeds[b].land)
			{
				m_AdjacencyLines.push_back(std::to_string(m_Cells[a].id) + ";" + std::to_string(m_Cells[b].id) + ";river;0;"
					+ "Ford of " + m_Cells[a].name);
				river = true;
			}
		}
	}
	// The first border between two mountain provinces is too steep to cross.
	for (std::size_t id = 1; id < m_ByID.size(); ++id)
	{
		const SCell& cell = m_Cells[m_ByID[id]];
		if (!m_Seeds[m_ByID[id]].land || cell.terrain != MOUNTAIN)
			continue;
		for (int neighbour : cell.neighbours)
		{
			// Each pair is looked at from its lower id only. The neighbours come in the order of
			// the cells, not of their ids.
			if (m_Seeds[neighbour].land && m_Cells[neighbour].terrain == MOUNTAIN && m_Cells[neighbour].id > cell.id)
			{
				m_AdjacencyLines.push_back(std::to_string(cell.id) + ";" + std::to_string(m_Cells[neighbour].id)
					+ ";impassable;0;" + cell.name + " Crags");
				m_Impassable = {m_ByID[id], neighbour};
				return;
			}
		}
	}
	throw std::runtime_error("no two mountain provinces touch");
}

// Leaves out the neighbour behind the impassable border, whichever of the two sides asks. The
// answer is sorted because the neighbour set runs in cell order, while the choices of
// GroupAroundCities go by id.
std::vector<int> CMapGenerator::RegionNeighbours(int cell) const
{
	std::vector<int> ids;
	for (int neighbour : m_Cells[cell].neighbours)
	{
		const bool impassable = (cell == m_Impassable[0] && neighbour == m_Impassable[1])
			|| (cell == m_Impassable[1] && neighbour == m_Impassable[0]);
		if (m_Seeds[neighbour].land && m_Cells[neighbour].region == m_Cells[cell].region && !impassable)
			ids.push_back(m_Cells[neighbour].id);
	}
	std::sort(ids.begin(), ids.end());
	return ids;
}

// Two passes in id order. In a chain of provinces 1, 2, 3 the first pass makes 1 a city, skips 2
// beside it and makes 3 a city; the second gives 2 to the group of 1, as both groups have one
// province and the first found wins a tie.
void CMapGenerator::GroupAroundCities()
{
	// The group each city heads, by province id; -1 for every other province.
	std::vector<int> groupOf(m_ByID.size(), -1);
	for (std::size_t id = 1; id < m_ByID.size(); ++id)
	{
		const int cell = m_ByID[id];
		if (!m_Seeds[cell].land)
			continue;
		const std::vector<int> neighbours = RegionNeighbours(cell);
		if (std::none_of(neighbours.begin(), neighbours.end(), [&groupOf](int n) { return groupOf[n] >= 0; }))
		{
			groupOf[id] = static_cast<int>(m_CityGroups.size());
			m_CityGroups.push_back({static_cast<int>(id)});
		}
	}
	// A second pass, so that a province can choose among all cities around it, including those
	// with higher ids. Members are not entered in groupOf, so a province joins only a group whose
	// city it touches.
	for (std::size_t id = 1; id < m_ByID.size(); ++id)
	{
		const int cell = m_ByID[id];
		if (!m_Seeds[cell].land || groupOf[id] >= 0)
			continue;
		int smallest = -1;
		for (int neighbour : RegionNeighbours(cell))
		{
			const int group = groupOf[neighbour];
			if (group >= 0 && (smallest < 0 || m_CityGroups[group].size() < m_CityGroups[smallest].size()))
				smallest = group;
		}
		// The first pass left a province out only because it touches a city, so this can happen
		// only if neighbours stop being mutual.
		if (smallest < 0)
			throw std::runtime_error("province " + std::to_string(id) + " has no city beside it");
		m_CityGroups[smallest].push_back(static_cast<int>(id));
	}
}

std::string CMapGenerator::MapPath(const std::string& name) const
{
	return m_Folder + "/map/" + name;
}

void CMapGenerator::WriteText(const std::string& path, const std::string& text) const
{
	// Binary mode keeps the line ends as the callers wrote them, plain ones in the map files and
	// carriage returns in map.csv, on every platform.
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out << text;
	if (!out)
		throw std::runtime_error("could not write " + path);
}

void CMapGenerator::WritePictures() const
{
	std::vector<std::uint8_t> colours(m_Owner.size() * 3);
	for (std::size_t at = 0; at < m_Owner.size(); ++at)
	{
		// Write24 wants blue first: the colour 0x102030 goes out as 0x30, 0x20, 0x10.
		const int colour = m_Cells[m_Owner[at]].colour;
		colours[at * 3] = static_cast<std::uint8_t>(colour);
		colours[at * 3 + 1] = static_cast<std::uint8_t>(colour >> 8);
		colours[at * 3 + 2] = static_cast<std::uint8_t>(colour >> 16);
	}
	CBmpWriter::Write24(MapPath("provinces.bmp"), m_Width, m_Height, colours);
	CBmpWriter::Write8(MapPath("terrain.bmp"), m_Width, m_Height, m_TerrainPixels, TERRAIN_PALETTE);
	// Entry i is the grey of value i, so the picture shows the stored number as brightness. The
	// river and tree pictures start from the same greys and recolour the values they use.
	CBmpWriter::Palette greys;
	for (int i = 0; i < 256; ++i)
		greys.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)});
	CBmpWriter::Write8(MapPath("heightmap.bmp"), m_Width, m_Height, m_Heights, greys);
	CBmpWriter::Palette rivers = greys;
	rivers[RIVER_SOURCE] = {0, 255, 0};
	rivers[1] = {255, 0, 0};
	rivers[2] = {255, 255, 0};
	for (int width = RIVER; width <= WIDEST_SAMPLE_RIVER; ++width)
		rivers[static_cast<std::size_t>(width)] = {40, static_cast<std::uint8_t>(90 + 10 * width), 200};
	rivers[NO_RIVER] = {255, 255, 255};
	CBmpWriter::Write8(MapPath("rivers.bmp"), m_Width, m_Height, m_Rivers, rivers);
	CBmpWriter::Palette forest = greys;
	forest[1] = {40, 110, 40};
	forest[2] = {30, 80, 50};
	forest[3] = {70, 100, 40};
	// A quarter of the map's width and height, the size in which PlantTrees filled its rows.
	CBmpWriter::Write8(MapPath("trees.bmp"), m_Width / TREE_SPACING, m_Height / TREE_SPACING, PlantTrees(), forest);
	CMapTextureWriter(m_Width, m_Height, m_Heights, m_TerrainPixels, TERRAIN_PALETTE, WATER_HEIGHT).Write(m_Folder + "/map");
}

void CMapGenerator::WriteDefinitions() const
{
	std::ostringstream out;
	out << "province;red;green;blue;name\n";
	for (std::size_t id = 1; id < m_ByID.size(); ++id)
	{
		const SCell& cell = m_Cells[m_ByID[id]];
		// The same colour, split into decimal red, green and blue; 0x102030 is written as
		// 16;32;48. These rows tie the colours of provinces.bmp to the ids.
		out << id << ";" << (cell.colour >> 16) << ";" << (cell.colour >> 8 & 255) << ";" << (cell.colour & 255) << ";"
			<< cell.name << "\n";
	}
	WriteText(MapPath("definition.csv"), out.str());
}

void CMapGenerator::WriteAdjacencies() const
{
	std::ostringstream out;
	out << "From;To;Type;Through;Comment\n";
	for (const std::string& line : m_AdjacencyLines)
		out << line << "\n";
	// A closing row with -1 in place of the ids, after the real ones.
	out << "-1;-1;;-1;\n";
	WriteText(MapPath("adjacency.csv"), out.str());
}

// Starts a new indented line before every twentieth id, the first included, so 41 ids fill three
// lines. An empty list gives an empty text, and the caller's closing brace still stands on its own
// line.
std::string CMapGenerator::IdList(const std::vector<int>& ids, const char* indent) const
{
	std::string text;
	for (std::size_t k = 0; k < ids.size(); ++k)
	{
		text += k % 20 == 0 ? std::string("\n") + indent : std::string(" ");
		text += std::to_string(ids[k]);
	}
	return text;
}

void CMapGenerator::WriteDefaultMap() const
{
	std::vector<int> sea;
	std::vector<int> lakes;
	std::vector<int> forts;
	for (std::size_t id = 1; id < m_ByID.size(); ++id)
	{
		const int cell = m_ByID[id];
		// The lake is not land either, so its id stands in both the sea list and the lake list.
		if (!m_Seeds[cell].land)
			sea.push_back(static_cast<int>(id));
		if (m_Seeds[cell].lake)
			lakes.push_back(static_cast<int>(id));
		// A fort is a province of the lesser isles with nothing but water around it and no more
		// than eight neighbours. The region is checked before it serves as an index.
		if (m_Seeds[cell].land && m_Cells[cell].region >= 0 && std::string(REGIONS[m_Cells[cell].region].key) == "lesser_isles"
			&& m_Cells[cell].neighbours.size() <= 8 && std::all_of(m_Cells[cell].neighbours.begin(), m_Cells[cell].neighbours.end(),
																[this](int n) { return !m_Seeds[n].land; }))
			forts.push_back(static_cast<int>(id));
	}
	std::ostringstream out;
	out << "# The map of the Meridian Sea: the files that describe it and which provinces are water.\n"
		<< "max_provinces = " << m_ByID.size() << "\n"
		<< "definitions = \"definition.csv\"\n"
		<< "provinces = \"provinces.bmp\"\n"
		<< "positions = \"positions.txt\"\n"
		<< "seasons = \"seasons.txt\"\n"
		<< "terrain = \"terrain.bmp\"\n"
		<< "rivers = \"rivers.bmp\"\n"
		<< "terrain_definition = \"terrain.txt\"\n"
		<< "continent = \"continent.txt\"\n"
		<< "region = \"region.txt\"\n"
		<< "climate = \"climate.txt\"\n"
		<< "adjacencies = \"adjacency.csv\"\n"
		<< "terrain_topology = \"heightmap.bmp\"\n"
		<< "tree_definition = \"trees.bmp\"\n"
		<< "static = \"static.txt\"\n"
		<< "\nsea_starts = {" << IdList(sea, "\t") << "\n}\n"
		<< "\nlake = {" << IdList(lakes, "\t") << "\n}\n"
		<< "\n# Islands small enough to be one fortress.\nisland_fort = {" << IdList(forts, "\t") << "\n}\n";
	// The number written as max_provinces is the size of the id list with its unused entry 0, one
	// more than the highest id.
	WriteText(MapPath("default.map"), out.str());
	WriteText(MapPath("static.txt"), "# The models placed on the map by hand: object = { type = \"name\" position = { x y z } scale = 1 }\n");
}

// Fixed text, the same for every seed and size. Its colours and palette indices repeat
// TERRAIN_PALETTE and TERRAIN_TYPES and have to be kept equal to them by hand; index 10 of the
// woods is not painted by PaintTerrain.
void CMapGenerator::WriteTerrainDefinitions() const
{
	WriteText(MapPath("terrain.txt"),
		"# Terrain of the Meridian Sea: the categories the rules see, then the terrain types the terrain\n"
		"# picture paints, each with the palette indices it owns.\n"
		"terrain = 9\n"
		"\n"
		"categories = {\n"
		"\tplains = {\n\t\tcolor = { 150 180 95 }\n\t\tmovement_cost = 1.0\n\t}\n"
		"\tfarmlands = {\n\t\tcolor = { 195 200 110 }\n\t\tmovement_cost = 1.0\n\t\tlocal_tax_modifier = 0.2\n\t}\n"
		"\tforest = {\n\t\tcolor = { 60 120 60 }\n\t\tmovement_cost = 1.25\n\t\tdefence = 1\n\t\tbattle_frontage_mod = 35\n\t}\n"
		"\thills = {\n\t\tcolor = { 150 140 90 }\n\t\tmovement_cost = 1.4\n\t\tdefence = 1\n\t\tbattle_frontage_mod = 40\n"
		"\t\tlocal_defensiveness = 0.25\n\t}\n"
		"\tmountain = {\n\t\tcolor = { 120 110 100 }\n\t\tmovement_cost = 1.75\n\t\tdefence = 2\n\t\tbattle_frontage_mod = 25\n"
		"\t\tlocal_defensiveness = 0.5\n\t}\n"
		"\tmarsh = {\n\t\tcolor = { 90 130 110 }\n\t\tmovement_cost = 1.5\n\t\tdefence = 1\n\t\tbattle_frontage_mod = 30\n"
		"\t\tlocal_attrition = 1\n\t}\n"
		"\tsteppe = {\n\t\tcolor = { 205 185 125 }\n\t\tmovement_cost = 0.9\n\t\tbattle_frontage_mod = 60\n\t}\n"
		"\tocean = {\n\t\tcolor = { 40 80 150 }\n\t\tmovement_cost = 1.0\n\t\tis_water = yes\n\t}\n"
		"\tinland_ocean = {\n\t\tcolor = { 60 110 170 }\n\t\tmovement_cost = 1.0\n\t\tis_water = yes\n\t\tinland_sea = yes\n\t}\n"
		"\t# The ground a siege is fought over: the walls, and the breach once they are broken.\n"
		"\tfort = {\n\t\tmovement_cost = 1.0\n\t\tdefence = 2\n\t\tbattle_frontage_mod = 20\n\t}\n"
		"\tbreach = {\n\t\tmovement_cost = 1.0\n\t\tdefence = 1\n\t\tbattle_frontage_mod = 30\n\t}\n"
		"}\n"
		"\n"
		"plains = {\n\ttype = plains\n\tcolor = { 0 1 }\n\tpriority = 1\n}\n"
		"farmlands = {\n\ttype = farmlands\n\tcolor = { 2 }\n\tpriority = 2\n}\n"
		"forest = {\n\ttype = forest\n\tcolor = { 3 4 }\n\tpriority = 3\n\ttree = \"broadleaf\"\n\ttree_density = 6\n}\n"
		"hills = {\n\ttype = hills\n\tcolor = { 5 }\n\tpriority = 4\n\taltitude = 4.0\n}\n"
		"mountain = {\n\ttype = mountain\n\tcolor = { 6 7 }\n\tpriority = 5\n\taltitude = 10.0\n"
		"\tobjects = {\n\t\tboulders = 0.3\n\t}\n}\n"
		"marsh = {\n\ttype = marsh\n\tcolor = { 8 }\n\tpriority = 2\n\ttree = \"reed\"\n\ttree_density = 2\n}\n"
		"# Painted only under the woods kinds of trees when the map is set up.\n"
		"woods = {\n\ttype = forest\n\tcolor = { 10 }\n\tpriority = 3\n\ttree = \"conifer\"\n\ttree_density = 4\n}\n"
		"steppe = {\n\ttype = steppe\n\tcolor = { 9 }\n\tpriority = 1\n}\n"
		"ocean = {\n\ttype = ocean\n\tcolor = { 15 }\n\thas_texture = no\n}\n"
		"inland_sea = {\n\ttype = inland_ocean\n\tcolor = { 16 }\n\thas_texture = no\n}\n");
}

// Sorts the ids into continents, land only, and into regions, land and sea. The lake has no region
// and appears in neither file.
void CMapGenerator::WriteGroups() const
{
	std::vector<std::vector<int>> continents(CONTINENT_COUNT);
	std::vector<std::vector<int>> regions(REGIONS.size() + 2);
	for (std::size_t id = 1; id < m_ByID.size(); ++id)
	{
		const int cell = m_ByID[id];
		if (m_Seeds[cell].land)
			continents[m_Seeds[cell].continent].push_back(static_cast<int>(id));
		if (m_Cells[cell].region >= 0)
			regions[m_Cells[cell].region].push_back(static_cast<int>(id));
	}
	std::ostringstream continentText;
	continentText << "# The continents of the Meridian Sea: three coasts and the isles between them.\n";
	for (int c = 0; c < CONTINENT_COUNT; ++c)
		continentText << "\n" << CONTINENT_KEYS[c] << " = {" << IdList(continents[c], "\t") << "\n}\n";
	WriteText(MapPath("continent.txt"), continentText.str());

	std::ostringstream regionText;
	regionText << "# The regions of the Meridian Sea, land and water.\n";
	for (std::size_t r = 0; r < regions.size(); ++r)
	{
		// The last two lists belong to the sea regions: with 15 land regions, list 16 takes its
		// key from entry 1 of SEA_REGION_KEYS.
		const char* key = r < REGIONS.size() ? REGIONS[r].key : SEA_REGION_KEYS[r - REGIONS.size()];
		regionText << "\n" << key << " = {\n\tprovinces = {" << IdList(regions[r], "\t\t") << "\n\t}\n}\n";
	}
	WriteText(MapPath("region.txt"), regionText.str());
}

void CMapGenerator::WriteClimate() const
{
	// Level 0 collects the provinces without winter, water among them, and is not written.
	std::vector<std::vector<int>> levels(4);
	for (std::size_t id = 1; id < m_ByID.size(); ++id)
		levels[m_Cells[m_ByID[id]].climate].push_back(static_cast<int>(id));
	std::ostringstream out;
	out << "# Winter on the Meridian Sea: the harshest winter each province can see; the far north freezes.\n"
		<< "\nmild_winter = {" << IdList(levels[1], "\t") << "\n}\n"
		<< "\nnormal_winter = {" << IdList(levels[2], "\t") << "\n}\n"
		<< "\nsevere_winter = {" << IdList(levels[3], "\t") << "\n}\n"
		<< "\n# Provinces no army can enter.\nimpassable = {\n}\n";
	WriteText(MapPath("climate.txt"), out.str());
}

// Tries the offsets from the centre in turn. The centre is a sure fallback, because CheckCells
// accepts only cells that hold their own centre. The point is in pixels, not in fractions.
SPointF CMapGenerator::PointInside(int cell, const std::vector<std::array<int, 2>>& offsets) const
{
	const SCell& data = m_Cells[cell];
	for (const auto& offset : offsets)
	{
		const int x = data.centreX + offset[0];
		const int y = data.centreY + offset[1];
		if (x >= 0 && y >= 0 && x < m_Width && y < m_Height && CellAt(x, y) == cell)
			return SPointF{static_cast<double>(x), static_cast<double>(y)};
	}
	return SPointF{static_cast<double>(data.centreX), static_cast<double>(data.centreY)};
}

// The step must lead from the port's pixel to a water pixel inside the map, as the first look at
// the sea is not checked. The rotation for a step east is -1.571, north -3.142, west -4.712 and
// south 0.
double CMapGenerator::PlacePortAfloat(SPointF& port, const int* seaward) const
{
	const int x = static_cast<int>(port.u);
	const int y = static_cast<int>(port.v);
	const int sea = CellAt(x + seaward[0], y + seaward[1]);
	int reach = 1;
	while (reach < PORT_REACH)
	{
		// Looks one pixel beyond the present reach and stops at land, at another zone or at the
		// edge. Where the zone is only two pixels deep along the step, the port stays at two.
		const int nx = x + (reach + 1) * seaward[0];
		const int ny = y + (reach + 1) * seaward[1];
		if (nx < 0 || ny < 0 || nx >= m_Width || ny >= m_Height || CellAt(nx, ny) != sea)
			break;
		++reach;
	}
	port = SPointF{static_cast<double>(x + reach * seaward[0]), static_cast<double>(y + reach * seaward[1])};
	// The ships of the port lie further out along the same direction.
	return -std::atan2(static_cast<double>(seaward[1]), static_cast<double>(seaward[0])) - PORT_PI / 2.0;
}

void CMapGenerator::WritePositions() const
{
	std::ostringstream out;
	for (std::size_t id = 1; id < m_ByID.size(); ++id)
	{
		const int cell = m_ByID[id];
		const SCell& data = m_Cells[cell];
		SPointF points[5];
		points[0] = PointInside(cell, {{0, 0}});
		points[1] = PointInside(cell, {{10, -6}, {6, -4}, {4, 3}, {-4, 3}});
		points[2] = PointInside(cell, {{0, 0}});
		// A stand-by for provinces without a port; for a coastal one the search below replaces it.
		points[3] = PointInside(cell, {{5, 5}});
		points[4] = PointInside(cell, {{6, 6}, {-6, 4}, {4, -4}});
		double portRotation = 0.0;
		if (m_Seeds[cell].land && data.coastal)
		{
			// The port: the coastal pixel of the province nearest its centre, on the side of the open sea.
			std::int64_t best = std::numeric_limits<std::int64_t>::max();
			const int* seaward = nullptr;
			// Searches no farther than 100 pixels from the centre each way. If no shore lies
			// within that, the point above and the rotation 0 remain.
			for (int y = std::max(0, data.centreY - 100); y <= std::min(m_Height - 1, data.centreY + 100); ++y)
			{
				for (int x = std::max(0, data.centreX - 100); x <= std::min(m_Width - 1, data.centreX + 100); ++x)
				{
					if (CellAt(x, y) != cell)
						continue;
					bool water = false;
					bool shore = false;
					const int* step = nullptr;
					ForNeighbours(y * m_Width + x, PORT_STEPS, [&](int next, const int* towards) {
						const SSeed& seed = m_Seeds[m_Owner[next]];
						// Only the first water in the order of PORT_STEPS counts. If that is the
						// lake, the pixel is passed over even when the sea lies on another side.
						if (!water && !seed.land)
						{
							water = true;
							shore = !seed.lake;
							step = towards;
						}
					});
					const std::int64_t dx = x - data.centreX;
					const std::int64_t dy = y - data.centreY;
					// Strictly nearer, so of several equally near pixels the southernmost wins,
					// and on one row the westernmost.
					if (shore && dx * dx + dy * dy < best)
					{
						best = dx * dx + dy * dy;
						points[3] = SPointF{static_cast<double>(x), static_cast<double>(y)};
						// The step points into the PORT_STEPS table, not into the loop, so it can
						// be kept after the loop has moved on.
						seaward = step;
					}
				}
			}
			if (seaward != nullptr)
				portRotation = PlacePortAfloat(points[3], seaward);
		}
		// The name is a comment line for the reader; the entry itself goes by the id.
		out << "#" << data.name << "\n" << id << " = {\n\tposition = {\n\t\t";
		for (int p = 0; p < 5; ++p)
			out << (p > 0 ? " " : "") << Fixed3(points[p].u) << " " << Fixed3(points[p].v);
		out << "\n\t}\n\trotation = {\n\t\t0.000 0.000 0.000 " << Fixed3(portRotation) << " 0.000\n\t}\n"
			<< "\theight = {\n\t\t0.000 0.000 20.000 0.000 0.000\n\t}\n}\n";
	}
	WriteText(MapPath("positions.txt"), out.str());
}

// Writes the groups in the order GroupAroundCities made them, which is by the id of the city. A
// city on its own gets no province_list.
void CMapGenerator::WriteCityConnections() const
{
	std::ostringstream out;
	out << "# The province groups of the Meridian Sea: every city with the land provinces attached to it. A province\n"
		<< "# is a city exactly when it heads a group here.\n";
	for (const std::vector<int>& group : m_CityGroups)
	{
		out << "province_group = { city_province = " << group.front();
		if (group.size() > 1)
		{
			out << " province_list = {";
			for (std::size_t k = 1; k < group.size(); ++k)
				out << " " << group[k];
			out << " }";
		}
		out << " }\n";
	}
	WriteText(MapPath("city_connections.txt"), out.str());
}

// Fixed text as well, independent of the seed and the size of the map.
void CMapGenerator::WriteSeasons() const
{
	WriteText(MapPath("seasons.txt"),
		"# The look of the Meridian Sea through the year: colour grading for the north, the centre and the south\n"
		"# of the map in each season, and the phases of the trees. Days between two ranges blend them; only month\n"
		"# and day of the dates count.\n"
		"winter = {\n"
		"\tstart_date = 1.12.1\n\tend_date = 1.2.20\n"
		"\thsv_north = { 0.0 0.55 1.15 }\n\thsv_center = { 0.0 0.7 1.08 }\n\thsv_south = { 0.0 0.85 1.02 }\n"
		"\tcolorbalance_north = { 0.92 0.97 1.12 }\n\tcolorbalance_center = { 0.95 0.98 1.07 }\n"
		"\tcolorbalance_south = { 0.98 1.0 1.02 }\n"
		"}\n"
		"spring = {\n"
		"\tstart_date = 1.3.20\n\tend_date = 1.5.31\n"
		"\thsv_north = { 0.0 0.95 1.0 }\n\thsv_center = { 0.0 1.05 1.0 }\n\thsv_south = { 0.0 1.1 1.0 }\n"
		"\tcolorbalance_north = { 0.98 1.03 1.0 }\n\tcolorbalance_center = { 0.98 1.04 0.99 }\n"
		"\tcolorbalance_south = { 1.0 1.04 0.97 }\n"
		"}\n"
		"summer = {\n"
		"\tstart_date = 1.6.15\n\tend_date = 1.8.31\n"
		"\thsv_north = { 0.0 1.0 1.02 }\n\thsv_center = { 0.0 1.05 1.05 }\n\thsv_south = { 0.02 0.9 1.1 }\n"
		"\tcolorbalance_north = { 1.0 1.0 0.98 }\n\tcolorbalance_center = { 1.03 1.01 0.95 }\n"
		"\tcolorbalance_south = { 1.07 1.02 0.9 }\n"
		"}\n"
		"autumn = {\n"
		"\tstart_date = 1.9.20\n\tend_date = 1.11.10\n"
		"\thsv_north = { -0.03 0.85 0.95 }\n\thsv_center = { -0.02 0.9 0.98 }\n\thsv_south = { -0.01 0.95 1.0 }\n"
		"\tcolorbalance_north = { 1.05 0.98 0.92 }\n\tcolorbalance_center = { 1.05 0.99 0.93 }\n"
		"\tcolorbalance_south = { 1.04 1.0 0.95 }\n"
		"}\n"
		"\n"
		"tree_winter = { start_date = 1.12.10 end_date = 1.1.20 }\n"
		"tree_winter2 = { start_date = 1.2.1 end_date = 1.3.1 }\n"
		"tree_spring = { start_date = 1.3.20 end_date = 1.4.15 }\n"
		"tree_spring2 = { start_date = 1.5.1 end_date = 1.5.31 }\n"
		"tree_summer = { start_date = 1.6.15 end_date = 1.7.15 }\n"
		"tree_summer2 = { start_date = 1.8.1 end_date = 1.8.31 }\n"
		"tree_autumn = { start_date = 1.9.20 end_date = 1.10.15 }\n"
		"tree_autumn2 = { start_date = 1.11.1 end_date = 1.11.25 }\n");
}

void CMapGenerator::WriteLocalisation() const
{
	std::ostringstream out;
	// Fills all 13 language columns with the same text, so a row has as many fields as the header:
	// the key, 13 texts and the closing x.
	auto row = [&out](const std::string& key, const std::string& text) {
		out << key;
		for (int column = 0; column < 13; ++column)
			out << ";" << text;
		out << ";x\r\n";
	};
	out << "#CODE;ENGLISH;FRENCH;GERMAN;POLISH;SPANISH;ITALIAN;SWEDISH;CZECH;HUNGARIAN;DUTCH;PORTUGESE;RUSSIAN;FINNISH;x\r\n";
	for (std::size_t id = 1; id < m_ByID.size(); ++id)
		row("PROV" + std::to_string(id), m_Cells[m_ByID[id]].name);
	for (int c = 0; c < CONTINENT_COUNT; ++c)
		row(CONTINENT_KEYS[c], CONTINENT_NAMES[c]);
	for (const SRegionAnchor& region : REGIONS)
		row(region.key, region.name);
	for (int s = 0; s < 2; ++s)
		row(SEA_REGION_KEYS[s], SEA_REGION_NAMES[s]);
	// The categories named in the text of WriteTerrainDefinitions; one added there needs a row
	// here to get a name.
	const char* const categories[][2] = {{"plains", "Plains"}, {"farmlands", "Farmlands"}, {"forest", "Forest"},
		{"hills", "Hills"}, {"mountain", "Mountains"}, {"marsh", "Marsh"}, {"steppe", "Steppe"}, {"ocean", "Ocean"},
		{"inland_ocean", "Inland Sea"}, {"fort", "Fortress"}, {"breach", "Breach"}};
	for (const auto& category : categories)
		row(category[0], category[1]);
	WriteText(m_Folder + "/localisation/map.csv", out.str());
}

// The order is part of the result. Names go into the adjacency lines, painted terrain into the
// heights, river paths into the ford, and the impassable border into the city groups. No file is
// written before all stages have succeeded, though the folders are made at once.
void CMapGenerator::Generate()
{
	std::filesystem::create_directories(m_Folder + "/map");
	std::filesystem::create_directories(m_Folder + "/localisation");
	PlaceSeeds();
	AssignPixels();
	// Moving a seed to its centroid can upset its neighbours, so the check runs again after each
	// new assignment. After 20 repairs without success the run gives up.
	for (int round = 0; !CheckCells(); ++round)
	{
		if (round == 20)
			throw std::runtime_error("the provinces of the generated map did not come out whole");
		AssignPixels();
	}
	// From here on owners and centres no longer change; the stages below depend on that.
	BuildCells();
	AssignRegions();
	AssignIds();
	NameProvinces();
	ChooseTerrain();
	ChooseClimate();
	PaintTerrain();
	PaintHeights();
	DrawRivers();
	FindAdjacencyLines();
	GroupAroundCities();
	WritePictures();
	WriteDefinitions();
	WriteAdjacencies();
	WriteDefaultMap();
	WriteTerrainDefinitions();
	WriteGroups();
	WriteClimate();
	WritePositions();
	WriteCityConnections();
	WriteSeasons();
	WriteLocalisation();
}
}

// The sample world is the one described by the default values of the settings.
SMapSettings SMapSettings::Sample()
{
	return SMapSettings{};
}

// Twice a thousand provinces, 1500 of land and 500 of sea, on 2048 by 1024 pixels, which is about
// 1049 pixels for a province on average.
SMapSettings SMapSettings::Stress()
{
	SMapSettings settings;
	settings.width = 2048;
	settings.height = 1024;
	settings.landProvinces = 1500;
	settings.seaProvinces = 500;
	settings.seed = 1850;
	return settings;
}

// Uses a new generator for each call. Failures come out as exceptions; if a write fails, the files
// written before it stay in the folder.
void GenerateWorldMap(const SMapSettings& settings, const std::string& dataFolder)
{
	CMapGenerator generator(settings, dataFolder);
	generator.Generate();
}
