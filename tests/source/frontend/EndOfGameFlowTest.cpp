// A single-player game on the sample world that ends a month after its start, played through the application's main
// loop: the end of time offers the end, the end-of-game screen follows, its "Exit" leads back to the front end's
// main menu, and a new game starts from there.

#include "FrontEndFixture.h"

#include "application/GameDatabases.h"
#include "application/InGameIdler.h"
#include "dialogs/EndGameIdler.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/GuiObject.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "rules/Defines.h"
#include "warviews/InGameWarViews.h"

namespace
{
class EndOfGameFlowTest : public CFrontEndFixture
{
protected:
	void SetUp() override
	{
		m_EndDate = NBase::END_DATE;
		SetUpFrontEnd(false);
		LoadGameDatabases();
		InitGameState();
		m_Application->SetSession(std::make_unique<CSession>(CGameInfo("InitialSession", "NoAdress", 0, "game", 0, BASIC_TYPE_LOCAL)));
		CInGameWarViews::Install();
		CFrontEndIdler::Install();
	}

	void TearDown() override
	{
		NBase::END_DATE = m_EndDate;
		CGameApplication::SetFrontEndMaker(nullptr);
		CInGameViews::SetMaker(nullptr);
		CFrontEndFixture::TearDown();
		DestroyGameDatabases();
	}

	// Frames of the application's main loop, the clock moving on by the seconds between them.
	void RunFrames(int count, double seconds = 0.1)
	{
		for (int frame = 0; frame < count; ++frame)
		{
			CHandClock::Seconds() += seconds;
			ASSERT_TRUE(m_Application->RunFrame());
		}
	}

	// The front end that the application runs launches the game it holds.
	void Launch(CFrontEndIdler& frontEnd)
	{
		frontEnd.SetLaunchRequested();
		frontEnd.Frame(true);
	}

	bool IsWindowShown(const char* type) const
	{
		for (const CGuiObject* object : m_Application->GetGuiManager()->GetObjects())
			if (object->GetTypeName() == type && object->IsVisible())
				return true;
		return false;
	}

	CDate m_EndDate;
};
}

TEST_F(EndOfGameFlowTest, TheEndLeadsThroughTheEndOfGameScreenBackToANewGame)
{
	CDate end = CGameState::GetInstance()->GetDate();
	end.AddMonths(1);
	NBase::END_DATE = end;
	Start();
	Launch(*m_Idler);
	m_Idler->Leave();
	m_Idler.reset();
	RunFrames(1);
	auto* game = dynamic_cast<CInGameIdler*>(m_Application->GetIdler());
	ASSERT_NE(game, nullptr);
	CGameState::GetInstance()->SetSpeed(CGameState::MAX_SPEED);
	for (int frame = 0; frame < 1200 && !IsWindowShown("endgame_dialog"); ++frame)
		RunFrames(1, 1.0);
	ASSERT_TRUE(IsWindowShown("endgame_dialog")) << CGameState::GetInstance()->GetDate().ToString();
	EXPECT_GE(CGameState::GetInstance()->GetDate(), end);

	game->RequestGameEnd();
	RunFrames(2);
	auto* endGame = dynamic_cast<CEndGameIdler*>(m_Application->GetIdler());
	ASSERT_NE(endGame, nullptr);
	ASSERT_NE(endGame->GetWindow(), nullptr);
	EXPECT_TRUE(endGame->GetWindow()->IsVisible());
	EXPECT_NE(endGame->GetConsole(), nullptr);
	EXPECT_EQ(CGameState::GetInstance()->GetIdler(), endGame);

	endGame->OnExit();
	RunFrames(1);
	auto* frontEnd = dynamic_cast<CFrontEndIdler*>(m_Application->GetIdler());
	ASSERT_NE(frontEnd, nullptr);
	EXPECT_EQ(frontEnd->GetCurrentPanel(), CFrontEndIdler::PANEL_MAIN_MENU);
	EXPECT_TRUE(IsWindowShown(CFrontEndIdler::MAIN_MENU_WINDOW));

	NBase::END_DATE = m_EndDate;
	Launch(*frontEnd);
	RunFrames(2);
	auto* newGame = dynamic_cast<CInGameIdler*>(m_Application->GetIdler());
	ASSERT_NE(newGame, nullptr);
	EXPECT_EQ(CGameState::GetInstance()->GetIdler(), newGame);
	EXPECT_TRUE(CGameState::GetInstance()->IsGameRunning());
}
