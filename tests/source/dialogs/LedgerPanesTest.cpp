// The ledger's coalition panes and country detail box over the sample world: the coalitions' scores, a pane with
// no coalition, one without a leader and one with its leader, a satellite and a paying member, and the ruler box's
// portrait and figures.

#include <gtest/gtest.h>

#include <algorithm>

#include "CapturedLog.h"
#include "LedgerGraphFixture.h"
#include "core/LogChannels.h"
#include "country/Monarch.h"
#include "dialogs/LedgerCoalitionBox.h"
#include "dialogs/LedgerRulerBox.h"
#include "diplomacy/Coalition.h"
#include "gui/GuiKind.h"
#include "gui/Icon.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "gui/WindowHandle.h"

namespace
{
// The set-up puts a single coalition box on page 9 and a single ruler box on page 14, so that box
// 0 of either page is the one under test. Coalition tests open a pane through Pane and fill it
// themselves with a coalition they own, while the ruler test goes through OpenCountryDetail and
// reads the window that results. The sorted lists of majors and minors supply countries that
// belong to no coalition yet.
class LedgerPanesTest : public CLedgerGraphFixture
{
protected:
	void SetUp() override
	{
		SetUpGraphs(false);
		// A skip or fatal failure in the base set-up returns only from that function, so it is
		// asked for here before the ledger is used.
		if (IsSkipped() || HasFatalFailure())
			return;
		// Each country that passes goes into one of the two lists, in the order of the game state.
		// Existence is tested before the pointer is followed.
		for (CCountry* country : CGameState::GetInstance()->GetCountries())
			if (CLedgerRows::Exists(country) && country->GetTag().IsValid() && !country->GetTag().IsRebel() && country->GetCoalition() == nullptr)
				(country->GetStatus() == CCountry::STATUS_MAJOR_POWER ? m_Majors : m_Minors).push_back(country->GetTag());
		CLedgerBox coalitions;
		coalitions.Kind = CLedgerBox::KIND_COALITIONS;
		CLedgerBox ruler;
		ruler.Kind = CLedgerBox::KIND_RULER;
		// The boxes are replaced before the ledger is made visible and a page is opened.
		m_Ledger->GetPages()[9].Boxes = {coalitions};
		m_Ledger->GetPages()[14].Boxes = {ruler};
		m_Ledger->SetVisible(true);
	}

	// Shows page 9 before it looks for the window. The name must belong to a fixed window of the
	// box, since the result is dereferenced at once.
	CFixedWindow& Pane(const char* name)
	{
		m_Ledger->ShowPage(9);
		return *dynamic_cast<CFixedWindow*>(m_Ledger->GetBoxWindow(9, 0)->FindChild(name));
	}

	static std::string PaneText(const CFixedWindow& window, const char* name)
	{
		const auto* box = dynamic_cast<const CTextBox*>(window.FindChild(name));
		return box != nullptr ? box->GetText() : std::string("<none>");
	}

	// A control that does not exist counts as not shown, so a false result covers both cases.
	static bool PaneShows(const CFixedWindow& window, const char* name)
	{
		const CGuiObject* control = window.FindChild(name);
		return control != nullptr && control->IsVisible();
	}

	CListBox& Members(CFixedWindow& pane) { return *dynamic_cast<CListBox*>(pane.Find(GUI_KIND_LISTBOX, "members_listbox")); }

	std::vector<CCountryTag> m_Majors;
	std::vector<CCountryTag> m_Minors;
};
}

TEST_F(LedgerPanesTest, ACoalitionScoresDominanceAMajorLeaderAndItsMembers)
{
	ASSERT_GE(m_Majors.size(), 3u);
	ASSERT_GE(m_Minors.size(), 2u);
	// The first and the third major stand for the two dominant countries: one coalition is aimed
	// at the first, the other is led by the third.
	const CLedgerCoalitionBox::CoalitionScore score{m_Majors[0], m_Majors[2]};
	CCoalition againstLand;
	againstLand.SetTarget(m_Majors[0]);
	againstLand.SetLeader(m_Majors[1]);
	for (const CCountryTag& member : {m_Majors[1], m_Minors[0], m_Minors[1]})
		againstLand.AddMember(member);
	CCoalition ledByNaval;
	ledByNaval.SetTarget(m_Minors[0]);
	ledByNaval.SetLeader(m_Majors[2]);
	for (const CCountryTag& member : {m_Majors[2], m_Minors[1]})
		ledByNaval.AddMember(member);
	// The last digit is the number of members, 3 here and 2 below. The remaining 500 and 300 come
	// from the target and the leader.
	EXPECT_EQ(score(&againstLand), 503);
	EXPECT_EQ(score(&ledByNaval), 302);
	EXPECT_EQ(score(nullptr), 0);
}

TEST_F(LedgerPanesTest, APaneWithoutACoalitionShowsOnlyThatItHasNone)
{
	CFixedWindow& pane = Pane("content_right");
	// Null stands for no coalition. The pane itself stays visible to carry the title, and the
	// leader's controls are hidden.
	CLedgerCoalitionBox::FillCoalitionPane(*m_Ledger, pane, nullptr);
	EXPECT_TRUE(pane.IsVisible());
	EXPECT_TRUE(PaneShows(pane, "coalition_title"));
	EXPECT_EQ(PaneText(pane, "coalition_title"), "No coalition");
	EXPECT_FALSE(PaneShows(pane, "leader_name"));
	EXPECT_FALSE(PaneShows(pane, "leader_shield"));
}

TEST_F(LedgerPanesTest, ACoalitionWithoutALeaderShowsOnlyItsTitle)
{
	CFixedWindow& pane = Pane("content_left");
	CCoalition leaderless;
	leaderless.SetTarget(m_Majors.at(0));
	leaderless.AddMember(m_Minors.at(0));
	// Both values are read before the pane is filled, because they serve as the expectation
	// afterwards.
	const std::string shownLeader = PaneText(pane, "leader_name");
	const int shownMembers = Members(pane).GetItemCount();
	CLedgerCoalitionBox::FillCoalitionPane(*m_Ledger, pane, &leaderless);
	EXPECT_EQ(PaneText(pane, "coalition_title"), leaderless.GetName());
	EXPECT_EQ(PaneText(pane, "leader_name"), shownLeader) << "what the pane showed before stays";
	EXPECT_EQ(Members(pane).GetItemCount(), shownMembers);
}

TEST_F(LedgerPanesTest, TheMembersShowTheLeaderASatelliteAndTheCostOfTheOthers)
{
	ASSERT_GE(m_Minors.size(), 2u);
	const CCountryTag& leader = m_Majors.at(1);
	CCountry& satellite = *m_Minors[0].GetCountry();
	// The overlord is set before the coalition is made, so that its leader already has a satellite
	// to bring along.
	satellite.SetOverlordTag(leader);
	{
		// The inner block ends the coalition's life before the satellite is released below. Only
		// one member is added by hand, and the leader and its satellite make up the three rows.
		CCoalition coalition(m_Majors.at(0), leader);
		coalition.AddMember(m_Minors[1]);
		CFixedWindow& pane = Pane("content_left");
		CLedgerCoalitionBox::FillCoalitionPane(*m_Ledger, pane, &coalition);
		EXPECT_EQ(PaneText(pane, "leader_name"), leader.GetName());
		const std::vector<CWindowHandle*>& rows = Members(pane).GetRows();
		ASSERT_EQ(rows.size(), 3u) << "the leader brings its satellite";
		EXPECT_EQ(PaneText(*rows[0]->GetWindow(), "name"), leader.GetName());
		EXPECT_EQ(PaneText(*rows[0]->GetWindow(), "second_text"), "( Leader )");
		EXPECT_EQ(PaneText(*rows[1]->GetWindow(), "satellite_text"), "( Satellite )");
		// The satellite's row has no such control at all, as its remark stands in satellite_text,
		// so null is expected rather than an empty text.
		EXPECT_EQ(rows[1]->GetWindow()->FindChild("second_text"), nullptr);
		// A member that is neither leader nor satellite shows its cost with two decimals, followed
		// by the byte A4.
		const std::string cost = FixedPointToString(CCoalition::GetCoalitionMemberCost(*m_Minors[1].GetCountry()), 2) + "\xA4";
		EXPECT_EQ(PaneText(*rows[2]->GetWindow(), "second_text"), cost);
	}
	satellite.SetOverlordTag(CCountryTag());
}

TEST_F(LedgerPanesTest, TheRulerBoxShowsThePortraitAndTheFiguresOfLastMonth)
{
	CCountry& france = *Tag("FRA").GetCountry();
	CLedger& ledger = france.GetLedger();
	ledger.Reset();
	// 250500 thousandths are 250.5. The box shows whole numbers and drops the rest, so the expense
	// reads 250 and the balance -250.
	ledger.AddExpense(EXPENSE_LAND_MAINTENANCE, CFixedPoint::FromRaw(250500));
	ledger.MonthlyUpdate();
	EXPECT_EQ(CLedgerRulerBox::PortraitFile(france), "/portraits/FRA_King.tga");
	// Set up before the page opens, so that the log also holds errors from the first filling.
	CCapturedLog log;
	m_Ledger->OpenCountryDetail(france.GetTag());
	CFixedWindow& window = *m_Ledger->GetBoxWindow(14, 0);
	EXPECT_EQ(PaneText(window, "ruler_name"), france.GetMonarch().GetName());
	EXPECT_EQ(PaneText(window, "monthly_balance"), "Balance: \xA7R-250\xA7!");
	EXPECT_EQ(PaneText(window, "monthly_expenses"), "Expenses: \xA7R250\xA7!");
	auto* portrait = dynamic_cast<CIcon*>(window.Find(GUI_KIND_ICON, "ruler_portrait"));
	ASSERT_NE(portrait, nullptr);
	EXPECT_TRUE(portrait->IsVisible());
	EXPECT_TRUE(log.On(LOG_ERROR).empty());
	// The monarch is handed out as const, so the cast is needed to give it a picture name that has
	// no file.
	const_cast<CMonarch&>(france.GetMonarch()).SetMonarchPicture("Nobody_Painted");
	EXPECT_EQ(CLedgerRulerBox::PortraitFile(france), "/portraits/Nobody_Painted.tga");
	// Opened twice on purpose: the missing picture may be reported the first time only.
	m_Ledger->OpenCountryDetail(france.GetTag());
	m_Ledger->OpenCountryDetail(france.GetTag());
	const std::vector<std::string> errors = log.On(LOG_ERROR);
	ASSERT_EQ(errors.size(), 1u) << "one line, however often the page opens";
	EXPECT_NE(errors[0].find("Nobody_Painted"), std::string::npos);
	EXPECT_TRUE(portrait->IsVisible());
	// A picture named out of its folder is not looked for: the default portrait shows.
	const_cast<CMonarch&>(france.GetMonarch()).SetMonarchPicture("../../settings");
	m_Ledger->OpenCountryDetail(france.GetTag());
	// The log keeps its earlier entry, so the new error is the second one, at index 1.
	ASSERT_EQ(log.On(LOG_ERROR).size(), 2u);
	EXPECT_NE(log.On(LOG_ERROR)[1].find("/portraits/../../settings.tga"), std::string::npos);
	EXPECT_TRUE(portrait->IsVisible());
}

TEST_F(LedgerPanesTest, FigureLinesAbbreviateInTheirColours)
{
	// Values are whole numbers here, unlike the thousandths of the item cells: 1234 gives 1.23k,
	// while 999 stays below the limit and is written out. With an empty colour the figure is
	// coloured by its value, so a balance of 12 turns green.
	const struct
	{
		const char* label;
		int value;
		const char* colour;
		const char* text;
	} cases[] = {{"TYPE_INFANTRY", 1234, "\xA7G", "Infantry: \xA7G" "1.23k\xA7!"}, {"TYPE_INFANTRY", 999, "\xA7G", "Infantry: \xA7G" "999\xA7!"},
		{"LO_EXPENSES", 1500, "\xA7R", "Expenses: \xA7R" "1.50k\xA7!"}, {"LO_BALANCE", 12, "", "Balance: \xA7G" "12\xA7!"}};
	for (const auto& test : cases)
		EXPECT_EQ(CLedgerRulerBox::FigureText(test.label, test.value, test.colour), test.text) << test.value;
	// A country without units makes the unit figures known in advance: the first six of the twelve
	// lines must each show a green 0.
	const auto unarmed = std::find_if(m_Minors.begin(), m_Minors.end(), [](const CCountryTag& tag) { return tag.GetCountry()->GetUnits().IsEmpty(); });
	ASSERT_NE(unarmed, m_Minors.end()) << "a country without units";
	const auto lines = CLedgerRulerBox::FigureLines(*unarmed->GetCountry());
	ASSERT_EQ(lines.size(), 12u);
	for (int k = 0; k < 6; ++k)
		EXPECT_NE(lines[static_cast<std::size_t>(k)].second.find("\xA7G" "0\xA7!"), std::string::npos) << lines[static_cast<std::size_t>(k)].first;
}
