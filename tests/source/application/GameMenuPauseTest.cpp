// The pause over every way of leaving the game menu: a single-player game keeps the pause the menu set; a multiplayer
// game is neither paused nor resumed by the menu, its questions or their answers.
#include "application/GameMenu.h"
#include "application/GameMenuDialog.h"
#include "application/MessageSettingsPage.h"
#include "application/Popup.h"
#include "core/InputCodes.h"
#include "core/NullKeyboard.h"

#include "InGameHandFixture.h"
#include "PointerMouse.h"

#include <functional>

namespace
{
class GameMenuPauseTest : public InGameHandTest
{
public:
	// The paths below press keys, run frames and reach the state through the fixture.
	using InGameHandTest::Key;
	using InGameIdlerTest::Frames;
	using InGameIdlerTest::m_Idler;

	void SetUp() override
	{
		InGameHandTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		m_Mouse = GivePointerMouse(*m_Application);
	}

	CGameMenu& Menu() const { return *m_Idler->GetMenu(); }

	// The open question of the game menu, answered as its button answers it.
	void Answer(bool agree)
	{
		CGameMenuDialog* question = FindNewestOpenPopup<CGameMenuDialog>(m_Idler->GetPopups());
		ASSERT_NE(question, nullptr);
		if (agree)
			question->OnAgree();
		else
			question->OnDecline();
	}

	// The commands posted so far run on every machine of the local session.
	void RunPostedCommands()
	{
		for (int update = 0; update < 3; ++update)
			m_Application->UpdateSessions();
	}
};

TEST_F(GameMenuPauseTest, LeavingTheMenuPausesOnlyASinglePlayerGameAndNeverAMultiplayerOne)
{
	using Test = GameMenuPauseTest;
	const struct
	{
		const char* name;
		std::function<void(Test&)> leave;
	} paths[] = {
		{"Escape", [](Test& t) { t.Key(KEY_ESCAPE); }},
		{"the close button", [](Test& t) { t.Menu().Close(); }},
		{"Quit, then No", [](Test& t) {
			t.Menu().ShowQuitDialog();
			t.Answer(false);
			t.Frames(1);
			t.Key(KEY_ESCAPE);
		}},
		{"Quit, then Yes", [](Test& t) {
			t.Menu().ShowQuitDialog();
			t.Answer(true);
		}},
		{"Resign, then No", [](Test& t) {
			t.m_Idler->ShowResignDialog();
			t.Answer(false);
			t.Frames(1);
			t.Menu().Close();
		}},
		{"Resign, then Yes", [](Test& t) {
			t.m_Idler->ShowResignDialog();
			t.Answer(true);
		}},
		{"the message settings and back", [](Test& t) {
			t.Menu().ShowMessageSettings(CMessageSettingsPage::ALL_CATEGORIES);
			t.Key(KEY_ESCAPE);
			t.Key(KEY_ESCAPE);
		}},
	};
	for (const bool multiplayer : {false, true})
	{
		for (const bool pausedBefore : {false, true})
		{
			for (const auto& path : paths)
			{
				const std::string name = std::string(multiplayer ? "multiplayer, " : "single player, ") +
					(pausedBefore ? "paused, " : "running, ") + path.name;
				Start(BASIC_TYPE_LOCAL, "", multiplayer);
				Frames(1);
				if (m_Idler->IsPaused() != pausedBefore)
					m_Idler->TogglePause();
				RunPostedCommands();
				ASSERT_EQ(m_Idler->IsPaused(), pausedBefore) << name;

				m_Idler->OpenGameMenu();
				ASSERT_TRUE(Menu().IsOpen()) << name;
				path.leave(*this);
				// A frame lets go of the closed questions; the state lets go of every one when it ends.
				m_Idler->DeletePopups();
				RunPostedCommands();
				EXPECT_FALSE(Menu().IsOpen() && !m_Idler->IsQuitRequested() && !m_Idler->IsGameEndRequested()) << name;
				// The menu's pause of a single-player game outlives the menu.
				EXPECT_EQ(m_Idler->IsPaused(), multiplayer ? pausedBefore : true) << name;
				m_Idler.reset();
			}
		}
	}
}
}
