// The main menu, the front end's first panel: buttons that open the other panels, end the program or open the
// game's web pages, in the window "mainmenu_panel" of the front end's root window.
#pragma once

#include "frontend/FrontEndPanel.h"
#include "frontend/LinkOpener.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CFixedWindow;
class CGuiControl;
class CGuiEventHandler;

class CMainMenuPanel : public CFrontEndPanel
{
public:
	// The buttons the exit disables.
	static constexpr const char* MENU_BUTTONS[] = {"exit_button", "settings_button", "single_player_button",
		"multi_player_button", "credits_button", "tutorial_button"};
	static constexpr const char* LINK_BUTTONS[] = {"homepage_button", "forum_button", "manual_button",
		"social_first_button", "social_second_button"};

	// Finds its window in the owner's root window and binds its buttons; missing buttons stay unbound.
	explicit CMainMenuPanel(CFrontEndIdler& owner);
	// The buttons let go of their actions.
	~CMainMenuPanel() override;

	void Activate() override {}
	// Shows the window, the never-used nudge button hidden.
	void Open() override;
	void Close() override;

	CLinkOpener& GetLinks() { return m_Links; }

private:
	void Bind(const char* button, std::function<void()> action);

	CFixedWindow* m_Window;
	std::vector<std::pair<CGuiControl*, std::unique_ptr<CGuiEventHandler>>> m_Bound;
	CLinkOpener m_Links;
};
