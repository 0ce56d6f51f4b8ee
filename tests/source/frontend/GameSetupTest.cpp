// The game-setup screen in single play and as seen by the roles of a multiplayer game: the date widget, the start
// checks, the options and the selected nation.

#include "GameSetupFixture.h"

#include "country/Country.h"
#include "core/InterfaceClock.h"
#include "core/SynchedRandom.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "gamestate/PlayerInfo.h"
#include "gui/DeclaredControls.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "map/Province.h"
#include "rules/Localise.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <utility>

namespace
{
// Opens the game-setup screen and compares what it computes, shows and sends with expected values.
// Changes to the game travel as commands, so a test acts, calls RunCommands, calls Frame where the
// screen has to catch up, and then compares; a JournalSize mark taken beforehand lets
// ExecutedSince name the commands of that act alone. Players, network role and clock are shared
// state, which the tests set directly. The coin test reads its picture file and needs no screen.
class GameSetupTest : public CGameSetupFixture
{
protected:
	CCountryTag Tag(const char* letters) const { return CountryDatabase::GetInstance()->FindTag(letters); }

	// The game's players replaced by these, each on its own machine.
	void SetPlayers(std::initializer_list<const char*> tags) const
	{
		// The old players go first, so the list's order is the order the start checks see: {"FRA",
		// "GBR"} gives P100 on machine 100, then P101 on machine 101.
		CGameState* state = CGameState::GetInstance();
		state->ClearPlayers();
		int32_t machine = 100;
		for (const char* letters : tags)
		{
			CPlayerInfo player("P" + std::to_string(machine), machine);
			player.SetTag(Tag(letters));
			state->AddPlayer(player);
			++machine;
		}
	}

	// The local player takes the country, as a click on its land does.
	void Choose(CGameSetup& setup, const char* letters)
	{
		// A failed ASSERT leaves this helper alone; the test that called it runs on.
		const CCountry* country = Tag(letters).GetCountry();
		ASSERT_NE(country, nullptr) << letters;
		CProvince* capital = CGameState::GetInstance()->FindProvince(country->GetCapital());
		ASSERT_NE(capital, nullptr) << letters;
		// The click only asks for the country: the command run next sets the player's tag, and the
		// frame after it brings the screen's texts up to date.
		setup.OnProvinceClicked(*capital);
		RunCommands();
		Frame();
	}
};
}

TEST_F(GameSetupTest, TheDateWidgetStepsWithinTheGamesDates)
{
	CGameSetup& setup = OpenSetup();
	const CDate end = NBase::END_DATE;
	// The end date itself cannot be chosen; the latest start is one day's hours before it.
	const CDate lastDay(end.GetHours() - CDate::HOURS_PER_DAY);
	// A step that overruns its month carries on into the next: 1751.1.31 and a month gives
	// 1751.3.3, since that February has 28 days.
	const struct
	{
		const char* button;
		const char* from;
		const char* to;
	} cases[] = {
		{"year_up3", "1750.6.10", "1751.6.10"},
		{"year_down2", "1750.6.10", "1740.6.10"},
		{"month_up", "1751.1.31", "1751.3.3"},
		{"day_down", "1751.3.1", "1751.2.28"},
		{"year_up1", "1800.1.1", "1850.1.1"},
		{"year_down1", "1750.1.1", "1700.1.1"},
	};
	for (const auto& c : cases)
	{
		const CDate moved = setup.ClampDate(CGameSetup::StepDate(c.button, CDate::FromString(c.from)));
		// A year_up1 step from 1800.1.1 passes the end of the game, so the last day is expected
		// there instead of the table's date. The other expected dates are clamped too, so both
		// sides keep to the same limits.
		EXPECT_EQ(moved, std::string(c.button) == "year_up1" ? lastDay : setup.ClampDate(CDate::FromString(c.to)))
			<< c.button << " from " << c.from << " gives " << moved.ToString();
	}
	// A button that is no date step gives the date back unchanged.
	EXPECT_EQ(CGameSetup::StepDate("bookmarks", CDate::FromString("1750.1.1")), CDate::FromString("1750.1.1"));
}

TEST_F(GameSetupTest, ThePressThatTheLimitHoldsBackStillAsksForTheDate)
{
	CGameSetup& setup = OpenSetup();
	const CDate lastDay(NBase::END_DATE.GetHours() - CDate::HOURS_PER_DAY);
	// From the first start date: a hundred years on, then the last day twice.
	for (int press = 0; press < 3; ++press)
	{
		const int before = JournalSize();
		setup.PressDateButton("year_up1");
		RunCommands();
		Frame();
		// The third press starts on the last day and cannot move the date, yet it must send the
		// same two commands, the bookmark cleared before the date is set.
		EXPECT_EQ(ExecutedSince(before), (std::vector<std::string>{"clearbookmark", "sethistoricaldate"})) << press;
		const CDate expected = press == 0 ? CDate::FromString("1800.1.1") : lastDay;
		EXPECT_EQ(CGameState::GetInstance()->GetDate(), expected) << press;
		EXPECT_EQ(setup.GetSelectedDate(), expected) << press;
	}
	EXPECT_EQ(TextOf(setup, {"top_window"}, "year_label"), Localise1Text("WORLD_YEAR", "YEAR", 1849));
	// A client may not set the date: its press may run other commands or none, but not this one.
	SetNetworkRole(NETWORK_ROLE_CLIENT);
	const int before = JournalSize();
	setup.PressDateButton("year_down3");
	RunCommands();
	for (const std::string& keyword : ExecutedSince(before))
		EXPECT_NE(keyword, "sethistoricaldate");
}

TEST_F(GameSetupTest, TheYearLabelShowsTheYearOfItsFirstAndLastHour)
{
	const CDate first = CDate::FromString("1760.1.1");
	// Dates count hours, so one hour before 1761.1.1 is the last hour of 1760, where a year
	// rounded up would show 1761.
	const CDate last(CDate::FromString("1761.1.1").GetHours() - 1);
	EXPECT_EQ(CGameSetup::GetShownYear(first), 1760);
	EXPECT_EQ(CGameSetup::GetShownYear(last), 1760);
}

TEST_F(GameSetupTest, TheStartChecksNameTheFirstPlayerThatFails)
{
	CGameSetup& setup = OpenSetup();
	// The players are checked in their order: REB before "---" reports the missing country, and
	// the same two swapped report the missing choice. A host alone is refused even with a valid
	// country.
	const struct
	{
		int role;
		std::initializer_list<const char*> players;
		bool canStart;
		std::string problem;
	} cases[] = {
		{NETWORK_ROLE_SINGLE, {"FRA"}, true, ""},
		{NETWORK_ROLE_SINGLE, {"---"}, false, Localise("NOT_SELECT_SP")},
		{NETWORK_ROLE_HOST, {"FRA"}, false, Localise("MP_FEW_PLAYERS")},
		{NETWORK_ROLE_HOST, {"FRA", "GBR"}, true, ""},
		{NETWORK_ROLE_HOST, {"FRA", "---"}, false, Localise("NOT_SELECT")},
		{NETWORK_ROLE_HOST, {"REB", "---"}, false, Localise1("NOT_EXIST", "TAG", Tag("REB").GetName())},
		{NETWORK_ROLE_HOST, {"---", "REB"}, false, Localise("NOT_SELECT")},
	};
	for (const auto& c : cases)
	{
		SetNetworkRole(c.role);
		SetPlayers(c.players);
		EXPECT_EQ(setup.CanStart(), c.canStart) << c.problem;
		EXPECT_EQ(setup.GetStartProblem(), c.problem);
	}
	// The front end shows the screen's tooltip of the play button.
	const CFixedWindow* bottom = setup.FindWindow({"bottom_window"});
	const CGuiObject* play = bottom != nullptr ? bottom->FindButton("play_button") : nullptr;
	ASSERT_NE(play, nullptr);
	// The table's last case is still in force here, so the tooltip is compared with the text of a
	// real problem.
	EXPECT_EQ(m_Idler->BuildTooltip(*play).text, setup.GetStartProblem());
}

TEST_F(GameSetupTest, TheOptionCyclersWrapAndTheGameTakesTheChoice)
{
	CGameSetup& setup = OpenSetup();
	setup.OpenOptionWindow();
	// Index 4 is the last difficulty, so Next wraps to index 0, "very easy"; below, Previous from
	// index 0 of the aggressiveness wraps to its last, index 2.
	setup.GetDifficulty().SetIndex(4);
	setup.GetDifficulty().Next();
	EXPECT_EQ(setup.GetDifficulty().GetText(), LocaliseKey("very easy"));
	setup.GetAggressiveness().SetIndex(0);
	setup.GetAggressiveness().Previous();
	EXPECT_EQ(setup.GetAggressiveness().GetText(), LocaliseKey("GO_HIGH"));
	setup.RefreshOptions();
	const auto* box = dynamic_cast<const CTextBox*>(FindElement(*setup.GetOptionWindow(), "aiaggressiveness_box"));
	ASSERT_NE(box, nullptr);
	EXPECT_EQ(box->GetText(), LocaliseKey("GO_HIGH"));
	const int before = JournalSize();
	setup.CloseOptionWindow();
	RunCommands();
	// One command carries both choices, and the game holds them as the cyclers' indexes, 0 and 2.
	EXPECT_EQ(ExecutedSince(before), std::vector<std::string>{"setgameplayoptions"});
	EXPECT_EQ(CGameState::GetInstance()->GetDifficulty(), 0);
	EXPECT_EQ(CGameState::GetInstance()->GetGameplaySettings().GetSecond(), 2);
	setup.OpenOptionWindow();
	// Previous wraps the index from 0 to 4, so the 0 after the cancel can only come from the
	// game's options.
	setup.GetDifficulty().Previous();
	setup.CancelOptionWindow();
	EXPECT_EQ(setup.GetDifficulty().GetIndex(), 0) << "cancel takes the game's options back";
}

TEST_F(GameSetupTest, ACountryAtPeaceWithoutAlliesAndAVassalOfItsOverlord)
{
	CGameSetup& setup = OpenSetup();
	EXPECT_TRUE(setup.FindWindow({"right_window", "no_player"})->IsVisible()) << "no country chosen yet";
	Choose(setup, "NAR");
	EXPECT_EQ(CGameState::GetInstance()->GetPlayerTag(), Tag("NAR"));
	EXPECT_TRUE(setup.FindWindow({"right_window", "singleplayer"})->IsVisible());
	EXPECT_TRUE(setup.GetWarList().empty());
	EXPECT_TRUE(setup.GetAllyList().empty());
	EXPECT_EQ(TextOf(setup, {"right_window", "singleplayer"}, "wars_label"), Localise("ATPEACE"));
	EXPECT_EQ(TextOf(setup, {"right_window", "singleplayer"}, "allies_label"), Localise("NOALLIES"));
	// Choosing again on the open screen replaces the first country; the status line then names the
	// overlord, GBR.
	Choose(setup, "DUN");
	EXPECT_EQ(TextOf(setup, {"right_window", "singleplayer"}, "selected_nation_status_label"),
		Localise1("VASSAL_SUBJECT", "LORD", Tag("GBR").GetName()));
	EXPECT_EQ(TextOf(setup, {"right_window", "singleplayer"}, "selected_nation_label"), Tag("DUN").GetName());
}

TEST_F(GameSetupTest, ALongRulerTextShowsTheNameAlone)
{
	// The limit is 32 characters with the space: "King " and 27 letters make 32 and stay, 28
	// letters make 33 and lose the title. An empty title still leaves its space before the name.
	const struct
	{
		std::string title;
		std::string name;
		std::string shown;
	} cases[] = {
		{"King", std::string(27, 'a'), "King " + std::string(27, 'a')},
		{"King", std::string(28, 'a'), std::string(28, 'a')},
		{"", "Anna", " Anna"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CGameSetup::MakeRulerText(c.title, c.name), c.shown) << c.title.size() + 1 + c.name.size();
}

// The ruler line gives the ruler's title once, whatever the government: the names of the history are names alone.
TEST_F(GameSetupTest, TheRulerLineGivesTheTitleOnce)
{
	CGameSetup& setup = OpenSetup();
	for (const char* letters : {"FRA", "TOR", "SAR", "MIR", "NAR"})
	{
		Choose(setup, letters);
		const CCountry& country = *Tag(letters).GetCountry();
		const std::string title = country.GetRulerTitle();
		// An empty title would be found at the start of whatever name is searched below, so it is
		// ruled out first.
		ASSERT_FALSE(title.empty()) << letters;
		EXPECT_EQ(TextOf(setup, {"right_window", "singleplayer"}, "selected_ruler"), title + " " + country.GetMonarch().GetName())
			<< letters;
		// Searching backwards from position 0 can match only at the very start, so 0 means that
		// the name itself begins with the title.
		EXPECT_NE(country.GetMonarch().GetName().rfind(title, 0), 0u) << letters << ": " << country.GetMonarch().GetName();
	}
}

TEST_F(GameSetupTest, TheDescriptionTabShowsTheCountrysText)
{
	CGameSetup& setup = OpenSetup();
	Choose(setup, "FRA");
	setup.SelectTab(CGameSetup::TAB_DESCRIPTION);
	setup.RefreshDescriptionTab();
	EXPECT_TRUE(setup.FindWindow({"right_window", "country_description"})->IsVisible());
	EXPECT_EQ(TextOf(setup, {"right_window", "country_description"}, "country_name"), Tag("FRA").GetName());
	auto* list = dynamic_cast<CListBox*>(setup.FindElementIn({"right_window", "country_description"}, "country_description_listbox"));
	ASSERT_NE(list, nullptr);
	EXPECT_GT(list->GetItemCount(), 2) << "the text wraps into several rows";
}

TEST_F(GameSetupTest, AGameOfOnePlayerShowsNoChatNorItsField)
{
	CGameSetup& setup = OpenSetup();
	for (const char* name : {"chatlog", "lobby_chat_edit_field", "lobby_chat_edit"})
	{
		const CGuiObject* element = setup.FindElementIn({"bottom_window"}, name);
		// The control must exist before it counts as hidden; otherwise a renamed one would go
		// unnoticed.
		ASSERT_NE(element, nullptr) << name;
		EXPECT_FALSE(element->IsVisible()) << name;
	}
	// The buttons of the same window stay.
	EXPECT_TRUE(setup.FindElementIn({"bottom_window"}, "back_button")->IsVisible());
}

// The rating icons show as many gold coins as the rating. The setup sets a rating's icon to frame rating + 1, and
// a sprite's frames count from 1: frame f draws the strip's picture f - 1 (0-based), six coin places of ten pixels
// from its third pixel, 64 pixels a picture, rows top first.
TEST(GameSetupRatingCoins, TheFrameOfARatingShowsThatManyCoins)
{
	std::ifstream file(TALVORA_DATA_DIR "/gfx/interface/rating_coins.tga", std::ios::binary);
	const std::string tga((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	ASSERT_GT(tga.size(), 18u);
	// The header's width is two bytes, low byte first: 512 is stored as 0 and 2.
	const int width = static_cast<unsigned char>(tga[12]) | static_cast<unsigned char>(tga[13]) << 8;
	ASSERT_EQ(width, 8 * 64);
	// The pixels follow the 18-byte header, four bytes each in the order blue, green, red, alpha,
	// hence the offset of 2.
	auto red = [&](int x, int y) { return static_cast<unsigned char>(tga[18 + (y * width + x) * 4 + 2]); };
	for (int rating = 1; rating <= 6; ++rating)
	{
		const int picture = rating + 1 - 1;
		int coins = 0;
		// One pixel in row 5 is sampled for each place, and a red above 200 counts as a coin. For
		// rating 3, place 2 is read at x = 192 + 2 + 20 + 4 = 218.
		for (int place = 0; place < 6; ++place)
			coins += red(picture * 64 + 2 + place * 10 + 4, 5) > 200 ? 1 : 0;
		EXPECT_EQ(coins, rating) << "rating " << rating;
	}
}

TEST_F(GameSetupTest, ANewGameIsSeededWithTheClocksWholeSeconds)
{
	// Seeding must also reset the draw count, and nothing may draw between the launch and the
	// check.
	CGameSetup& setup = OpenSetup();
	// The clock's seconds and the seed they give: the whole seconds, kept to their low 32 bits.
	const std::pair<double, int32_t> cases[] = {{37.9, 37}, {4294967296.0 + 5.5, 5}, {2147483648.0, INT32_MIN}};
	for (const auto& [seconds, seed] : cases)
	{
		CHandClock::Seconds() = seconds;
		setup.StartLaunchedGame();
		RunCommands();
		EXPECT_EQ(GetSynchedRandomSeed(), seed) << seconds;
		EXPECT_EQ(GetSynchedRandomDrawCount(), 0u) << seconds;
	}
	// Driven by a frame script, the clock counts the frames.
	CInterfaceClock::FollowFrames(0.5);
	// Seven frames of half a second make 3.5 seconds, so the seed is 3.
	for (int frame = 0; frame < 7; ++frame)
		CInterfaceClock::AdvanceFrame();
	setup.StartLaunchedGame();
	RunCommands();
	// The clock is static and outlives this test, so its frame step is set back before the check.
	CInterfaceClock::FollowFrames(0.0);
	EXPECT_EQ(GetSynchedRandomSeed(), 3);
}
