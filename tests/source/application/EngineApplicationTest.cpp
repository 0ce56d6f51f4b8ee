#include "application/EngineApplication.h"

#include "application/Idler.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/Mouse.h"
#include "core/NullKeyboard.h"
#include "core/NullSystemInterface.h"
#include "core/StopRequest.h"
#include "core/SystemInterface.h"
#include "graphics/Graphics.h"
#include "platform/SdlMouse.h"
#include "script/SystemSettings.h"
#include "script/Version.h"

#include "LogRecorder.h"
#include "MountedFolder.h"
#include "SdlPointerEvents.h"
#include "VolumeRecorders.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace
{
	class CSpeedMouse : public CMouse
	{
	public:
		void SetSpeed(int speed) override { m_Speeds.push_back(speed); }
		void SetCursor(int) override {}
		void LoadCursors(const std::vector<std::string>&) override {}
		bool IsInsideWindow() const override { return true; }
		SPoint GetPosition() const override { return SPoint(); }
		std::vector<int> m_Speeds;

	protected:
		SPoint GetCursorScreenPosition() const override { return SPoint(); }
	};

	// A main-loop state that writes what happens to it into a shared journal; it can hand over to a
	// successor after its first frame and ask the program to quit after a number of frames.
	class CJournalIdler : public CIdler
	{
	public:
		CJournalIdler(std::string name, std::vector<std::string>& journal, CEngineApplication& application)
			: m_Name(std::move(name))
			, m_Journal(journal)
			, m_Application(application)
		{
		}
		~CJournalIdler() override { m_Journal.push_back(m_Name + " deleted"); }

		void SetInputDevices(CMouse* mouse, CKeyboard* keyboard) override
		{
			m_Journal.push_back(m_Name + " devices");
			m_Mouse = mouse;
			m_Keyboard = keyboard;
		}
		void Init() override { m_Journal.push_back(m_Name + " init"); }
		void Activate() override { m_Journal.push_back(m_Name + " activate"); }
		void Leave() override { m_Journal.push_back(m_Name + " leave"); }
		void QueueInputEvent(const CInputEvent& event) override { m_Events.push_back(event); }
		void Frame(bool) override
		{
			++m_Frames;
			m_Journal.push_back(m_Name + " frame");
			for (std::unique_ptr<CJournalIdler>& successor : m_Successors)
			{
				m_Application.SetIdler(successor.release());
				m_Journal.push_back(m_Name + " handed over");
			}
			m_Successors.clear();
			if (m_Frames == m_QuitAfter)
			{
				SDL_Event quit{};
				quit.type = SDL_QUIT;
				SDL_PushEvent(&quit);
			}
			if (m_Frames == m_StopAfter)
				CStopRequest::Raise(SIGTERM);
		}

		std::string m_Name;
		std::vector<std::string>& m_Journal;
		CEngineApplication& m_Application;
		// Handed to SetIdler one after the other in the first frame.
		std::vector<std::unique_ptr<CJournalIdler>> m_Successors;
		int m_QuitAfter = 0;
		int m_StopAfter = 0;
		int m_Frames = 0;
		CMouse* m_Mouse = nullptr;
		CKeyboard* m_Keyboard = nullptr;
		std::vector<CInputEvent> m_Events;
	};

	// A main-loop state that notes where the mouse is as it takes each press of the left button, in its frames and,
	// when it has them, in its input passes.
	class CClickIdler : public CIdler
	{
	public:
		explicit CClickIdler(bool passes) : m_Passes(passes) {}
		void SetInputDevices(CMouse* mouse, CKeyboard*) override { m_Mouse = mouse; }
		void QueueInputEvent(const CInputEvent& event) override { m_Events.push_back(event); }
		void Frame(bool) override
		{
			++m_Frames;
			TakeEvents();
		}
		bool TakeInput() override
		{
			if (m_Passes)
				TakeEvents();
			return m_Passes;
		}

		std::vector<SPoint> m_Presses;
		int m_Frames = 0;

	private:
		void TakeEvents()
		{
			for (const CInputEvent& event : m_Events)
				if (event.m_button == CInputEvent::BUTTON_LEFT && event.m_action == CInputEvent::ACTION_PRESSED)
					m_Presses.push_back(m_Mouse->GetPosition());
			m_Events.clear();
		}

		bool m_Passes;
		CMouse* m_Mouse = nullptr;
		std::vector<CInputEvent> m_Events;
	};

	class EngineApplicationTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			m_Effects = new CVolumeRecorder;
			m_Music = new CMusicVolumeRecorder;
			SetSoundSystem(m_Effects);
			SetMusicPlayer(m_Music);
			SetSystemSettings(new CSystemSettings);
		}
		void TearDown() override
		{
			SetSoundSystem(nullptr);
			SetMusicPlayer(nullptr);
			SetSystemSettings(nullptr);
		}

		CNullSystemInterface m_System;
		// An empty program folder: the main window finds no interface art.
		CTempDir m_Program;
		CMountedFolder m_Folder{m_Program.Path()};
		CVolumeRecorder* m_Effects = nullptr;
		CMusicVolumeRecorder* m_Music = nullptr;
	};
}

TEST_F(EngineApplicationTest, PumpFramePassesBothVolumesFirstThenOnlyChangedOnes)
{
	CSystemSettings* settings = GetSystemSettings();
	settings->SetMasterVolume(50.0f);
	settings->SetSoundFxVolume(100.0f);
	settings->SetMusicVolume(40.0f);
	CEngineApplication application(&m_System, "Talvora");
	application.PumpFrame();
	application.PumpFrame();
	settings->SetMusicVolume(20.0f);
	application.PumpFrame();
	settings->SetSoundFxVolume(50.0f);
	application.PumpFrame();
	// The chain is computed in single precision: percentage x 0.01 x (master x 0.01).
	const float master = 50.0f * 0.01f;
	EXPECT_EQ(m_Effects->m_Effects, (std::vector<float>{100.0f * 0.01f * master, 50.0f * 0.01f * master}));
	EXPECT_EQ(m_Music->m_Volumes, (std::vector<float>{40.0f * 0.01f * master, 20.0f * 0.01f * master}));
	EXPECT_EQ(m_Effects->m_Updates.size(), 4u);
}

TEST_F(EngineApplicationTest, MouseSpeedFollowsTheSetting)
{
	CEngineApplication application(&m_System, "Talvora");
	auto mouse = std::make_unique<CSpeedMouse>();
	CSpeedMouse* speeds = mouse.get();
	application.SetInputDevices(std::make_unique<CNullKeyboard>(), std::move(mouse));
	for (float setting : {0.0f, 24.0f, 50.0f, 100.0f})
	{
		GetSystemSettings()->SetMouseSpeed(setting);
		application.PumpFrame();
	}
	EXPECT_EQ(speeds->m_Speeds, (std::vector<int>{1, 1, 3, 5}));
}

TEST_F(EngineApplicationTest, StartUpTakesTheWindowsDevicesAndSetsTheVersion)
{
	CEngineApplication application(&m_System, "Talvora");
	EXPECT_EQ(GetApplication(), nullptr);
	ASSERT_TRUE(application.CreateMainWindow());
	EXPECT_EQ(GetApplication(), &application);
	// The dummy video driver has no screen, so the program would not enter its main loop.
	EXPECT_FALSE(application.HasDisplayWindow());
	EXPECT_EQ(application.GetVersion().GetName(), "Talvora");
	application.StartUp();
	EXPECT_EQ(application.GetVersion().GetName(), "Vantor 1.0");
	EXPECT_EQ(application.GetVersion().GetExecutable(), 668);
	EXPECT_EQ(application.GetVersion().GetData(), 667);
	EXPECT_EQ(application.GetChecksum().GetName(), "Talvora");
	EXPECT_EQ(application.GetChecksum().GetData(), 0);
	application.SetDataLoadedVersion();
	EXPECT_EQ(application.GetVersion().GetName(), "Orv 1.1");
	EXPECT_EQ(application.GetVersion().GetExecutable(), 668);
	EXPECT_EQ(application.GetVersion().GetData(), 667);
}

TEST_F(EngineApplicationTest, RunEndsOnQuitAndRoutesInputToTheState)
{
	std::vector<std::string> journal;
	{
		CEngineApplication application(&m_System, "Talvora");
		ASSERT_TRUE(application.CreateMainWindow());
		auto mouse = std::make_unique<CSpeedMouse>();
		CMouse* mousePointer = mouse.get();
		application.SetInputDevices(std::make_unique<CNullKeyboard>(), std::move(mouse));
		auto* idler = new CJournalIdler("front", journal, application);
		idler->m_QuitAfter = 3;
		application.SetIdler(idler);
		EXPECT_EQ(application.GetIdler(), nullptr);
		application.Run();
		EXPECT_EQ(application.GetIdler(), idler);
		EXPECT_EQ(idler->m_Frames, 3);
		EXPECT_EQ(idler->m_Mouse, mousePointer);
		EXPECT_EQ(idler->m_Keyboard, application.GetKeyboard());
		EXPECT_EQ(m_Effects->m_Updates.size(), 3u);

		// Messages of the window reach the current state's queue.
		application.HandleMessage(MSG_LBUTTON_DOWN, 0, 0);
		ASSERT_EQ(idler->m_Events.size(), 1u);
		EXPECT_EQ(idler->m_Events[0].m_button, CInputEvent::BUTTON_LEFT);
	}
	EXPECT_EQ(journal, (std::vector<std::string>{"front devices", "front init", "front activate", "front frame", "front frame", "front frame",
		"front deleted"}));
}

TEST_F(EngineApplicationTest, ANewStateTakesOverAtTheNextFrame)
{
	std::vector<std::string> journal;
	CEngineApplication application(&m_System, "Talvora");
	ASSERT_TRUE(application.CreateMainWindow());
	auto* first = new CJournalIdler("first", journal, application);
	first->m_Successors.push_back(std::make_unique<CJournalIdler>("second", journal, application));
	first->m_Successors.back()->m_QuitAfter = 2;
	application.SetIdler(first);
	// The same state handed over twice waits once.
	application.SetIdler(first);
	application.Run();
	EXPECT_EQ(journal, (std::vector<std::string>{"first devices", "first init", "first activate", "first frame", "first handed over",
		"first leave", "first deleted", "second devices", "second init", "second activate", "second frame", "second frame"}));
}

// A second state handed over in the same pass replaces the one waiting, which is deleted at once, unused.
TEST_F(EngineApplicationTest, TheLastStateHandedOverInAPassTakesOver)
{
	std::vector<std::string> journal;
	CEngineApplication application(&m_System, "Talvora");
	ASSERT_TRUE(application.CreateMainWindow());
	auto* first = new CJournalIdler("first", journal, application);
	first->m_Successors.push_back(std::make_unique<CJournalIdler>("second", journal, application));
	first->m_Successors.push_back(std::make_unique<CJournalIdler>("third", journal, application));
	first->m_Successors.back()->m_QuitAfter = 1;
	application.SetIdler(first);
	application.Run();
	EXPECT_EQ(journal, (std::vector<std::string>{"first devices", "first init", "first activate", "first frame", "first handed over",
		"second deleted", "first handed over", "first leave", "first deleted", "third devices", "third init", "third activate",
		"third frame"}));
}

// Asked to end from outside, the main loop leaves after the frame it is in, as when the window closes.
TEST_F(EngineApplicationTest, RunEndsWhenTheProgramIsAskedToEnd)
{
	std::vector<std::string> journal;
	CEngineApplication application(&m_System, "Talvora");
	ASSERT_TRUE(application.CreateMainWindow());
	auto* idler = new CJournalIdler("front", journal, application);
	idler->m_StopAfter = 2;
	idler->m_QuitAfter = 3;
	application.SetIdler(idler);
	application.Run();
	CStopRequest::Clear();
	EXPECT_EQ(idler->m_Frames, 2);
	application.Run();
	EXPECT_EQ(idler->m_Frames, 3) << "the loop runs again once the request is cleared";
}

// The first frame the loop draws is logged once, with the seconds since the start the program gave.
TEST_F(EngineApplicationTest, TheFirstFrameDrawnIsLoggedOnceWithTheSecondsSinceStart)
{
	CLogRecorderGuard log;
	std::vector<std::string> journal;
	CEngineApplication application(&m_System, "Talvora");
	ASSERT_TRUE(application.CreateMainWindow());
	ASSERT_TRUE(application.GetGraphics() != nullptr && application.GetGraphics()->HasDevice());
	application.SetStartTime(CSystemInterface::GetTime() - 1.5);
	auto* idler = new CJournalIdler("front", journal, application);
	idler->m_QuitAfter = 3;
	application.SetIdler(idler);
	application.Run();
	std::vector<std::string> lines;
	for (const CLogRecorder::SLine& line : log->m_Lines)
		if (line.m_Text.rfind("First frame drawn ", 0) == 0)
			lines.push_back(line.m_Text);
	ASSERT_EQ(lines.size(), 1u);
	const std::string seconds = lines[0].substr(18, lines[0].find(' ', 18) - 18);
	EXPECT_GE(std::stod(seconds), 1.5) << lines[0];
	EXPECT_EQ(lines[0], "First frame drawn " + seconds + " seconds after start");
}

// Twenty clicks at twenty places, all waiting in the window's queue when a frame begins, as a slow frame leaves them:
// the program's mouse (which reads the system pointer once it moved, held at the corner by the dummy driver) is at each
// click's place as the state takes it. A state with input passes takes them all within three frames; one without
// takes one a frame.
TEST_F(EngineApplicationTest, ABacklogOfClicksIsTakenInAFewFramesEachClickAtItsPlace)
{
	const struct
	{
		bool passes;
		int mostFrames;
	} cases[] = {{true, 3}, {false, 20}};
	for (const auto& test : cases)
	{
		CEngineApplication application(&m_System, "Talvora");
		ASSERT_TRUE(application.CreateMainWindow());
		application.SetInputDevices(std::make_unique<CNullKeyboard>(), std::make_unique<CSdlMouse>(nullptr, true));
		auto* idler = new CClickIdler(test.passes);
		application.SetIdler(idler);
		std::vector<SPoint> places;
		for (int click = 0; click < 20; ++click)
		{
			const SPoint at{40 + 13 * click, 30 + 7 * (click % 5)};
			places.push_back(at);
			PushSdlMotion(at);
			PushSdlLeftButton(SDL_MOUSEBUTTONDOWN, at);
			PushSdlLeftButton(SDL_MOUSEBUTTONUP, at);
		}
		while (idler->m_Presses.size() < places.size() && idler->m_Frames < 40)
			ASSERT_TRUE(application.RunFrame());
		EXPECT_EQ(idler->m_Presses, places) << "passes " << test.passes;
		EXPECT_LE(idler->m_Frames, test.mostFrames) << "passes " << test.passes;
	}
}
