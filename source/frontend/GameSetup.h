// The game-setup screen, panel 3 of the front end: the start (a bookmark, a free date or a saved game), the country,
// the options and the players of the coming game, and the play button. Every choice that all machines must share is
// posted as a game command; the screen shows what the commands did to the game state.
#pragma once

#include "chat/ChatBufferListener.h"
#include "core/Date.h"
#include "core/Mouse.h"
#include "country/CountryTag.h"
#include "frontend/ControlBindings.h"
#include "frontend/FrontEndPanel.h"
#include "frontend/OptionCycler.h"
#include "gamestate/PlayerInfo.h"
#include "network/SessionListener.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CBookmarkEntry;
class CChatBuffer;
class CSetupChatGuard;
class CCommand;
class CCountry;
class CFixedWindow;
class CGuiEventHandler;
class CGuiObject;
class CListBox;
class COverlappingElementsBox;
class CSaveGameEntry;
class CSaveGameTransfer;
class CSession;
class CViewContext;
class CWindowHandle;
struct SWrappedLine;

class CGameSetup : public CFrontEndPanel, private CChatBufferListener, private CSessionListener
{
public:
	static constexpr const char* ROOT_WINDOW = "lobby";
	static constexpr const char* TOOLTIP_SCOPE = "gamesetup";
	enum ETab
	{
		TAB_COUNTRY = 0,
		TAB_DESCRIPTION = 1,
		TAB_PLAYERS = 2,
	};
	// The five windows that slide in, in the order of their home positions.
	static constexpr const char* SLIDING_WINDOWS[] = {"left_window", "right_window", "top_window", "bottom_window",
		"shortcut_window"};
	static constexpr int SLIDE_SIDEWAYS = 300;
	static constexpr int SLIDE_DOWN = 350;
	// The frame time a slide step is made of is kept within this.
	static constexpr float MAX_SLIDE_SECONDS = 0.1f;
	static constexpr int CHAT_LINES = 100;
	// A ruler's title and name longer than this show the name alone.
	static constexpr std::size_t MAX_RULER_TEXT = 32;
	static constexpr const char* DIFFICULTY_KEYS[] = {"very easy", "easy", "normal", "hard", "very hard"};
	static constexpr const char* AGGRESSIVENESS_KEYS[] = {"GO_NORMAL", "GO_LOW", "GO_HIGH"};

	// Builds the screen's windows (hidden, slid out) and the option window under the owner's GUI.
	explicit CGameSetup(CFrontEndIdler& owner);
	~CGameSetup() override;

	void Activate() override;
	void Open() override;
	void Close() override;
	// The saved game's transfer moves whatever panel is shown: a guest may still be on another one when it comes.
	void KeepUp() override;
	void Frame() override;
	// The owner of the province becomes the local player's country.
	void OnProvinceClicked(CProvince& province) override;
	CTooltipInfo GetTooltip(const CGuiObject& element) const override;
	void SelectBookmark(const CBookmark& bookmark) override;
	std::string GetBookmarkName() const override { return m_BookmarkName; }
	void ClearBookmark() override;
	// Fills the start list anew and returns the game to the first start date.
	void Reset() override;

	// What the game commands report to the screen.
	void OnPlayerConnected(const CPlayerInfo& player);
	void OnPlayerDisconnected(const CPlayerInfo& player);
	void OnPlayerCountryChanged(const CPlayerInfo& player);
	// Whether another machine may announce its player's joining or leaving now: announcements share the machine's
	// allowance of chat lines.
	bool MayAnnouncePlayer(int32_t machine);
	// "resetgame": the chosen saved game is dropped and the game returns to the first start date.
	void OnResetGame(bool clear);
	// The option boxes show the cyclers' texts.
	void RefreshOptions();
	// The cyclers take the game state's options, each change told in the chat.
	void SyncOptionsFromGameState();

	// Whether the game may start: every player leads a country that owns land; in
	// multiplayer there are at least two players.
	bool CanStart() const;
	// Why the game may not start (the play button's tooltip), empty when it may.
	std::string GetStartProblem() const;

	// The date a press of the date widget's button moves the date to, before it is kept within the game's
	// dates; the date itself for a name that is no button of the widget.
	static CDate StepDate(const std::string& button, const CDate& date);
	// The date kept from the first start date to the day before the game's end.
	CDate ClampDate(const CDate& date) const;
	void PressDateButton(const std::string& button);
	// The ruler line of the selected nation: the title and the name, or the name alone when both are too long.
	static std::string MakeRulerText(const std::string& title, const std::string& name);
	// The year the year label shows for the date.
	static int GetShownYear(const CDate& date);

	void SelectTab(int tab);
	// The description tab follows the local country; the open tab shows it again.
	void RefreshDescriptionTab();
	void RefreshSelectedNation();
	void RefreshCountryDescription();

	void OpenOptionWindow();
	void CloseOptionWindow();
	void CancelOptionWindow();
	void Play();
	// The random seed from the clock, then "startgame": the end of the play, and the lobby server's launch.
	void StartLaunchedGame();
	void RequestBack() { m_BackRequested = true; }
	// A line of the screen's chat, shown in multiplayer (and in single play when forced).
	void AddChatLine(const std::string& text, bool force);
	// What was typed in the chat's edit box goes to every player's chat, unless it is blank.
	void SendChat();
	// The buffer the "chatmessage" commands of the game setup reach.
	CChatBuffer* GetChatBuffer() const { return m_ChatBuffer.get(); }

	CFixedWindow* GetRootWindow() const { return m_Root; }
	CFixedWindow* GetOptionWindow() const { return m_OptionWindow; }
	// A window of the screen by its path of names from the root, such as {"right_window", "singleplayer"}.
	CFixedWindow* FindWindow(std::initializer_list<const char*> path) const;
	// The element of that name in the window of the path.
	CGuiObject* FindElementIn(std::initializer_list<const char*> path, const std::string& name) const;
	const CDate& GetSelectedDate() const { return m_SelectedDate; }
	int GetSelectedTab() const { return m_SelectedTab; }
	const COptionCycler& GetDifficulty() const { return m_Difficulty; }
	const COptionCycler& GetAggressiveness() const { return m_Aggressiveness; }
	COptionCycler& GetDifficulty() { return m_Difficulty; }
	COptionCycler& GetAggressiveness() { return m_Aggressiveness; }
	const std::vector<CCountryTag>& GetWarList() const { return m_WarList; }
	const std::vector<CCountryTag>& GetAllyList() const { return m_AllyList; }
	const std::vector<CSaveGameEntry*>& GetSaveEntries() const { return m_SaveEntries; }
	const std::vector<CBookmarkEntry*>& GetBookmarkEntries() const { return m_BookmarkEntries; }
	const std::string& GetSaveName() const;
	CSaveGameTransfer& GetSaveTransfer() const { return *m_Transfer; }
	const CPlayerInfo& GetLocalPlayer() const { return m_LocalPlayer; }
	const std::vector<std::string>& GetChatLines() const { return m_ChatLines; }
	// From the announcement of the local player until the session is left, lost or this machine removed.
	bool IsConnected() const { return m_Connected; }
	int GetPlayerEntryCount() const { return static_cast<int>(m_PlayerEntries.size()); }

	// What the saved-game transfer asks of the screen.
	// The machines of the other players in the players tab, in list order.
	std::vector<int32_t> GetOtherPlayerMachines() const;
	// The player's entry shows how much of the save his machine holds.
	void ShowSaveProgress(int32_t machine, float fraction);
	// The chosen save is the game now: its entry selected, the map and options following it; the host (and single
	// play) also takes the save's country.
	void OnChosenSaveLoaded(bool host);
	// The chosen save could not be loaded: nothing stays chosen and the reason is shown.
	void OnChosenSaveFailed(const std::string& error);

private:
	struct SPlayerEntry;
	// The country a shield of the screen shows; shortcut shields go with the shortcut list.
	struct SShield
	{
		CCountryTag tag;
		bool shortcut = false;
	};

	void BindControls();
	void BindTabs();
	void BuildOptionWindow();
	void StoreHomePositions();
	void SlideOut();
	CViewContext* GetContext() const;
	CSession* GetSession() const;
	void Post(std::unique_ptr<CCommand> command);
	void PlaySound(const char* name);

	void ShowBookmarks();
	void FillStartList();
	void ListSaveGames();
	// The game goes back to the first start date, built anew from its history when it stands elsewhere (always
	// with rebuild).
	void ReturnToStartDate(bool rebuild = false);
	void RefreshYearLabel();
	void FillShortcuts(const std::vector<CCountryTag>& countries);
	void ChooseCountry(const CCountryTag& tag);
	void ChooseShortcut(const CCountryTag& tag);
	void LookAtCapital(const CCountryTag& tag);
	void OnSaveGameChecked(CSaveGameEntry& entry);
	void OnSaveGameShield(CSaveGameEntry& entry);
	void DropSaveGame();

	void AnnounceLocalPlayer();
	// The remembered player name and host of the multiplayer menu follow this game.
	void RememberMultiplayerNames();
	void OnSessionEvent(int event) override;
	void OnPlayersLost(CSession& session);
	// The host removed this machine: a dialog whose button leaves the screen.
	void OnRemovedFromGame(CSession& session);
	// The lobby server hears that this machine joined or left the game it listed.
	void PostLobbyJoin(bool join);
	// Leaving the screen: the lobby server unlists the game this machine hosts, or hears that this guest left it.
	void PostLobbyLeave();
	// The screen hears no more of the session.
	void StopListening();
	void ReportOptionChange(const COptionCycler& cycler);
	void OnChatLine(const CChatLine& line) override;
	void BindChat();
	void LaunchGame();
	void LeaveScreen();
	void ResetToInitialSession();
	void RefreshButtons();
	void RefreshPlayerCount();
	// Kick, or with ban also keep the machine out.
	void RemovePlayer(SPlayerEntry& entry, bool ban);
	// A notice of this machine in every player's chat.
	void SendSystemLine(const std::string& text);
	// The display lines of a text in the text box of a row type, measured that much narrower than the box.
	std::vector<SWrappedLine> WrapForRow(CViewContext& context, const char* rowType, const char* textName, int margin,
		const std::string& text) const;

	// Slides the windows by the step: home when arriving, out when leaving; true once out.
	bool Slide(int step, bool out);
	void FillFlagBox(const char* name, const std::vector<CCountryTag>& tags);
	std::string GetGovernmentTooltip(const CCountry& country) const;
	std::string GetRulerTooltip(const CCountry& country) const;
	const CCountry* GetLocalCountry() const;

	CFixedWindow* m_Root = nullptr;
	CFixedWindow* m_RightWindow = nullptr;
	CFixedWindow* m_OptionWindow = nullptr;
	CControlBindings m_Bindings;
	CControlBindings m_ShortcutBindings;
	bool m_BackRequested = false;
	int m_SelectedTab = TAB_COUNTRY;
	CPlayerInfo m_LocalPlayer;
	CDate m_SelectedDate = CDate::InitNull();
	CDate m_MinDate = CDate::InitNull();
	CDate m_MaxDate = CDate::InitNull();
	std::vector<CCountryTag> m_WarList;
	std::vector<CCountryTag> m_AllyList;
	bool m_YearLabelDirty = false;
	std::string m_BookmarkName;
	std::vector<SPoint> m_HomePositions;
	COptionCycler m_Difficulty;
	COptionCycler m_Aggressiveness;
	std::vector<CBookmarkEntry*> m_BookmarkEntries;
	std::vector<CSaveGameEntry*> m_SaveEntries;
	std::vector<SPlayerEntry*> m_PlayerEntries;
	std::unordered_map<const CGuiObject*, SShield> m_ShieldCountries;
	std::vector<std::string> m_ChatLines;
	// Declared before the buffer, which asks it of the lines other machines send, so that it outlives the buffer.
	std::unique_ptr<CSetupChatGuard> m_ChatGuard;
	std::unique_ptr<CChatBuffer> m_ChatBuffer;
	std::unique_ptr<CGuiEventHandler> m_ChatEditHandler;
	std::unique_ptr<CSaveGameTransfer> m_Transfer;
	CSession* m_ListenedSession = nullptr;
	bool m_Connected = false;
};
