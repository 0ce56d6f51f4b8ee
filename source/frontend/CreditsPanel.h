// The credits as the front end's panel 7: the credits window of the dialogs, whose back button returns to the main
// menu, scrolled each frame while the panel is current.
#pragma once

#include "frontend/FrontEndPanel.h"

#include <memory>

class CCreditsWindow;

class CCreditsPanel : public CFrontEndPanel
{
public:
	explicit CCreditsPanel(CFrontEndIdler& owner);
	~CCreditsPanel() override;

	void Activate() override {}
	void Open() override;
	void Close() override;
	void Frame() override;

	// Null without the owner's GUI manager.
	CCreditsWindow* GetWindow() const { return m_Window.get(); }

private:
	std::unique_ptr<CCreditsWindow> m_Window;
};
