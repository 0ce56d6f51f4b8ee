// What the game asks of the main-loop state that runs it: the session commands go through, the notices
// of a new day, month and year, popups, messages to the player, the map, the multiplayer flag and the pause.
// A state replaces what it shows or decides; by default notices go nowhere, information popups go to the game
// log, messages show nothing (their display writes each one to the game log itself), and the game is a
// single-player game that is never paused.
#pragma once

#include "core/Date.h"
#include "gamestate/MessageAction.h"
#include "gamestate/PauseRequest.h"

#include <cstdint>
#include <memory>
#include <string>

class CEvent;
class CEventWindow;
class CDiplomaticAction;
class CBookmark;
class CCoalition;
class CCountryTag;
class CId;
class CLoan;
class CMapSelection;
class CMessageIcon;
class CPlayerInfo;
class CProvince;
class CTooltipSource;
class CSession;

class CIdlerServices
{
public:
	virtual ~CIdlerServices() = default;

	// The session every command of the game is posted through; null when there is none.
	virtual CSession* GetSession() const = 0;

	virtual void OnNewDay() {}
	// True when the state acted on the new month or year.
	virtual bool OnNewMonth() { return false; }
	virtual bool OnNewYear() { return false; }
	// Recomputes what the local player cannot see; true when any of it changed.
	virtual bool UpdateFogOfWar() { return false; }
	// Asks for the map's province colours to be drawn again.
	virtual void MarkMapDirtyA() {}
	// Asks the map to show a province again: kind 1 the province, 2 its fog of war, 8 winter coming or going,
	// 16 its winter level; kind 256 everything.
	virtual void RequestRefresh(int kind, int provinceId)
	{
		(void)kind;
		(void)provinceId;
	}
	// The winter map is drawn again.
	virtual void RedrawWinterMap() {}
	// The province's view, when it is open, shows the province again; its map label follows its new name.
	virtual void RefreshProvinceView(int provinceId) { (void)provinceId; }
	virtual void UpdateProvinceName(int provinceId) { (void)provinceId; }
	// The country panel shows its page again when that page is open.
	virtual void RefreshCountryPanel(int page) { (void)page; }
	// The developer console's switch that finishes every building the day after it is ordered.
	virtual bool IsBuildingInstantly() const { return false; }
	// The map modes that show who holds provinces are applied again.
	virtual void ReapplyControlMapModes() {}

	// The event window of the local player joins the popups, which ask it every frame whether it is still
	// active and let it go when it is not; by default it is dropped unseen.
	virtual void AddEventWindow(std::unique_ptr<CEventWindow> window);
	// Whether a window of the event is open; an event shows one window at a time.
	virtual bool HasEventWindow(const CEvent& event) const
	{
		(void)event;
		return false;
	}
	// The clock the event windows measure their first second by, in seconds.
	virtual float GetClockSeconds() const { return 0.0f; }

	// An information popup with a title and a text, both already localised.
	virtual void AddInfoPopup(const std::string& title, const std::string& description);

	// A loan of the local player's country has fallen due: the player is asked to repay it (or for a bank loan to
	// extend it) or to cancel it, with the loan commands. By default nobody is asked and the loan stays owed.
	virtual void ShowRepayLoanDialog(CLoan& loan, const CCountryTag& country, const CDate& date)
	{
		(void)loan;
		(void)country;
		(void)date;
	}

	// A diplomatic request for the local player to answer, queued as its dialog; by default written to the game log
	// and dropped unanswered.
	virtual void ShowDiplomaticRequest(std::unique_ptr<CDiplomaticAction> request);

	// The popup of a message; the action is what its go-to button does.
	virtual void AddMessagePopup(const CMessageValue& message, const CMessageAction& action);
	// An icon that keeps a message until the player opens it.
	virtual void AddMessageIcon(std::unique_ptr<CMessageIcon> icon);
	// A message for the message log, which keeps its own copies (Clone) and runs a copy's RunAction when the
	// player clicks its line; true when taken.
	virtual bool AddLogMessage(const CMessageValue& message);
	// A text over the province on the map, in the style of message texts.
	virtual void ShowMessageMapText(const CProvince& province, const std::string& text);
	// A floating text of a battle over the province in the style "CombatLoss": slot 9 over the attacker, 10
	// over the defender.
	virtual void ShowCombatMapText(const CProvince& province, int slot, const std::string& text);
	// Centres the map on the province.
	virtual void CenterMapOn(const CProvince& province);
	// Makes the unit the only one selected and centres the map on it.
	virtual void GotoUnit(CId& unit);
	// Makes the unit the only one selected, where the map stays (an army that boards hands its place in the
	// selection to its navy).
	virtual void SelectOnly(CId& unit) { (void)unit; }
	// The item leaves the player's selection, when it is in it (null: every item); a unit about to be deleted is
	// passed here, and leaves every list of the selection that would still point at it.
	virtual void RemoveFromSelection(CTooltipSource* item) { (void)item; }

	virtual bool IsMultiplayer() const { return false; }
	virtual bool IsPaused() const { return false; }
	// A pause command that every machine runs: a pause or the end of one in the named player's name.
	virtual void OnMultiplayerPause(const SPauseRequest& request) { (void)request; }
	// Whether the named player may lift the pause now. The host asks it before it lets a lift run, so that one
	// machine's clock judges the pause's hold for every machine.
	virtual bool MayLiftPause(const std::string& playerName) const
	{
		(void)playerName;
		return true;
	}
	// Asks every machine, in the local player's name, to pause (for the cause, naming the player the game pauses for)
	// or to go on; only a multiplayer game asks.
	virtual void RequestMultiplayerPause(bool pause, SPauseRequest::ECause cause, const std::string& subject)
	{
		(void)pause;
		(void)cause;
		(void)subject;
	}
	// Slows every machine down one speed; only the host of a multiplayer game asks.
	virtual void DecreaseGameSpeed() {}
	// A country has won: the end of the game is shown.
	virtual void ShowGameEnd() {}
	// From this date on the monthly pass asks every country whether it has won; by default the game's end date.
	virtual CDate GetEndCheckDate() const;

	// The game that was set up starts.
	virtual void StartGame() {}
	// With start set the state writes the autosave at its next step; with start clear it forgets the request.
	virtual void RequestAutosave(bool start) { (void)start; }
	// The application builds the game anew from its history, up to the game's date (with resetDate, up to
	// the first start date); with dropPlayers the players go too.
	virtual void ResetGame(bool dropPlayers, bool resetDate)
	{
		(void)dropPlayers;
		(void)resetDate;
	}
	// The game-setup screen, where there is one, resets the game it shows (with clear, without players).
	virtual void ResetGameSetup(bool clear) { (void)clear; }
	// The game-setup screen, where there is one, shows the news of the players.
	virtual void OnPlayerAdded(const CPlayerInfo& player) { (void)player; }
	virtual void OnPlayerRemoved(const CPlayerInfo& player) { (void)player; }
	virtual void OnPlayerCountryChanged(const CPlayerInfo& player) { (void)player; }
	// Whether another machine may announce its player's joining or leaving now; the game-setup screen holds each
	// machine to a rate, and counts this asking as one announcement. By default every announcement may go.
	virtual bool MayAnnouncePlayer(int32_t machine)
	{
		(void)machine;
		return true;
	}
	// Whether the state is the front end, where the game is set up.
	virtual bool IsFrontEnd() const { return false; }
	// The map's colours are built again where the state shows the province colour mode or the secondary
	// colour mode named.
	virtual void RefreshMapModes(int provinceColourMode, int secondaryColourMode)
	{
		(void)provinceColourMode;
		(void)secondaryColourMode;
	}
	// The game-setup screen, where there is one, takes the start date of the bookmark, or drops its own.
	virtual void SelectBookmark(const CBookmark& bookmark) { (void)bookmark; }
	virtual void ClearBookmark() {}
	// The player clicked a land province on the map: its panel (or the siege view of a siege in it) opens.
	virtual void SelectProvince(CProvince* province) { (void)province; }
	// The player's selection on the map; null where the state shows no map.
	virtual const CMapSelection* GetMapSelection() const { return nullptr; }
	// The map mode the state shows (0 terrain, 2 diplomacy, 3 dominance, ...), which the province tooltips follow.
	virtual int GetMapMode() const { return 0; }
	// The player's selection on the map: emptied, and an object joining it (the clicks of the map's battle and
	// siege icons); every big panel closing first.
	virtual void ClearSelection() {}
	virtual void AddToSelection(CTooltipSource* item) { (void)item; }
	virtual void CloseAllPanels() {}
	// A country joined or left a standing coalition, on every machine alike: the chat keeps one channel per
	// coalition for the players of its countries.
	virtual void OnCoalitionMemberJoined(const CCoalition& coalition, const CCountryTag& country)
	{
		(void)coalition;
		(void)country;
	}
	virtual void OnCoalitionMemberLeft(const CCoalition& coalition, const CCountryTag& country)
	{
		(void)coalition;
		(void)country;
	}
	// The host paused the game (or slowed it down) for a player who fell behind: the running game tells every player.
	virtual void ShowLagNotice(const CPlayerInfo& laggingPlayer, bool paused)
	{
		(void)laggingPlayer;
		(void)paused;
	}
	// A building was ordered in the province by the local player: the views that offer buildings judge them again.
	virtual void OnBuildingOrdered(int provinceId) { (void)provinceId; }
};
