// The layout check of the lobby's screens: the login window with its answers, the lobby of the offline preview with
// chat lines and open games, the dialog that creates a game, with the server's refusal and without, and the lobby
// with each refusal of the server in its chat, at 1024 x 768 and 1920 x 1080 with the sample localisation and the
// packaged fonts, every text drawn measured.
#include "LobbyClientFixture.h"
#include "../application/LayoutCheck.h"
#include "chat/StandardChatLine.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/LobbyRefusals.h"
#include "metaserver/MetaserverApplication.h"

#include <functional>

namespace
{
class LayoutCheckLobbyTest : public CLobbyClientFixture, public ::testing::WithParamInterface<SLayoutScreen>
{
protected:
	void SetUp() override
	{
		SetFontEngine(NewTestFontEngine());
		SetUpFrontEnd(false, GetParam().width, GetParam().height);
		if (IsSkipped() || HasFatalFailure())
			return;
		ReadServerAddress("127.0.0.1");
		CMetaserverScreen::Install();
		Start();
		m_Screen = dynamic_cast<CMetaserverScreen*>(m_Idler->GetPanel(CFrontEndIdler::PANEL_LOBBY));
		ASSERT_NE(m_Screen, nullptr);
		m_Idler->SwitchPanel(CFrontEndIdler::PANEL_LOBBY);
	}

	// The faults of the screen after a few frames, each line led by the screen's name.
	std::vector<std::string> Check(const std::string& screen)
	{
		for (int frame = 0; frame < 3; ++frame)
			Frame();
		return CheckScreenLayout(screen, *m_Application->GetGraphics(), *m_Idler->GetGuiManager());
	}
};
}

TEST_P(LayoutCheckLobbyTest, EveryTextFitsItsBoxInEveryScreen)
{
	const struct
	{
		const char* name;
		std::function<void()> open;
	} screens[] = {
		{"the login window", [&] {
			 SetLobbyEditText(Window(CMetaserverScreen::WINDOW_LOGIN), "LoginNameEditbox", "anna");
			 SetLobbyText(Window(CMetaserverScreen::WINDOW_LOGIN), "LoginResultText", Localise("Bad password!"));
		 }},
		{"the login window refusing a login after too many failed ones", [&] {
			 SetLobbyText(Window(CMetaserverScreen::WINDOW_LOGIN), "LoginResultText", Localise1("MS_LOGIN_SLOWED", "SECONDS", "60"));
		 }},
		{"the login window refusing a login while too many wait for the account", [&] {
			 SetLobbyText(Window(CMetaserverScreen::WINDOW_LOGIN), "LoginResultText", Localise("MS_LOGIN_CROWDED"));
		 }},
		{"the login window when the server could not check the login", [&] {
			 SetLobbyText(Window(CMetaserverScreen::WINDOW_LOGIN), "LoginResultText", Localise("MS_LOGIN_FAILED"));
		 }},
		{"the lobby", [&] {
			 LogInOffline(true);
			 CChannelHandler& channels = *m_Screen->GetChannelHandler();
			 channels.GetChatWindow().SetChannelTitle("GENERAL");
			 channels.GetChatWindow().AddText(Localise1("JOINED_CHANNEL", "CHAN", "GENERAL"));
			 channels.GetChatWindow().OnChatLine(CStandardChatLine("Anyone for a game of the long war?", "anna"), true);
			 channels.GetChatWindow().OnChatLine(
				 CStandardChatLine("Hosting in a minute, bring your own coalition and a great deal of patience.", "bartholomew"), false);
			 CLobbyGame open(LOBBY_GAME_NORMAL, 0, SETUP_SESSION_PORT, "bartholomew's Game of the Long Marches", "bartholomew", false, "",
				 CDateTimeFields{});
			 CLobbyGame unnamed(LOBBY_GAME_NORMAL, 0, SETUP_SESSION_PORT, "", "anna", false, LOBBY_GAME_PASSWORD_MARK, CDateTimeFields{});
			 m_Screen->GetGameListHandler()->OnGameList({&open, &unnamed});
		 }},
		{"the dialog that creates a game", [&] { m_Screen->OpenCreateGame(); }},
		{"the dialog that creates a game, refused", [&] { m_Screen->OnServerLine(OpenGamesRefusal(CMetaserverApplication::DEFAULT_MAX_OPEN_GAMES)); }},
		{"the lobby with the server's refusals", [&] {
			 m_Screen->CloseDialogs();
			 CLobbyChatWindow& chat = m_Screen->GetChannelHandler()->GetChatWindow();
			 for (const std::string& refusal : {std::string(LOBBY_BUSY_REFUSAL), std::string(CHAT_RATE_REFUSAL),
					  OpenGamesRefusal(CMetaserverApplication::DEFAULT_MAX_OPEN_GAMES),
					  StoredSavesRefusal(CMetaserverApplication::DEFAULT_MAX_STORED_MEGABYTES), HandOverRefusal("bartholomew")})
				 chat.OnChatLine(CStandardChatLine(refusal, ""), true);
		 }},
	};
	std::vector<std::string> faults;
	for (const auto& screen : screens)
	{
		screen.open();
		for (const std::string& fault : Check(screen.name))
			faults.push_back(fault);
	}
	std::string lines;
	for (const std::string& fault : faults)
		lines += fault + "\n";
	EXPECT_TRUE(faults.empty()) << lines;
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheckLobbyTest, ::testing::ValuesIn(LAYOUT_SCREENS),
	LayoutScreenName<::testing::TestParamInfo<SLayoutScreen>>);
