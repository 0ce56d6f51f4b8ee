// The main-loop state of a running game, single-player or multiplayer: it prepares the game and builds the in-game
// interface behind the load screen, then runs the game frame by frame (due commands, the clock unless paused, the
// computer's turns, autosaves, music, drawing) until the game ends or the program quits.
#pragma once

#include "application/ControlGroups.h"
#include "application/HeadlessGame.h"
#include "application/Idler.h"
#include "application/RenderTimings.h"
#include "application/SelectionIds.h"
#include "application/TooltipDisplay.h"
#include "application/TutorialInterface.h"
#include "core/Date.h"
#include "network/GameInfo.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CClock;
class CFileReloadAction;
class CDragBox;
class CGuiObject;
class CEngineApplication;
class CGraphicalMap;
class CGraphics;
class CGuiButton;
class CGuiControl;
class CGuiEventHandler;
class CInGameSettingsMenu;
class CInGameTooltips;
class CInGameTutorial;
class CInGameViews;
class CMinimap;
class CInGameChat;
class CPlayerLostWindow;
class CKeyboard;
class CMapInput;
class CMapModeControls;
class CPauseDisplay;
class CUnitListPanel;
class CWarOverviewButtons;
class CMouse;
class CTextBox;
class CTopBar;
class CMessageLog;
class CGameMenu;
class CMessageType;

class CInGameIdler : public CIdler
{
public:
	// The difficulty names the game menu's info line ends with, 0 (very easy) to 4 (very hard).
	static constexpr const char* DIFFICULTY_NAMES[] = {" (very easy)", " (easy)", " (normal)", " (hard)", " (very hard)"};
	// A fixed camera height over the player's capital at the start.
	static constexpr float START_CAMERA_HEIGHT = 310.0f;
	// Frames that a status text ("SCREENSHOT_TAKEN", "MAP_SAVED") stays on screen.
	static constexpr int STATUS_FRAMES = 15;
	static constexpr int FRAME_SAMPLES = 16;
	// One year of game hours: how far "continue" moves the end date past the current date.
	static constexpr int CONTINUE_HOURS = 8760;
	// The music track that only the intro plays.
	static constexpr const char* INTRO_TRACK = "diesiraeintro.mp3";
	// The country screen's diplomacy tab.
	static constexpr int COUNTRY_TAB_DIPLOMACY = 5;

	// What the front end hands a game it launches.
	struct SSetup
	{
		SSetup();
		SSetup(SSetup&& other) noexcept;
		~SSetup();

		bool multiplayer = false;
		std::string gameName;
		// The map drawn in the window; null without a screen.
		std::unique_ptr<CGraphicalMap> map;
		int screenWidth = 0;
		int screenHeight = 0;
		// A scripted run: each frame moves the state's clock, and the time the map is drawn at, by these seconds
		// instead of the time that passed, so that the run plays and looks the same on any machine. 0 for the
		// real time.
		float frameSeconds = 0.0f;
		// A multiplayer game's start record: the local player's name and the session's record, from which the
		// in-game lobby opens the running game's session.
		std::string playerName;
		CGameInfo sessionRecord;
	};

	// The game of the settings (a start date or a save) set up in the session, with the local player named in it
	// leading the country of that tag ("---" or empty: an observer); false with the reason in error.
	static bool SetUpGame(CSession& session, const CHeadlessGame::SSettings& settings, const std::string& playerName,
		const std::string& country, std::string& error);

	CInGameIdler(CEngineApplication& application, SSetup setup);
	// Saves the settings.
	~CInGameIdler() override;

	// Prepares the game and builds the interface.
	void Init() override;
	void Leave() override;
	void Frame(bool step) override;
	// The gate of the frame's input, the queued selection and the views following them; nothing once the game is
	// asked to end or quit, nor while input settles after a reset of the graphics device.
	bool TakeInput() override;
	CSession* GetSession() const override;

	bool OnNewMonth() override;
	bool OnNewYear() override { return true; }
	void RequestAutosave(bool start) override;
	CDate GetEndCheckDate() const override { return m_EndDate; }
	// "Continue" at the end of time: the game goes on one more year before it asks again.
	void ContinueAfterEnd();
	float GetClockSeconds() const override;
	double GetAnimationSeconds() const override;
	void RefreshProvinceView(int provinceId) override;
	void UpdateProvinceName(int provinceId) override;
	void ShowProvinceView(int provinceId) override;
	// The local player's diplomatic requests, due loans and event windows go to the views' dialogs. An event window
	// and an offer of peace pause a single-player game that runs, unless the settings' pause on event is off: the
	// player sees them at any speed before they lapse.
	void ShowDiplomaticRequest(std::unique_ptr<CDiplomaticAction> request) override;
	void ShowRepayLoanDialog(CLoan& loan, const CCountryTag& country, const CDate& date) override;
	void AddEventWindow(std::unique_ptr<CEventWindow> window) override;
	// An information dialog over the game, once the views exist; the game log before.
	void AddInfoPopup(const std::string& title, const std::string& description) override;
	void RefreshCountryPanel(int page) override;

	void RequestQuit() override { m_QuitRequested = true; }
	void RequestGameEnd() override { m_GameEndRequested = true; }
	void ToggleFastForward() override { m_FastForward = !m_FastForward; }
	// Single player: the pause is switched; in multiplayer a pause is asked of every machine.
	void TogglePause();
	// On the machine whose session is the server: one speed faster or slower, with a click.
	void OnSpeedUp();
	void OnSpeedDown();
	void QueueInputEvent(const CInputEvent& event) override;

	// The names of the music files the frame chooses from.
	const std::vector<std::string>& GetMusicList() const { return m_MusicList; }
	// The game menu's info line: the version and the difficulty in parentheses.
	static std::string MakeMenuInfo(const std::string& version, int difficulty);
	bool IsFastForward() const { return m_FastForward; }
	bool IsAutosaveArmed() const { return m_AutosaveArmed; }
	// Runs the writer of a save with the state's clock stopped, so the time it takes does not move the game, and
	// the busy cursor shown; the clock runs again after unless it stood before. The writer's answer.
	bool WriteWithClockStopped(const std::function<bool()>& write);
	bool IsClockRunning() const;
	bool IsGameEndRequested() const { return m_GameEndRequested; }
	bool IsQuitRequested() const { return m_QuitRequested; }
	// The render steps run so far; a fast-forward pass runs none.
	int GetRenderSteps() const { return m_RenderSteps; }
	float GetAverageFrameTime() const { return m_AverageFrameTime; }
	const CRenderTimings& GetRenderTimings() const { return m_Timings; }
	// The status text of the last drawn frame ("AUTOSAVING", "SCREENSHOT_TAKEN", "MAP_SAVED", localised), and the
	// debug overlay's text; empty when none was shown.
	const std::string& GetShownStatus() const { return m_ShownStatus; }
	const std::string& GetDebugText() const { return m_DebugText; }
	// The screenshot writer and the map-image writer report what they wrote.
	void OnScreenshotTaken() { m_ScreenshotTaken = true; }
	void OnMapImageSaved() { m_MapImageSaved = true; }

	// The map look (F12): the next frame writes every province in its owner's colour as a BMP picture, unless one
	// was written in the last ten frames; the request goes either way.
	void RequestMapLook() { m_MapLookRequested = true; }
	void SaveMapLook();
	// The minimap; null without its interface types.
	CMinimap* GetMinimap() const { return m_Minimap; }
	// "startgame" has run: the in-game lobby closes.
	void StartGame() override;
	// Whether the in-game lobby of a multiplayer game is still open (the computer waits meanwhile).
	bool IsLobbyOpen() const { return m_LobbyOpen; }
	// The window of a lost player or host; null outside a multiplayer game.
	CPlayerLostWindow* GetPlayerLostWindow() const { return m_PlayerLost.get(); }
	// The drawing half of the frame: colours, camera, map, scene and interface, the overlay and the status texts.
	void RenderFrame();
	// The top bar shows the game's values.
	void UpdateTopBar();
	CTopBar* GetTopBar() const { return m_TopBar.get(); }
	CWarOverviewButtons* GetWarButtons() const { return m_WarButtons.get(); }
	CMessageLog* GetMessageLog() const { return m_MessageLog.get(); }
	// A message's popup cascades from the last and takes the place of the open popup of its type, so that news of one
	// kind never piles up; the log keeps its own copies of the message.
	void AddMessagePopup(const CMessageValue& message, const CMessageAction& action) override;
	bool AddLogMessage(const CMessageValue& message) override;
	// The settings window of the message type opens near the pointer, unless one is open already.
	void OpenMessageTypeWindow(const CMessageType& type);
	// The settings page's window of the type opens at the point, in place of one open; the page follows its changes.
	void OpenMessageTypeWindowAt(CMessageType& type, SPoint position);
	// The settings windows of message types close.
	void CloseMessageTypeWindows();
	bool IsMessageTypeWindowOpen() const;
	CGameMenu* GetMenu() const { return m_Menu.get(); }
	// The views' panels and the game menu close.
	void CloseAllPanels() override;
	// The chat's coalition channels follow the coalitions; the lag notice goes to every player's chat.
	void OnCoalitionMemberJoined(const CCoalition& coalition, const CCountryTag& country) override;
	void OnCoalitionMemberLeft(const CCoalition& coalition, const CCountryTag& country) override;
	void ShowLagNotice(const CPlayerInfo& laggingPlayer, bool paused) override;
	CInGameChat* GetChat() const { return m_Chat.get(); }
	// The peace view opens against the country, from the diplomacy tab only (while it is the open tab), or against
	// the owner of the province the province panel shows; both clear the selection and close the panels first.
	void OpenPeaceViewFromDiplomacy(const CCountryTag& country);
	void OpenPeaceViewForProvinceOwner(int provinceId);
	// The war overview against that enemy; open already, it closes.
	void ToggleWarOverview(const CCountryTag& enemy);
	// The diplomacy tab opens on that country.
	void ShowDiplomacyWithCountry(const CCountryTag& country);
	// A left click on the map goes to the open peace view (the province under the mouse, null for none); false when
	// none is open.
	bool ClickPeaceMap(const CProvince* province);
	void ShowGameEnd() override;
	// The views' developer console; null without views.
	CConsoleWindow* GetConsole() const override;
	// The developer's simulation mode, switched from the console; off at start.
	void ToggleSimulation() override { m_Simulation = !m_Simulation; }
	bool IsSimulation() const { return m_Simulation; }
	// The player chose to play on past the end of the game: the end is not asked again.
	void SetContinueAfterEnd();
	bool IsContinuingAfterEnd() const { return m_ContinueAfterEnd; }
	// The game stops for the player's answer.
	void SetPausedByGame() { SetPaused(true); }

	// The player on the map: input, selection, control groups and the right-click menu.
	CMouse* GetMouse() const;
	CKeyboard* GetKeyboard() const;
	CMapInput& GetMapInput() { return *m_MapInput; }
	CControlGroups& GetControlGroups() { return m_ControlGroups; }
	void OpenGameMenu();
	// The game menu's settings button: the settings menu opens over the game menu, whose pages hide.
	void OpenSettingsMenu();
	// The game menu and the settings menu close.
	void CloseMenu();
	// Escape's first step: the window drawn over the map that was opened last by kind (the settings, the game menu,
	// the message settings, the newest news popup, the newest battle report, the small tool windows, the peace and
	// war views, the brigade build, the ledger, the country screen, the province panel) closes; false when none of
	// them is open. Windows that ask the player something wait for his answer.
	bool CloseWindowOnTop();
	// The open console takes the keys that close it even while its input line has the keyboard.
	bool TakesKeyFromTextInput(int keyCode, int message) const override;
	// Every frame: the windows that ask the player something (the popups, the lost player's window) stand over every
	// other window, the chat's and the bar's among them; while the game menu is open only its own questions and the
	// lost player's window stand over it.
	void KeepDialogsOnTop();
	bool IsSettingsMenuOpen() const;
	// Null without an installed maker or an interface.
	CInGameSettingsMenu* GetSettingsMenu() const { return m_SettingsMenu.get(); }
	// The map looks at the capital of the player's country; nothing for an observer.
	void GoToCapital();
	// A digit key: with store and units in the army and navy list, the group takes them; otherwise the group is
	// recalled into the selection, and recalling it again centres the map on its first unit.
	void UseControlGroup(int group, bool store);
	void CloseCountryScreen();
	int GetControlGroupOfUnit(const CUnit& unit) const override { return m_ControlGroups.GetGroupOfUnit(unit); }
	// The views' panels and the game menu close, and the selection is cleared.
	void CloseCountryPanels() override;
	void MarkUnitListDirty() { m_UnitListDirty = true; }
	// The army and navy list; null before Init.
	CUnitListPanel* GetUnitList() const { return m_UnitList.get(); }
	// The merge button: one merge order for the listed units, with a click.
	void OnMergeButton(const std::vector<CUnit*>& units);
	// The reorganise button: with exactly two units selected, the reorganisation panel opens on them.
	void ReorganizeSelectedUnits();
	// The menu a right-click on the map opens when nothing is selected; it shows once it has options.
	CFixedWindow* GetRightClickMenu() const { return m_RightClickMenu; }
	// The views fill the menu's rows for the province; false when it offers nothing.
	bool FillRightClickMenu(const CProvince* province);
	// Hides the menu; false when it was not shown.
	bool CloseRightClickMenu();
	// A click on a land province: its panel opens (the 0x100 interface flag marks a change between owned provinces).
	void SelectProvince(CProvince* province) override;

	// Speed, map modes, zoom, fog of war and the country screen's tabs.
	CMapModeControls& GetMapModes() { return *m_MapModes; }
	int GetMapMode() const override;
	bool UpdateFogOfWar() override;
	void OnZoomIn();
	void OnZoomOut();
	// Opens the tab (0 overview to 5 diplomacy) on the page; the open tab's own button closes the country screen.
	void OpenCountryTab(int tab, int page);
	// The six tab buttons ("tab_overview" ... "tab_diplomacy") of the window open their tabs.
	void BindTabButtons(CFixedWindow* window);
	// The tab's button in the window that holds them; null when it has none.
	CGuiButton* FindTabButton(int tab) const;
	// Frame 1 on every tab button.
	void ResetTabButtons();

	// The tooltip of this frame: the interface element's under the mouse (the texts of its type when nothing else
	// answers), or over the map at rest the map object's, shown at the lower right corner (further down while the
	// province panel is open).
	CTooltipInfo UpdateTooltip();
	// The frame's tooltip in the tooltip window, unless the settings switch tooltips off.
	void ShowTooltip();
	const CTooltipDisplay& GetTooltipDisplay() const { return m_TooltipDisplay; }
	// The in-game tooltips: the element's by the dispatcher's table, which makes it the hovered element; what no
	// row of the table takes (map icons, ledger headings, decisions, top-bar buttons, popups); the chat players'
	// shields, which no chat of a running game shows yet.
	CTooltipInfo BuildTooltip(const CGuiObject& element) override;
	CTooltipInfo BuildTooltipFallback(const CGuiObject& element);
	// A tooltip that would open over the top bar opens below it, so that the date and the figures stay in sight.
	void KeepTopBarInSight(CTooltipInfo& tooltip) const;
	CTooltipInfo GetChatPlayerTooltip(const CGuiObject& element) const;
	const CGuiObject* GetHoveredElement() const;
	CInGameTooltips& GetTooltips() { return *m_Tooltips; }
	CInGameViews* GetViews() const { return m_Views.get(); }
	// The province the province panel was last opened on; 0 before.
	int GetShownProvince() const { return m_ShownProvince; }
	// The window of the triggered modifiers that concern the player's country opens.
	void OpenModifierList();

	// The ledger opens at the page (-1: where it was left) or, when open, closes at the next frame; a single-player
	// game that ran pauses while it is open and runs again when it closes. The ledger's own close names the page it
	// opens at next time.
	void ToggleLedger(int page);
	void RequestLedgerClose(int page);
	bool IsLedgerClosePending() const { return m_LedgerClosePending; }
	void OnBuildingOrdered(int provinceId) override;

	// The pointer over the map: the cursor the selection's move order would take there, the outline of a box being
	// dragged, and the pause shown over the map.
	void UpdateCursor();
	int GetShownCursor() const { return m_ShownCursor; }
	const CDragBox* GetDragBox() const { return m_DragBox.get(); }
	const CPauseDisplay* GetPauseDisplay() const { return m_PauseDisplay.get(); }

	// The country screen and the shields that lead to it: the screen closes when open, else opens on the last tab
	// (the overview when that was none of 1 to 5); a shield opens the diplomacy tab on a country that owns land.
	void ToggleCountryView();
	int GetCountryTab() const { return m_CountryTab; }
	void BindCountryShield(CGuiControl& shield, int countryIndex) override;
	void OnCountryShieldClicked(const CCountryTag& country);
	// The map-mode button "mapmode_" + number, as if pressed.
	void PressMapModeButton(int number);
	// The tutorial's questions (1 yes, 0 no, -1 unanswered) and its pages' actions.
	int QueryTutorialCondition(int type, int kind, int id, const std::string& text);
	void DoTutorialAction(const CTutorialInterface::SAction& action);
	// The running tutorial goes (tutorial mode off); with start a new one begins at the chapter number (1-based,
	// the first below 1).
	void StartTutorial(bool start, int chapter);
	bool HasTutorial() const { return m_Tutorial != nullptr; }
	CInGameTutorial* GetTutorial() const { return m_Tutorial.get(); }
	// The game menu's window is shown: the tutorial hides its page meanwhile.
	bool IsMenuShown() const;
	// The game menu, the settings menu, the end of the game or a question of the menu is open: the frame's input goes
	// to it alone, and nothing is drawn over it but its own questions.
	bool IsModalWindowOpen() const;
	// Those windows shown, the menu's first and its questions last; while the menu is shown the settings of a message
	// type that its message page opens are among its questions.
	std::vector<CFixedWindow*> GetModalWindows() const;
	// The game menu's resign question.
	void ShowResignDialog();

private:
	// In tutorial mode: the tutorial starts at the first frame and moves on every frame; the game ends after it.
	void UpdateTutorial();
	static bool SeatPlayer(CSession& session, const CHeadlessGame::SSettings& settings, const std::string& playerName,
		const std::string& country, std::string& error);
	// One pass of the frame's body; a fast-forward frame repeats it until the month turns. False once an exit was
	// taken.
	bool RunFrameBody();
	void MeasureFrameTime();
	void AdvanceGameClock();
	void RunComputerStep();
	void Autosave();
	void PlayMusic();
	// Whether an exit was taken: nothing of the state may be used after it.
	bool TakeExits();
	// The newest open news popup closes; false when none is open.
	bool CloseNewestMessagePopup();
	// What the player is asked to decide pauses a running single-player game while the settings' pause on event is on.
	void PauseForPlayersDecision();
	bool IsPlayerAnnexed() const;
	bool IsServer() const;
	void ListMusic();
	void CenterOnCapital();
	// The countries' and provinces' names over the map, and the icons over it once there is an interface.
	void ShowMapOverlays();
	// The map's counters stop passing their right clicks to this state, which the map may outlive.
	void ForgetIconRightClicks();
	void BuildWindows();
	void BuildPlayerLostWindow();
	// The multiplayer game's lobby, and its frame; the window of lost players waits until the lobby has closed.
	void OpenLobby();
	void UpdateLobby();
	// The game's chat, once the game's own session is there (after the lobby).
	void OpenChat();
	void BindMenu();
	void UpdateStatusText();
	void SetCursor(int index);
	void UpdateDebugOverlay();
	static void ShowText(CTextBox* box, const std::string& text);
	// The notice framed over the map, hidden for an empty text.
	void ShowNotice(const std::string& text);
	// The army and navy list follows the selection, and the views hear of a change.
	void UpdateUnitList();
	// The one gate every input of the frame passes. While a modal window is open, the interface offers the events
	// only to the modal windows and to what stands over them (their own keys, Escape and Return, included), a
	// leftover Escape steps back through them and the screenshot keys work; nothing under them (the console, the
	// chat, the ledger, the counters and icons, the minimap, the top bar, the outliner, the map, its camera, the
	// game's keys) sees an event, and a press begun before ends with nothing. Otherwise the console, the chat, the
	// interface and the map's input take their part in that order. The chat's blink moves on by the seconds.
	void TakeFrameInput(float seconds);
	// What the frame's input leaves goes to the map's camera.
	void PassInputToMap();
	// The interface takes the frame's input first, the open ledger before it unless a window is modal; the game's
	// keys and the map get what it leaves.
	void OfferInputToInterface(const std::vector<CFixedWindow*>& modal);
	void TakeModalKeys();
	// F11 and F12: a screenshot and the map look.
	void TakeScreenshotKeys();
	// Escape's step over the modal windows: the settings go back to the game menu, the game menu closes (a page goes
	// back first) or the message settings close; false when none of them is open.
	bool CloseModalWindowOnTop();
	// The settings close as their back button closes them (the unapplied volumes taken back) and the game menu they
	// were opened from opens again on its main page.
	void LeaveSettingsForGameMenu();
	// A close of the ledger asked for since the last frame: it closes, and the pause it made ends.
	void CloseRequestedLedger();
	// The console takes its keys before the interface and the map see them.
	void OfferKeysToConsole();
	// The message filter of the icon bar: every open message popup of the category closes.
	void CloseMessagePopups(int category);
	// The control of that name in the window does the action when clicked; a missing control is left unbound.
	CGuiObject* Bind(CFixedWindow* window, const std::string& name, std::function<void()> action);
	// The same, its handler kept in the list, for windows that are rebuilt with their bindings.
	CGuiObject* BindInto(std::vector<std::unique_ptr<CGuiEventHandler>>& handlers, CFixedWindow* window, const std::string& name,
		std::function<void()> action);
	// The "menubar" and "message_icons" windows with their buttons bound; rebuilt when "interface/menubar.gui" is
	// reloaded (true).
	void BuildMenubar();
	bool RebuildMenubar();
	static void ReleaseWindows(std::initializer_list<CFixedWindow**> windows);
	CFixedWindow* MakeWindow(const char* type, bool show);
	// The windows of the top bar, the game menu and the messages come and go together.
	void BuildOwnWindows();
	void LeaveOwnWindows();

	CEngineApplication& m_Application;
	std::string m_GameName;
	std::string m_PlayerName;
	CGameInfo m_SessionRecord;
	bool m_LobbyOpen = false;
	std::unique_ptr<CInGameViews> m_Views;
	std::unique_ptr<CClock> m_Clock;
	std::unique_ptr<CClock> m_RenderClock;
	CDate m_EndDate;
	std::vector<std::string> m_MusicList;
	std::vector<CInputEvent> m_Events;

	// Frame timing: the last frame lengths kept sorted, and the smoothed length.
	std::array<float, FRAME_SAMPLES> m_Samples{};
	int m_SampleIndex = 0;
	float m_LastFrameStart = -1.0f;
	float m_AverageFrameTime = 0.0f;
	float m_FrameSeconds = 0.0f;
	float m_LastGameClock = 0.0f;
	// The clock of a scripted run, moved by the fixed frame seconds; unused at 0.
	float m_FixedFrameSeconds = 0.0f;
	float m_ScriptedSeconds = 0.0f;

	bool m_FastForward = false;
	bool m_Repeat = false;
	bool m_AutosaveRequested = false;
	bool m_AutosaveArmed = false;
	bool m_QuitRequested = false;
	bool m_GameEndRequested = false;
	bool m_Simulation = false;
	bool m_InputActive = false;
	int m_RenderSteps = 0;

	// The render step's timings and status counters.
	CRenderTimings m_Timings;
	float m_LastRenderEnd = 0.0f;
	bool m_ScreenshotTaken = false;
	bool m_MapImageSaved = false;
	int m_ScreenshotFrames = 0;
	int m_MapSavedFrames = 0;
	std::string m_ShownStatus;
	std::string m_DebugText;

	// The in-game windows, released by the interface.
	CFixedWindow* m_MessageIconsWindow = nullptr;
	CFixedWindow* m_MenubarWindow = nullptr;
	CFixedWindow* m_MenuWindow = nullptr;
	CFixedWindow* m_StatusWindow = nullptr;
	// The frame of the short notices; hidden while none shows.
	CFixedWindow* m_NoticeWindow = nullptr;
	CFixedWindow* m_MinimapWindow = nullptr;
	CMinimap* m_Minimap = nullptr;
	bool m_MapLookRequested = false;
	std::unique_ptr<CPlayerLostWindow> m_PlayerLost;
	// The chat of a multiplayer game; null in single play.
	std::unique_ptr<CInGameChat> m_Chat;
	CTextBox* m_StatusBox = nullptr;
	CTextBox* m_DebugBox = nullptr;
	std::vector<std::unique_ptr<CGuiEventHandler>> m_Handlers;
	std::vector<std::unique_ptr<CGuiEventHandler>> m_MenubarHandlers;
	std::vector<std::unique_ptr<CGuiEventHandler>> m_TabHandlers;
	std::unique_ptr<CFileReloadAction> m_MenubarReload;

	// The top bar, the game menu with its pages, and the message log and popups.
	std::unique_ptr<CTopBar> m_TopBar;
	std::unique_ptr<CWarOverviewButtons> m_WarButtons;
	std::unique_ptr<CMessageLog> m_MessageLog;
	std::unique_ptr<CGameMenu> m_Menu;
	std::unique_ptr<CInGameSettingsMenu> m_SettingsMenu;
	CFixedWindow* m_EndGameWindow = nullptr;
	bool m_ContinueAfterEnd = false;
	// The player on the map.
	std::unique_ptr<CMapInput> m_MapInput;
	CControlGroups m_ControlGroups;
	CFixedWindow* m_RightClickMenu = nullptr;
	bool m_UnitListDirty = false;
	int m_ShownProvince = 0;
	std::unique_ptr<CMapModeControls> m_MapModes;
	std::unique_ptr<CUnitListPanel> m_UnitList;
	// The selection of the last drawn frame by id, to tell the views when it changed.
	std::vector<SSelectedId> m_ShownSelection;
	// The window of the country screen's tab buttons (the top bar's).
	CFixedWindow* m_TabWindow = nullptr;
	CTooltipDisplay m_TooltipDisplay;
	std::unique_ptr<CInGameTooltips> m_Tooltips;
	std::unique_ptr<CDragBox> m_DragBox;
	std::unique_ptr<CPauseDisplay> m_PauseDisplay;
	int m_ShownCursor = 0;
	int m_CountryTab = 0;
	std::map<CGuiControl*, std::unique_ptr<CGuiEventHandler>> m_ShieldHandlers;
	std::map<CGuiControl*, int> m_ShieldCountries;
	std::unique_ptr<CInGameTutorial> m_Tutorial;
	// The ledger's page to open at, its close request, and whether the game was paused when it opened.
	int m_LedgerPage = 0;
	bool m_LedgerClosePending = false;
	bool m_LedgerPausedAtOpen = false;
};
