// The lobby client screen as the front end makes it, headless: the front end started with the screen as its
// panel 5 and switched to it, with helpers that type into its windows and read them back.
#pragma once

#include "../frontend/FrontEndFixture.h"
#include "../../vantorlib/metaserver/MetaserverTestSupport.h"
#include "EnvironmentValue.h"
#include "GamePortShift.h"

#include "application/GameDatabases.h"
#include "frontend/GameSetup.h"
#include "gui/ListBox.h"
#include "gui/WindowHandle.h"
#include "lobbyclient/ChannelHandler.h"
#include "lobbyclient/GameListHandler.h"
#include "lobbyclient/LobbyChatWindow.h"
#include "lobbyclient/LobbyControls.h"
#include "lobbyclient/MetaserverLoginHandler.h"
#include "lobbyclient/MetaserverScreen.h"
#include "network/Command.h"
#include "network/CommandRegistry.h"
#include "network/GamePorts.h"
#include "network/Session.h"
#include "rules/Localise.h"

// A lobby command that only keeps a copy of itself when executed.
template <class T>
class CCountedLobbyCommand : public T
{
public:
	static std::vector<std::unique_ptr<T>>& Seen()
	{
		static std::vector<std::unique_ptr<T>> seen;
		return seen;
	}
	void Execute() override { Seen().push_back(std::make_unique<T>(*this)); }
	CCommand* Clone(std::string sourceName) const override
	{
		auto* clone = new CCountedLobbyCommand(*this);
		clone->SetSourceName(std::move(sourceName));
		return clone;
	}
};

class CLobbyClientFixture : public CFrontEndFixture
{
protected:
	// With world set, on the sample world, as a game set up through the lobby needs it.
	void StartLobby(bool pixels, bool world = false)
	{
		SetUpFrontEnd(pixels);
		if (IsSkipped())
			return;
		// No test reaches a real lobby server by name.
		ReadServerAddress("127.0.0.1");
		CMetaserverScreen::Install();
		if (world)
		{
			LoadGameDatabases();
			InitGameState();
		}
		Start();
		m_Screen = dynamic_cast<CMetaserverScreen*>(m_Idler->GetPanel(CFrontEndIdler::PANEL_LOBBY));
		ASSERT_NE(m_Screen, nullptr);
		m_Idler->SwitchPanel(CFrontEndIdler::PANEL_LOBBY);
	}

	static void ReadServerAddress(const std::string& address);

	CWindowHandle& Window(CMetaserverScreen::EWindow window) const { return m_Screen->GetWindow(window); }
	bool IsShown(CMetaserverScreen::EWindow window) const
	{
		return Window(window).GetWindow() != nullptr && Window(window).GetWindow()->IsVisible();
	}
	void TypeLogin(const std::string& name, const std::string& password)
	{
		SetLobbyEditText(Window(CMetaserverScreen::WINDOW_LOGIN), "LoginNameEditbox", name);
		SetLobbyEditText(Window(CMetaserverScreen::WINDOW_LOGIN), "LoginPassEditbox", password);
		m_Screen->Login();
	}
	std::string ResultText() const { return GetLobbyText(Window(CMetaserverScreen::WINDOW_LOGIN), "LoginResultText"); }

	// Logged in without a server; with real set, then told by the login handler that the server took the login.
	void LogInOffline(bool real = false)
	{
		TypeLogin("lumo", "lumo");
		ASSERT_TRUE(m_Screen->IsOffline());
		if (real)
			m_Screen->GetLoginHandler()->OnLoginResponse(LOGIN_RESULT_OK, 7, 0, 0);
	}

	// From here on, the lobby commands of that kind that a session executes are counted instead.
	template <class T>
	static void CountExecuted()
	{
		CCountedLobbyCommand<T>::Seen().clear();
		RegisterCommandPrototype(new CCountedLobbyCommand<T>());
	}
	template <class T>
	static int Executed()
	{
		return static_cast<int>(CCountedLobbyCommand<T>::Seen().size());
	}
	// Runs what the lobby session has waiting.
	void UpdateLobby()
	{
		if (CSession* session = m_Screen->GetLobbySession())
			session->Update();
	}

	// Back from the game's setup: frames until another panel is in front.
	void LeaveSetup()
	{
		m_Idler->GetGameSetup()->RequestBack();
		for (int frame = 0; frame < 100 && m_Idler->GetCurrentPanel() == CFrontEndIdler::PANEL_GAME_SETUP; ++frame)
			Frame(0.1);
	}

	// Back from the game's setup: frames until the lobby is in front again, then what the lobby session has waiting.
	void LeaveSetupForLobby()
	{
		LeaveSetup();
		ASSERT_EQ(m_Idler->GetCurrentPanel(), CFrontEndIdler::PANEL_LOBBY);
		UpdateLobby();
	}

	static int Rows(CListBox* list) { return list != nullptr ? list->GetItemCount() : -1; }

	// The lobby's games are hosted and joined on the game's ports, apart from those of other tests.
	const CGamePortShift m_PortShift;
	CMetaserverScreen* m_Screen = nullptr;
};

inline void CLobbyClientFixture::ReadServerAddress(const std::string& address)
{
	ReadObjectFrom("serveradress = \"" + address + "\"", false, *CSettings::GetInstance());
}
