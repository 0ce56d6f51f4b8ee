// The map camera without a map (bounds of 2048 x 2048): how far a frame moves the view, and scrolling by keys.
#include "../rules/RulesTestSupport.h"

#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/KeyPress.h"
#include "core/NullKeyboard.h"
#include "maprender/MapCamera.h"
#include "rules/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
// A keyboard that holds the keys it is given.
class CHeldKeys : public CNullKeyboard
{
public:
	explicit CHeldKeys(std::set<int> keys) : m_Keys(std::move(keys)) {}
	bool IsDown(int keyCode) const override { return m_Keys.count(keyCode) != 0; }

private:
	std::set<int> m_Keys;
};

class MapCameraTest : public ::testing::Test
{
protected:
	void TearDown() override { SetCameraSpeed(50); }

	static void SetCameraSpeed(int speed)
	{
		CSettings::GetInstance()->Read(*ReaderOver("camera_speed = " + std::to_string(speed), "settings.txt"));
	}

	// A camera at rest over (1000, 1000), then sent 400 units east.
	static void Prepare(CMapCamera& camera)
	{
		const int speed = static_cast<int>(CSettings::GetInstance()->GetCameraSpeed());
		camera.Init(800, 600, nullptr);
		camera.CenterOn(SVector3{1000.0f, 450.0f, 1000.0f});
		SetCameraSpeed(5);
		std::vector<CInputEvent> none;
		camera.Update(nullptr, nullptr, none, 1.0f);
		SetCameraSpeed(speed);
		camera.CenterOn(SVector3{1400.0f, 450.0f, 1000.0f});
	}

	static std::vector<CInputEvent> KeyDown()
	{
		CInputEvent event;
		event.InitKey(CKeyPress(CMapCamera::KEY_UP, MSG_KEY_DOWN));
		return {event};
	}

	static float Moved(const CMapCamera& camera, float startX, float startZ)
	{
		return std::hypot(camera.GetDesiredTarget().x - startX, camera.GetDesiredTarget().z - startZ);
	}
};
}

// Frames longer than 0.7 s count as 0.7 s.
TEST_F(MapCameraTest, ALongFrameMovesAsFarAsTheLongestFrame)
{
	SetCameraSpeed(99);
	CMapCamera twoSeconds;
	CMapCamera longest;
	Prepare(twoSeconds);
	Prepare(longest);
	std::vector<CInputEvent> none;
	twoSeconds.Update(nullptr, nullptr, none, 2.0f);
	longest.Update(nullptr, nullptr, none, CMapCamera::MAX_FRAME_TIME);
	EXPECT_FLOAT_EQ(twoSeconds.GetEye().x, longest.GetEye().x);
	EXPECT_GT(twoSeconds.GetEye().x, 1000.0f);
	EXPECT_LT(twoSeconds.GetEye().x, 1400.0f);
}

// At the slowest camera speed a frame closes 12.35 x dt of the gap, all of it from about 0.081 s on.
TEST_F(MapCameraTest, TheSlowestSpeedClosesItsShareOfTheGap)
{
	const struct
	{
		float dt;
		float share;
	} cases[] = {{0.02f, 0.247f}, {0.05f, 0.6175f}, {0.081f, 1.0f}, {0.5f, 1.0f}};
	for (const auto& c : cases)
	{
		CMapCamera camera;
		Prepare(camera);
		SetCameraSpeed(5);
		std::vector<CInputEvent> none;
		camera.Update(nullptr, nullptr, none, c.dt);
		EXPECT_NEAR((camera.GetEye().x - 1000.0f) / 400.0f, c.share, 0.001f) << c.dt;
	}
}

// Two arrows held at once scroll along the diagonal as fast as one arrow alone.
TEST_F(MapCameraTest, DiagonalKeysScrollAtOneKeysSpeed)
{
	const CHeldKeys up({CMapCamera::KEY_UP});
	const CHeldKeys upAndRight({CMapCamera::KEY_UP, CMapCamera::KEY_RIGHT});
	float distances[2] = {};
	const CHeldKeys* keyboards[2] = {&up, &upAndRight};
	for (int i = 0; i < 2; ++i)
	{
		CMapCamera camera;
		camera.Init(800, 600, nullptr);
		const SVector3 start = camera.GetDesiredTarget();
		std::vector<CInputEvent> events = KeyDown();
		camera.Update(keyboards[i], nullptr, events, 0.1f);
		EXPECT_TRUE(events[0].m_handled);
		EXPECT_TRUE(camera.IsScrolling());
		distances[i] = Moved(camera, start.x, start.z);
	}
	EXPECT_GT(distances[0], 0.0f);
	EXPECT_NEAR(distances[1], distances[0], 0.001f);
}

// The ground the desired view shows, on the map's own axes.
static CMapCamera::SFootprint DesiredGround(const CMapCamera& camera)
{
	CMapCamera::SFootprint ground;
	EXPECT_TRUE(camera.GetFootprint(camera.GetDesiredEye(), camera.GetDesiredTarget(), ground));
	const SVector3& eye = camera.GetDesiredEye();
	return CMapCamera::SFootprint{eye.x + ground.minX, eye.x + ground.maxX, eye.z + ground.minZ, eye.z + ground.maxZ};
}

// Held arrows scroll up to the map's edge and no farther: the edge of the screen stops on it.
TEST_F(MapCameraTest, ArrowsStopWhereTheScreensEdgeMeetsTheMaps)
{
	const struct
	{
		int key;
		float CMapCamera::SFootprint::*edge;
		float at;
	} cases[] = {{CMapCamera::KEY_LEFT, &CMapCamera::SFootprint::minX, 0.0f},
		{CMapCamera::KEY_RIGHT, &CMapCamera::SFootprint::maxX, 2048.0f},
		{CMapCamera::KEY_UP, &CMapCamera::SFootprint::maxZ, 2048.0f},
		{CMapCamera::KEY_DOWN, &CMapCamera::SFootprint::minZ, 0.0f}};
	for (const auto& c : cases)
	{
		const CHeldKeys held({c.key});
		CMapCamera camera;
		camera.Init(1920, 1080, nullptr);
		for (int frame = 0; frame < 300; ++frame)
		{
			CInputEvent event;
			event.InitKey(CKeyPress(c.key, MSG_KEY_DOWN));
			std::vector<CInputEvent> events{event};
			camera.Update(&held, nullptr, events, 0.1f);
		}
		const CMapCamera::SFootprint ground = DesiredGround(camera);
		EXPECT_NEAR(ground.*c.edge, c.at, 0.5f) << c.key;
		EXPECT_GE(ground.minX, -0.5f) << c.key;
		EXPECT_LE(ground.maxX, 2048.5f) << c.key;
		EXPECT_GE(ground.minZ, -0.5f) << c.key;
		EXPECT_LE(ground.maxZ, 2048.5f) << c.key;
	}
}

// Zooming out stops where the ground on the screen fills the map in one direction, or at the camera's ceiling.
TEST_F(MapCameraTest, ZoomingOutStopsWhereTheViewFillsTheMap)
{
	for (const auto& screen : {std::pair{1920, 1080}, std::pair{1024, 768}})
	{
		CMapCamera camera;
		camera.Init(screen.first, screen.second, nullptr);
		for (int step = 0; step < 40; ++step)
			camera.ZoomOut();
		const CMapCamera::SFootprint ground = DesiredGround(camera);
		const float width = ground.maxX - ground.minX;
		const float depth = ground.maxZ - ground.minZ;
		EXPECT_LE(width, 2048.5f) << screen.first;
		EXPECT_LE(depth, 2048.5f) << screen.first;
		const bool ceiling = camera.GetDesiredEye().y >= CMapCamera::MAX_HEIGHT - 0.5f;
		EXPECT_EQ(ceiling, screen.first == 1024) << "a wide screen meets the map's edges first";
		if (!ceiling)
			EXPECT_GT(std::max(width, depth), 2040.0f) << screen.first;
		EXPECT_GE(ground.minX, -0.5f) << screen.first;
		EXPECT_GE(ground.minZ, -0.5f) << screen.first;
	}
}

// Without a key-down event in the frame held arrows do not scroll.
TEST_F(MapCameraTest, HeldKeysScrollOnlyWithTheirEvents)
{
	const CHeldKeys up({CMapCamera::KEY_UP});
	CMapCamera camera;
	camera.Init(800, 600, nullptr);
	std::vector<CInputEvent> none;
	camera.Update(&up, nullptr, none, 0.1f);
	EXPECT_FALSE(camera.IsScrolling());
}
