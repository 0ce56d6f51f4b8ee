/*
 * Checks how event texts are filled in from a script scope, and how the event window turns a click
 * or a long wait into one choice. The text tests place a scope, ask for a text by key and compare
 * the finished words. The window tests read an event, register the awaited choice, open a window
 * on the same scope and then drive it by frames. A choice is carried out only once the posted work
 * is run, so flags are checked after RunPosted, while messages collect in the shared idler.
 */
#include "EventTestSupport.h"

#include "country/Monarch.h"
#include "effects/EventText.h"
#include "effects/SelectEventOptionCommand.h"

namespace
{
class EventTextTest : public CEventWorld
{
protected:
	static std::string Text(const char* key, const CScriptScope& scope)
	{
		return ReplaceEventTextVariables(key, scope, CCountryTag());
	}

	// Event 1: option A offered only to NAR, option B to everyone.
	void ReadWindowEvent()
	{
		// Each option sets its own flag, so the flag found on FRA afterwards tells which option
		// ran. The trigger hides option A from FRA, which leaves option B as the only one on
		// offer.
		ReadEvents("country_event = { id = 1 title = EVT_TITLE desc = EVT_DESC\n"
				   "\toption = { name = OPT_A trigger = { tag = NAR } set_country_flag = a }\n"
				   "\toption = { name = OPT_B set_country_flag = b } }\n");
	}

	// Moves the game date by whole months plus one day, so that a limit counted in months is
	// clearly passed and not just touched. An open window takes no notice until its next
	// AdvanceFrame.
	static void PassMonths(int months)
	{
		CDate date = CGameState::GetInstance()->GetDate();
		date.AddMonths(months);
		date.AddHours(CDate::HOURS_PER_DAY);
		CGameState::GetInstance()->SetDate(date);
	}
};
}

TEST_F(EventTextTest, TheYearCountsFromYearZero)
{
	// The date counts hours in years of 365 days without leap days, so 24 * 365 * 1453 hours after
	// year zero is the start of year 1453.
	CGameState::GetInstance()->SetDate(CDate(CDate::YEAR_ZERO + 24 * 365 * 1453));
	EXPECT_EQ(Text("YEAR_TEXT", m_Scope), "1453");
}

// A city without a text of its own has no name: the texts show the province's name in its place.
TEST_F(EventTextTest, CityNamesFallBackOnTheProvinceName)
{
	EXPECT_EQ(Province(1)->GetCityName(), "Port Wester");
	EXPECT_EQ(Province(2)->GetCityName(), "");
	struct
	{
		int country;
		int province;
		const char* text;
	} cases[] = {{FRA, 1, "Port Wester|Port Wester"}, {FRA, 2, "Lowfield|Port Wester"}, {VAL, 4, "Vale|Vale"}};
	// The first half of the text follows the scope's province and the second its country: with
	// FRA, moving from province 1 to 2 changes only the first half.
	for (const auto& c : cases)
	{
		CScriptScope scope(1);
		Place(scope, c.country, c.province);
		EXPECT_EQ(Text("CITY_TEXT", scope), c.text) << c.province;
	}
}

TEST_F(EventTextTest, FromCountryNamesTheFromCountryBeforeTheOwnerOfTheFromProvince)
{
	CScriptScope scope(1);
	Place(scope, FRA, 0);
	scope.SetFromCountry(Tag(VAL));
	scope.SetFromProvince(3);
	EXPECT_EQ(Text("FROM_TEXT", scope), "Valdoria");
	// With the FROM country cleared, the text falls back on the owner of province 3, which is GBR.
	scope.SetFromCountry(CCountryTag());
	EXPECT_EQ(Text("FROM_TEXT", scope), "Brennish Crown");
}

TEST_F(EventTextTest, LikelyRebelsNamesTheTypeARevoltInTheProvinceWouldHave)
{
	CScriptScope scope(1);
	Place(scope, FRA, 2);
	EXPECT_EQ(Text("REB_TEXT", scope), "[]") << "no rebel type can rise";
	// A factor of 0 rules the nobles out, so the peasants are the only possible pick and the
	// answer doesn't depend on chance.
	auto reader = ReaderOver("nobles = { spawn_chance = { factor = 0 } }\npeasants = { spawn_chance = { factor = 2 } }\n",
		"common/rebel_types.txt");
	CRebelTypeDatabase::GetInstance()->ReadFile(*reader);
	EXPECT_EQ(Text("REB_TEXT", scope), "[Peasant Mob]");
}

TEST_F(EventTextTest, ACountryWithoutRulerIsOurOrTheirRuler)
{
	CScriptScope scope(1);
	Place(scope, FRA, 0);
	EXPECT_EQ(Text("MON_TEXT", scope), "our ruler");
	Place(scope, GBR, 0);
	EXPECT_EQ(Text("MON_TEXT", scope), "their ruler");
	auto ruler = std::make_unique<CMonarch>(Tag(GBR));
	ruler->SetName("Edwin");
	Country(GBR)->SetMonarchValue(std::move(ruler), false);
	EXPECT_EQ(Text("MON_TEXT", scope), "Edwin");
}

TEST_F(EventTextTest, TheWindowOffersTheOptionsWhoseTriggerHoldsAndSendsTheClickedOne)
{
	ReadWindowEvent();
	m_Idler.clock = 100.0f;
	AwaitChoice(Event(1), m_Scope);
	CEventWindow window(Event(1), m_Scope, m_Idler.clock);
	ASSERT_EQ(window.GetButtons().size(), 1u);
	EXPECT_EQ(window.GetButtons()[0].element, "event_option0");
	// The button's position and the option's index differ here: button 0 stands for option 1,
	// because option 0 isn't offered. OnOptionClicked takes the button's position.
	EXPECT_EQ(window.GetButtons()[0].option, 1);
	EXPECT_EQ(window.GetButtons()[0].text, "Second");
	EXPECT_EQ(window.GetLocation(), "Westreach") << "THIS country's capital";

	window.AdvanceFrame(100.5f);
	EXPECT_TRUE(window.IsActive());
	window.OnOptionClicked(0);
	RunPosted();
	EXPECT_FALSE(HasFlag(FRA, "b")) << "clicks in the first second do nothing";
	// The window opened at 100.0, so 100.5 is still too early for a click, while 101.0, exactly
	// one second on, is enough.
	window.AdvanceFrame(101.0f);
	EXPECT_TRUE(window.IsActive());
	window.OnOptionClicked(0);
	window.OnOptionClicked(0);
	RunPosted();
	EXPECT_TRUE(HasFlag(FRA, "b"));
	EXPECT_EQ(m_Idler.types, (std::vector<std::string>{"EVENTHAPPENUS"})) << "one choice for two clicks";
	window.AdvanceFrame(102.0f);
	EXPECT_FALSE(window.IsActive());
}

// The message log says in words that the choice was made for the player, and which.
TEST_F(EventTextTest, AWindowLeftOpenForFourMonthsChoosesTheFirstOptionPossibleThenAndSaysSo)
{
	ReadWindowEvent();
	AwaitChoice(Event(1), m_Scope);
	CEventWindow window(Event(1), m_Scope, 0.0f);
	PassMonths(3);
	window.AdvanceFrame(5.0f);
	EXPECT_TRUE(window.IsActive());
	EXPECT_TRUE(m_Idler.types.empty());
	PassMonths(1);
	EXPECT_TRUE(window.IsActive()) << "asking whether it is open decides nothing";
	EXPECT_TRUE(m_Idler.types.empty());
	// Four months and two days have now passed since the window opened, and this frame makes the
	// choice. The frame after it must not report the lapse again.
	window.AdvanceFrame(5.0f);
	EXPECT_FALSE(window.IsActive());
	window.AdvanceFrame(5.0f);
	ASSERT_EQ(m_Idler.types, std::vector<std::string>{"EVENTLAPSED"}) << "once";
	EXPECT_EQ(m_Idler.LastParameter("EVENT"), window.GetTitle());
	EXPECT_EQ(m_Idler.LastParameter("OPTION"), "Second");
	RunPosted();
	EXPECT_TRUE(HasFlag(FRA, "b"));
	EXPECT_FALSE(HasFlag(FRA, "a"));
}

TEST_F(EventTextTest, MissingTextsShowAsMissingLocalisation)
{
	ReadEvents("country_event = { id = 2 title = NO_SUCH_TITLE desc = EVT_DESC option = { name = NO_SUCH_OPTION } }\n");
	// The texts are looked up one by one: the missing title and option name don't keep the
	// description from showing.
	const CEventWindow window(Event(2), m_Scope, 0.0f);
	EXPECT_EQ(window.GetTitle(), "Missing Localisation!");
	EXPECT_EQ(window.GetDescription(), "Something happens");
	EXPECT_EQ(window.GetButtons()[0].text, "Missing Localisation!");
}
