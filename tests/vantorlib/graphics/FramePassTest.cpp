#include "SceneFixture.h"

#include "graphics/Scene.h"
#include "graphics/Viewport.h"

namespace
{
	class FramePass : public CSceneFixture
	{
	protected:
		uint32_t Screen() const { return static_cast<uint32_t>(m_Graphics->GetScreenWidth()) | static_cast<uint32_t>(m_Graphics->GetScreenHeight()) << 16; }

		// A shown 2D object under the parent (the interface root when none), owned by the test.
		CInterfaceProbe& Add(const std::string& name, CRenderObject* parent = nullptr)
		{
			auto& probe = m_Objects.emplace_back(std::make_unique<CInterfaceProbe>(Calls(), name, Screen()));
			probe->AttachLast(parent != nullptr ? parent : &m_Graphics->GetInterfaceRoot());
			return *probe;
		}

		// The objects the last passes drew, in order.
		std::vector<std::string> Rendered() const
		{
			std::vector<std::string> names;
			for (const std::string& call : m_System->GetCalls().GetCalls())
				if (call.rfind("Render ", 0) == 0)
					names.push_back(call.substr(7));
			return names;
		}

		void TearDown() override
		{
			m_Objects.clear();
			CSceneFixture::TearDown();
		}

		std::vector<std::unique_ptr<CInterfaceProbe>> m_Objects;
	};
}

// The interface pass draws parents before their children and earlier siblings first; a shown object whose children
// are hidden is drawn alone, and a hidden container is not drawn while its shown children are, moved by its position.
TEST_F(FramePass, TheInterfaceWalkFollowsShownObjectsAndTheirChildren)
{
	CInterfaceProbe& window = Add("window");
	Add("button", &window);
	CInterfaceProbe& closed = Add("closed");
	closed.SetChildrenShown(false);
	Add("hidden child", &closed);
	CInterfaceProbe& container = Add("container");
	container.Hide();
	container.Move(10, 20);
	CInterfaceProbe& label = Add("label", &container);
	Calls().Clear();
	m_Graphics->RenderInterface(true);
	EXPECT_EQ(Rendered(), (std::vector<std::string>{"window", "button", "closed", "label"}));
	EXPECT_EQ(CGraphics::GetRendered2DObjects(), 4);
	EXPECT_EQ(label.GetWorldMatrix().m[3][0], container.GetLocalMatrix().m[3][0] + label.GetLocalMatrix().m[3][0]);
	EXPECT_EQ(label.GetWorldMatrix().m[3][2], -1.0f);
	EXPECT_EQ(m_Graphics->GetDrawnObjects().size(), 4u);
}

// Objects of one effect and technique in a row draw within one pass; another technique ends it and begins its own.
TEST_F(FramePass, OneEffectBeginsOnceForARunOfOneTechnique)
{
	CShaderEffect* effect = Effect("vec4 Color;", {"up", "down"});
	for (const char* technique : {"up", "up", "down"})
	{
		CInterfaceProbe& probe = Add(technique);
		probe.SetEffect(effect);
		probe.SetStateName(technique);
	}
	Calls().Clear();
	m_Graphics->RenderInterface(true);
	EXPECT_EQ(Calls().Count("SetShaderProgram set"), 2);
	EXPECT_EQ(Rendered().size(), 3u);
}

// An object that asks for clipping is drawn with the scissor test on, within the graphics object's rectangle; the test
// is off again for the next.
TEST_F(FramePass, AClippedObjectDrawsWithinTheScissorRectangle)
{
	Add("clipped").SetScissored(true);
	Add("free");
	m_Graphics->SetScissorRect(SRect{10, 20, 110, 60});
	Calls().Clear();
	m_Graphics->RenderInterface(true);
	EXPECT_EQ(StateAt("SCISSORTESTENABLE", "Render"), (std::vector<uint32_t>{1, 0}));
	EXPECT_TRUE(Calls().Contains("SetScissorRect 10 20 110 60"));
}

// The top layer draws after the interface; the objects under the pick point keep the interface's and add the top layer's.
// Objects that capture the pointer count as under it unless the interface reads the keyboard.
TEST_F(FramePass, TheTopLayerAddsToWhatTheInterfaceFound)
{
	CInterfaceProbe& panel = Add("panel");
	panel.SetCapture(true);
	auto tooltip = std::make_unique<CInterfaceProbe>(Calls(), "tooltip", Screen());
	tooltip->AttachLast(&m_Graphics->GetTopLayerRoot());
	tooltip->SetCapture(true);
	m_Graphics->SetPickPoint(200.0f, 200.0f);
	Calls().Clear();
	m_Graphics->RenderInterface(true);
	m_Graphics->RenderTopLayer(true);
	EXPECT_EQ(Rendered(), (std::vector<std::string>{"panel", "tooltip"}));
	EXPECT_EQ(m_Graphics->GetObjectsUnderPickPoint(), (std::vector<CRenderObject*>{&panel, tooltip.get()}));
	m_Graphics->SetInputCaptured(true);
	m_Graphics->RenderInterface(true);
	EXPECT_TRUE(m_Graphics->GetObjectsUnderPickPoint().empty());
}

// The 2D passes switch depth testing and writing off for themselves and back on after: the next frame's 3D, which
// leaves those states as it finds them, draws against its depth again.
TEST_F(FramePass, TheInterfacePassesLeaveDepthTestAndWritesOn)
{
	for (const bool topLayer : {false, true})
	{
		if (topLayer)
			m_Graphics->RenderTopLayer(true);
		else
			m_Graphics->RenderInterface(true);
		EXPECT_EQ(m_Graphics->GetDevice()->GetRenderState(RS_ZENABLE), 1u) << topLayer;
		EXPECT_EQ(m_Graphics->GetDevice()->GetRenderState(RS_ZWRITEENABLE), 1u) << topLayer;
	}
}

// The frame rate is counted by the scene passes and computed once more than a second has passed since the last time.
TEST_F(FramePass, TheFrameRateIsTakenAfterMoreThanASecond)
{
	CScene scene;
	CViewport& viewport = *m_Graphics->GetDefaultViewport();
	CHandClock::Seconds() = 0.5;
	m_Graphics->RenderScene(viewport, scene, true);
	CHandClock::Seconds() = 1.0;
	m_Graphics->RenderScene(viewport, scene, true);
	EXPECT_EQ(m_Graphics->GetFramesPerSecond(), 0.0f);
	CHandClock::Seconds() = 1.25;
	EXPECT_EQ(m_Graphics->RenderScene(viewport, scene, true), 1250u);
	EXPECT_FLOAT_EQ(m_Graphics->GetFramesPerSecond(), 3 * 1000.0f / 1250.0f);
	CHandClock::Seconds() = 2.0;
	m_Graphics->RenderScene(viewport, scene, true);
	EXPECT_FLOAT_EQ(m_Graphics->GetFramesPerSecond(), 3 * 1000.0f / 1250.0f);
}

// Viewports: the graphics object keeps those it makes until they are deleted; the default one is not among them and
// outlives a request to delete it. A viewport holds an object appended twice twice.
TEST_F(FramePass, ViewportsLiveUntilDeletedAndHoldWhatIsAppended)
{
	CViewport* map = m_Graphics->CreateViewport(10 | 20 << 16, 640 | 480 << 16, {0, 0, -5}, {0, 0, 0}, {0, 0, 1}, false, 0.785f, 640.0f / 480.0f,
		8.0f, 250.0f, true);
	const SViewportRect rect = map->GetViewportRect();
	EXPECT_EQ(rect.x, 10u);
	EXPECT_EQ(rect.y, 20u);
	EXPECT_EQ(rect.width, 640u);
	EXPECT_EQ(rect.height, 480u);
	EXPECT_EQ(m_Graphics->GetViewports().size(), 1u);
	CScene scene;
	map->GetObjects().push_back(&scene.GetRoot());
	map->GetObjects().push_back(&scene.GetRoot());
	EXPECT_EQ(map->GetObjects().size(), 2u);
	m_Graphics->DeleteViewport(m_Graphics->GetDefaultViewport());
	EXPECT_NE(m_Graphics->GetDefaultViewport(), nullptr);
	EXPECT_EQ(m_Graphics->GetViewports().size(), 1u);
	m_Graphics->DeleteViewport(map);
	EXPECT_TRUE(m_Graphics->GetViewports().empty());
}
