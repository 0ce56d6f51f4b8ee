// The window of a multiplayer game that tells of a lost player or a lost host: a lost player's countries are let go
// and wait for the computer, the game pauses, and the player may go on, save, or give the waiting countries to the
// computer; a lost host locks the game in a forced pause and leaves only going on and saving.
#pragma once

#include <functional>
#include <vector>

#include "country/CountryTag.h"
#include "gui/GuiEventHandler.h"
#include "network/SessionListener.h"

class CFixedWindow;
class CGuiManager;
class CSession;

class CPlayerLostWindow : public CSessionListener
{
public:
	static constexpr const char* WINDOW_TYPE = "player_lost_window";

	// What the window asks of the in-game state.
	struct SActions
	{
		std::function<bool()> isPaused;
		// The game stops by force and stays so until the host lifts it.
		std::function<void()> forcePause;
		// The game menu opens on its save page.
		std::function<void()> openSavePage;
	};

	// The hidden window under the manager, listening to the session.
	CPlayerLostWindow(CGuiManager& gui, CSession& session, SActions actions);
	~CPlayerLostWindow() override;
	CPlayerLostWindow(const CPlayerLostWindow&) = delete;
	CPlayerLostWindow& operator=(const CPlayerLostWindow&) = delete;

	// A lost client and a lost server show the window; other events are none of its business.
	void OnSessionEvent(int event) override;

	void OnContinue();
	void OnSave();
	// The countries waiting for the computer are given to it, on the host only.
	void OnComputer();

	bool IsShown() const;
	CFixedWindow* GetWindow() const { return m_Window; }
	const std::vector<CCountryTag>& GetWaitingCountries() const { return m_Waiting; }

private:
	void OnPlayerLost();
	void OnServerLost();
	// The host writes the loss into the game's chat, in the local player's country's name, once for everyone.
	void PostLossToChat(const std::string& description);
	void SetText(const char* name, const std::string& text) const;

	CSession& m_Session;
	SActions m_Actions;
	CFixedWindow* m_Window = nullptr;
	CGuiEventHandler m_Continue;
	CGuiEventHandler m_Save;
	CGuiEventHandler m_Computer;
	std::vector<CCountryTag> m_Waiting;
};
