// The top bar: the frames and colours its values show, and how it looks drawn headless.
#include "InGameWindowsFixture.h"

#include "application/TopBar.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "gui/Icon.h"
#include "gui/TextBox.h"

namespace
{
TEST(TopBarValues, FramesAndColoursFollowTheValues)
{
	// The sun's frame is the hour less 6 in these cases: hour 7 gives 1 and hour 18 gives 12.
	EXPECT_EQ(CTopBar::SunFrame(CDate::FromString("1805.3.4.7")), 1);
	EXPECT_EQ(CTopBar::SunFrame(CDate::FromString("1805.3.4.18")), 12);
	// Raw values are thousandths, cut toward zero before the colour is chosen: -500 becomes 0 and
	// keeps the plain "b", while -1200 becomes -1 and turns "R". The literals are split after \xA7
	// because a hex escape would otherwise take the following "b0" as more of its digits.
	const struct
	{
		int raw;
		const char* text;
	} prestige[] = {{-500, "\xA7" "b0"}, {-1200, "\xA7" "R-1"}, {0, "\xA7" "b0"}, {42900, "\xA7" "b42"}};
	for (const auto& c : prestige)
		EXPECT_EQ(CTopBar::PrestigeText(CFixedPoint::FromRaw(c.raw)), c.text) << c.raw;
	// Two decimals, cut and not rounded: 2345 shows 2.34. A value that is cut to nothing loses its
	// minus sign too, so -4 shows 0.00 while -10 shows -0.01.
	const struct
	{
		int raw;
		const char* text;
	} exhaustion[] = {{50, "0.05"}, {2345, "2.34"}, {0, "0.00"}, {-4, "0.00"}, {-10, "-0.01"}};
	for (const auto& c : exhaustion)
		EXPECT_EQ(CTopBar::WarExhaustionText(CFixedPoint::FromRaw(c.raw)), c.text) << c.raw;
	// The count picks the colour before the number, with 0 and 6 sharing "g"; the closing "b" code
	// sets the colour for whatever text follows.
	const struct
	{
		int diplomats;
		const char* text;
	} diplomats[] = {{5, "\xA7" "G5\xA7" "b"}, {0, "\xA7" "g0\xA7" "b"}, {3, "\xA7" "b3\xA7" "b"}, {6, "\xA7" "g6\xA7" "b"}};
	for (const auto& c : diplomats)
		EXPECT_EQ(CTopBar::DiplomatText(c.diplomats), c.text) << c.diplomats;
	// Pause takes frame 1 whatever the speed; a running game shows the speed plus 2.
	EXPECT_EQ(CTopBar::SpeedFrame(3, true), 1);
	EXPECT_EQ(CTopBar::SpeedFrame(0, false), 2);
	EXPECT_EQ(CTopBar::SpeedFrame(4, false), 6);
	// Progress is a fraction of one turned into whole percent and cut, so 999 thousandths stay at
	// 99 and only the full 1000 reach 100.
	EXPECT_EQ(CTopBar::ProgressFrame(CFixedPoint::FromRaw(999)), 99);
	EXPECT_EQ(CTopBar::ProgressFrame(CFixedPoint::FromRaw(1000)), 100);
	EXPECT_EQ(CTopBar::ProgressFrame(CFixedPoint::FromRaw(5)), 0);
}

class TopBarPixelTest : public CInGameWindowsFixture
{
protected:
	void SetUp() override
	{
		// The window types localise their texts when they are read.
		UseScreenTexts({{"TOPBAR_GOLD", "Treasury"}, {"TOPBAR_MANPOWER", "Men"}, {"TOPBAR_PRESTIGE", "Prestige"},
				{"TOPBAR_WAR_EXHAUSTION", "War exh."}, {"TOPBAR_TAB_OVERVIEW", "Overview"}, {"TOPBAR_TAB_VICTORY", "Victory"},
				{"TOPBAR_TAB_POLICIES", "Policies"}, {"TOPBAR_TAB_ECONOMY", "Economy"}, {"TOPBAR_TAB_MILITARY", "Military"},
				{"TOPBAR_TAB_DIPLOMACY", "Diplomacy"}, {"MAR", "March"}});
		CInGameWindowsFixture::SetUp();
	}

	// A missing element and one that is not an icon both give -1, so a check for an expected frame
	// fails instead of crashing on a null pointer.
	int Frame(CTopBar& bar, const char* icon) const
	{
		auto* found = dynamic_cast<CIcon*>(bar.GetWindow()->Find(GUI_KIND_ICON, icon));
		return found != nullptr ? found->GetFrame() : -1;
	}
};

TEST_F(TopBarPixelTest, TheBarShowsTheValuesAndBlinksOnlyOnLaterChanges)
{
	CTopBar bar(*m_Manager, nullptr);
	ASSERT_NE(bar.GetWindow(), nullptr);
	CTopBar::SValues values;
	values.date = CDate::FromString("1805.3.4.12");
	values.nation = "Frankmark";
	values.treasury = CFixedPoint::FromRaw(1234567);
	values.manpower = CFixedPoint::FromRaw(56000000);
	values.prestige = CFixedPoint::FromRaw(-1200);
	values.warExhaustion = CFixedPoint::FromRaw(2345);
	values.diplomats = CFixedPoint(5);
	values.landProgress = CFixedPoint::FromRaw(640);
	values.navalProgress = CFixedPoint::FromRaw(250);
	values.speed = 2;
	// The first fill has no earlier values to compare with, so it must set every frame without
	// counting as a change.
	bar.Fill(values, 0.0f);
	EXPECT_EQ(Frame(bar, "icon_sun"), 6);
	EXPECT_EQ(Frame(bar, "speed_indicator"), 4);
	EXPECT_EQ(Frame(bar, "LandDominant_progress"), 64);
	// No blink at the first update.
	EXPECT_NE(Frame(bar, "icon_diplomat"), CTopBar::BLINK_FRAME);
	// No dominant country was set in the values, so the placeholder stands in for the shield.
	auto* noLand = bar.GetWindow()->Find(GUI_KIND_ICON, "LandDominant_no_country");
	ASSERT_NE(noLand, nullptr);
	EXPECT_TRUE(noLand->IsVisible());
	EXPECT_FALSE(bar.GetWindow()->FindChild("LandDominant_shield")->IsVisible());
	// The pictures show the bar at the top of the test screen, wherever the sample places it.
	bar.GetWindow()->SetPosition(SPoint{0, 40});
	EXPECT_TRUE(MatchesReference(Draw(), ReferencePath("topbar_left.png")));
	// Moving the bar 512 pixels to the left brings its right part into the second picture.
	bar.GetWindow()->SetPosition(SPoint{-512, 40});
	EXPECT_TRUE(MatchesReference(Draw(), ReferencePath("topbar_right.png")));

	// A later change of the diplomats blinks the icon for two seconds.
	values.diplomats = CFixedPoint(4);
	bar.Fill(values, 10.0f);
	EXPECT_EQ(Frame(bar, "icon_diplomat"), CTopBar::BLINK_FRAME);
	// The diplomats stay at 4 from here on, so only time passes: at 0.15 seconds the blink is in
	// its off phase, and at 2.5 seconds it has ended.
	bar.Fill(values, 10.15f);
	EXPECT_EQ(Frame(bar, "icon_diplomat"), 0);
	bar.Fill(values, 12.5f);
	EXPECT_EQ(Frame(bar, "icon_diplomat"), 0);
	values.paused = true;
	bar.Fill(values, 13.0f);
	EXPECT_EQ(Frame(bar, "speed_indicator"), 1);
}

TEST_F(TopBarPixelTest, ADominantCountryShowsItsShieldAndNoCountryShowsThePlaceholder)
{
	CTopBar bar(*m_Manager, nullptr);
	ASSERT_NE(bar.GetWindow(), nullptr);
	// A missing element counts as not shown, the same as a hidden one.
	const auto shown = [&bar](const char* name, EGuiKind kind) {
		const CGuiObject* element = bar.GetWindow()->Find(kind, name);
		return element != nullptr && element->IsVisible();
	};
	CTopBar::SValues values;
	const struct
	{
		CCountryTag land;
		// One bar goes through all the cases, so each also tests the switch from the state before
		// it, back to the placeholder included. "XXX" shows that a tag which is not empty is not
		// enough for a shield.
		bool shield;
	} cases[] = {{CCountryTag(), false}, {CCountryTag("FRA", 1), true}, {CCountryTag("XXX", 5), false}, {CCountryTag("GBR", 2), true},
		{CCountryTag(), false}};
	for (const auto& c : cases)
	{
		values.landDominant = c.land;
		bar.Fill(values, 0.0f);
		EXPECT_EQ(shown("LandDominant_shield", GUI_KIND_BUTTON), c.shield) << c.land.GetText();
		EXPECT_EQ(shown("LandDominant_no_country", GUI_KIND_ICON), !c.shield) << c.land.GetText();
		// Showing the window again keeps the hidden one hidden.
		bar.Show();
		EXPECT_EQ(shown("LandDominant_shield", GUI_KIND_BUTTON), c.shield) << c.land.GetText();
	}
}
}
