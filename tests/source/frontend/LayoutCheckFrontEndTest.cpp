// The layout check of the front end: the main menu, the game setup (with saved games, as host with players and
// its chat), the multiplayer menu, the settings, the tutorial and the credits at 1024 x 768 and 1920 x 1080 with
// the sample localisation and the packaged fonts, every text drawn measured; and the end-of-game screen.
#include "GameSetupPlayFixture.h"
#include "../application/LayoutCheck.h"

#include "country/Country.h"
#include "dialogs/EndGameIdler.h"
#include "frontend/NetworkGameSettings.h"
#include "frontend/TutorialChapterScreen.h"
#include "gamestate/AddPlayerCommand.h"

#include <functional>

namespace
{
class LayoutCheckFrontEndTest : public CGameSetupPlayFixture, public ::testing::WithParamInterface<SLayoutScreen>
{
protected:
	void SetUp() override
	{
		SetFontEngine(NewTestFontEngine());
		SetUpFrontEnd(false, GetParam().width, GetParam().height);
		if (IsSkipped() || HasFatalFailure())
			return;
		CSettings::GetInstance()->SetAutosave(AUTOSAVE_NEVER);
		LoadGameDatabases();
		CTutorialChapterScreen::Install();
		InitGameState();
		m_Application->SetSession(
			std::make_unique<CSession>(CGameInfo("InitialSession", "NoAdress", 0, "game", 0, BASIC_TYPE_LOCAL)));
	}

	// The faults of the screen after a few frames, each line led by the screen's name.
	std::vector<std::string> Check(const std::string& screen)
	{
		for (int frame = 0; frame < 10; ++frame)
			Frame(0.2);
		return CheckScreenLayout(screen, *m_Application->GetGraphics(), *m_Idler->GetGuiManager());
	}

	void OpenHostSetup()
	{
		SetNetworkRole(NETWORK_ROLE_HOST);
		m_Idler->SetNetworkGameSettings(
			CNetworkGameSettings("Hannah", CGameInfo("InitialSession", "127.0.0.1", 0, "game", 0, BASIC_TYPE_LOCAL), true));
		m_Idler->ResetPanel(CFrontEndIdler::PANEL_GAME_SETUP);
		m_Idler->SwitchPanel(CFrontEndIdler::PANEL_GAME_SETUP);
		for (int frame = 0; frame < 10; ++frame)
			Frame(0.2);
		int32_t machine = 2;
		for (const char* name : {"Bartholomew of the Long Marches", "Cecily", "Dagobert"})
		{
			Session().AddMachine(machine);
			Session().PostCommand(new CAddPlayerCommand(name, machine++, true));
			RunCommands();
		}
	}
};
}

TEST_P(LayoutCheckFrontEndTest, EveryTextFitsItsBoxInEveryScreen)
{
	// Saved games of long names for the setup's list.
	WriteSave("The long campaign of the Frankmark against the Brennish Crown");
	WriteSave("autosave");
	Start();
	SlideIn();
	const struct
	{
		const char* name;
		std::function<void()> open;
	} screens[] = {
		{"the main menu", [] {}},
		{"the game setup with its saved games", [&] { ClickMenu("single_player_button"); }},
		{"the multiplayer menu", [&] { m_Idler->SwitchPanel(CFrontEndIdler::PANEL_MULTIPLAYER); }},
		{"the settings", [&] { m_Idler->SwitchPanel(CFrontEndIdler::PANEL_SETTINGS); }},
		{"the tutorial", [&] { m_Idler->SwitchPanel(CFrontEndIdler::PANEL_TUTORIAL); }},
		{"the credits", [&] { m_Idler->SwitchPanel(CFrontEndIdler::PANEL_CREDITS); }},
		{"the host's game setup", [&] { OpenHostSetup(); }},
	};
	std::vector<std::string> faults;
	for (const auto& screen : screens)
	{
		screen.open();
		for (const std::string& fault : Check(screen.name))
			faults.push_back(fault);
		m_Idler->SwitchPanel(CFrontEndIdler::PANEL_MAIN_MENU);
	}
	EXPECT_TRUE(faults.empty()) << JoinFaultLines(faults);
}

// The end of a game played by the country of the longest name: its outcome, its statistics and the great powers.
TEST_P(LayoutCheckFrontEndTest, EveryTextFitsItsBoxOnTheEndOfGameScreen)
{
	CGameState& state = *CGameState::GetInstance();
	const CCountry* longest = nullptr;
	for (const CCountry* country : state.GetCountries())
		if (!country->GetOwnedProvinces().empty() &&
			(longest == nullptr || country->GetTag().GetName().size() > longest->GetTag().GetName().size()))
			longest = country;
	ASSERT_NE(longest, nullptr);
	state.SetPlayerTag(longest->GetTag());
	CEndGameIdler endGame(*m_Application, nullptr);
	endGame.SetInputDevices(m_Mouse, m_Application->GetKeyboard());
	endGame.Init();
	ASSERT_NE(endGame.GetWindow(), nullptr);
	for (int frame = 0; frame < 10; ++frame)
	{
		CHandClock::Seconds() += 0.2;
		endGame.Frame(true);
	}
	CLayoutCheck check(*m_Application->GetGraphics(), *m_Application->GetGuiManager());
	std::vector<std::string> faults = check.Check();
	const auto& texts = check.GetTexts();
	const auto onTheScreen = [](const CLayoutCheck::SDrawnText& text) { return text.window == CEndGameIdler::WINDOW; };
	EXPECT_GT(std::count_if(texts.begin(), texts.end(), onTheScreen), 5);
	endGame.Leave();
	EXPECT_TRUE(faults.empty()) << "the end of the game of " << longest->GetTag().GetName() << ":\n" << JoinFaultLines(faults);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheckFrontEndTest, ::testing::ValuesIn(LAYOUT_SCREENS),
	LayoutScreenName<::testing::TestParamInfo<SLayoutScreen>>);
