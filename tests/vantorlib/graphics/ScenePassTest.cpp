#include "GfxFolder.h"
#include "SceneFixture.h"

#include "graphics/Camera.h"
#include "graphics/Light.h"
#include "graphics/Scene.h"
#include "graphics/Viewport.h"

namespace
{
	class ScenePass : public CSceneFixture
	{
	protected:
		void SetUp() override
		{
			CSceneFixture::SetUp();
			m_Viewport = m_Graphics->CreateViewport(0, 256 | 256 << 16, {0.0f, 5.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false, 0.8f,
				1.0f, 1.0f, 100.0f, true);
			for (int slot = 0; slot < 6; ++slot)
			{
				CResourceRef<CTexture> texture;
				Device().CreateTexture(4, 4, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, texture.Receive());
				m_Slots.push_back(m_Graphics->GetTextureManager().RegisterTexture("slot" + std::to_string(slot),
					CResourceRef<CBaseTexture>::Share(texture.Get()), 4, 4));
			}
		}

		void TearDown() override
		{
			m_Scene.Clear();
			CSceneFixture::TearDown();
		}

		CSceneProbe* Probe(const std::string& name)
		{
			auto* probe = new CSceneProbe(Calls(), name);
			m_Scene.Add(probe);
			return probe;
		}

		void Draw()
		{
			Calls().Clear();
			m_Graphics->RenderScene(*m_Viewport, m_Scene, true);
		}

		CViewport* m_Viewport = nullptr;
		// Six textures, in ascending slots.
		std::vector<int> m_Slots;
		CScene m_Scene;
	};
}

// Parts are drawn by texture: the part of slot 2 first, then the two of slot 5 in scene order, merged into one call,
// each texture bound once.
TEST_F(ScenePass, OpaquePartsAreGroupedByTheirTexture)
{
	Probe("a")->m_Parts = {Part(0, m_Slots[5])};
	Probe("b")->m_Parts = {Part(1, m_Slots[2])};
	Probe("c")->m_Parts = {Part(2, m_Slots[5])};
	Draw();
	EXPECT_EQ(DrawnTriangles(), (std::vector<int>{1, 2}));
	EXPECT_EQ(Calls().Count("SetTexture 0 set"), 2);
}

// A transparent object is drawn after every opaque part, with lighting off, wherever it stands in the scene; a lit
// scene draws its opaque parts with lighting on.
TEST_F(ScenePass, TransparentObjectsComeLastAndUnlit)
{
	CLight light;
	light.Show();
	m_Scene.AddLight(&light);
	CSceneProbe* glass = Probe("glass");
	glass->m_Parts = {Part(2, -1)};
	glass->m_Transparent = true;
	Probe("wall")->m_Parts = {Part(1, -1)};
	Draw();
	// The wall's part comes merged, from the start of its own buffer; the glass draws its own subset.
	EXPECT_EQ(DrawnSubsets(), (std::vector<int>{0, 2}));
	EXPECT_EQ(StateAt("LIGHTING", "DrawIndexedPrimitive"), (std::vector<uint32_t>{1, 0}));
	m_Scene.ClearLights();
}

// A hidden object is neither counted nor drawn; an object without parts draws itself during the walk, before any part.
TEST_F(ScenePass, HiddenObjectsAreSkippedAndSelfDrawnOnesComeFirst)
{
	Probe("parts")->m_Parts = {Part(0, -1)};
	Probe("hidden")->Hide();
	Probe("shown");
	Draw();
	std::vector<std::string> order;
	for (const std::string& call : Calls().GetCalls())
		if (call.rfind("Render", 0) == 0 || call.rfind("DrawIndexedPrimitive", 0) == 0)
			order.push_back(call.substr(0, call.find(' ', 7)));
	EXPECT_EQ(order, (std::vector<std::string>{"Render shown", "DrawIndexedPrimitive"}));
	EXPECT_EQ(CGraphics::GetRendered3DObjects(), 2);
}

// An object drawn without depth test switches the test off for itself; the next ordinary one switches it on again.
TEST_F(ScenePass, SelfDrawnObjectsSwitchTheDepthTestAsTheyNeed)
{
	Probe("first");
	Probe("flat")->m_NoDepth = true;
	Probe("ordinary");
	Device().SetRenderState(RS_ZENABLE, 0);
	Draw();
	EXPECT_EQ(StateAt("ZENABLE", "Render"), (std::vector<uint32_t>{1, 0, 1}));
}

// Every loaded effect with a "ViewMatrix" or "ProjectionMatrix" gets the camera's; others keep their values.
TEST_F(ScenePass, EffectsGetTheCameraMatricesTheyDeclare)
{
	CGfxFolder folder;
	ASSERT_TRUE(folder.IsStarted());
	folder.Write("gfx/FX/viewed.fx", "parameters { mat4 ViewMatrix; mat4 ProjectionMatrix; }\nvertex { vec4 V() { return vantor_Position; } }\n"
									 "fragment { vec4 F() { return vec4(1.0); } }\ntechnique t { pass { vertex = V; fragment = F; } }\n");
	folder.Write("gfx/FX/unviewed.fx", "parameters { mat4 Placement = 2.0; }\nvertex { vec4 V() { return vantor_Position; } }\n"
									   "fragment { vec4 F() { return vec4(1.0); } }\ntechnique t { pass { vertex = V; fragment = F; } }\n");
	CEffectManager& effects = m_Graphics->GetEffectManager();
	CShaderEffect* viewed = effects.GetEffect(effects.LoadEffect("gfx/FX/viewed.fx", "viewed", &Device()));
	CShaderEffect* unviewed = effects.GetEffect(effects.LoadEffect("gfx/FX/unviewed.fx", "unviewed", &Device()));
	ASSERT_NE(viewed, nullptr);
	ASSERT_NE(unviewed, nullptr);
	Probe("one");
	Draw();
	float values[16] = {};
	viewed->GetFloatArray(viewed->GetParameterByName(0, "ViewMatrix"), values, 16);
	EXPECT_EQ(values[13], m_Viewport->GetCamera().GetViewMatrix().m[3][1]);
	viewed->GetFloatArray(viewed->GetParameterByName(0, "ProjectionMatrix"), values, 16);
	EXPECT_EQ(values[0], m_Viewport->GetCamera().GetProjectionMatrix().m[0][0]);
	unviewed->GetFloatArray(unviewed->GetParameterByName(0, "Placement"), values, 16);
	EXPECT_EQ(values[0], 2.0f);
	EXPECT_EQ(values[13], 2.0f);
}

// The camera values reach only the parameters an effect declares: one with only "vCamPos" gets the eye and nothing else.
TEST_F(ScenePass, CameraParametersAreSetOnlyWhereDeclared)
{
	CShaderEffect* eyeOnly = Effect("vec3 vCamPos;");
	CShaderEffect* all = Effect("vec3 vCamPos; vec3 vCamLookAtDir; vec3 vCamRightDir; vec3 vCamUpDir; vec3 vLightDir; mat4 ViewMatrix;");
	m_Graphics->SetCameraParameters(*eyeOnly, m_Viewport->GetCamera(), *m_Viewport);
	m_Graphics->SetCameraParameters(*all, m_Viewport->GetCamera(), *m_Viewport);
	float eye[3] = {};
	eyeOnly->GetFloatArray(eyeOnly->GetParameterByName(0, "vCamPos"), eye, 3);
	EXPECT_EQ(eye[1], 5.0f);
	EXPECT_EQ(eye[2], -10.0f);
	struct
	{
		const char* name;
		float x, y, z;
	} cases[] = {{"vCamLookAtDir", 0.0f, -0.4472136f, 0.8944272f}, {"vCamRightDir", -1.0f, 0.0f, 0.0f}, {"vCamUpDir", 0.0f, 0.8944272f, 0.4472136f},
		{"vLightDir", -0.6666667f, -0.6666667f, 0.3333333f}};
	for (const auto& c : cases)
	{
		float v[3] = {};
		all->GetFloatArray(all->GetParameterByName(0, c.name), v, 3);
		EXPECT_NEAR(v[0], c.x, 1e-5f) << c.name;
		EXPECT_NEAR(v[1], c.y, 1e-5f) << c.name;
		EXPECT_NEAR(v[2], c.z, 1e-5f) << c.name;
	}
}

// A scene without objects costs nothing; a scene of objects draws with the lights it holds, at most one slot each.
TEST_F(ScenePass, LightsGoToTheDeviceFromSlotZero)
{
	Draw();
	EXPECT_TRUE(Calls().GetCalls().size() <= 2u);
	CLight hidden;
	CLight shown;
	shown.Show();
	m_Scene.AddLight(&hidden);
	m_Scene.AddLight(&shown);
	Probe("lit");
	Draw();
	EXPECT_TRUE(Calls().Contains("LightEnable 0 0"));
	EXPECT_TRUE(Calls().Contains("LightEnable 0 1"));
	EXPECT_EQ(Calls().Count("LightEnable 1 0"), 1);
	EXPECT_EQ(Calls().Count("LightEnable 7 0"), 1);
	EXPECT_EQ(Calls().Count("SetLight 0"), 1);
	m_Scene.ClearLights();
}
