/*
 * Checks the way from a mouse position to a province: a camera view is handed to the map, which
 * casts a ray through the screen point and meets either the flat ground or the terrain. The views
 * are locals of the tests and the map keeps a pointer to them, so the pointer is cleared before
 * the map is destroyed. Height lookups, float points and a province without a map are tested here
 * too.
 */
#include "MapFixture.h"

#include "graphics/Camera.h"
#include "map/MapView.h"
#include "map/PointF.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

namespace
{
	// A screen of 800 x 400 pixels showing the map through a camera from the eye to the look-at point.
	class CCameraView : public CMapView
	{
	public:
		CCameraView(const SVector3& eye, const SVector3& lookAt, const SVector3& up) : m_Camera(false, 0.785f, 2.0f, 5.0f, 4000.0f)
		{
			m_Camera.SetUp(up);
			m_Camera.SetEye(eye);
			m_Camera.SetLookAt(lookAt);
		}

		const CCamera& GetMapCamera() const override { return m_Camera; }
		float GetScreenWidth() const override { return 800.0f; }
		float GetScreenHeight() const override { return 400.0f; }

	private:
		CCamera m_Camera;
	};

	// A hundred pixels wide and fifty high: province a left of x = 70, b from there.
	CMapFixture::Rows TwoHalves()
	{
		return CMapFixture::Rows(50, std::string(70, 'a') + std::string(30, 'b'));
	}
}

class MapPicking : public CMapFixture
{
protected:
	void TearDown() override
	{
		// The view is already gone when this runs, so the map must let go of it before the base
		// class destroys the map. There is no instance if the test failed before creating one.
		if (CMap* map = CMap::GetInstance())
			map->SetGraphicalMap(nullptr);
		CMapFixture::TearDown();
	}
};

TEST_F(MapPicking, FindsTheProvinceOnTheGroundUnderTheMouse)
{
	WriteMap(TwoHalves());
	CMap& map = Load();
	// Without a view there is no ray: the id is -1 and the point has x = 0.
	EXPECT_EQ(map.GetProvinceIdAtScreen(400.0f, 200.0f, false), -1);
	const SVector3 none = map.PickGroundPoint(400.0f, 200.0f, true);
	EXPECT_EQ(none.x, 0.0f);

	// Straight down, so up is the z axis; the y axis would be parallel to the view. The screen
	// centre (400, 200) therefore meets the ground at (85, 25), in province 2 as 85 >= 70.
	CCameraView above({85.0f, 300.0f, 25.0f}, {85.0f, 0.0f, 25.0f}, {0.0f, 0.0f, 1.0f});
	map.SetGraphicalMap(&above);
	const SVector3 ground = map.PickGroundPoint(400.0f, 200.0f, false);
	EXPECT_NEAR(ground.x, 85.0f, 0.01f);
	EXPECT_NEAR(ground.z, 25.0f, 0.01f);
	EXPECT_EQ(map.GetProvinceIdAtScreen(400.0f, 200.0f, false), 2);
	EXPECT_EQ(map.GetProvinceIdAtScreen(400.0f, 200.0f, true), 2);
	EXPECT_EQ(map.GetProvinceIdAtScreen(300.0f, 200.0f, false), 1);

	CCameraView beyond({-10.0f, 300.0f, 25.0f}, {-10.0f, 0.0f, 25.0f}, {0.0f, 0.0f, 1.0f});
	map.SetGraphicalMap(&beyond);
	EXPECT_NEAR(map.PickGroundPoint(400.0f, 200.0f, false).x, -10.0f, 0.01f);
	// With true, x wraps around the map width of 100, from -10 to 90. The province lookup below
	// does not wrap and finds nothing.
	EXPECT_NEAR(map.PickGroundPoint(400.0f, 200.0f, true).x, 90.0f, 0.01f);
	EXPECT_EQ(map.GetProvinceIdAtScreen(400.0f, 200.0f, false), -1);
}

// Looking down at a slant across a wall of height 51 at x = 60, the terrain stops the ray in
// province a before it reaches the ground in province b.
TEST_F(MapPicking, StopsAtTerrainThatRisesIntoTheRay)
{
	const Rows provinces = TwoHalves();
	WriteMap(provinces);
	Rows heights = Filled(provinces, 'l');
	for (std::string& row : heights)
		row[60] = 'h';
	// Heights are a fifth of the pixel value: 255 gives 51 and 100 gives 20.
	WritePicture("heightmap.bmp", heights, 8, [](char c) { return c == 'h' ? 255 : 100; });
	CMap& map = Load();
	CCameraView slanted({10.0f, 100.0f, 25.0f}, {90.0f, 0.0f, 25.0f}, {0.0f, 1.0f, 0.0f});
	map.SetGraphicalMap(&slanted);
	EXPECT_EQ(map.GetProvinceIdAtScreen(400.0f, 200.0f, false), 2);
	// The ray falls 100 over 80 pixels, so at x = 60 it is at 37.5, below the wall's 51. The point
	// returned carries the terrain's height, not the ray's.
	const SVector3 terrain = map.PickTerrainPoint(400.0f, 200.0f);
	EXPECT_EQ(terrain.x, 60.0f);
	EXPECT_FLOAT_EQ(terrain.y, 51.0f);
	EXPECT_EQ(map.GetProvinceIdAtScreen(400.0f, 200.0f, true), 1);

	// Points outside the map still give a height: row 999 of 50 reads the wall in column 60.
	EXPECT_FLOAT_EQ(map.GetHeightAt(CPoint{60, 999}), 51.0f);
	EXPECT_FLOAT_EQ(map.GetHeightAt(CPoint{-3, 4}), 20.0f);
	EXPECT_FLOAT_EQ(map.GetHeightRounded(59.6f, 3.0f, true), 51.0f);
	EXPECT_FLOAT_EQ(map.GetHeightInterpolated(60.5f, 3.5f), 51.0f);
	// Pixel centres lie at halves, so 60.0 is midway between columns 59 and 60: (20 + 51) / 2 =
	// 35.5.
	EXPECT_FLOAT_EQ(map.GetHeightInterpolated(60.0f, 3.5f), 35.5f);
}

TEST(MapPoint, ConvertsAndReadsFloatPoints)
{
	// Conversion cuts towards zero, so -1.7 becomes -1, not -2.
	EXPECT_EQ(CPointF(-1.7f, 2.9f).ToPoint(), (CPoint{-1, 2}));
	EXPECT_EQ(CPoint({1, 2}) + CPoint({3, -4}), (CPoint{4, -2}));
	const std::string text = "point = { y = 3.5 }";
	auto file = new CMemoryFile(new CByteBuffer(text.data(), text.size()), false, FILE_TEXT, true);
	CScriptReader reader(new CTextLexer(file, true), "UNNAMED_SESSION", true);
	reader.ReadStatement();
	CPointF point(CPoint{7, 8});
	// Replaces the 7 and 8, so x, which the text leaves out, must end at 0.
	point = CPoint{0, 0};
	reader.ReadObject(point);
	EXPECT_EQ(point, CPointF(0.0f, 3.5f));
}

// Runs without the fixture, so no map exists to supply a template, and the continent is null as
// well.
TEST(MapProvince, TakesItsTemplateFromTheMapOfTheGame)
{
	EXPECT_EQ(CProvince(7).GetTemplate(), nullptr);
	EXPECT_EQ(CProvince(7).GetContinent(), nullptr);
}
