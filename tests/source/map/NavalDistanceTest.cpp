#include "MapFixture.h"

#include "map/ProvincePositions.h"
#include "map/ProvinceTemplate.h"

#include <fstream>

namespace
{
	// Land a, b, c and d; sea e and f side by side, and sea g closed in by d. a's port lies on e, b's on f and
	// d's on g; c touches no sea.
	const CMapFixture::Rows COAST = {"ccccccdddddd", "ccccccdddddd", "ccccccdddddd", "aaabbbdddggd", "aaabbbdddggd",
		"eeefffdddddd", "eeefffdddddd"};
	const char* const COAST_POSITIONS = "1 = { position = { 1 3 1 3 1 3 1 4 1 3 } }\n"
										"2 = { position = { 4 3 4 3 4 3 4 5 4 3 } }\n"
										"4 = { position = { 8 2 8 2 8 2 9 3 8 2 } }\n";
	enum
	{
		A = 1,
		B,
		C,
		D,
		E,
		F,
		G
	};

	void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
	{
		std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
	}
}

class NavalDistance : public CMapFixture
{
protected:
	// The coast map with its positions, ports and naval distances under the data checksum.
	CMap& LoadCoast(std::uint32_t dataChecksum = 1805)
	{
		CMap::DestroyMap();
		WriteMap(COAST, "5 6 7", "positions = \"positions.txt\"\n");
		WriteMapFile("positions.txt", COAST_POSITIONS);
		CMap& map = Load();
		map.LoadPositionsAndDistances(dataChecksum);
		return map;
	}

	std::filesystem::path CachePath() const { return m_Home.Path() / "Kestrun/Probe/map/cache/navaldist.bin"; }

	CEmbarkCost m_EmbarkCost{CFixedPoint(12)};
};

// Ports and sea zones take their sea indices in id order. A fleet reaches a coastal province only from its own
// port sea zone: a and b, neighbours on land, are 12 + 4 + 12 apart by sea; seas with no route between them
// are 65,535 apart; a province without sea index and port is 0 from anything.
TEST_F(NavalDistance, SailsOnlyBetweenSeasAndTheirPorts)
{
	const CMap& map = LoadCoast();
	ASSERT_EQ(map.GetSeaIndexCount(), 6);
	EXPECT_EQ(map.GetTemplate(A)->GetPortSeaZone(), E);
	EXPECT_EQ(map.GetTemplate(B)->GetPortSeaZone(), F);
	EXPECT_FALSE(map.GetTemplate(C)->HasPort());
	EXPECT_EQ(map.GetTemplate(D)->GetPortSeaZone(), G);
	const int indices[] = {-1, 0, 1, -1, 2, 3, 4, 5};
	for (int id = 0; id <= G; ++id)
		EXPECT_EQ(map.GetTemplate(id)->GetSeaIndex(), indices[id]) << id;

	struct
	{
		int a, b, distance;
	} pairs[] = {{E, E, 0}, {A, E, 12}, {E, F, 4}, {A, B, 28}, {A, F, 16}, {D, G, 12}, {E, G, 65535}, {G, F, 65535},
		{D, A, 65535}, {C, E, 0}, {C, C, 0}, {8, E, 0}};
	for (const auto& pair : pairs)
	{
		EXPECT_EQ(map.GetNavalDistance(pair.a, pair.b), CFixedPoint(pair.distance)) << pair.a << " to " << pair.b;
		EXPECT_EQ(map.GetNavalDistance(pair.b, pair.a), CFixedPoint(pair.distance)) << pair.b << " to " << pair.a;
	}
	EXPECT_TRUE(Logged(LOG_GRAPHICS, "port").empty());
	EXPECT_TRUE(Logged(LOG_ERROR).empty()) << Logged(LOG_ERROR)[0];
}

// The table goes to the user folder and is read back as it was written; a cache whose stamp fits is read
// rather than computed, so a change made to it shows. Another data checksum, or another sea network under the
// same checksum, computes the table anew and writes it over the old one.
TEST_F(NavalDistance, CachesTheTableUnderTheDataChecksum)
{
	std::vector<CFixedPoint> computed;
	const CMap& first = LoadCoast();
	for (int a = 1; a <= G; ++a)
	{
		for (int b = 1; b <= G; ++b)
			computed.push_back(first.GetNavalDistance(a, b));
	}
	const std::string written = ReadBytes(CachePath());
	ASSERT_EQ(written.size(), 4u + 6 * 6 * 2);
	EXPECT_FALSE(std::filesystem::exists(m_Program.Path() / "map/cache/navaldist.bin"));
	const CMap& cached = LoadCoast();
	for (int a = 1; a <= G; ++a)
	{
		for (int b = 1; b <= G; ++b)
			EXPECT_EQ(cached.GetNavalDistance(a, b), computed[(a - 1) * G + b - 1]) << a << " to " << b;
	}
	EXPECT_EQ(ReadBytes(CachePath()), written);

	std::string changed = written;
	changed[4 + 2 * (0 * 6 + 3)] = 99;
	WriteBytes(CachePath(), changed);
	EXPECT_EQ(LoadCoast().GetNavalDistance(A, E), CFixedPoint(99));

	EXPECT_EQ(LoadCoast(1806).GetNavalDistance(A, E), CFixedPoint(12));
	const std::string rewritten = ReadBytes(CachePath());
	EXPECT_NE(rewritten.substr(0, 4), written.substr(0, 4));
	EXPECT_EQ(rewritten.substr(4), written.substr(4));

	WriteBytes(CachePath(), changed);
	NMilitary::EMBARK_COST = CFixedPoint(20);
	EXPECT_EQ(LoadCoast().GetNavalDistance(A, E), CFixedPoint(20));
	EXPECT_TRUE(Logged(LOG_ERROR).empty()) << Logged(LOG_ERROR)[0];
}

// A cache cut short is a file error: it is logged, and the table is computed and written again whole.
TEST_F(NavalDistance, RecomputesACacheCutShort)
{
	LoadCoast();
	const std::string written = ReadBytes(CachePath());
	WriteBytes(CachePath(), written.substr(0, 30));
	const CMap& map = LoadCoast();
	EXPECT_EQ(map.GetNavalDistance(A, B), CFixedPoint(28));
	ASSERT_EQ(Logged(LOG_ERROR).size(), 1u);
	EXPECT_EQ(Logged(LOG_ERROR)[0].rfind("File exception:\n", 0), 0u) << Logged(LOG_ERROR)[0];
	EXPECT_NE(Logged(LOG_ERROR)[0].find("map/cache/navaldist.bin holds 30 bytes; the map needs 76"), std::string::npos)
		<< Logged(LOG_ERROR)[0];
	EXPECT_EQ(ReadBytes(CachePath()), written);
}

// A port point on the land beside the sea finds the sea through the four pixels around it, the right one first;
// one with no sea beside it is logged and the port opens to the first sea neighbour instead.
TEST_F(NavalDistance, RepairsPortPointsOffTheSea)
{
	struct
	{
		const char* port;
		int zone;
		bool logged;
	} cases[] = {{"2 2", E, false}, {"4 2", F, false}, {"3 2", F, false}, {"1 0", E, true}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.port);
		const CCapturedLog log;
		CMap::DestroyMap();
		WriteMap({"aaaaaa", "aaaaaa", "aaaaaa", "eeefff"}, "5 6", "positions = \"positions.txt\"\n");
		WriteMapFile("positions.txt", std::string("1 = { position = { 1 1 1 1 1 1 ") + c.port + " 1 1 } }\n");
		CMap& map = Load();
		map.ReadPositions();
		EXPECT_EQ(map.GetTemplate(1)->GetPortSeaZone(), c.zone);
		const std::vector<std::string> lines = log.On(LOG_GRAPHICS);
		const bool logged = !lines.empty() && lines.back().rfind("Invalid port location for province 1, center at ", 0) == 0;
		EXPECT_EQ(logged, c.logged) << (lines.empty() ? std::string() : lines.back());
	}
}

// Positions are read token by token: a province absent from the file keeps its places around its centre, and
// an id past the last province ends the file.
TEST_F(NavalDistance, ReadsPositionsUpToTheFirstIdPastTheMap)
{
	WriteMap(COAST, "5 6 7", "positions = \"positions.txt\"\n");
	WriteMapFile("positions.txt", "# a comment\n2 = { position = { 4.5 1.25 4 1 } height = { 3 } rotation = { 0 0.5 } }\n"
								  "oddity 9 = { position = { 1 1 } }\n1 = { position = { 2 2 } }\n");
	CMap& map = Load();
	map.ReadPositions();
	const CProvincePositions& b = map.GetPositions(B);
	EXPECT_EQ(b.GetPosition(CProvincePositions::POINT_CITY), CPointF(4.5f, 1.25f));
	EXPECT_EQ(b.GetPosition(CProvincePositions::POINT_UNITS), CPointF(4.0f, 1.0f));
	EXPECT_EQ(b.GetHeight(CProvincePositions::POINT_CITY), 3.0f);
	EXPECT_EQ(b.GetHeight(CProvincePositions::POINT_TEXT), 20.0f);
	EXPECT_EQ(b.GetRotation(CProvincePositions::POINT_UNITS), 0.5f);
	const CPoint centre = map.GetTemplate(A)->GetCentre();
	const CProvincePositions& a = map.GetPositions(A);
	EXPECT_EQ(a.GetPosition(CProvincePositions::POINT_CITY), CPointF(centre));
	EXPECT_EQ(a.GetPosition(CProvincePositions::POINT_UNITS), CPointF(centre.x + 10.0f, centre.y - 6.0f));
	EXPECT_EQ(a.GetPosition(CProvincePositions::POINT_PORT), CPointF(centre.x + 5.0f, centre.y + 5.0f));
	EXPECT_EQ(a.GetPosition(CProvincePositions::POINT_DEPOT), CPointF(centre.x + 6.0f, centre.y + 6.0f));
}

// A province the positions file does not name stands around its centre, or around its first pixel row by row (on
// its border) when the centre lies in another province; each such province with pixels is named once in the error
// log, and the map has these places before the file is read too.
TEST_F(NavalDistance, PlacesAProvinceMissingFromThePositionsAroundItsCentreOrBorder)
{
	// a bends round b, so its centre (2, 2) lies in b; c rings both, its centre in b too; d has no pixels.
	WriteMap({"cccccc", "caaaac", "cabbbc", "caaaac", "cccccc"}, "", "positions = \"positions.txt\"\n");
	WriteMapFile("positions.txt", "2 = { position = { 3.5 2.5 } }\n");
	CMap& map = Load();
	ASSERT_EQ(map.GetTemplate(A)->GetCentre(), (CPoint{2, 2}));
	ASSERT_EQ(map.GetTemplate(C)->GetCentre(), (CPoint{2, 2}));
	const struct
	{
		int id;
		CPointF city;
	} cases[] = {{A, CPointF(1.0f, 1.0f)}, {B, CPointF(3.5f, 2.5f)}, {C, CPointF(0.0f, 0.0f)}};
	EXPECT_EQ(map.GetPositions(A).GetPosition(CProvincePositions::POINT_CITY), CPointF(1.0f, 1.0f)) << "before the file";
	EXPECT_EQ(map.GetPositions(B).GetPosition(CProvincePositions::POINT_CITY), CPointF(3.0f, 2.0f)) << "before the file";
	const CCapturedLog log;
	map.ReadPositions();
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.id);
		EXPECT_EQ(map.GetPositions(c.id).GetPosition(CProvincePositions::POINT_CITY), c.city);
	}
	EXPECT_EQ(map.GetPositions(A).GetPosition(CProvincePositions::POINT_UNITS), CPointF(11.0f, -5.0f));
	const std::vector<std::string> lines = log.On(LOG_VANTOR_ERROR);
	ASSERT_EQ(lines.size(), 2u);
	EXPECT_EQ(lines[0].rfind("Province 1 (", 0), 0u) << lines[0];
	EXPECT_NE(lines[0].find("positions.txt; its places stand around 1,1"), std::string::npos) << lines[0];
	EXPECT_EQ(lines[1].rfind("Province 3 (", 0), 0u) << lines[1];
}
