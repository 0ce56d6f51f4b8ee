// The minimap: where a click on the picture moves the camera, and how the camera's view is cut to the picture.
#include "application/Minimap.h"

#include <gtest/gtest.h>

namespace
{
// ClickToMap takes pixels from the picture's corner and accepts only those strictly inside: for a
// picture of 256 by 128, dx runs from 1 to 255 and dy from 1 to 127. Column 0 and row 0 are
// refused like points outside.
TEST(MinimapClick, EdgesAreNotTakenAndTheTopIsTheFarNorth)
{
	const SPoint picture{256, 128};
	const struct
	{
		int dx;
		int dy;
		bool taken;
	} cases[] = {{0, 50, false}, {50, 0, false}, {256, 50, false}, {50, 128, false}, {-3, 50, false}, {1, 1, true}, {255, 127, true}};
	for (const auto& c : cases)
	{
		float x = -1.0f;
		float z = -1.0f;
		EXPECT_EQ(CMinimap::ClickToMap(c.dx, c.dy, picture, 1024.0f, 512.0f, x, z), c.taken) << c.dx << "," << c.dy;
	}
	float x = 0.0f;
	float z = 0.0f;
	ASSERT_TRUE(CMinimap::ClickToMap(1, 1, picture, 1024.0f, 512.0f, x, z));
	EXPECT_FLOAT_EQ(x, 0.0f);
	EXPECT_FLOAT_EQ(z, 512.0f);
	// The first accepted pixel is 1, so one is taken off before scaling: x = (129 - 1) * 1024 /
	// 256 = 512. Rows count down from the north, so z = 512 - (65 - 1) * 512 / 128 = 256.
	ASSERT_TRUE(CMinimap::ClickToMap(129, 65, picture, 1024.0f, 512.0f, x, z));
	EXPECT_FLOAT_EQ(x, 512.0f);
	EXPECT_FLOAT_EQ(z, 256.0f);
}

TEST(MinimapOutline, AViewLargerThanTheMapIsThePicturesBorder)
{
	const CMinimap::SPolygon view{{-50.0f, -40.0f}, {400.0f, -40.0f}, {400.0f, 300.0f}, {-50.0f, 300.0f}};
	const CMinimap::SPolygon clipped = CMinimap::ClipToPicture(view, 256.0f, 128.0f);
	ASSERT_EQ(clipped.size(), 4u);
	// Both coordinates of a point must lie on the border, which makes each of the four points a
	// corner of the picture and not merely a point on one side.
	for (const CMinimap::SPicturePoint& point : clipped)
	{
		EXPECT_TRUE(point.x == 0.0f || point.x == 256.0f) << point.x;
		EXPECT_TRUE(point.y == 0.0f || point.y == 128.0f) << point.y;
	}
}

TEST(MinimapOutline, AViewAcrossAnEdgeIsCutAtIt)
{
	// A trapezoid of the tilted camera sticking out over the left edge: its two left corners become four points
	// on the edge and the corners inside stay as they are.
	const CMinimap::SPolygon view{{-20.0f, 10.0f}, {60.0f, 10.0f}, {70.0f, 60.0f}, {-30.0f, 60.0f}};
	const CMinimap::SPolygon clipped = CMinimap::ClipToPicture(view, 256.0f, 128.0f);
	// Only the two sides crossing x = 0 are cut, at (0, 10) and (0, 60). With the untouched
	// corners (60, 10) and (70, 60) that makes four points, two of them on the edge.
	ASSERT_EQ(clipped.size(), 4u);
	int onEdge = 0;
	for (const CMinimap::SPicturePoint& point : clipped)
	{
		EXPECT_GE(point.x, 0.0f);
		onEdge += point.x == 0.0f ? 1 : 0;
	}
	EXPECT_EQ(onEdge, 2);
	// A shape wholly inside comes back with its points in the same order, so the second is still
	// (20, 10). One wholly outside gives an empty polygon, which callers must expect.
	const CMinimap::SPolygon inside{{10.0f, 10.0f}, {20.0f, 10.0f}, {20.0f, 20.0f}};
	const CMinimap::SPolygon kept = CMinimap::ClipToPicture(inside, 256.0f, 128.0f);
	ASSERT_EQ(kept.size(), 3u);
	EXPECT_FLOAT_EQ(kept[1].x, 20.0f);
	EXPECT_TRUE(CMinimap::ClipToPicture(CMinimap::SPolygon{{300.0f, 10.0f}, {310.0f, 10.0f}, {310.0f, 20.0f}}, 256.0f, 128.0f).empty());
}
}

#include "application/IdlerMap.h"
#include "application/InGameIdler.h"
#include "core/InputEvent.h"
#include "core/NullKeyboard.h"
#include "PointerMouse.h"
#include "graphics/LineStripObject.h"
#include "maprender/MapCamera.h"

#include "InGameFixture.h"

#include <filesystem>

namespace
{
// Runs the minimap inside a started game. The mouse and minimap pointers are null until StartShown
// has run, so a test that uses PressAt has to call it first.
class MinimapGameTest : public InGameIdlerTest
{
protected:
	void StartShown()
	{
		StartWithMap();
		m_Mouse = GivePointerMouse(*m_Application);
		m_Minimap = m_Idler->GetMinimap();
	}

	// Hands a left press straight to the minimap instead of passing it through a frame, and keeps
	// whether the minimap took it. Several presses can thus be tried without the camera's movement
	// coming between them.
	void PressAt(SPoint at)
	{
		m_Mouse->m_At = at;
		CInputEvent event;
		event.m_mouse = m_Mouse;
		event.m_button = CInputEvent::BUTTON_LEFT;
		event.m_action = CInputEvent::ACTION_PRESSED;
		m_Minimap->HandleInput(event, m_Mouse);
		m_Handled = event.m_handled;
	}

	CPointerMouse* m_Mouse = nullptr;
	CMinimap* m_Minimap = nullptr;
	bool m_Handled = false;
};

TEST_F(MinimapGameTest, AClickMovesTheCameraAndTheOutlineFollowsTheView)
{
	StartShown();
	ASSERT_NE(m_Minimap, nullptr) << "the in-game screen has its minimap";
	const SPoint corner = m_Minimap->GetScreenPosition();
	const SPoint size = m_Minimap->GetPictureSize();
	CMapCamera& camera = m_Idler->GetShownMap()->GetCamera();
	const float height = camera.GetDesiredEye().y;
	// The press falls on column 0 of the picture, which ClickToMap refuses, so the event must stay
	// unhandled for others.
	PressAt(SPoint{corner.x, corner.y + 10});
	EXPECT_FALSE(m_Handled) << "the picture's edge column";
	// Half the width plus one is the middle column, because the first pixel inside counts as map x
	// 0. In a picture 256 wide that is 129, which gives 512 on a map 1024 wide.
	PressAt(SPoint{corner.x + size.x / 2 + 1, corner.y + 5});
	EXPECT_TRUE(m_Handled);
	EXPECT_NEAR(camera.GetDesiredTarget().x, 512.0f, 1.0f);
	// Near the picture's top is the map's far north: the view goes up to the map's northern edge.
	CMapCamera::SFootprint ground;
	// No frame has run since the press, so the checks use the desired eye and target. The
	// footprint's maxZ is relative to the eye, hence the sum: the far end of the view should meet
	// the map's edge at 512.
	ASSERT_TRUE(camera.GetFootprint(camera.GetDesiredEye(), camera.GetDesiredTarget(), ground));
	EXPECT_NEAR(camera.GetDesiredEye().z + ground.maxZ, 512.0f, 1.0f);
	EXPECT_FLOAT_EQ(camera.GetDesiredEye().y, height) << "the height is kept";

	// The outline is refreshed by hand here, as no frame runs that could do it.
	m_Minimap->UpdateViewOutline();
	const CLineStripObject* outline = m_Minimap->GetOutline();
	ASSERT_NE(outline, nullptr);
	EXPECT_GE(outline->GetPointCount(), 4) << "a closed outline";
	camera.PlaceOver(SVector3{500.0f, 200.0f, 250.0f});
	m_Minimap->UpdateViewOutline();
	// The count has to be read before the camera moves again, because the same outline object is
	// filled anew. Five points are four corners and the first one repeated to close the strip.
	const int low = outline->GetPointCount();
	camera.PlaceOver(SVector3{500.0f, 1500.0f, 250.0f});
	m_Minimap->UpdateViewOutline();
	EXPECT_GE(outline->GetPointCount(), 5);
	EXPECT_GE(low, 5);
}

TEST_F(MinimapGameTest, F12SavesOneMapLookAndTheNextWaitsTenFrames)
{
	StartShown();
	const std::filesystem::path folder = m_Data.GetHome().Path() / "Kestrun/Probe/Screenshots";
	// A folder that does not exist yet counts as empty; a directory iterator on it would throw.
	const auto count = [&folder] {
		return std::filesystem::exists(folder) ? std::distance(std::filesystem::directory_iterator(folder), {}) : 0;
	};
	// The request only marks the wish; the picture is looked for after the next frame.
	m_Idler->RequestMapLook();
	Frames(1);
	EXPECT_EQ(count(), 1);
	for (const auto& entry : std::filesystem::directory_iterator(folder))
	{
		const std::string name = entry.path().filename().string();
		// rfind from position 0 is a test for the beginning of the name, which holds the player's
		// tag and the date; the name ends in a number.
		EXPECT_EQ(name.rfind("Talvora_Map_FRA_1805.3.", 0), 0u) << name;
		EXPECT_EQ(name.substr(name.size() - 6), "_1.bmp") << name;
		// A bitmap file has 54 bytes of headers. A row takes 1024 * 3 = 3072 bytes, a multiple of
		// four, so no padding is added and the file has 1,572,918 bytes.
		EXPECT_EQ(std::filesystem::file_size(entry.path()), 54u + 1024u * 3u * 512u) << "a 24-bit picture of the map";
	}
	m_Idler->RequestMapLook();
	Frames(1);
	EXPECT_EQ(count(), 1) << "within ten frames of the last";
	Frames(10);
	m_Idler->RequestMapLook();
	Frames(1);
	EXPECT_EQ(count(), 2);
}
}

#include "application/MapLook.h"
#include "country/Country.h"
#include "country/CountryTag.h"
#include "graphics/Bitmap.h"
#include "map/Map.h"
#include "map/Province.h"

#include <vector>

namespace
{
TEST(MapLookPicture, MapRowsAreWrittenBottomUpAsBlueGreenRed)
{
	// A 4 x 4 map with a colour of its own at every pixel: row 0 of the map is the picture's bottom row.
	CBitmap bitmap(4, 4, 24);
	CMapLook::Paint(bitmap, [](int x, int y) { return CColor(static_cast<float>(x) / 4.0f, static_cast<float>(y) / 4.0f, 1.0f, 1.0f); });
	std::vector<uint8_t> expected;
	for (int row = 0; row < 4; ++row)
	{
		// The first row in memory holds map row 3 and the last holds map row 0.
		const int y = 3 - row;
		for (int x = 0; x < 4; ++x)
		{
			// Blue is the lowest byte of the ARGB value, so shifts by 0, 8 and 16 give the order
			// blue, green, red.
			const uint32_t argb = CColor(static_cast<float>(x) / 4.0f, static_cast<float>(y) / 4.0f, 1.0f, 1.0f).ToARGB();
			expected.insert(expected.end(), {static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb >> 16)});
		}
	}
	std::vector<uint8_t> written;
	// Rows are stepped by the stride but only 4 * 3 = 12 bytes are taken, so padding between rows
	// would not disturb the comparison.
	for (int row = 0; row < 4; ++row)
		written.insert(written.end(), bitmap.GetPixels() + row * bitmap.GetStride(), bitmap.GetPixels() + row * bitmap.GetStride() + 12);
	EXPECT_EQ(written, expected);
}

TEST_F(MinimapGameTest, TheModifierKeyGreysCountriesNoHumanPlaysAndDarkensTheirVassals)
{
	Start();
	const CMap& map = *CMap::GetInstance();
	const CProvince* own = nullptr;
	const CProvince* other = nullptr;
	const CProvince* water = nullptr;
	// Picks the first province of each kind: one the player owns, one another country owns and one
	// of water. Land without a valid owner is passed over, since it has no country to ask for a
	// colour.
	for (const CProvince* province : map.GetProvinces())
	{
		if (province == nullptr || province->GetId() <= 0)
			continue;
		if (!province->IsLand())
			water = water != nullptr ? water : province;
		else if (province->GetOwner() == m_State->GetPlayerTag())
			own = own != nullptr ? own : province;
		else if (province->GetOwner().IsValid())
			other = other != nullptr ? other : province;
	}
	ASSERT_TRUE(own != nullptr && other != nullptr && water != nullptr);
	const CColor grey(0.66f, 0.66f, 0.66f, 1.0f);
	CCountry* otherCountry = other->GetOwner().GetCountry();
	const CColor& france = own->GetOwner().GetCountry()->GetColor();
	EXPECT_EQ(CMapLook::ProvinceColour(water, true).ToARGB(), CColor(1.0f, 1.0f, 1.0f, 1.0f).ToARGB());
	EXPECT_EQ(CMapLook::ProvinceColour(nullptr, false).ToARGB(), CColor(0.0f, 0.0f, 0.0f, 1.0f).ToARGB());
	EXPECT_EQ(CMapLook::ProvinceColour(own, true).ToARGB(), france.ToARGB());
	EXPECT_EQ(CMapLook::ProvinceColour(other, false).ToARGB(), otherCountry->GetColor().ToARGB());
	// The same foreign province keeps its own colour without the key and turns grey with it. This
	// has to be checked before the overlord is set below, which changes the result.
	EXPECT_EQ(CMapLook::ProvinceColour(other, true).ToARGB(), grey.ToARGB());
	// As a vassal of the player the country is no longer grey: it takes three quarters of the
	// overlord's colour, not of its own.
	otherCountry->SetOverlordTag(m_State->GetPlayerTag());
	EXPECT_EQ(CMapLook::ProvinceColour(other, true).ToARGB(),
		CColor(france.GetRed() * 0.75f, france.GetGreen() * 0.75f, france.GetBlue() * 0.75f, 1.0f).ToARGB());
}
}

#include "application/ScreenshotWriter.h"

#include <fstream>

namespace
{
TEST_F(MinimapGameTest, ScreenshotsTakeTheFirstFreeNumberAtMostOnceInTenFrames)
{
	StartShown();
	const std::filesystem::path folder = m_Data.GetHome().Path() / "Kestrun/Probe/Screenshots";
	std::filesystem::create_directories(folder);
	for (const char* name : {"Talvora_1.png", "Talvora_3.png"})
		std::ofstream(folder / name) << "x";
	// Numbers 1 and 3 are taken, so the gap at 2 is filled first. Once that is written, 1 to 3 are
	// all in use and the next picture gets 4.
	EXPECT_EQ(FindFreeScreenshotName(), "Screenshots/Talvora_2.png");
	m_Idler->RequestPlayerScreenshot();
	Frames(1);
	m_Idler->RequestPlayerScreenshot();
	Frames(1);
	EXPECT_TRUE(std::filesystem::exists(folder / "Talvora_2.png"));
	EXPECT_FALSE(std::filesystem::exists(folder / "Talvora_4.png")) << "the second request came within ten frames";
	Frames(10);
	m_Idler->RequestPlayerScreenshot();
	Frames(1);
	EXPECT_TRUE(std::filesystem::exists(folder / "Talvora_4.png"));
}
}
