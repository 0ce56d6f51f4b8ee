// The end-of-game screen's texts over the sample world at 1805.3.4 played by FRA: the outcome against the other
// countries' outcomes, the ranking of the great powers, the statistics' texts, and the debug overlay with the
// screenshot notice; drawn on headless OpenGL for the reference pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "DialogWorldFixture.h"
#include "application/ElementScreenPosition.h"
#include "country/Country.h"
#include "dialogs/ConsoleHandlers.h"
#include "dialogs/DebugInfoOverlay.h"
#include "dialogs/EndGameView.h"
#include "gui/FixedWindow.h"
#include "gui/GuiObject.h"
#include "gui/TextBox.h"
#include "rules/Localise.h"

namespace
{
// Checks the end-of-game screen's texts and ranking through the static functions of CEndGameView,
// then the filled window, the debug overlay and finally whole pictures. Tests steer the results by
// changing outcomes, prestige and the dominant country in the shared game state, which TearDown
// puts back before the world goes. The overlay's switch is static as well, so a test that toggles
// it toggles it a second time. The pixel fixture reuses the same set-up with real drawing switched
// on.
class EndGameTest : public CDialogWorldFixture
{
protected:
	void SetUpEndGame(bool pixels)
	{
		// Screen size and interface file must be set before SetUpDialogs, which builds the world
		// from them.
		m_ScreenSize = SPoint{1024, 768};
		m_InterfaceFiles.push_back("endgame.gui");
		SetUpDialogs(pixels);
	}

	void SetUp() override { SetUpEndGame(false); }

	void TearDown() override
	{
		// Runs before the base TearDown, while the countries can still be reached; the list may
		// hold null entries.
		for (CCountry* country : CGameState::GetInstance()->GetCountries())
			if (country != nullptr)
				country->SetOutcome(0);
		CGameState::GetInstance()->SetLandDominantTag(CCountryTag());
		CDialogWorldFixture::TearDown();
	}
};

TEST_F(EndGameTest, OutcomeTextsNameTheOtherCountryOfTheOutcome)
{
	// States 5 and 6 in the table name this country.
	CGameState::GetInstance()->SetLandDominantTag(Tag("NAR"));
	CCountry& france = *Player().GetCountry();
	const std::string gbr = Tag("GBR").GetName();
	const std::string nar = Tag("NAR").GetName();
	struct
	{
		int state;
		// Whether GBR holds the prestige victory. States 2 and 3 name another country only if one
		// does: {2, true} gives GBR, {2, false} gives none.
		bool prestigeWinner;
		std::string other;
	} cases[] = {
		{0, true, ""}, {1, true, ""}, {2, true, gbr}, {2, false, ""}, {3, true, gbr}, {3, false, ""}, {4, true, ""},
		{5, true, nar}, {6, true, nar}, {7, true, ""},
	};
	for (const auto& c : cases)
	{
		// Set anew for each case, with 0 clearing the victory that the case before may have left.
		Tag("GBR").GetCountry()->SetOutcome(c.prestigeWinner ? CCountry::OUTCOME_PRESTIGE_VICTORY : 0);
		france.SetOutcome(c.state);
		const CCountry* other = CEndGameView::FindOtherCountry(france);
		EXPECT_EQ(other != nullptr ? other->GetTag().GetName() : "", c.other) << c.state;
		// The state is used directly as an index into the keys, so the table's order must follow
		// the outcome numbers.
		const std::string key = std::string(CEndGameView::VICTORY_STATE_KEYS[c.state]) + "_DESC";
		const std::string expected = c.other.empty() ? LocaliseKey(key) : Localise1Key(key, "DATA", c.other);
		EXPECT_EQ(CEndGameView::MakeOutcomeText(france), expected) << c.state;
	}
}

TEST_F(EndGameTest, GreatPowersAreAtMostRankEightSortedAndShareEqualScores)
{
	const std::vector<CEndGameView::SGreatPower> powers = CEndGameView::ListGreatPowers();
	ASSERT_FALSE(powers.empty());
	// Compares ranks alone, so countries with equal ranks may stand in either order.
	EXPECT_TRUE(std::is_sorted(powers.begin(), powers.end(), [](const auto& a, const auto& b) { return a.first < b.first; }));
	for (const auto& [rank, country] : powers)
	{
		EXPECT_LE(rank, CEndGameView::MAX_GREAT_POWERS);
		EXPECT_EQ(rank, country->GetPrestigeRank());
	}
	EXPECT_EQ(powers.front().first, 1);
	// With a single great power there is nobody to share a rank with.
	if (powers.size() < 2)
		return;
	// The list hands out const countries, but the tie has to be made on the real one.
	CCountry& first = *const_cast<CCountry*>(powers[0].second);
	const CCountry& second = *powers[1].second;
	// Adds the difference, which is zero or negative for the leader: with 50 against 30 it adds
	// -20 and both have 30. The list is then made again, because the old one keeps the ranks of
	// its own time.
	first.AddPrestige(second.GetPrestige() - first.GetPrestige());
	const std::vector<CEndGameView::SGreatPower> tied = CEndGameView::ListGreatPowers();
	EXPECT_EQ(tied[0].first, tied[1].first);
}

TEST_F(EndGameTest, StatisticTexts)
{
	struct
	{
		// Raw values count thousandths, so 450 is 45%. The fraction of a percent is cut off, not
		// rounded: 999 is 99.9% and shows as 99%.
		CFixedPoint value;
		const char* percent;
	} percents[] = {{CFixedPoint::FromRaw(450), "45%"}, {CFixedPoint(1), "100%"}, {CFixedPoint::FromRaw(999), "99%"}, {CFixedPoint(), "0%"}};
	for (const auto& c : percents)
		EXPECT_EQ(CEndGameView::FormatPercent(c.value), c.percent) << c.value.GetRaw();
	EXPECT_EQ(FixedPointToShortString(CFixedPoint::FromRaw(1500)), "1.5");
	EXPECT_EQ(FixedPointToShortString(CFixedPoint(2)), "2");
	// Halves go to the even neighbour: 2.5 becomes 2 while 3.5 becomes 4.
	EXPECT_EQ(CEndGameView::FormatPrestige(CFixedPoint::FromRaw(2500)), "2");
	EXPECT_EQ(CEndGameView::FormatPrestige(CFixedPoint::FromRaw(3500)), "4");
}

TEST_F(EndGameTest, TheWindowShowsThePlayerAndTheGreatPowers)
{
	CFixedWindow* window = m_Manager->CreateWindow("back_end");
	ASSERT_NE(window, nullptr);
	std::vector<std::pair<const CGuiObject*, int>> slots;
	const std::vector<CEndGameView::SGreatPower> powers = CEndGameView::ListGreatPowers();
	CEndGameView::Fill(*window, *Player().GetCountry(), powers, slots);
	const auto text = [window](const char* name) { return dynamic_cast<CTextBox*>(window->FindChild(name))->GetText(); };
	EXPECT_EQ(text("country_name_title"), Player().GetName());
	EXPECT_EQ(text("date_text2"), Localise1Text("EUROPE_YEAR", "YEAR", 1805));
	EXPECT_EQ(text("player_name_GP1"), powers.front().second->GetTag().GetName());
	// Several elements can belong to one slot, so the distinct slot numbers are counted, not the
	// entries.
	std::set<int> filled;
	for (const auto& slot : slots)
		filled.insert(slot.second);
	EXPECT_EQ(static_cast<int>(filled.size()), std::min<int>(8, static_cast<int>(powers.size())));
	window->Release();
}

TEST_F(EndGameTest, OverlayTextAndScreenshotNotice)
{
	// Without a hovered element the text ends after the two counts and the closing rule.
	EXPECT_EQ(CDebugInfoOverlay::BuildText(12, 34, nullptr),
		"                    DEBUG INFO\n--------------------------------------------------\n  GFX Objects: 12\n"
		"  GUI Objects: 34\n--------------------------------------------------\n");
	const bool before = CDebugInfoOverlay::IsSwitchedOn();
	EXPECT_EQ(CConsoleHandlers::Debug({"info"}).text, "Toggled debug info");
	EXPECT_NE(CDebugInfoOverlay::IsSwitchedOn(), before);
	CConsoleHandlers::Debug({"info"});
	EXPECT_EQ(CDebugInfoOverlay::IsSwitchedOn(), before);

	CDebugInfoOverlay::DrawScreenshotNotice(*m_Graphics, true);
	// The call that reports a screenshot starts the countdown and already uses up one frame of it.
	EXPECT_EQ(CDebugInfoOverlay::GetNoticeFrames(), CDebugInfoOverlay::NOTICE_FRAMES - 1);
	for (int frame = 0; frame < 5; ++frame)
		CDebugInfoOverlay::DrawScreenshotNotice(*m_Graphics, false);
	EXPECT_EQ(CDebugInfoOverlay::GetNoticeFrames(), CDebugInfoOverlay::NOTICE_FRAMES - 6);
	// A new screenshot during the countdown starts it from the full length again.
	CDebugInfoOverlay::DrawScreenshotNotice(*m_Graphics, true);
	EXPECT_EQ(CDebugInfoOverlay::GetNoticeFrames(), CDebugInfoOverlay::NOTICE_FRAMES - 1);
	// Runs one frame more than the countdown has left, which shows that it stops at 0 and does not
	// go negative.
	for (int frame = 0; frame < CDebugInfoOverlay::NOTICE_FRAMES; ++frame)
		CDebugInfoOverlay::DrawScreenshotNotice(*m_Graphics, false);
	EXPECT_EQ(CDebugInfoOverlay::GetNoticeFrames(), 0);
}

class EndGamePixelTest : public EndGameTest
{
protected:
	void SetUp() override { SetUpEndGame(true); }

	// The interface with the overlay over it, as the end-of-game screen draws its frame.
	CPixelImage DrawWithOverlay(const CGuiObject* hovered, bool screenshot)
	{
		CList<CInputEvent> events;
		// Hands the mouse to the manager before drawing, so the hover target is up to date after
		// each frame.
		m_Manager->Update(&m_Mouse, 0, events);
		m_Graphics->BeginScene(true);
		m_Graphics->RenderInterface(false);
		m_Graphics->RenderTopLayer(false);
		// Drawn after the interface and its top layer, so that the overlay lies above both.
		CDebugInfoOverlay::Draw(*m_Graphics, m_Manager.get(), hovered);
		CDebugInfoOverlay::DrawScreenshotNotice(*m_Graphics, screenshot);
		m_Graphics->EndScene();
		return ReadBackTarget(*m_Graphics->GetDevice());
	}
};

TEST_F(EndGamePixelTest, TheEndOfGameScreenWithTheOverlay)
{
	CFixedWindow* window = m_Manager->CreateWindow("back_end");
	ASSERT_NE(window, nullptr);
	std::vector<std::pair<const CGuiObject*, int>> slots;
	Player().GetCountry()->SetOutcome(CCountry::OUTCOME_PRESTIGE_DEFEAT);
	Tag("GBR").GetCountry()->SetOutcome(CCountry::OUTCOME_PRESTIGE_VICTORY);
	window->Show();
	CEndGameView::Fill(*window, *Player().GetCountry(), CEndGameView::ListGreatPowers(), slots);
	EXPECT_TRUE(MatchesReference(DrawWithOverlay(nullptr, false), TEST_DATA_DIR "/end_of_game.png"));
	CConsoleHandlers::Debug({"info"});
	const SPoint name = GetElementScreenPosition(*window->FindChild("player_name_GP1"));
	// A little inside the element's corner, so that the mouse is over it.
	m_Mouse.m_At = SPoint{name.x + 10, name.y + 6};
	// This frame is drawn only to let the manager find the element under the mouse; the next one
	// passes it to the overlay.
	DrawWithOverlay(nullptr, false);
	const CGuiObject* hovered = m_Manager->GetHoverTarget();
	const CPixelImage overlay = DrawWithOverlay(hovered, true);
	// Switches the static overlay flag back off for the tests that follow.
	CConsoleHandlers::Debug({"info"});
	EXPECT_TRUE(MatchesReference(overlay, TEST_DATA_DIR "/end_of_game_overlay.png"));
	window->Release();
}
}
