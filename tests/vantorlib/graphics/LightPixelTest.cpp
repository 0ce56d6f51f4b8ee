// The sample watchpost drawn in a scene lit by the sample's "MapSetLight", and in one of nine coloured lights of
// which the device takes the first eight.

#include <fstream>
#include <memory>
#include <sstream>

#include "GlGraphicsFixture.h"

#include "core/Matrix.h"
#include "graphics/Light.h"
#include "graphics/ObjectType.h"
#include "graphics/RenderObject.h"
#include "graphics/Scene.h"
#include "graphics/Viewport.h"

namespace
{
	class LightPixels : public CGlGraphicsFixture
	{
	protected:
		void SetUp() override
		{
			CGlGraphicsFixture::SetUp();
			if (!IsReady())
				return;
			std::ifstream file(TALVORA_DATA_DIR "/interface/core.gfx");
			std::stringstream text;
			text << file.rdbuf();
			ReadGfx(text.str());
			m_Type = m_Graphics->GetObjectType("watchpost");
			ASSERT_NE(m_Type, nullptr);
			m_Type->Load(m_Graphics.get());
			m_Post = m_Graphics->CreateObject("watchpost", m_Scene);
			m_Post->Show();
		}

		void TearDown() override
		{
			m_Scene.ClearLights();
			m_Scene.Clear();
			if (m_Type != nullptr)
				m_Type->Unload(m_Graphics.get());
			CGlGraphicsFixture::TearDown();
		}

		// The post seen from afar by the factor: the eye, the point looked at and the depth range all that much further
		// out, so that a post as much larger looks the same.
		CPixelImage Draw(float afar = 1.0f)
		{
			CViewport* viewport = m_Graphics->CreateViewport(0, SIZE | SIZE << 16, {3.0f * afar, 3.5f * afar, -5.0f * afar},
				{0.0f, 1.3f * afar, 0.0f}, {0.0f, 1.0f, 0.0f}, false, 0.8f, 1.0f, 0.5f * afar, 50.0f * afar, true);
			Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF304050, 1.0f, 0);
			m_Scene.Update();
			m_Graphics->RenderScene(*viewport, m_Scene, true);
			return ReadBack();
		}

		void UnderTheMapLight()
		{
			CLight* sun = m_Graphics->CreateLight("MapSetLight");
			ASSERT_NE(sun, nullptr);
			sun->Show();
			m_Scene.AddLight(sun);
		}

		// The post placed scaled along each axis.
		void Place(float x, float y, float z)
		{
			SMatrix scaling;
			scaling.m[0][0] = x;
			scaling.m[1][1] = y;
			scaling.m[2][2] = z;
			scaling.m[3][3] = 1.0f;
			m_Post->SetLocalMatrix(scaling);
		}

		CScene m_Scene;
		CObjectType* m_Type = nullptr;
		CRenderObject* m_Post = nullptr;
	};
}

TEST_F(LightPixels, TheWatchpostUnderTheMapLight)
{
	if (!IsReady())
		return;
	UnderTheMapLight();
	EXPECT_TRUE(MatchesReference(Draw(), TEST_DATA_DIR "/light_map_set.png"));
}

// A post placed twice as large, seen from twice as far, looks as the post of its own size, and a stretched post is
// lit alike whether its parts are merged into shared buffers or drawn one by one: both turn the normals by the
// inverse of the placing and give them back their length.
TEST_F(LightPixels, AScaledPostIsLitAsOneOfItsOwnSizeMergedOrNot)
{
	if (!IsReady())
		return;
	UnderTheMapLight();
	const CPixelImage own = Draw();
	struct
	{
		const char* name;
		float x, y, z;
		float afar;
	} cases[] = {{"twice as large", 2.0f, 2.0f, 2.0f, 2.0f}, {"half as large", 0.5f, 0.5f, 0.5f, 0.5f},
		{"stretched", 1.5f, 0.6f, 2.5f, 1.0f}};
	for (const auto& c : cases)
	{
		Place(c.x, c.y, c.z);
		const CPixelImage merged = Draw(c.afar);
		m_Graphics->SetMergingStaticMeshes(false);
		const CPixelImage alone = Draw(c.afar);
		m_Graphics->SetMergingStaticMeshes(true);
		if (c.x == c.y && c.y == c.z)
		{
			EXPECT_EQ(own.CountDifferences(merged, 2), 0) << c.name << ", merged";
			EXPECT_EQ(own.CountDifferences(alone, 2), 0) << c.name << ", drawn alone";
		}
		EXPECT_EQ(merged.CountDifferences(alone, 2), 0) << c.name;
	}
}

// Eight dim point lights around the post, and a ninth, glaring red, that the device has no slot for.
TEST_F(LightPixels, NineLightsLightThePostWithTheFirstEight)
{
	if (!IsReady())
		return;
	ReadGfx("lightTypes = { lightType = { name = \"lamp\" light = \"PointLight\" diffuse = { 0.2 0.18 0.12 1 } ambient = { 0.03 0.03 0.03 1 }"
			" attenuation = { 1 0 0 } range = 100 }"
			" lightType = { name = \"glare\" light = \"DirectionalLight\" diffuse = { 1 0 0 1 } ambient = { 1 0 0 1 } direction = { 0 -1 1 } } }");
	for (int i = 0; i < 8; ++i)
	{
		CLight* lamp = m_Graphics->CreateLight("lamp");
		SLight& values = lamp->GetLight();
		values.position[0] = static_cast<float>(i % 4) * 2.0f - 3.0f;
		values.position[1] = 1.0f + static_cast<float>(i / 4) * 2.0f;
		values.position[2] = -4.0f;
		lamp->Show();
		m_Scene.AddLight(lamp);
	}
	CLight* glare = m_Graphics->CreateLight("glare");
	glare->Show();
	m_Scene.AddLight(glare);
	EXPECT_TRUE(MatchesReference(Draw(), TEST_DATA_DIR "/light_nine.png"));
}
