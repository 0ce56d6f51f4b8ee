// What the in-game views and dialogs ask of the state that shows them: the GUI manager and the parent of their
// windows, the session commands are posted through, the local player's country, the popup list, sounds and flags.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/GuiHandler.h"
#include "gui/WindowsBelowLine.h"

class CCommand;
class CCountryTag;
class CFixedWindow;
class CGameGuiManager;
class CGuiManager;
class CGuiObject;
class CIdler;
class CPeaceOffer;
class CScene;
class CSession;

class CViewContext
{
public:
	// The windows hang under the parent (the manager's scene when null).
	CViewContext(CIdler& state, CGuiManager& gui, CScene* parent = nullptr);
	virtual ~CViewContext();
	CViewContext(const CViewContext&) = delete;
	CViewContext& operator=(const CViewContext&) = delete;

	CIdler& GetState() const { return m_State; }
	CGuiManager& GetGui() const { return m_Gui; }
	// The manager as the game's, which makes dialog windows; null for a plain engine manager.
	CGameGuiManager* GetGameGui() const;
	CScene* GetGuiParent() const { return m_Parent; }
	// The state's session; null without one.
	CSession* GetSession() const;
	// Posts through the state's session; without a session the command is dropped.
	virtual void PostCommand(std::unique_ptr<CCommand> command);
	// The local player's country as the game state keeps it.
	const CCountryTag& GetPlayerTag() const;

	// The popup joins the list; the list owns it.
	void AddPopup(std::unique_ptr<CGuiHandler> popup);
	// In list order, runs every popup's step of the frame and then asks it whether it is still active; deletes
	// those that are not.
	void SweepPopups();
	const std::vector<std::unique_ptr<CGuiHandler>>& GetPopups() const { return m_Popups; }
	// Deletes every popup without asking.
	void DeleteAllPopups();

	// Plays the sound of that name when the sound system has it; a missing one is logged.
	virtual void PlaySound(const std::string& name);
	// Shows the flag of the country of that index on the element, when its picture is a shield.
	static void SetFlagElement(CGuiObject* element, int countryIndex);

	// The highest top of a window opened under the icons shown below the top bar; 0 while none shows, as before the
	// in-game windows that own them set where it is read.
	int GetIconsBottom() const { return m_IconsBottom ? m_IconsBottom() : 0; }
	void SetIconsBottom(std::function<int()> bottom) { m_IconsBottom = std::move(bottom); }
	// The window where its type puts it, moved down under the icons where it would stand higher, and kept under them
	// as they grow while it is open, with the windows of its group (alone for none). It stays where it is when they
	// shrink again.
	void PlaceUnderIcons(CFixedWindow& window, const std::string& group = {});
	// The window kept under the icons from where it stands, as PlaceUnderIcons keeps it.
	void KeepUnderIcons(CFixedWindow& window, const std::string& group = {});
	// The windows kept under the icons; the in-game windows that own the icons keep them there each frame.
	CWindowsBelowLine& GetUnderIcons() { return m_UnderIcons; }

	// Entering remembers the map's mode (unless it shows the peace mode already) and shows the peace mode; leaving
	// returns to the remembered mode.
	void SetPeaceMapMode(bool enter);
	bool IsPeaceMapMode() const { return m_PeaceMapMode; }
	// The peace offer the peace map mode shows; null for none. Not owned.
	void SetDisplayedPeaceOffer(const CPeaceOffer* offer) { m_DisplayedPeaceOffer = offer; }
	const CPeaceOffer* GetDisplayedPeaceOffer() const { return m_DisplayedPeaceOffer; }

private:
	CIdler& m_State;
	CGuiManager& m_Gui;
	CScene* m_Parent;
	std::vector<std::unique_ptr<CGuiHandler>> m_Popups;
	bool m_PeaceMapMode = false;
	int m_ModeBeforePeace = 0;
	const CPeaceOffer* m_DisplayedPeaceOffer = nullptr;
	std::function<int()> m_IconsBottom;
	CWindowsBelowLine m_UnderIcons{[this] { return GetIconsBottom(); }};
};
