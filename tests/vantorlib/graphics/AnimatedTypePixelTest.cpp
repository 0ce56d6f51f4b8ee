// The sample models animated frame by frame, drawn at a fixed time: the field gun recoiling and the banner in its owner's colours.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GfxFolder.h"
#include "HeadlessDevice.h"
#include "graphics/AnimatedType.h"
#include "graphics/AnimatedTypeEntity.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/Scene.h"
#include "platform/GlRenderSystem.h"
#include "script/GraphicsSettings.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

namespace
{
// Serves as both width and height, so the target is square.
constexpr int ANIMATED_PICTURE_SIZE = 256;

// The type names are those the test passes to Place. The light is given here with fixed colours
// and direction, so that the shading in the picture stays the same from run to run.
const char* const ANIMATED_GFX = R"(
objectTypes = {
	animatedType = { name = "field_gun" xFile = "gfx/models/cannon.mesh" }
	animatedType = { name = "banner" xFile = "gfx/models/flag.mesh" }
}
lightTypes = {
	lightType = {
		name = "MapSetLight"
		light = "DirectionalLight"
		diffuse = { 1.0 0.96 0.88 1.0 }
		ambient = { 0.35 0.35 0.4 1.0 }
		direction = { -0.4 -1.0 0.3 }
	}
}
)";

// Draws real pixels through a headless OpenGL system and compares them with a stored picture.
// SetUp makes the render system, the graphics and the types and clears the target; a test places
// entities at fixed times, calls Draw once and reads the target back. Without headless OpenGL the
// test is skipped.
class AnimatedTypePixels : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Called before the render system is made, as the choice of rasteriser has to stand when
		// the OpenGL context is created.
		UseSoftwareRasteriser();
		std::string error;
		std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(error);
		if (!system)
			GTEST_SKIP() << "No headless OpenGL: " << error;
		SetRenderSystem(system.release());
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(ANIMATED_PICTURE_SIZE, ANIMATED_PICTURE_SIZE);
		m_Graphics = std::make_unique<CGraphics>(nullptr, m_Settings);
		ASSERT_TRUE(m_Graphics->HasDevice());
		// The lexer gets only a view of this text, so the string has to live until Read is done.
		const std::string text = ANIMATED_GFX;
		CScriptReader reader(new CTextLexer(std::string_view(text), "animated.gfx"), "animated.gfx", true);
		m_Graphics->Read(reader);
		m_Graphics->LoadAllTypes();
		// The target is cleared here and not in Draw, so a second Draw in one test would paint
		// over the first.
		Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF6080A0, 1.0f, 0);
	}

	// Runs after a skipped SetUp as well. The scene is then empty, so the loop never reaches the
	// null m_Graphics.
	void TearDown() override
	{
		// Walks a copy of the list, because DeleteObject is given the scene and takes the object
		// out of it during the loop.
		for (CRenderObject* object : std::vector<CRenderObject*>(m_Scene.GetObjects()))
			m_Graphics->DeleteObject(object, &m_Scene);
		// The graphics goes before the render system whose device it uses.
		m_Graphics.reset();
		DestroyRenderSystem();
	}

	CAnimatedTypeEntity& Place(const char* typeName, float x, float z, float time)
	{
		auto* entity = static_cast<CAnimatedTypeEntity*>(m_Graphics->CreateObject(typeName, m_Scene));
		SMatrix world;
		world.m[3][0] = x;
		world.m[3][2] = z;
		entity->SetWorldMatrix(world);
		// A time set by hand holds until a frame is presented, and Draw presents none, so the
		// picture does not depend on the clock.
		entity->SetTime(time);
		return *entity;
	}

	void Draw()
	{
		CCamera camera(false, 0.8f, 1.0f, 0.5f, 100.0f);
		camera.SetEye({0.8f, 2.2f, -4.8f});
		camera.SetLookAt({-0.4f, 1.0f, 0.0f});
		// The matrices are worked out from the eye and the look-at point, so this comes after both
		// are set and before either matrix is read.
		camera.UpdateViewProjection();
		Device().SetTransform(TRANSFORM_VIEW, camera.GetViewMatrix());
		Device().SetTransform(TRANSFORM_PROJECTION, camera.GetProjectionMatrix());
		for (CRenderObject* object : m_Scene.GetObjects())
			object->Render(m_Graphics.get(), &Device(), &object->GetWorldMatrix(), 0.0f, 0);
	}

	CRenderDevice& Device() { return *m_Graphics->GetDevice(); }

	CGfxFolder m_Folder;
	CGraphicsSettings m_Settings;
	std::unique_ptr<CGraphics> m_Graphics;
	CScene m_Scene;
};
}

TEST_F(AnimatedTypePixels, FieldGunRecoilsBesideABannerInItsOwnersColours)
{
	CAnimatedTypeEntity& gun = Place("field_gun", 0.0f, 0.0f, 0.05f);
	gun.Show();
	CAnimatedTypeEntity& banner = Place("banner", -2.2f, 1.0f, 0.4f);
	// Colour mode is set before Show, because showing the entity is what loads the colour texture.
	banner.SetColourMode(true);
	banner.SetColours({0.8f, 0.1f, 0.1f, 1.0f}, {0.15f, 0.25f, 0.8f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
	banner.Show();
	ASSERT_NE(banner.GetColourTexture(), nullptr);
	Draw();
	// The current frame belongs to the type and is set when one of its entities draws. The banner
	// has a type of its own, so drawing it leaves the gun's frame alone.
	EXPECT_EQ(static_cast<CAnimatedType*>(gun.GetType())->GetCurrentFrame(), 1);
	EXPECT_TRUE(MatchesReference(ReadBackTarget(Device()), TEST_DATA_DIR "/animated_field_gun.png"));
}
