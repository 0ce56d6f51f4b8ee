// The sample watchpost drawn in a scene lit by the sample's "MapSetLight", and in one of nine coloured lights of
// which the device takes the first eight.

#include <fstream>
#include <memory>
#include <sstream>

#include "GlGraphicsFixture.h"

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
			m_Graphics->CreateObject("watchpost", m_Scene)->Show();
		}

		void TearDown() override
		{
			m_Scene.ClearLights();
			m_Scene.Clear();
			if (m_Type != nullptr)
				m_Type->Unload(m_Graphics.get());
			CGlGraphicsFixture::TearDown();
		}

		CPixelImage Draw()
		{
			CViewport* viewport = m_Graphics->CreateViewport(0, SIZE | SIZE << 16, {3.0f, 3.5f, -5.0f}, {0.0f, 1.3f, 0.0f}, {0.0f, 1.0f, 0.0f},
				false, 0.8f, 1.0f, 0.5f, 50.0f, true);
			Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF304050, 1.0f, 0);
			m_Scene.Update();
			m_Graphics->RenderScene(*viewport, m_Scene, true);
			return ReadBack();
		}

		CScene m_Scene;
		CObjectType* m_Type = nullptr;
	};
}

TEST_F(LightPixels, TheWatchpostUnderTheMapLight)
{
	if (!IsReady())
		return;
	CLight* sun = m_Graphics->CreateLight("MapSetLight");
	ASSERT_NE(sun, nullptr);
	sun->Show();
	m_Scene.AddLight(sun);
	EXPECT_TRUE(MatchesReference(Draw(), TEST_DATA_DIR "/light_map_set.png"));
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
