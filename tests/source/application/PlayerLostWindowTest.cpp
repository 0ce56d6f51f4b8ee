// The window of a lost player or host in a multiplayer game: who is named, what the host posts, the pause, and the
// computer taking the waiting countries.
#include "application/InGameIdler.h"
#include "application/PlayerLostWindow.h"
#include "chat/ChatBuffer.h"
#include "chat/ChatLine.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gamestate/AddPlayerCommand.h"
#include "gamestate/SetControllerCommand.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/TextBox.h"
#include "gui/WindowRoot.h"

#include "InGameFixture.h"

#include <set>

namespace
{
// The tag text is first looked up in the country database, then the country is fetched by the tag
// found. LoseTwoPlayers asserts the result before it reads the tag from it.
CCountry* LostPlayersCountry(const char* tag)
{
	return NCommandFields::FindCountry(CountryDatabase::GetInstance()->FindTag(tag));
}

class PlayerLostWindowTest : public InGameIdlerTest
{
protected:
	// Two more players, on machines 2 and 3, playing GBR and CAS, who then leave together.
	void LoseTwoPlayers()
	{
		CSession& session = *m_Application->GetSession();
		const std::pair<const char*, const char*> players[] = {{"Bob", "GBR"}, {"Cid", "CAS"}};
		int32_t machine = 2;
		for (const auto& [name, country] : players)
		{
			// The commands are executed directly instead of being posted to the session, so no
			// frame has to run between adding a player and giving them a country.
			CAddPlayerCommand(name, machine, true).Execute();
			const CCountry* played = LostPlayersCountry(country);
			ASSERT_NE(played, nullptr) << country;
			// The machine number ties player and country together: machine 2 gets GBR for Bob,
			// then machine 3 gets CAS for Cid.
			CSetControllerCommand(played->GetTag(), CCountryTag(), machine).Execute();
			session.AddMachine(machine);
			++machine;
		}
		// Both machines are gone before the single notification, so the window hears of the two
		// losses in one event and names both players in one text. A notification after each
		// removal would test two separate losses instead.
		session.RemoveMachine(2);
		session.RemoveMachine(3);
		session.NotifyListeners(SESSION_EVENT_CLIENT_LOST);
	}

	std::string Text(const char* name) const
	{
		// A missing text box gives an empty string, so a search for a name in it fails as an
		// ordinary expectation instead of reading through null.
		const auto* box = dynamic_cast<CTextBox*>(m_Idler->GetPlayerLostWindow()->GetWindow()->Find(GUI_KIND_TEXTBOX, name));
		return box != nullptr ? box->GetText() : std::string();
	}

	CGuiControl* ComputerButton() const
	{
		// The control that hands countries to the computer is found under the name quit_button;
		// null means it is absent or not a CGuiControl.
		return dynamic_cast<CGuiControl*>(m_Idler->GetPlayerLostWindow()->GetWindow()->FindButton("quit_button"));
	}
};

TEST_F(PlayerLostWindowTest, TwoLostPlayersAreNamedTogetherAndTheirCountriesGoToTheComputerOnce)
{
	Start(BASIC_TYPE_LOCAL, "", true);
	CPlayerLostWindow* window = m_Idler->GetPlayerLostWindow();
	ASSERT_NE(window, nullptr);
	ASSERT_NE(window->GetWindow(), nullptr);
	EXPECT_FALSE(window->IsShown());
	// The buffer exists before the players leave, so it is there to receive the line the host
	// posts when the computer takes over.
	CChatBuffer chat("game", CChatBuffer::GAME_BUFFER_ID);
	LoseTwoPlayers();
	EXPECT_TRUE(window->IsShown());
	EXPECT_NE(Text("Description").find("BobCid"), std::string::npos) << Text("Description");
	ASSERT_EQ(window->GetWaitingCountries().size(), 2u);
	EXPECT_EQ(window->GetWaitingCountries()[0].GetText(), "GBR");
	const CCountry* britain = LostPlayersCountry("GBR");
	// The list empties and the window hides within this call, while control of the countries is
	// checked only after two more frames have run.
	window->OnComputer();
	EXPECT_TRUE(window->GetWaitingCountries().empty());
	EXPECT_FALSE(window->IsShown());
	Frames(2);
	EXPECT_TRUE(m_State->IsAIControlled(britain->GetTag().GetIndex()));
	EXPECT_TRUE(m_State->IsAIControlled(LostPlayersCountry("CAS")->GetTag().GetIndex()));
	// Two players left but one line is expected, and that line has to name both of them.
	ASSERT_EQ(chat.GetLines().size(), 1u) << "the host tells the chat once";
	EXPECT_NE(chat.GetLines()[0]->GetText().find("BobCid"), std::string::npos) << chat.GetLines()[0]->GetText();
}

// The window asks the player what to do: it stands over every window opened after it (the game menu, the chat's,
// the bar's), below the tooltip alone.
TEST_F(PlayerLostWindowTest, TheWindowStandsOverWindowsOpenedAfterIt)
{
	Start(BASIC_TYPE_LOCAL, "", true);
	CPlayerLostWindow* window = m_Idler->GetPlayerLostWindow();
	ASSERT_NE(window, nullptr);
	LoseTwoPlayers();
	ASSERT_TRUE(window->IsShown());
	m_Idler->OpenGameMenu();
	Frames(1);
	// Siblings that follow a root in the render list are drawn after it and so cover it. Walking
	// GetNext from this window's root to the end collects everything that would stand above it.
	const CRenderObject* root = &window->GetWindow()->GetRoot();
	std::set<const CRenderObject*> drawnLater;
	for (const CRenderObject* later = root->GetNext(); later != nullptr; later = later->GetNext())
		drawnLater.insert(later);
	// The menu must really be open, or the loop below could pass without having compared the
	// window with one opened later.
	ASSERT_TRUE(m_Idler->IsMenuShown());
	// Hidden windows may come later in the list, since they cover nothing, and the tooltip is
	// exempt because it belongs on top.
	for (CGuiObject* object : m_Application->GetGuiManager()->GetObjects())
		if (const auto* other = dynamic_cast<const CFixedWindow*>(object);
			other != nullptr && other->IsVisible() && other != m_Idler->GetTooltipWindow())
			EXPECT_FALSE(drawnLater.contains(&other->GetRoot())) << other->GetTypeName() << " is drawn over it";
}

TEST_F(PlayerLostWindowTest, ALostHostLocksThePauseAndHidesTheComputerUntilAPlayerIsLost)
{
	Start(BASIC_TYPE_LOCAL, "", true);
	CPlayerLostWindow* window = m_Idler->GetPlayerLostWindow();
	ASSERT_NE(window, nullptr);
	m_Application->GetSession()->NotifyListeners(SESSION_EVENT_SERVER_LOST);
	EXPECT_TRUE(window->IsShown());
	EXPECT_TRUE(m_Idler->IsPaused());
	EXPECT_TRUE(m_Idler->IsForcedPause());
	ASSERT_NE(ComputerButton(), nullptr);
	// Only the host is lost so far, so no country waits for the computer and its button has
	// nothing to offer.
	EXPECT_FALSE(ComputerButton()->IsVisible());
	window->OnContinue();
	EXPECT_FALSE(window->IsShown());
	// The same window is used again after OnContinue hid it. The loss of two clients must bring
	// back the button that the host's loss had hidden.
	LoseTwoPlayers();
	EXPECT_TRUE(ComputerButton()->IsVisible());
	EXPECT_FALSE(ComputerButton()->IsDisabled()) << "this machine hosts the game";
}
}
