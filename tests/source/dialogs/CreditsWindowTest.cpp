// The credits page: how the lines of the credits file read, and how a column of boxes carries files of any length
// up the screen, from their first line on every opening.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../application/MountedFolder.h"
#include "HandClock.h"
#include "TestFonts.h"
#include "core/VfsFile.h"
#include "dialogs/CreditsWindow.h"
#include "graphics/FontEngine.h"
#include "graphics/RecordingRenderSystem.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/GuiStartUp.h"
#include "gui/InstantTextBox.h"
#include "maprender/GameGraphics.h"
#include "script/GraphicsSettings.h"

namespace
{
// Runs the credits page on a clock moved by hand and a render system that records, so scrolling
// depends on the steps a test takes and not on real time. A test writes a credits file, opens the
// page, which reads it, and calls Step to advance the clock, the page and the GUI together. The
// page keeps a limited set of text boxes and gives them further lines as they scroll, so the tests
// follow both the box positions and the next line to be handed out. The clock and the engine
// interfaces are global, so they are set up and removed around each test.
class CreditsWindowTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(m_Data.IsStarted());
		SetSystemInterface(new CHandClockSystem);
		// The clock is shared by all tests of the program, so it is put back to zero.
		CHandClock::Seconds() = 0.0;
		SetRenderSystem(new CRecordingRenderSystem());
		SetFontEngine(NewTestFontEngine());
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(512, 384);
		m_Graphics = std::make_unique<CGameGraphics>(nullptr, m_Settings);
		RegisterGuiTypes();
		// The graphics types have to be read and loaded before the manager is built on them, and
		// the window file resolved before the credits window is made from it.
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/core.gfx"));
		m_Graphics->LoadAllTypes();
		m_Manager = std::make_unique<CGuiManager>(*m_Graphics);
		ASSERT_TRUE(m_Manager->ReadFile("interface/credits.gui"));
		m_Manager->ResolveTypes();
		m_Credits = std::make_unique<CCreditsWindow>(*m_Manager, [this] { ++m_Backs; });
	}

	void TearDown() override
	{
		// Taken down in reverse, since the window uses the manager and the manager the graphics;
		// the global interfaces go last. This also runs after a failed SetUp, where resetting an
		// empty pointer does nothing.
		m_Credits.reset();
		m_Manager.reset();
		m_Graphics.reset();
		SetFontEngine(nullptr);
		DestroyRenderSystem();
		DestroySystemInterface();
	}

	// The credits file of the user folder, searched before the game's, with that many numbered lines.
	static void WriteCredits(int lines)
	{
		std::string text;
		for (int line = 0; line < lines; ++line)
			text += (line % 5 == 0 ? "\xA7" : "") + std::string("Line ") + std::to_string(line) + "\n";
		// The file closes when the function returns, so its text is complete before a test opens
		// the page.
		CVfsFile file(CCreditsWindow::FILE_NAME, FILE_BINARY, true, "wb");
		file.Write(text.data(), static_cast<std::int32_t>(text.size()));
	}

	void Step(double seconds)
	{
		// The clock moves first, so the page sees the new time, and the GUI runs last, on the
		// positions just set.
		CHandClock::Seconds() += seconds;
		m_Credits->Update();
		CList<CInputEvent> events;
		m_Manager->Update(&m_Mouse, 0, events);
	}

	// Stays at one point inside the window, so the GUI can update without a real pointer.
	class CCreditsMouse : public CMouse
	{
	public:
		void SetCursor(int index) override { m_cursor = index; }
		void LoadCursors(const std::vector<std::string>&) override {}
		bool IsInsideWindow() const override { return true; }
		SPoint GetPosition() const override { return SPoint{1, 1}; }

	protected:
		SPoint GetCursorScreenPosition() const override { return SPoint{1, 1}; }
	};

	CMountedFolder m_Data{TALVORA_DATA_DIR};
	CGraphicsSettings m_Settings;
	std::unique_ptr<CGameGraphics> m_Graphics;
	std::unique_ptr<CGuiManager> m_Manager;
	std::unique_ptr<CCreditsWindow> m_Credits;
	CCreditsMouse m_Mouse;
	int m_Backs = 0;
};
}

TEST(CreditsLines, ALineFeedEndsEachLineAndTheMarkerMakesItBold)
{
	const std::string longLine(130, 'x');
	const struct
	{
		const char* what;
		std::string text;
		// A marker counts in first place alone and is then removed; elsewhere it is ordinary text.
		// Carriage returns are dropped, and a line of 130 characters is cut to 126 with the rest
		// lost, not wrapped. A final line feed gives one more, empty line, but an empty file gives
		// no line at all.
		std::vector<CreditsLine> lines;
	} cases[] = {
		{"only the marker", "\xA7", {{"", true}}},
		{"a final line feed", "One\n\xA7Two\n", {{"One", false}, {"Two", true}, {"", false}}},
		{"no final line feed", "One\nTwo", {{"One", false}, {"Two", false}}},
		{"carriage returns", "One\r\nTwo\r\n", {{"One", false}, {"Two", false}, {"", false}}},
		{"a marker inside", "A \xA7 B", {{"A \xA7 B", false}}},
		{"a long line", longLine + "\nNext", {{std::string(126, 'x'), false}, {"Next", false}}},
		{"an empty file", "", {}},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CCreditsWindow::SplitLines(c.text), c.lines) << c.what;
}

TEST_F(CreditsWindowTest, FilesOfAnyLengthScrollThroughAndTheBoxesComeToRest)
{
	for (int lines : {10, 200})
	{
		WriteCredits(lines);
		m_Credits->Open();
		// The final line feed gives an empty last line.
		const int read = lines + 1;
		ASSERT_EQ(m_Credits->GetLines().size(), static_cast<std::size_t>(read));
		const std::size_t boxes = std::min<std::size_t>(CCreditsWindow::BOX_COUNT, read);
		ASSERT_EQ(m_Credits->GetBoxes().size(), boxes) << lines;
		EXPECT_EQ(m_Credits->GetBoxes().front()->GetText(), "Line 0") << lines;
		// Half-second steps, long enough for the column to pass: 120 steps or 60 seconds for 10
		// lines, 500 steps or 250 seconds for 200.
		for (int step = 0; step < 2 * lines + 100; ++step)
		{
			Step(0.5);
			for (std::size_t slot = 0; slot < boxes; ++slot)
			{
				const float y = m_Credits->GetBoxY(static_cast<int>(slot));
				ASSERT_GE(y, CCreditsWindow::REST_LIMIT) << lines << " lines, slot " << slot;
				const bool inView = y >= CCreditsWindow::TOP_LIMIT && y < CCreditsWindow::SHOW_LIMIT;
				// From TOP_LIMIT up to but not including SHOW_LIMIT a box must be visible, and
				// above TOP_LIMIT hidden. Boxes still waiting below are not checked.
				if (inView || y < CCreditsWindow::TOP_LIMIT)
					EXPECT_EQ(m_Credits->GetBoxes()[slot]->IsVisible(), inView) << lines << " lines, slot " << slot << " at " << y;
			}
		}
		EXPECT_EQ(m_Credits->GetNextLine(), read);
		for (std::size_t slot = 0; slot < boxes; ++slot)
		{
			// Exact equality holds because a box is stopped at the limit instead of drifting past
			// it.
			EXPECT_EQ(m_Credits->GetBoxY(static_cast<int>(slot)), CCreditsWindow::REST_LIMIT) << slot;
			EXPECT_FALSE(m_Credits->GetBoxes()[slot]->IsVisible()) << slot;
		}
		m_Credits->Close();
	}
}

TEST_F(CreditsWindowTest, OpeningAgainStartsAtTheFirstLineWithTheSameNumberOfBoxes)
{
	WriteCredits(60);
	m_Credits->Open();
	// A step of no time runs one frame without scrolling, so the objects are counted in the same
	// condition here and after the second opening.
	Step(0.0);
	const std::size_t objects = m_Manager->GetObjects().size();
	for (int step = 0; step < 40; ++step)
		Step(1.0);
	EXPECT_GT(m_Credits->GetNextLine(), CCreditsWindow::BOX_COUNT);
	m_Credits->OnBack();
	EXPECT_EQ(m_Backs, 1);
	EXPECT_FALSE(m_Credits->GetWindow()->IsVisible());
	m_Credits->Open();
	Step(0.0);
	// One line for each box has been handed out again, although the first showing had gone
	// further.
	EXPECT_EQ(m_Credits->GetNextLine(), CCreditsWindow::BOX_COUNT);
	EXPECT_EQ(m_Credits->GetBoxes().front()->GetText(), "Line 0");
	EXPECT_FLOAT_EQ(m_Credits->GetBoxY(0), CCreditsWindow::SHOW_LIMIT + CCreditsWindow::FIRST_OFFSET);
	EXPECT_EQ(m_Manager->GetObjects().size(), objects) << "the window and the boxes are not made twice";
}

TEST_F(CreditsWindowTest, AnEmptyFileGivesThePageWithoutLines)
{
	WriteCredits(0);
	m_Credits->Open();
	EXPECT_TRUE(m_Credits->GetBoxes().empty());
	EXPECT_TRUE(m_Credits->GetLines().empty());
	ASSERT_NE(m_Credits->GetWindow(), nullptr);
	EXPECT_TRUE(m_Credits->GetWindow()->IsVisible());
	// With no lines and no boxes, an update must still run through.
	Step(5.0);
}
