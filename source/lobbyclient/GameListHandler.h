// The lobby's list of open games ("GameListActionWindow") with the selected game's information
// ("GamesInfowindow"): filled from the server's game list under its fixed engine id, refreshed and
// joined from its buttons.
#pragma once

#include "gui/ChoiceListener.h"
#include "lobbyclient/LobbyBindings.h"
#include "lobbyclient/LobbyUserRecord.h"
#include "metaserver/MetaserverHandler.h"

#include <memory>

class CGuiManager;
class CListBox;
class CMetaserverScreen;
class CSession;
class CWindowHandle;

class CGameListHandler : public CMetaserverHandler, private CChoiceListener
{
public:
	CGameListHandler(CMetaserverScreen& screen, CSession* session, CGuiManager& gui, const SLobbyUserRecord& user,
		bool offline);
	~CGameListHandler() override;

	void Show();
	void Hide();
	// Empties the list and asks the server for the games again.
	void Refresh();
	// The open games (new and publicly saved), in the server's order.
	void OnGameList(const std::vector<CLobbyGame*>& games) override;
	// Joins the selected game; the offline preview asks for a password of no game.
	void Join();

	CListBox* GetList() const { return m_List; }
	CWindowHandle& GetInfoWindow() const { return *m_InfoWindow; }
	// The game of the selected row; null without one.
	const CLobbyGame* GetSelectedGame() const;

private:
	void OnChoiceChanged(CChoice* choice) override;
	void ShowGameInfo(const std::string& creator, const std::string& date);

	CMetaserverScreen& m_Screen;
	CGuiManager& m_Gui;
	CSession* m_Session;
	SLobbyUserRecord m_User;
	bool m_Offline;
	std::unique_ptr<CWindowHandle> m_ListWindow;
	std::unique_ptr<CWindowHandle> m_InfoWindow;
	CListBox* m_List = nullptr;
	CLobbyBindings m_Bindings;
};
