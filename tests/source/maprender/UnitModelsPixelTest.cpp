// The units' models of the sample data drawn on a headless device, lit by the map's light: every land unit of every
// graphical culture, the ships, and the marching and fighting loops.
#include "../application/MountedFolder.h"
#include "MapGraphics.h"
#include "PixelImage.h"

#include "graphics/AnimatedType.h"
#include "graphics/AnimatedTypeEntity.h"
#include "graphics/Camera.h"
#include "graphics/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const char* const GALLERY_CULTURES[] = {"westerngfx", "latingfx", "northerngfx", "easterngfx"};
const char* const GALLERY_KINDS[] = {"guard", "infantry", "militia", "light_infantry", "cavalry", "artillery", "service"};
const char* const GALLERY_SHIPS[] = {"big_ship", "light_ship", "galley", "transport", "ship"};

class UnitModelsPixels : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(m_Data.IsStarted());
		std::string error;
		if (!m_Screen.UseHeadlessDevice(error))
			GTEST_SKIP() << "No headless OpenGL: " << error;
		m_Drawn = true;
		CGraphics& graphics = m_Screen.Graphics();
		ASSERT_TRUE(graphics.ReadGfxFile("interface/core.gfx"));
		ASSERT_TRUE(graphics.ReadGfxFile("interface/provincemodels.gfx"));
		graphics.LoadAllTypes();
	}

	void TearDown() override
	{
		if (!m_Drawn)
			return;
		for (CRenderObject* object : std::vector<CRenderObject*>(m_Scene.GetObjects()))
			m_Screen.Graphics().DeleteObject(object, &m_Scene);
	}

	// The model at (x, z) facing -z, or turned about the vertical by the angle, at the animation time.
	CAnimatedTypeEntity* Place(const std::string& name, float x, float z, float time, float turn = 0.0f)
	{
		auto* entity = dynamic_cast<CAnimatedTypeEntity*>(m_Screen.Graphics().CreateObject(name, m_Scene));
		EXPECT_NE(entity, nullptr) << name;
		if (entity == nullptr)
			return nullptr;
		SMatrix world;
		RotationY(world, turn);
		world.m[3][0] = x;
		world.m[3][2] = z;
		entity->SetWorldMatrix(world);
		entity->SetTime(time);
		entity->Show();
		return entity;
	}

	// Seen from the south and above, as the map's camera sees the map.
	CPixelImage Draw(const SVector3& eye, const SVector3& target)
	{
		CRenderDevice& device = m_Screen.Device();
		device.BeginScene();
		device.Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF708858, 1.0f, 0);
		CCamera camera(false, 0.8f, 1.0f, 1.0f, 1000.0f);
		camera.SetEye(eye);
		camera.SetLookAt(target);
		camera.UpdateViewProjection();
		device.SetTransform(TRANSFORM_VIEW, camera.GetViewMatrix());
		device.SetTransform(TRANSFORM_PROJECTION, camera.GetProjectionMatrix());
		for (CRenderObject* object : m_Scene.GetObjects())
			object->Render(&m_Screen.Graphics(), &device, &object->GetWorldMatrix(), 0.0f, 0);
		device.EndScene();
		return ReadBackTarget(device);
	}

	CMountedFolder m_Data{TALVORA_DATA_DIR};
	CMapGraphics m_Screen;
	CScene m_Scene;
	bool m_Drawn = false;
};
}

// Each culture's units standing: in front guards, infantry, militia and light infantry; behind them cavalry,
// artillery and the supply wagon.
TEST_F(UnitModelsPixels, EachCultureShowsItsSevenLandUnits)
{
	for (const char* culture : GALLERY_CULTURES)
	{
		for (int column = 0; column < 7; ++column)
		{
			const bool front = column < 4;
			const float x = front ? (column - 1.5f) * 13.0f : (column - 5) * 17.0f;
			Place(std::string(culture) + "_" + GALLERY_KINDS[column], x, front ? 0.0f : 20.0f, 0.0f);
		}
		EXPECT_TRUE(MatchesReference(Draw({0.0f, 28.0f, -36.0f}, {0.0f, 4.0f, 10.0f}),
			std::string(TEST_DATA_DIR "/unit_models_") + culture + ".png"))
			<< culture;
		for (CRenderObject* object : std::vector<CRenderObject*>(m_Scene.GetObjects()))
			m_Screen.Graphics().DeleteObject(object, &m_Scene);
	}
}

// The ships at anchor, turned as a fleet in a province lies: the big ship, the light ship, the galley, the transport,
// and the ship every naval unit shows on the map.
TEST_F(UnitModelsPixels, TheShipsLieAtAnchor)
{
	for (int i = 0; i < 5; ++i)
		Place(GALLERY_SHIPS[i], i < 3 ? (i - 1) * 34.0f : (i - 3.5f) * 34.0f, i < 3 ? 0.0f : 30.0f, 0.0f, 0.785f);
	EXPECT_TRUE(MatchesReference(Draw({0.0f, 55.0f, -70.0f}, {0.0f, 4.0f, 14.0f}), TEST_DATA_DIR "/unit_models_ships.png"));
}

// Infantry standing, marching and firing; cavalry walking and charging; a gun firing and a wagon on the road.
TEST_F(UnitModelsPixels, TheMarchingAndFightingLoops)
{
	struct SLoop
	{
		const char* name;
		float time;
		int frame;
	};
	// Marching loops play four frames a second (the horses' in 1.2 seconds); fighting ones four frames in 1.6
	// seconds (the gun's in 2, the charge's in 0.6).
	const SLoop loops[] = {{"westerngfx_infantry", 0.0f, 0}, {"westerngfx_infantry_walk", 0.3f, 1}, {"westerngfx_infantry_attack", 0.9f, 2},
		{"easterngfx_cavalry_walk", 0.5f, 1}, {"easterngfx_cavalry_attack", 0.2f, 1}, {"latingfx_artillery_attack", 0.7f, 1},
		{"northerngfx_service_walk", 0.65f, 2}};
	std::vector<CAnimatedTypeEntity*> placed;
	for (int i = 0; i < 7; ++i)
	{
		const bool front = i < 3;
		placed.push_back(Place(loops[i].name, front ? (i - 1) * 14.0f : (i - 4.5f) * 17.0f, front ? 0.0f : 20.0f, loops[i].time));
	}
	const CPixelImage picture = Draw({0.0f, 28.0f, -36.0f}, {0.0f, 4.0f, 10.0f});
	for (int i = 0; i < 7; ++i)
		if (placed[i] != nullptr)
			EXPECT_EQ(static_cast<CAnimatedType*>(placed[i]->GetType())->GetCurrentFrame(), loops[i].frame) << loops[i].name;
	EXPECT_TRUE(MatchesReference(picture, TEST_DATA_DIR "/unit_models_loops.png"));
}

// Beaten units falling back beside a marching rank: the infantry out of step with heads down and muskets trailed,
// a slumped rider, a gun dragged away trail first and a rank of guards, each seen at its second step.
TEST_F(UnitModelsPixels, TheRetreatLoops)
{
	// Two frames a loop: the foot's and the gun's in 1.4 seconds, the horse's in 1.6.
	const struct
	{
		const char* name;
		float time;
	} loops[] = {{"westerngfx_infantry_walk", 0.3f}, {"westerngfx_infantry_retreat", 0.8f}, {"latingfx_militia_retreat", 0.1f},
		{"easterngfx_cavalry_retreat", 0.9f}, {"northerngfx_artillery_retreat", 0.8f}, {"westerngfx_guard_retreat", 0.9f}};
	std::vector<CAnimatedTypeEntity*> placed;
	for (int i = 0; i < 6; ++i)
	{
		const bool front = i < 3;
		placed.push_back(Place(loops[i].name, front ? (i - 1) * 14.0f : (i - 4) * 17.0f, front ? 0.0f : 20.0f, loops[i].time));
	}
	const CPixelImage picture = Draw({0.0f, 28.0f, -36.0f}, {0.0f, 4.0f, 10.0f});
	for (int i = 1; i < 6; ++i)
	{
		if (placed[i] != nullptr)
			EXPECT_EQ(static_cast<CAnimatedType*>(placed[i]->GetType())->GetCurrentFrame(), i == 2 ? 0 : 1) << loops[i].name;
	}
	EXPECT_TRUE(MatchesReference(picture, TEST_DATA_DIR "/unit_models_retreat.png"));
}
