// A page of the front end (the main menu, the credits, and the pages of the settings, the game setup, the
// multiplayer menus, the lobby and the tutorial): the front-end state keeps one current and calls it each frame.
#pragma once

#include "core/TooltipInfo.h"

#include <string>

class CBookmark;
class CFrontEndIdler;
class CGuiObject;
class CProvince;

class CFrontEndPanel
{
public:
	explicit CFrontEndPanel(CFrontEndIdler& owner) : m_Owner(owner) {}
	virtual ~CFrontEndPanel() = default;
	CFrontEndPanel(const CFrontEndPanel&) = delete;
	CFrontEndPanel& operator=(const CFrontEndPanel&) = delete;

	// The panel becomes current: Activate, then Open. Close when another takes over.
	virtual void Activate() = 0;
	virtual void Open() = 0;
	virtual void Close() = 0;
	// Every frame while the panel is current.
	virtual void Frame() {}
	// Every frame whichever panel is current: what the panel keeps up while others are shown.
	virtual void KeepUp() {}
	// A left click on the map hit a province of a real country.
	virtual void OnProvinceClicked(CProvince& province) { (void)province; }
	virtual CTooltipInfo GetTooltip(const CGuiObject& element) const
	{
		(void)element;
		return {};
	}
	// The game-setup screen's start date, forwarded by the front end from the bookmark commands.
	virtual void SelectBookmark(const CBookmark& bookmark) { (void)bookmark; }
	virtual std::string GetBookmarkName() const { return std::string(); }
	virtual void ClearBookmark() {}
	// Starts the panel afresh (the game-setup screen before a single-player game).
	virtual void Reset() {}
	// The game-setup screen's play: true when the lobby panel asks its server to launch the game hosted through it.
	virtual bool LaunchHostedGame() { return false; }

	CFrontEndIdler& GetOwner() const { return m_Owner; }

private:
	CFrontEndIdler& m_Owner;
};
