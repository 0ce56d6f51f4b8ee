// The dialogs the running game asks the local player to answer: each diplomatic request in the dialog of its kind,
// the due loans in their repayment dialogs, and the event windows on screen; the loans join the popup list open,
// with the notification sound, and the requests wait in the bar of message icons once the in-game windows exist.
// Those windows are the alert row, the message bar under it, the go-to-province box, the right-click menu's rows and
// the ledger.
#pragma once

#include <functional>
#include <memory>

#include "application/InGameViews.h"
#include "dialogs/AlertManager.h"

class CConsoleWindow;
class CDate;
class CDiplomacyDialog;
class CDiplomaticAction;
class CCountryTag;
class CDiploMessageHandler;
class CEventWindow;
class CFixedWindow;
class CGotoBox;
class CIcon;
class CProvince;
class CChatBuffer;
class CIdler;
class CInGameLobby;
class CLedgerInterface;
class CLoan;
class CPopup;
class CSession;
class CViewContext;

class CInGameDialogs
{
public:
	explicit CInGameDialogs(CViewContext& context);
	~CInGameDialogs();

	// What the in-game windows ask of the screen: the alerts' tabs and shown province, the go-to move and the
	// monotonic clock in seconds.
	struct SInGameOwner
	{
		CAlertManager::SOwner alerts;
		std::function<void(int provinceId)> goTo;
		std::function<double()> clock;
		// The ledger's "close" names the page it opens at next time.
		std::function<void(int page)> ledgerClosed{};
	};
	void CreateInGameWindows(SInGameOwner owner);
	// Each frame: the alerts, the message bar (placed again under the alert row when the row's height changed), the
	// go-to box and the right-click menu's rows (the menu closes once a row was used); then the windows opened under
	// the icons move down below them where the icons grew.
	void Update();
	void ToggleGotoBox();
	// The menu's list takes the brigades the province offers to its owner and controller, the player, and "CLOSE";
	// false, with the list empty and the menu hidden, when nothing is offered. The rows share one height.
	bool FillRightClickMenu(CFixedWindow& menu, const CProvince& province);
	// The icon blinks for two seconds among the popups.
	void BlinkIcon(CIcon& icon);
	// Places the message bar under the alert row.
	void PlaceMessageBar();
	// The lowest edge of the icons shown under the top bar (the alert row and the requests waiting in the message bar)
	// with the room the bar keeps under the alert row: the highest top of a window opened under them; 0 while none
	// shows.
	int GetIconsBottom() const;
	// The chat of a multiplayer game: an on-screen chat on the session becomes the global chat window.
	void CreateChat(CSession& session);

	CAlertManager* GetAlerts() const { return m_Alerts.get(); }
	CDiploMessageHandler* GetMessages() const { return m_Messages.get(); }
	CGotoBox* GetGotoBox() const { return m_GotoBox.get(); }
	CLedgerInterface* GetLedger() const { return m_Ledger.get(); }
	// The developer console, made closed with the in-game windows.
	CConsoleWindow* GetConsole() const { return m_Console.get(); }

	// The dialog of the request's kind; null for an action no dialog answers.
	static std::unique_ptr<CDiplomacyDialog> MakeRequestDialog(CViewContext& context, const CDiplomaticAction& request);

	void ShowDiplomaticRequest(std::unique_ptr<CDiplomaticAction> request);
	void ShowRepayLoanDialog(CLoan& loan, const CCountryTag& country, const CDate& date);
	// The event window drawn in its own window.
	std::unique_ptr<CPopup> MakeEventPopup(std::unique_ptr<CEventWindow> window, CIdler& state);
	// The in-game lobby of a multiplayer game, on the running game's chat buffer (made here when nobody has made it);
	// false, with a notice for the player, when another program holds the port the game is to be hosted on.
	bool OpenInGameLobby(CInGameViews::SLobbyStart start);
	// The lobby's frame; once it has closed it is hidden and false is the answer.
	bool UpdateInGameLobby();
	void CloseInGameLobby();
	CInGameLobby* GetInGameLobby() const { return m_Lobby.get(); }

private:
	// Announces the dialog and opens it among the popups.
	void Open(std::unique_ptr<CDiplomacyDialog> dialog);

	void RefreshRightClickMenu();
	// The room between the alert row and the message bar ("diplomessageicon_window_offset").
	SPoint GetMessageBarOffset() const;

	CViewContext& m_Context;
	std::function<double()> m_Clock;
	std::unique_ptr<CAlertManager> m_Alerts;
	std::unique_ptr<CDiploMessageHandler> m_Messages;
	std::unique_ptr<CGotoBox> m_GotoBox;
	std::unique_ptr<CLedgerInterface> m_Ledger;
	std::unique_ptr<CConsoleWindow> m_Console;
	CFixedWindow* m_RightClickMenu = nullptr;
	std::unique_ptr<CChatBuffer> m_OwnChat;
	// The start record the lobby works on.
	std::unique_ptr<CGameInfo> m_LobbyRecord;
	std::unique_ptr<CInGameLobby> m_Lobby;
};
