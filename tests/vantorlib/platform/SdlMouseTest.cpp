/*
 * CSdlMouse is run against a hidden window to check cursor loading, the fallback for files that
 * fail, and how often a cursor is really set. The fixture starts and stops SDL around each test,
 * so a mouse made in a test body is gone before its window is destroyed. A capturing logger
 * records what loading reports.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "core/Logger.h"
#include "platform/PosixSystemInterface.h"
#include "platform/SdlKeyboard.h"
#include "platform/SdlMouse.h"

namespace
{
	// Holds only a reference, so the vector must outlive the logger.
	class CCapturingLogger : public CLogger
	{
	public:
		explicit CCapturingLogger(std::vector<std::string>& lines) : m_lines(lines) {}
		void Write(std::uint32_t channel, const std::string&, int, const std::string& text) override
		{
			// The channel goes in front of the text, so one string comparison checks both.
			m_lines.push_back(std::to_string(channel) + " " + text);
		}

	private:
		std::vector<std::string>& m_lines;
	};

	// SDL's dummy video driver with one hidden window.
	class SdlMouseTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
			// If this or SDL_Init fails, the fatal assertion keeps the test body from running.
			m_window = SDL_CreateWindow("test", 30, 30, 640, 480, SDL_WINDOW_HIDDEN);
			ASSERT_NE(m_window, nullptr) << SDL_GetError();
		}
		void TearDown() override
		{
			// The window belongs to SDL's video system and has to go before SDL_Quit.
			SDL_DestroyWindow(m_window);
			SDL_Quit();
		}

		static std::string Cursor(const char* name) { return std::string(TALVORA_DATA_DIR) + "/cursors/" + name; }

		SDL_Window* m_window = nullptr;
	};
}

TEST_F(SdlMouseTest, LoadsEveryCursorOfTheGame)
{
	CSdlMouse mouse(m_window, false);
	std::vector<std::string> names = {Cursor("normal.cur"), Cursor("busy.ani"), Cursor("cant_move.cur"),
		Cursor("dragselect.ani"), Cursor("selected.cur"), Cursor("no_move.ani"), Cursor("friendly_move.ani"),
		Cursor("attack_move.ani"), Cursor("embark.cur"), Cursor("exploration.cur")};
	mouse.LoadCursors(names);
	for (int slot = 0; slot < 10; ++slot)
		EXPECT_TRUE(mouse.HasFileCursor(slot)) << names[slot];
	// Ten names fill slots 0 to 9, so slot 10 has no file.
	EXPECT_FALSE(mouse.HasFileCursor(10));
	mouse.SetCursor(1);
	EXPECT_EQ(mouse.GetCursor(), 1);
	mouse.Update();
}

TEST_F(SdlMouseTest, UnreadableCursorFallsBackToTheArrow)
{
	std::vector<std::string> lines;
	SetLogger(new CCapturingLogger(lines));
	CSdlMouse mouse(m_window, false);
	// Slot 0 loads, slot 1 names a missing file and slot 2 has no name.
	mouse.LoadCursors({Cursor("normal.cur"), Cursor("missing.cur"), ""});
	// The capturing logger is taken out before its vector goes out of scope.
	SetLogger(nullptr);
	EXPECT_TRUE(mouse.HasFileCursor(0));
	for (int slot = 1; slot < CSdlMouse::CURSOR_SLOTS; ++slot)
		EXPECT_FALSE(mouse.HasFileCursor(slot)) << slot;
	// Just the missing file is reported; the empty name and the slots beyond the list stay silent.
	EXPECT_EQ(lines, (std::vector<std::string>{"3 Error loading cursor: " + Cursor("missing.cur") + "\n"}));
}

TEST_F(SdlMouseTest, SameCursorIsSetOnceExceptTheNormalOne)
{
	CSdlMouse mouse(m_window, false);
	mouse.LoadCursors({Cursor("normal.cur"), "", "", Cursor("selected.cur")});
	// Counted after loading, so changes made by LoadCursors do not matter.
	int before = mouse.GetCursorChanges();
	mouse.SetCursor(3);
	mouse.SetCursor(3);
	EXPECT_EQ(mouse.GetCursorChanges(), before + 1);
	mouse.SetCursor(0);
	mouse.SetCursor(0);
	// The repeat of cursor 3 added nothing, while both calls for cursor 0 count: 1 + 2 = 3.
	EXPECT_EQ(mouse.GetCursorChanges(), before + 3);
}

TEST_F(SdlMouseTest, FramelessWindowCountsAsUnderTheCursor)
{
	CSdlMouse frameless(m_window, true);
	EXPECT_TRUE(frameless.IsInsideWindow());
}

TEST_F(SdlMouseTest, PlatformInterfaceMakesSdlDevices)
{
	CPosixSystemInterface system;
	std::unique_ptr<CKeyboard> keyboard(system.CreateKeyboard());
	std::unique_ptr<CMouse> mouse(system.CreateMouse(m_window, false));
	// The factory returns base pointers, so the cast reveals the concrete type.
	EXPECT_NE(dynamic_cast<CSdlKeyboard*>(keyboard.get()), nullptr);
	EXPECT_NE(dynamic_cast<CSdlMouse*>(mouse.get()), nullptr);
}
