// The load screen: its tips, its status line, the picture drawn before the window exists, and how it slides out,
// drawn headless over the sample interface.
#include "InterfaceScreenFixture.h"

#include "application/GameApplication.h"
#include "application/LoadScreen.h"
#include "core/NullSystemInterface.h"
#include "gui/FixedWindow.h"
#include "gui/TextBox.h"

#include <filesystem>
#include <set>

namespace
{
// Tips are numbered from 0 and the first missing number ends them: without LOADING_TIP_0 the pick
// is an empty string, and with 0 to 4 and 6 present, number 6 is never picked.
TEST(LoadScreenTips, OnlyTheTipsBeforeTheFirstGapAreShown)
{
	struct
	{
		std::vector<std::string> keys;
		std::set<std::string> shown;
	} cases[] = {
		{{}, {""}},
		{{"LOADING_TIP_1", "LOADING_TIP_2"}, {""}},
		{{"LOADING_TIP_0"}, {"tip 0"}},
		{{"LOADING_TIP_0", "LOADING_TIP_1", "LOADING_TIP_2", "LOADING_TIP_3", "LOADING_TIP_4", "LOADING_TIP_6"},
			{"tip 0", "tip 1", "tip 2", "tip 3", "tip 4"}},
	};
	for (const auto& c : cases)
	{
		std::vector<std::pair<std::string, std::string>> rows;
		// The text repeats the number behind the last underscore, so LOADING_TIP_4 becomes "tip 4"
		// and a wrong pick names its key.
		for (const std::string& key : c.keys)
			rows.emplace_back(key, "tip " + key.substr(key.rfind('_') + 1));
		UseScreenTexts(rows);
		std::set<std::string> shown;
		// The set must match exactly, so there are enough picks for each of five tips to turn up;
		// with equal chances, missing one is practically impossible.
		for (int pick = 0; pick < 400; ++pick)
			shown.insert(CLoadScreen::PickTip());
		EXPECT_EQ(shown, c.shown) << c.keys.size() << " keys";
		// The text database is global, so it is unset before the next case or test.
		SetTextDatabase(nullptr);
	}
}

TEST(LoadScreenClosed, SlidingOutWithoutAWindowAnswersFalse)
{
	EXPECT_FALSE(CLoadScreen::IsOpen());
	EXPECT_FALSE(CLoadScreen::SlideOut(0.0f));
}

class LoadScreenTest : public CInterfaceScreenFixture
{
protected:
	void SetUp() override
	{
		CInterfaceScreenFixture::SetUp();
		// With a single tip in the database a pick can have just one result, which keeps the texts
		// and pictures repeatable. A skipped or failed base set-up gets no texts.
		if (!IsSkipped() && !HasFailure())
			UseScreenTexts({{"LOADING_TIP_0", "Tip: keep your fleets in port in winter."}});
	}

	void TearDown() override
	{
		// The load screen is reached through static calls and outlives a test object, so it is
		// closed while the fixture's manager still exists. This also runs after tests that never
		// opened it or have closed it already.
		CLoadScreen::Close();
		CInterfaceScreenFixture::TearDown();
	}

	// Looks through all of the manager's objects for the load screen's window type; if several
	// match, the last one wins. Null means that no such window is there.
	CFixedWindow* SubWindow(const std::string& name) const
	{
		CFixedWindow* window = nullptr;
		for (CGuiObject* object : m_Manager->GetObjects())
		{
			if (auto* found = dynamic_cast<CFixedWindow*>(object); found != nullptr && found->GetTypeName() == CLoadScreen::WINDOW_TYPE)
				window = found;
		}
		return window == nullptr ? nullptr : window->GetSubWindow(name);
	}

	std::string ShownText(const std::string& subWindow) const
	{
		CFixedWindow* holder = SubWindow(subWindow);
		auto* box = holder == nullptr ? nullptr : dynamic_cast<CTextBox*>(holder->FindChild("text"));
		// A missing window or text box gives a readable mismatch in the failed test instead of a
		// null access.
		return box == nullptr ? std::string("(no text box)") : box->GetText();
	}

};

TEST_F(LoadScreenTest, AStatusBeforeOpenDrawsThePictureAlone)
{
	CLoadScreen::SetStatus(*m_Graphics, "Reloading Localisation...", true);
	EXPECT_FALSE(CLoadScreen::IsOpen());
	EXPECT_TRUE(MatchesReference(ReadBackTarget(Device()), ReferencePath("load_screen_picture.png")));
}

TEST_F(LoadScreenTest, TheStatusLineAndTheTipAreDrawnOverThePicture)
{
	// Two pictures, so that the new one a new tip brings is always the second.
	std::filesystem::remove("gfx/loadingscreens/c_straits.dds");
	CLoadScreen::Open(*m_Graphics, *m_Manager, false);
	ASSERT_TRUE(CLoadScreen::IsOpen());
	// The first tip comes once the clock has passed its interval.
	CLoadScreen::SetLastTipTime(-CLoadScreen::TIP_SECONDS - 1.0);
	CLoadScreen::SetStatus(*m_Graphics, "Reading the chronicles", false);
	EXPECT_EQ(ShownText("status"), "Reading the chronicles");
	EXPECT_EQ(ShownText("tip"), "Tip: keep your fleets in port in winter.");
	EXPECT_TRUE(MatchesReference(ReadBackTarget(Device()), ReferencePath("load_screen_status.png")));
}

TEST_F(LoadScreenTest, TheTipStaysWithinItsInterval)
{
	CLoadScreen::Open(*m_Graphics, *m_Manager, true);
	// A last tip time this far ahead keeps the interval from running out, so neither status call
	// below may change the tip.
	CLoadScreen::SetLastTipTime(1e12);
	CLoadScreen::SetStatus(*m_Graphics, "one", false);
	CLoadScreen::SetStatus(*m_Graphics, "two", false);
	EXPECT_EQ(ShownText("status"), "two");
	EXPECT_EQ(ShownText("tip"), CLoadScreen::GetTip());
	// A second Open keeps the window.
	CLoadScreen::Open(*m_Graphics, *m_Manager, false);
	EXPECT_EQ(ShownText("status"), "two");
}

// The tip the application picks for a load shows from the window's first frame, before the tip's interval is up.
TEST_F(LoadScreenTest, TheApplicationsTipShowsFromTheFirstFrame)
{
	CNullSystemInterface system;
	CGameApplication application(&system);
	application.SetLoadingTip();
	EXPECT_EQ(m_Graphics->GetLoadingText(), "Tip: keep your fleets in port in winter.");
	CLoadScreen::Open(*m_Graphics, *m_Manager, true);
	// Rules out a tip brought by the clock, so the one shown must have been there since Open.
	CLoadScreen::SetLastTipTime(1e12);
	CLoadScreen::SetStatus(*m_Graphics, "one", false);
	EXPECT_EQ(ShownText("tip"), "Tip: keep your fleets in port in winter.");
}

TEST_F(LoadScreenTest, SlidingOutMovesTheLinesApartUntilTheStatusLineLeaves)
{
	CLoadScreen::Open(*m_Graphics, *m_Manager, true);
	const SPoint status = SubWindow("status")->GetPosition();
	const SPoint tip = SubWindow("tip")->GetPosition();
	EXPECT_TRUE(CLoadScreen::SlideOut(0.0f));
	EXPECT_EQ(SubWindow("status")->GetPosition(), status);
	EXPECT_TRUE(CLoadScreen::SlideOut(0.5f));
	EXPECT_EQ(SubWindow("status")->GetPosition(), (SPoint{status.x, status.y - 50}));
	EXPECT_EQ(SubWindow("tip")->GetPosition(), (SPoint{tip.x, tip.y + 50}));
	int steps = 0;
	// The bound on the steps makes a slide that never ends fail the checks below instead of
	// hanging the test.
	while (CLoadScreen::SlideOut(1.0f) && steps < 100)
		++steps;
	EXPECT_LT(SubWindow("status")->GetPosition().y, CLoadScreen::SLIDE_TOP);
	// A step of 1.0 is 100 pixels, so adding 100 gives the position before the last move: the
	// slide must stop at the first step that passes SLIDE_TOP.
	EXPECT_GE(SubWindow("status")->GetPosition().y + 100, CLoadScreen::SLIDE_TOP);
	CLoadScreen::Close();
	EXPECT_FALSE(CLoadScreen::SlideOut(0.0f));
}
}
