/*
 * Drives a scrollbar through its setters, end buttons and track, and checks its value, its slider
 * and limit mark positions and the calls its listeners get. Values are floats at the setters, but
 * ranges, limits and listener values count thousandths, so a limit of 2000 means 2.0. Time and
 * held keys come from globals that the tests set, which SetUp puts back to zero. Make connects
 * every scrollbar to the one journal of the fixture, so a test with two scrollbars must clear it
 * between them.
 */
#include <memory>

#include "ControlFixture.h"
#include "HandClock.h"
#include "core/InputCodes.h"
#include "core/KeyPress.h"
#include "gui/Button.h"
#include "gui/GuiButton.h"
#include "gui/Icon.h"
#include "gui/Scrollbar.h"
#include "gui/SimpleButton.h"

namespace
{
	int g_ScrollHeldKey = 0;

	bool ScrollTestKeyHeld(int keyCode)
	{
		return keyCode == g_ScrollHeldKey;
	}

	class CScrollJournal : public CScrollbarListener
	{
	public:
		void OnChanged(CScrollbar*) override { m_Calls.push_back("changed"); }
		// Records the value as the listener gets it, in thousandths: 4.0 becomes "4000".
		void OnValueChanged(CScrollbar*, int32_t value) override { m_Calls.push_back(std::to_string(value)); }
		std::vector<std::string> m_Calls;
	};

	class ScrollbarTest : public CControlFixture
	{
	protected:
		void SetUp() override
		{
			CControlFixture::SetUp();
			// The sprite type has to be read before LoadAllTypes, and both before Make, whose
			// buttons, slider and track use it.
			ReadGfx("spriteTypes = { spriteType = { name = \"GFX_probe_square\" textureFile = \"gfx/panel.tga\" } }");
			m_Graphics->LoadAllTypes();
			CKeyPress::SetKeyHeldQuery(&ScrollTestKeyHeld);
			g_ScrollHeldKey = 0;
			CHandClock::Seconds() = 0.0;
		}
		void TearDown() override
		{
			// The query is static and would otherwise stay set for tests that run later in the
			// same process.
			CKeyPress::SetKeyHeldQuery(nullptr);
			CControlFixture::TearDown();
		}

		// 32-pixel end buttons and slider; a row of 232 pixels leaves the slider 136 pixels of travel.
		CScrollbar& Make(float min, float max, float step, int horizontal = 1, const SScrollbarLimitIcon& limitIcon = {})
		{
			SScrollbarDefinition definition;
			definition.rangeLimitMinIcon = definition.rangeLimitMaxIcon = limitIcon;
			definition.leftButton.spriteType = definition.rightButton.spriteType = "GFX_probe_square";
			definition.sliderSprite = "GFX_probe_square";
			definition.trackSprite = "GFX_probe_square";
			definition.size = horizontal != 0 ? SPoint{232, 32} : SPoint{32, 232};
			definition.minValue = min;
			definition.maxValue = max;
			definition.stepSize = step;
			definition.startValue = min;
			definition.horizontal = horizontal;
			// The scrollbar gets a clock whose time the tests set through CHandClock::Seconds, so
			// holding a button needs no waiting.
			auto* scrollbar = new CScrollbar(*m_Graphics, *m_Manager, definition, nullptr, std::make_unique<CHandClock>());
			m_Manager->Register(scrollbar);
			scrollbar->Connect(&m_Journal);
			scrollbar->Show();
			return *scrollbar;
		}

		// Two frames, a press and a release. The step comes with the release, as a press alone
		// leaves the value unchanged.
		void Click(CGuiControl& button)
		{
			Run(button, {SControlFrame{true, true, false, {Mouse(PRESS, LEFT)}}, SControlFrame{true, false, false, {Mouse(RELEASE, LEFT)}}});
		}

		// A left click on the track that far along it.
		void ClickTrack(CScrollbar& scrollbar, int along)
		{
			const SPoint left = scrollbar.GetLeftButton()->GetScreenPosition();
			const SPoint right = scrollbar.GetRightButton()->GetScreenPosition();
			// The longer side tells a row from a column. In a row the track begins after the left
			// button, in a column below the right button, which is the top one there; the 32 skips
			// that button.
			const SPoint pointer = scrollbar.GetSize().x > scrollbar.GetSize().y ? SPoint{left.x + 32 + along, left.y + 10}
																				 : SPoint{right.x + 10, right.y + 32 + along};
			scrollbar.UpdateFrame(&m_Buttons);
			SControlFrame press{true, true, false, {Mouse(PRESS, LEFT)}, pointer};
			SControlFrame release{true, false, false, {Mouse(RELEASE, LEFT)}, pointer};
			// The frames go straight to the track, so a pointer outside it, as with a negative
			// distance, still counts as a track click.
			Run(*scrollbar.GetTrack(), {press, release});
		}

		CScrollJournal m_Journal;
	};
}

TEST_F(ScrollbarTest, ValuesSnapToTheStepGrid)
{
	struct SCase
	{
		float min, max, step, set, expected;
		int count;
	};
	// The count is the whole steps that fit, plus one: 0 to 10 by 3 gives 0, 3, 6 and 9, so 4
	// values, and 10 itself cannot be reached. A value between grid points goes to the lower one,
	// 5 to 4 in steps of 2, but 3.14159 is first rounded to thousandths and gives 3.142.
	const SCase cases[] = {
		{0, 10, 2, 5.0f, 4.0f, 6},
		{0, 10, 2, 11.0f, 10.0f, 6},
		{0, 10, 2, -3.0f, 0.0f, 6},
		{0, 10, 3, 10.0f, 9.0f, 4},
		{0, 10, 3, 7.0f, 6.0f, 4},
		{0, 10, 0.001f, 3.14159f, 3.142f, 10001},
		{5, 5, 1, 7.0f, 5.0f, 1},
	};
	for (const SCase& c : cases)
	{
		CScrollbar& scrollbar = Make(c.min, c.max, c.step);
		scrollbar.SetValue(c.set, true, true);
		EXPECT_FLOAT_EQ(scrollbar.GetValue(), c.expected) << c.set << " in steps of " << c.step;
		EXPECT_EQ(scrollbar.GetRange().count, c.count);
	}
}

TEST_F(ScrollbarTest, ARangeOfOneValueKeepsTheSliderAtTheStart)
{
	CScrollbar& scrollbar = Make(5, 5, 1);
	scrollbar.SetValue(9.0f, true, true);
	// A range without width offers no fraction of the travel, so the slider stays right behind the
	// 32-pixel left button.
	EXPECT_EQ(scrollbar.GetSliderPosition().x, 32);
}

TEST_F(ScrollbarTest, EndButtonsStepTenTimesWithShiftAndAHundredTimesWithControl)
{
	CScrollbar& scrollbar = Make(0, 10, 0.001f);
	// The clicks add up on one scrollbar. With a step of 0.001 a plain click moves 0.010, Shift
	// adds 0.100 and Control 1.000, which gives 0.010, 0.110 and 1.110.
	const std::pair<int, float> cases[] = {{0, 0.010f}, {KEY_SHIFT, 0.110f}, {KEY_CONTROL, 1.110f}};
	for (const auto& [key, expected] : cases)
	{
		g_ScrollHeldKey = key;
		Click(*scrollbar.GetRightButton());
		EXPECT_NEAR(scrollbar.GetValue(), expected, 1e-6f) << key;
	}
	g_ScrollHeldKey = 0;
	Click(*scrollbar.GetLeftButton());
	EXPECT_NEAR(scrollbar.GetValue(), 1.100f, 1e-6f);
}

TEST_F(ScrollbarTest, RangeLimitsHoldForEveryOperation)
{
	CScrollbar& scrollbar = Make(0, 10, 1);
	scrollbar.SetRangeLimitMin(2000);
	scrollbar.SetRangeLimitMax(8000);
	scrollbar.SetUseRangeLimit(true);
	scrollbar.SetValue(0.0f, true, true);
	EXPECT_FLOAT_EQ(scrollbar.GetValue(), 2.0f);
	scrollbar.SetValue(10.0f, true, true);
	EXPECT_FLOAT_EQ(scrollbar.GetValue(), 8.0f);
	Click(*scrollbar.GetRightButton());
	EXPECT_FLOAT_EQ(scrollbar.GetValue(), 8.0f);
	// The pointer lies 20 pixels before the track, which would mean a value below 0; the lower
	// limit holds it at 2.
	ClickTrack(scrollbar, -20);
	EXPECT_FLOAT_EQ(scrollbar.GetValue(), 2.0f);
	// A new range also resets both limits to its own ends.
	scrollbar.SetRange(SScrollRange::Make(0, 10000, 1000));
	EXPECT_EQ(scrollbar.GetRangeLimitMin(), 0);
	EXPECT_EQ(scrollbar.GetRangeLimitMax(), 10000);
}

TEST_F(ScrollbarTest, AColumnGrowsDownwardsAndItsTopButtonLowers)
{
	CScrollbar& scrollbar = Make(0, 10, 1, 0);
	EXPECT_EQ(scrollbar.GetRightButton()->GetPosition().y, 0);
	EXPECT_EQ(scrollbar.GetLeftButton()->GetPosition().y, 200);
	scrollbar.SetValue(10.0f, true, true);
	EXPECT_EQ(scrollbar.GetSliderPosition().y, 32 + 136);
	// In a column the right button is at the top, towards the minimum, so it takes a step off
	// where in a row it adds one.
	Click(*scrollbar.GetRightButton());
	EXPECT_FLOAT_EQ(scrollbar.GetValue(), 9.0f);
}

TEST_F(ScrollbarTest, ListenersHearTheValueThenTheChangeUnlessNotifyIsOff)
{
	CScrollbar& scrollbar = Make(0, 10, 1);
	scrollbar.SetValue(4.0f, true, false);
	EXPECT_FLOAT_EQ(scrollbar.GetValue(), 4.0f);
	// Whole-number arithmetic: 136 * 4 / 10 is 54, so the slider stands at 86.
	EXPECT_EQ(scrollbar.GetSliderPosition().x, 32 + 136 * 4 / 10);
	EXPECT_TRUE(m_Journal.m_Calls.empty());
	// The value is already 4, yet with notify on both calls still come, the value before the
	// change.
	scrollbar.SetValue(4.0f, true, true);
	EXPECT_EQ(m_Journal.m_Calls, (std::vector<std::string>{"4000", "changed"}));
}

TEST_F(ScrollbarTest, TrackClicksNotifyInARowEvenWhenUnchangedButNotInAColumn)
{
	CScrollbar& row = Make(0, 10, 1);
	// 68 is half of the 136 pixels of travel, hence the value 5.
	ClickTrack(row, 68);
	EXPECT_FLOAT_EQ(row.GetValue(), 5.0f);
	ClickTrack(row, 68);
	// Two calls for each click, though the second click changes nothing. The column below gives
	// two calls for both clicks together.
	EXPECT_EQ(m_Journal.m_Calls.size(), 4u);
	m_Journal.m_Calls.clear();
	CScrollbar& column = Make(0, 10, 1, 0);
	ClickTrack(column, 68);
	ClickTrack(column, 68);
	EXPECT_FLOAT_EQ(column.GetValue(), 5.0f);
	EXPECT_EQ(m_Journal.m_Calls.size(), 2u);
}

TEST_F(ScrollbarTest, AHeldEndButtonRepeatsAndItsClickAddsNoFurtherStep)
{
	CScrollbar& scrollbar = Make(0, 100, 1);
	CGuiButton& right = *scrollbar.GetRightButton();
	Drive(right, SControlFrame{true, true, false, {Mouse(PRESS, LEFT)}});
	// At 0.4 seconds the repeat has not begun. By 0.8 it has made three steps; when each of them
	// falls is not checked.
	CHandClock::Seconds() = 0.4;
	Drive(right, SControlFrame{true, true});
	EXPECT_FLOAT_EQ(scrollbar.GetValue(), 0.0f);
	CHandClock::Seconds() = 0.5;
	Drive(right, SControlFrame{true, true});
	CHandClock::Seconds() = 0.8;
	Drive(right, SControlFrame{true, true});
	EXPECT_FLOAT_EQ(scrollbar.GetValue(), 3.0f);
	Drive(right, SControlFrame{true, false, false, {Mouse(RELEASE, LEFT)}});
	EXPECT_FLOAT_EQ(scrollbar.GetValue(), 3.0f);
	// Turned back so that the next click starts afresh, with its press and release at the same
	// moment, and counts as a plain click of one step.
	CHandClock::Seconds() = 0.0;
	Click(right);
	EXPECT_FLOAT_EQ(scrollbar.GetValue(), 4.0f);
}

TEST_F(ScrollbarTest, SetSizeWithNoChangeKeepsThePlace)
{
	CScrollbar& scrollbar = Make(0, 10, 1);
	const SPoint right = scrollbar.GetRightButton()->GetPosition();
	// A component of -1 leaves that side as it is. Later a width of 300 puts the right button at
	// 300 - 32 = 268.
	scrollbar.SetSize(SPoint{-1, -1});
	scrollbar.SetSize(SPoint{232, 32});
	EXPECT_EQ(scrollbar.GetRightButton()->GetPosition().x, right.x);
	scrollbar.SetSize(SPoint{300, -1});
	EXPECT_EQ(scrollbar.GetRightButton()->GetPosition().x, 268);
}

TEST_F(ScrollbarTest, LimitMarksStandWhereTheLimitsLieOnTheTrack)
{
	// The track starts 32 pixels in and runs 168; the slider is 32, so 136 pixels of travel from the slider's middle.
	struct SCase
	{
		int horizontal;
		SPoint offset;
		SPoint low, high;
	};
	// A limit of 2000 in 0 to 10000 lies 27.2 pixels along the travel; with 32 for the button and
	// 16 for half the slider that is 75.2, so 75. The limit 8000 gives 156.8, so 157. The icon's
	// offset is added to both axes.
	const SCase cases[] = {
		{1, SPoint{0, 0}, SPoint{75, 0}, SPoint{157, 0}},
		{1, SPoint{-2, 3}, SPoint{73, 3}, SPoint{155, 3}},
		{0, SPoint{0, 0}, SPoint{0, 75}, SPoint{0, 157}},
	};
	for (const SCase& c : cases)
	{
		CScrollbar& scrollbar = Make(0, 10, 1, c.horizontal, SScrollbarLimitIcon{"GFX_probe_square", c.offset});
		EXPECT_FALSE(scrollbar.GetLowLimitIcon()->IsVisible());
		scrollbar.SetRangeLimitMin(2000);
		scrollbar.SetRangeLimitMax(8000);
		scrollbar.SetUseRangeLimit(true);
		for (CIcon* icon : {scrollbar.GetLowLimitIcon(), scrollbar.GetHighLimitIcon()})
			EXPECT_TRUE(icon->IsVisible()) << c.horizontal;
		EXPECT_EQ(scrollbar.GetLowLimitIcon()->GetPosition(), c.low) << c.horizontal;
		EXPECT_EQ(scrollbar.GetHighLimitIcon()->GetPosition(), c.high) << c.horizontal;
	}
}

TEST_F(ScrollbarTest, LimitMarksHideAtTheRangeEndsWithoutLimitsAndWithTheScrollbar)
{
	CScrollbar& scrollbar = Make(0, 10, 1, 1, SScrollbarLimitIcon{"GFX_probe_square", SPoint()});
	CIcon& low = *scrollbar.GetLowLimitIcon();
	CIcon& high = *scrollbar.GetHighLimitIcon();
	// The limits now equal the ends of the range, where a mark stays hidden even with limits in
	// use.
	scrollbar.SetRange(SScrollRange::Make(0, 10000, 1000));
	scrollbar.SetUseRangeLimit(true);
	EXPECT_FALSE(low.IsVisible());
	EXPECT_FALSE(high.IsVisible());
	scrollbar.SetRangeLimitMax(6000);
	EXPECT_FALSE(low.IsVisible());
	EXPECT_TRUE(high.IsVisible());
	scrollbar.SetUseRangeLimit(false);
	EXPECT_FALSE(high.IsVisible());
	scrollbar.SetUseRangeLimit(true);
	scrollbar.Hide();
	EXPECT_FALSE(high.IsVisible());
	// Setting a value on a hidden scrollbar must not bring its marks back; Show does that.
	scrollbar.SetValue(3.0f, true, true);
	EXPECT_FALSE(high.IsVisible());
	scrollbar.Show();
	EXPECT_TRUE(high.IsVisible());
	scrollbar.SetRange(SScrollRange::Make(0, 10000, 1000));
	EXPECT_FALSE(high.IsVisible());
	// After Release the icon getters give null, so the references low and high must not be used
	// from here on.
	scrollbar.Release();
	EXPECT_EQ(scrollbar.GetLowLimitIcon(), nullptr);
	EXPECT_EQ(scrollbar.GetHighLimitIcon(), nullptr);
}
