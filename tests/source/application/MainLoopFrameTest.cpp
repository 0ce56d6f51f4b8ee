// The main loop's frames drawn through the graphics object: the state's scene, a lost device waited out, and a window
// that changes its size on an X server.
#include "application/EngineApplication.h"

#include "application/Idler.h"
#include "core/NullSystemInterface.h"
#include "graphics/3DObject.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingRenderDevice.h"
#include "graphics/RecordingRenderSystem.h"
#include "graphics/Scene.h"
#include "graphics/Viewport.h"
#include "script/GraphicsSettings.h"
#include "script/SystemSettings.h"

#include "EnvironmentValue.h"
#include "TempDir.h"
#include "MountedFolder.h"
#include "XvfbServer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>

namespace
{
	// A scene object that notes in the device's call log when it is drawn.
	class CLoopSceneObject : public C3DObject
	{
	public:
		explicit CLoopSceneObject(CCallLog& log) : m_Log(log) { Show(); }
		void Render(CGraphics*, CRenderDevice*, const SMatrix*, float, int16_t) override { m_Log.Add("Render scene object"); }
		CCallLog& m_Log;
	};

	// A state that draws its frames as every state does and runs the test's step after each; it quits after that many.
	class CLoopIdler : public CIdler
	{
	public:
		void Frame(bool step) override
		{
			CIdler::Frame(step);
			++m_Frames;
			if (m_AfterFrame)
				m_AfterFrame(m_Frames);
			if (m_Frames == m_QuitAfter)
			{
				SDL_Event quit{};
				quit.type = SDL_QUIT;
				SDL_PushEvent(&quit);
			}
		}

		std::function<void(int)> m_AfterFrame;
		int m_QuitAfter = 0;
		int m_Frames = 0;
	};

	class MainLoopFrame : public testing::Test
	{
	protected:
		void SetUp() override
		{
			SetSystemSettings(new CSystemSettings);
			CGraphicsSettings& graphics = GetSystemSettings()->GetGraphics();
			graphics.SetFullScreen(false);
			graphics.SetSize(320, 240);
		}
		void TearDown() override { SetSystemSettings(nullptr); }

		CNullSystemInterface m_System;
		CTempDir m_Program;
		CMountedFolder m_Folder{m_Program.Path()};
	};
}

// Every frame of the state draws its scene between the scene brackets and presents it. A lost device is waited out:
// the frame that finds it lost waits a second, the loop then waits 100 ms a frame until the device is reset, and the
// frame after the reset draws again.
TEST_F(MainLoopFrame, TheStateDrawsItsSceneAndALostDeviceIsWaitedOut)
{
	auto* system = new CRecordingRenderSystem();
	SetRenderSystem(system);
	{
		CEngineApplication application(&m_System, "Talvora");
		ASSERT_TRUE(application.CreateMainWindow());
		CGraphics& graphics = *application.GetGraphics();
		auto& device = *static_cast<CRecordingRenderDevice*>(graphics.GetDevice());
		CScene scene;
		scene.Add(new CLoopSceneObject(device.GetCalls()));
		auto* idler = new CLoopIdler;
		CViewport* viewport = graphics.CreateViewport(0, 320 | 240 << 16, {0, 0, -5}, {0, 0, 0}, {0, 1, 0}, false, 0.785f, 320.0f / 240.0f, 1.0f,
			100.0f, true);
		idler->SetView(viewport, &scene);
		EXPECT_EQ(viewport->GetObjects(), (std::vector<CRenderObject*>{&scene.GetRoot()}));
		idler->m_QuitAfter = 5;
		idler->m_AfterFrame = [&device](int frame) {
			if (frame == 1)
				device.SetCooperativeLevel(RESULT_DEVICE_LOST);
			if (frame == 3)
				device.SetCooperativeLevel(RESULT_DEVICE_NOT_RESET);
		};
		device.GetCalls().Clear();
		const uint32_t presented = graphics.GetPresentedFrameCount();
		application.SetIdler(idler);
		const auto start = std::chrono::steady_clock::now();
		application.Run();
		EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1200));
		EXPECT_EQ(idler->m_Frames, 5);
		EXPECT_EQ(graphics.GetPresentedFrameCount(), presented + 2);
		std::vector<std::string> frame;
		for (const std::string& call : device.GetCalls().GetCalls())
			for (const char* name : {"BeginScene", "Clear", "Render scene object", "EndScene", "Present", "Reset"})
				if (call.rfind(name, 0) == 0)
					frame.push_back(name);
		EXPECT_EQ(frame, (std::vector<std::string>{"BeginScene", "Clear", "Render scene object", "EndScene", "Present", "Reset", "BeginScene",
							 "Clear", "Render scene object", "EndScene", "Present"}));
		EXPECT_TRUE(graphics.WasReset());
	}
	DestroyRenderSystem();
}

// On an X server the program's window shows its frames; when the window changes its size, the device's back buffer
// follows and the frames go on.
TEST_F(MainLoopFrame, AResizedWindowGoesOnShowingFrames)
{
	CXvfbServer server(800, 600);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CEnvironmentValue display("DISPLAY", server.GetDisplay().c_str());
	CEnvironmentValue driver("SDL_VIDEODRIVER", "x11");
	CEnvironmentValue software("LIBGL_ALWAYS_SOFTWARE", "1");
	CEngineApplication application(&m_System, "Talvora");
	ASSERT_TRUE(application.CreateMainWindow());
	ASSERT_TRUE(application.HasDisplayWindow());
	ASSERT_TRUE(application.GetDeviceFailure().empty()) << application.GetDeviceFailure();
	CGraphics& graphics = *application.GetGraphics();
	auto* idler = new CLoopIdler;
	int resizedAt = 0;
	idler->m_AfterFrame = [&](int frame) {
		if (frame == 3)
			SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 300);
		if (resizedAt == 0 && graphics.GetPresentParameters().backBufferWidth == 400)
		{
			resizedAt = frame;
			idler->m_QuitAfter = frame + 5;
		}
		if (frame == 600)
			idler->m_QuitAfter = frame + 1;
	};
	application.SetIdler(idler);
	application.Run();
	ASSERT_GT(resizedAt, 0) << "the window never changed its size";
	EXPECT_EQ(graphics.GetPresentParameters().backBufferHeight, 300u);
	EXPECT_EQ(graphics.GetScreenWidth(), 400);
	EXPECT_TRUE(graphics.IsDeviceReady());
	EXPECT_GE(graphics.GetPresentedFrameCount(), static_cast<uint32_t>(resizedAt + 5));
	uint32_t rgb = 1;
	EXPECT_TRUE(server.ReadPixel(200, 200, rgb));
	EXPECT_EQ(rgb, 0u) << "the window shows the black frames";
}
