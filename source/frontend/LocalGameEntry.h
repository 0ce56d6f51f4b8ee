// One game found on the local network, as a row of the multiplayer menu's "games" list: its name, and a click
// selects it.
#pragma once

#include "gui/GuiEventHandler.h"
#include "gui/WindowHandle.h"
#include "network/GameInfo.h"

class CGuiControl;

class CLocalGameEntry : public CWindowHandle
{
public:
	static constexpr const char* WINDOW_TYPE = "local_game_entry";

	CLocalGameEntry(CGuiManager& manager, CScene* scene, const CGameInfo& game);
	// Lets go of the row's button.
	~CLocalGameEntry() override;

	const CGameInfo& GetGame() const { return m_Game; }

private:
	CGameInfo m_Game;
	CGuiEventHandler m_Handler;
	CGuiControl* m_Button = nullptr;
};
