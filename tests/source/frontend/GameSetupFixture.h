// The game-setup screen as the player reaches it: the front end on the sample world with its game databases and the
// program's first session, the single-player button of the main menu clicked. The commands the screen posts are read
// back from the session's journal of executed commands.
#pragma once

#include "FrontEndFixture.h"

#include "application/GameDatabases.h"
#include "frontend/GameSetup.h"
#include "frontend/NetworkRole.h"
#include "gui/TextBox.h"
#include "network/Command.h"
#include "network/Session.h"
#include "script/KeywordRegistry.h"

class CGameSetupFixture : public CFrontEndFixture
{
protected:
	// The screen is laid out for the smallest screen the game runs on.
	static constexpr int SETUP_WIDTH = 1024;
	static constexpr int SETUP_HEIGHT = 720;

	void SetUpGameSetup(bool pixels)
	{
		SetUpFrontEnd(pixels, SETUP_WIDTH, SETUP_HEIGHT);
		if (IsSkipped() || HasFatalFailure())
			return;
		CSettings::GetInstance()->SetAutosave(AUTOSAVE_NEVER);
		LoadGameDatabases();
		InitGameState();
		m_Application->SetSession(
			std::make_unique<CSession>(CGameInfo("InitialSession", "NoAdress", 0, "game", 0, BASIC_TYPE_LOCAL)));
	}
	void SetUp() override { SetUpGameSetup(false); }
	void TearDown() override
	{
		SetNetworkRole(NETWORK_ROLE_SINGLE);
		CFrontEndFixture::TearDown();
		DestroyGameDatabases();
	}

	// The screen opened from the main menu and slid in, its first commands run.
	CGameSetup& OpenSetup()
	{
		Start();
		SlideIn();
		ClickMenu("single_player_button");
		for (int frame = 0; frame < 10; ++frame)
			Frame(0.2);
		auto* setup = dynamic_cast<CGameSetup*>(m_Idler->GetPanel(CFrontEndIdler::PANEL_GAME_SETUP));
		EXPECT_NE(setup, nullptr);
		return *setup;
	}

	CSession& Session() const { return *m_Application->GetSession(); }

	// The keywords of the commands executed since the journal had that many.
	std::vector<std::string> ExecutedSince(int count) const
	{
		std::vector<std::string> keywords;
		int index = 0;
		for (const CCommand* command : Session().GetSynchJournal())
			if (index++ >= count)
				keywords.push_back(GetKeywordText(command->GetType()));
		return keywords;
	}
	int JournalSize() const { return Session().GetSynchJournal().GetCount(); }
	// The posted commands run.
	void RunCommands() { Session().Update(); }

	std::string TextOf(CGameSetup& setup, std::initializer_list<const char*> path, const char* name) const
	{
		const auto* box = dynamic_cast<const CTextBox*>(setup.FindElementIn(path, name));
		return box != nullptr ? box->GetText() : std::string("<missing ") + name + ">";
	}
};
