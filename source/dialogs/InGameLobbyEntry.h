// One player of a multiplayer game in the in-game lobby: the country's shield (dimmed until the player arrives),
// the name and, on the host, the kick button.
#pragma once

#include "gui/WindowHandle.h"

#include <string>

class CGuiButton;
class CGuiEventHandler;

class CInGameLobbyEntry : public CWindowHandle
{
public:
	static constexpr const char* WINDOW_TYPE = "ingame_multiplayer_entry";
	// The shield's frames of a player who has arrived and of one awaited.
	static constexpr int ARRIVED_FRAME = 0;
	static constexpr int AWAITED_FRAME = 3;

	// The kick handler hears the row's kick button.
	CInGameLobbyEntry(CGuiManager& manager, CScene* scene, std::string name, int countryIndex, bool kickHidden,
		CGuiEventHandler& kick);
	~CInGameLobbyEntry() override;

	// Shows the row, its kick button hidden when the row has none.
	void Show();
	void SetArrived(bool arrived);

	const std::string& GetName() const { return m_Name; }
	CGuiButton* GetKickButton() const { return m_Kick; }
	CGuiButton* GetShield() const { return m_Shield; }

private:
	std::string m_Name;
	bool m_KickHidden;
	CGuiEventHandler& m_KickHandler;
	CGuiButton* m_Kick = nullptr;
	CGuiButton* m_Shield = nullptr;
};
