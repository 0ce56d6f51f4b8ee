/*
 * Fills the lobby's game list from the server's answers and follows the player's choice in it.
 * Refresh empties the list and posts a request, and OnGameList later adds a row for each game that
 * may be listed. Choosing a row leads through OnChoiceChanged to the info window, while Join hands
 * the selected game to the screen, which carries on from there.
 */
#include "lobbyclient/GameListHandler.h"

#include "gui/Choice.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/WindowHandle.h"
#include "lobbyclient/GameListItem.h"
#include "lobbyclient/LobbyControls.h"
#include "lobbyclient/MetaserverScreen.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/MetaserverIds.h"
#include "metaserver/RequestCommand.h"
#include "network/Session.h"
#include "rules/Localise.h"

CGameListHandler::CGameListHandler(CMetaserverScreen& screen, CSession* session, CGuiManager& gui,
	const SLobbyUserRecord& user, bool offline)
	: CMetaserverHandler(GAME_LIST_HANDLER_ID)
	, m_Screen(screen)
	, m_Gui(gui)
	, m_Session(session)
	, m_User(user)
	, m_Offline(offline)
	, m_ListWindow(std::make_unique<CWindowHandle>(gui, &gui.GetScene(), "GameListActionWindow"))
	, m_InfoWindow(std::make_unique<CWindowHandle>(gui, &gui.GetScene(), "GamesInfowindow"))
{
	m_Bindings.BindButton(*m_ListWindow, "RefreshButton", [this] { Refresh(); });
	m_Bindings.BindButton(*m_ListWindow, "JoinButton", [this] { Join(); });
	m_List = FindLobbyListBox(*m_ListWindow, "ChannelListing");
	if (m_List != nullptr)
	{
		m_List->GetChoice().SetSingleChoice(true);
		m_List->GetChoice().AddListener(this);
	}
	// Empty creator and date give the info box its text before a game is chosen.
	ShowGameInfo(std::string(), std::string());
}

CGameListHandler::~CGameListHandler()
{
	if (m_List != nullptr)
	{
		// The listener goes before the rows do, so that a change of choice caused by emptying the
		// list cannot call into a handler that is being destroyed.
		m_List->GetChoice().RemoveListener(this);
		m_List->DeleteAllItems();
	}
	m_Bindings.UnbindAll();
}

void CGameListHandler::Show()
{
	m_ListWindow->Show();
	m_InfoWindow->Show();
}

void CGameListHandler::Hide()
{
	m_ListWindow->Hide();
	m_InfoWindow->Hide();
}

void CGameListHandler::Refresh()
{
	if (m_List != nullptr)
		m_List->DeleteAllItems();
	if (!m_Offline && m_Session != nullptr)
		m_Session->PostCommand(new CRequestCommand(REQUEST_ANNOUNCED_GAMES, m_User.name, m_User.password));
}

void CGameListHandler::OnGameList(const std::vector<CLobbyGame*>& games)
{
	if (m_List == nullptr)
		return;
	m_List->DeleteAllItems();
	for (const CLobbyGame* game : games)
	{
		// Games in other states, and null entries, get no row.
		if (game != nullptr && (game->GetStatus() == LOBBY_GAME_NEW || game->GetStatus() == LOBBY_GAME_PUBL_SAVED_LOBBY))
			m_List->AddItem(new CGameListItem(m_Gui, *game), false);
	}
	m_List->Refresh();
}

const CLobbyGame* CGameListHandler::GetSelectedGame() const
{
	if (m_List == nullptr)
		return nullptr;
	// The result points into the row's own copy of the game, so it is valid only until that row is
	// deleted, as Refresh and OnGameList do with all rows.
	const std::vector<CWindowHandle*> selection = m_List->GetChoice().GetSelection();
	const auto* item = selection.empty() ? nullptr : dynamic_cast<const CGameListItem*>(selection.front());
	return item != nullptr ? &item->GetGame() : nullptr;
}

void CGameListHandler::OnChoiceChanged(CChoice* choice)
{
	(void)choice;
	// When no game row is selected, the info box keeps the text it last showed.
	if (const CLobbyGame* game = GetSelectedGame())
		ShowGameInfo(game->GetCreator(), game->GetDateTimeText());
}

void CGameListHandler::ShowGameInfo(const std::string& creator, const std::string& date)
{
	SetLobbyText(*m_InfoWindow, "GameInfoBox", Localise2("METASERVER_GAME_INFO", "CREATOR", creator, "DATE", date));
}

void CGameListHandler::Join()
{
	// Online, pressing the button without a selected game does nothing.
	if (m_Offline)
		m_Screen.ChooseGame(nullptr);
	else if (const CLobbyGame* game = GetSelectedGame())
		m_Screen.ChooseGame(game);
}
