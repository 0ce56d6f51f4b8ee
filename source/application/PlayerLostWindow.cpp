/*
 * Reacts to lost connections in a multiplayer session with one window that serves two cases.
 * Session events enter through OnSessionEvent, which fills in the texts for a lost player or a
 * lost server and shows the window; its three buttons then lead to OnContinue, OnSave and
 * OnComputer. Changes to the game go out as session commands, and only the host posts them.
 * Countries of lost players gather in m_Waiting until the computer button hands them over. Without
 * the window type the host's commands are still posted, but nothing is shown.
 */
#include "application/PlayerLostWindow.h"

#include "chat/ChatBuffer.h"
#include "chat/ChatMessageCommand.h"
#include "chat/CountryChatLine.h"
#include "gamestate/AddPlayerCommand.h"
#include "gamestate/AITakeControlCommand.h"
#include "gamestate/GameState.h"
#include "gamestate/PauseGameCommand.h"
#include "gamestate/PlayerInfo.h"
#include "gamestate/SetControllerCommand.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/TextBox.h"
#include "network/Session.h"
#include "rules/Localise.h"

namespace
{
	const char* const LOST_CONTINUE_BUTTON = "continue_button";
	const char* const LOST_SAVE_BUTTON = "save_button";
	const char* const LOST_COMPUTER_BUTTON = "quit_button";

	CGuiControl* FindLostWindowButton(CFixedWindow* window, const char* name)
	{
		// A null from FindButton passes through the cast as null, so callers need a single check
		// for no window, no button or a wrong type.
		return window != nullptr ? dynamic_cast<CGuiControl*>(window->FindButton(name)) : nullptr;
	}
}

CPlayerLostWindow::CPlayerLostWindow(CGuiManager& gui, CSession& session, SActions actions)
	: m_Session(session)
	, m_Actions(std::move(actions))
	, m_Window(gui.FindType(WINDOW_TYPE) != nullptr ? gui.CreateWindow(WINDOW_TYPE) : nullptr)
	, m_Continue(SGuiHandlers{.onActivate = [this] { OnContinue(); }})
	, m_Save(SGuiHandlers{.onActivate = [this] { OnSave(); }})
	, m_Computer(SGuiHandlers{.onActivate = [this] { OnComputer(); }})
{
	if (m_Window != nullptr)
	{
		m_Window->Hide();
		const std::pair<const char*, CGuiEventHandler*> buttons[] = {
			{LOST_CONTINUE_BUTTON, &m_Continue}, {LOST_SAVE_BUTTON, &m_Save}, {LOST_COMPUTER_BUTTON, &m_Computer}};
		for (const auto& [name, handler] : buttons)
		{
			if (CGuiControl* button = FindLostWindowButton(m_Window, name))
				button->Connect(handler);
		}
		// The caption is set here in code and keeps the button's own font. This is the layout's
		// "quit_button", which here gives countries to the computer.
		if (CGuiControl* computer = FindLostWindowButton(m_Window, LOST_COMPUTER_BUTTON))
			computer->SetText("AI", computer->GetFont());
	}
	// Listening starts last, when the window is hidden and the buttons are connected, so an event
	// finds everything ready.
	m_Session.AddListener(this);
}

CPlayerLostWindow::~CPlayerLostWindow()
{
	// Undone in the opposite order: first no more events, then the handlers come off the buttons,
	// because they are members and die with this object, and last the window is released.
	m_Session.RemoveListener(this);
	if (m_Window == nullptr)
		return;
	const std::pair<const char*, CGuiEventHandler*> buttons[] = {
		{LOST_CONTINUE_BUTTON, &m_Continue}, {LOST_SAVE_BUTTON, &m_Save}, {LOST_COMPUTER_BUTTON, &m_Computer}};
	for (const auto& [name, handler] : buttons)
	{
		if (CGuiControl* button = FindLostWindowButton(m_Window, name))
			button->Disconnect(handler);
	}
	m_Window->Release();
}

// Other session events are ignored.
void CPlayerLostWindow::OnSessionEvent(int event)
{
	if (event == SESSION_EVENT_CLIENT_LOST)
		OnPlayerLost();
	else if (event == SESSION_EVENT_SERVER_LOST)
		OnServerLost();
}

void CPlayerLostWindow::SetText(const char* name, const std::string& text) const
{
	if (auto* box = m_Window != nullptr ? dynamic_cast<CTextBox*>(m_Window->Find(GUI_KIND_TEXTBOX, name)) : nullptr)
		box->SetText(text);
}

void CPlayerLostWindow::OnPlayerLost()
{
	const CGameState* state = CGameState::GetInstance();
	const bool host = m_Session.IsHosting();
	if (CGuiControl* computer = FindLostWindowButton(m_Window, LOST_COMPUTER_BUTTON))
	{
		// Shown again each time, because OnServerLost hides and disables this button. Clients see
		// it greyed out, as only the host can hand countries over.
		computer->Show();
		if (host)
			computer->Enable();
		else
			computer->Disable();
	}
	// Holds copies of the player records, collected before the commands below are posted.
	std::vector<CPlayerInfo> lost;
	for (int32_t machine : m_Session.TakeDroppedMachines())
		lost.push_back(state->GetPlayer(machine));
	std::string names;
	for (const CPlayerInfo& player : lost)
		names += player.GetName();
	SetText("Title", Localise("PLAYER_LOST_TITLE"));
	const std::string description = Localise1("PLAYER_LOST_DESC", "playername", names);
	SetText("Description", description);
	// Every machine hears of the loss; the host alone lets the countries go, so that it happens once.
	for (const CPlayerInfo& player : lost)
	{
		if (host)
		{
			m_Session.PostCommand(new CAddPlayerCommand(player.GetName(), player.GetMachineId(), false));
			m_Session.PostCommand(new CSetControllerCommand(CCountryTag(), player.GetTag(), player.GetMachineId()));
		}
		// Tags add up over several losses: if a second player drops before the button is pressed,
		// one press hands over both countries.
		m_Waiting.push_back(player.GetTag());
	}
	if (m_Window != nullptr)
		m_Window->Show();
	// The host pauses for the lost players, as the other machines may not. Only pauses: the lag control, or a
	// player, may have paused the game before this runs.
	if (host && m_Actions.isPaused && !m_Actions.isPaused())
		m_Session.PostCommand(new CPauseGameCommand(state->GetLocalPlayer(), true, SPauseRequest::CAUSE_LOST_PLAYER, names));
	// Only the host writes the chat line; if each machine did, the message would appear once per
	// machine.
	if (host)
		PostLossToChat(description);
}

void CPlayerLostWindow::PostLossToChat(const std::string& description)
{
	// The line is sent in the name of the local player, here the host, with that player's country
	// as the speaker.
	const CPlayerInfo local = CGameState::GetInstance()->GetLocalPlayer();
	const CCountryTag& tag = local.GetTag();
	auto line = std::make_unique<CCountryChatLine>(tag.GetIndex(), Localise(tag.GetName().c_str()), description, local.GetName(),
		std::vector<std::string>(), true);
	m_Session.PostCommand(new CChatMessageCommand(std::move(line), CChatBuffer::GAME_BUFFER_ID));
}

void CPlayerLostWindow::OnServerLost()
{
	// Pauses through the callback instead of a posted command, unlike the loss of a player. The
	// callback is optional, and calling an empty one would throw.
	if (m_Actions.forcePause)
		m_Actions.forcePause();
	SetText("Title", Localise("SERVER_LOST_TITLE"));
	SetText("Description", Localise("SERVER_LOST_DESC"));
	if (m_Window != nullptr)
		m_Window->Show();
	// Handing countries to the computer needs the host, so the button is taken away here; continue
	// and save stay.
	if (CGuiControl* computer = FindLostWindowButton(m_Window, LOST_COMPUTER_BUTTON))
	{
		computer->Hide();
		computer->Disable();
	}
}

void CPlayerLostWindow::OnContinue()
{
	// Only a host whose game is paused posts the resume; on a client the button just closes the
	// window.
	if (m_Actions.isPaused && m_Actions.isPaused() && m_Session.IsHosting())
		m_Session.PostCommand(new CPauseGameCommand(CGameState::GetInstance()->GetLocalPlayer(), false));
	if (m_Window != nullptr)
		m_Window->Hide();
}

void CPlayerLostWindow::OnSave()
{
	// The window stays open, so continuing is still possible after saving.
	if (m_Actions.openSavePage)
		m_Actions.openSavePage();
}

void CPlayerLostWindow::OnComputer()
{
	if (m_Session.IsHosting())
	{
		for (const CCountryTag& country : m_Waiting)
			m_Session.PostCommand(new CAITakeControlCommand(country));
		// Emptied so that a later loss does not hand the same countries over again.
		m_Waiting.clear();
	}
	if (m_Window != nullptr)
		m_Window->Hide();
}

bool CPlayerLostWindow::IsShown() const
{
	return m_Window != nullptr && m_Window->IsVisible();
}
