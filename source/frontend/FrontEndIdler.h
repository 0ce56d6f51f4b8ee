// The main-loop state before a game: the map of the world behind eight menu panels, one of them current (the main
// menu at the start, which slides in from below). It ends by launching the in-game state or by ending the program.
#pragma once

#include "application/Idler.h"
#include "core/Mouse.h"
#include "frontend/FrontEndPanel.h"
#include "frontend/NetworkGameSettings.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CClock;
class CGameSetup;
class CGraphics;
class CGameApplication;
class CGraphicalMap;
class CGuiManager;
class CTextBox;
class CViewContext;

class CFrontEndIdler : public CIdler
{
public:
	static constexpr int PANEL_COUNT = 8;
	enum EPanel
	{
		PANEL_MAIN_MENU = 0,
		PANEL_SETTINGS = 2,
		PANEL_GAME_SETUP = 3,
		PANEL_MULTIPLAYER = 4,
		PANEL_LOBBY = 5,
		PANEL_TUTORIAL = 6,
		PANEL_CREDITS = 7,
	};
	static constexpr const char* ROOT_WINDOW = "country_selection_panel";
	static constexpr const char* MAIN_MENU_WINDOW = "mainmenu_panel";
	// The painting behind the menus, scaled to cover the screen whatever its shape.
	static constexpr const char* BACKDROP_ICON = "frontend_backdrop";
	// The title over the main menu, shrunk to the screen's width when the screen is narrower.
	static constexpr const char* TITLE_ICON = "frontend_title";
	static constexpr const char* MAIN_THEME = "music/main_theme.mp3";
	// A frame advances the front end's time by at most this.
	static constexpr float MAX_FRAME_SECONDS = 0.2f;
	// How far below its place the main menu starts its slide.
	static constexpr int SLIDE_DISTANCE = 300;
	// Frames that "SCREENSHOT_TAKEN" stays on screen.
	static constexpr int STATUS_FRAMES = 15;
	static constexpr int KEY_SCREENSHOT = 0x7A;

	// A panel of a later part of the front end, made for the slot its maker is installed for; slots without a
	// maker stay empty, and switching to them does nothing.
	using PanelMaker = std::function<std::unique_ptr<CFrontEndPanel>(CFrontEndIdler&)>;
	static void SetPanelMaker(int number, PanelMaker maker);
	// The program starts into the front end: the application's maker of its first state.
	static void Install();

	// The map, when there is a screen, is shown behind the menus and handed to the game at launch.
	CFrontEndIdler(CGameApplication& application, std::unique_ptr<CGraphicalMap> map);
	~CFrontEndIdler() override;

	// Builds the root window, the panels (the main menu current and slid down) and starts the frame clock.
	void Init() override;
	// The panels, the windows and the popups go.
	void Leave() override;
	void Frame(bool step) override;
	// The interface, the current panel and the map's province pick take the queued input; nothing once the game is
	// launching or the program leaving.
	bool TakeInput() override;
	void QueueInputEvent(const CInputEvent& event) override;
	void SetInputDevices(CMouse* mouse, CKeyboard* keyboard) override;

	bool IsFrontEnd() const override { return true; }
	// "startgame" has run: the game-setup screen launches once it has slid out.
	void StartGame() override { m_StartRequested = true; }
	void SelectBookmark(const CBookmark& bookmark) override;
	void ClearBookmark() override;
	// An information dialog over the front end.
	void AddInfoPopup(const std::string& title, const std::string& description) override;
	// The current panel's tooltip for the element, placed by it; else the plain one of every state.
	CTooltipInfo BuildTooltip(const CGuiObject& element) override;
	// The game is built anew from its history (a new start date, a saved game put aside).
	void ResetGame(bool dropPlayers, bool resetDate) override;
	// The game-setup screen hears of the game's reset, the players and the options ("setgameplayoptions" tells of
	// them as a new day).
	void ResetGameSetup(bool clear) override;
	void OnPlayerAdded(const CPlayerInfo& player) override;
	void OnPlayerRemoved(const CPlayerInfo& player) override;
	// The game-setup screen's limit; without the screen every announcement may go.
	bool MayAnnouncePlayer(int32_t machine) override;
	void OnPlayerCountryChanged(const CPlayerInfo& player) override;
	void OnNewDay() override;
	CGameSetup* GetGameSetup() const;

	// Closes the current panel and opens the one of that number; a number without a panel does nothing.
	void SwitchPanel(int number);
	void ResetPanel(int number);
	void SetNetworkGameSettings(const CNetworkGameSettings& settings) { m_NetworkSettings = settings; }
	const CNetworkGameSettings& GetNetworkGameSettings() const { return m_NetworkSettings; }
	// The game starts at the next frame.
	void SetLaunchRequested() { m_LaunchRequested = true; }
	// The next frames (at least n) count no time: work that held the main thread does not make the front end jump.
	void SkipFrameTime(int frames);
	bool IsStartRequested() const { return m_StartRequested; }
	// The main menu's exit: its buttons are disabled, the busy cursor shows, and the program ends after the frame.
	void Exit();

	CGameApplication& GetApplication() const { return m_Application; }
	CGuiManager* GetGuiManager() const { return m_Gui; }
	CFixedWindow* GetRootWindow() const { return m_Root; }
	CFixedWindow* GetMainMenuWindow() const;
	CFrontEndPanel* GetPanel(int number) const;
	int GetCurrentPanel() const { return m_CurrentPanel; }
	CViewContext* GetContext() const { return m_Context.get(); }
	float GetFrameSeconds() const { return m_FrameSeconds; }
	float GetFrontEndSeconds() const { return m_FrontEndSeconds; }
	int GetSkipCount() const { return m_SkipCount; }
	SPoint GetMainMenuHome() const { return m_MainMenuHome; }
	bool IsExitRequested() const { return m_ExitRequested; }
	bool IsLaunchRequested() const { return m_LaunchRequested; }
	// The status line of the last drawn frame ("SCREENSHOT_TAKEN" localised), empty when none was shown.
	const std::string& GetShownStatus() const { return m_ShownStatus; }

private:
	void BuildRootWindow();
	void FitBackdrop();
	// Whether the backdrop is shown, covers the whole screen and its picture is opaque: the map behind it is then not
	// drawn at all.
	bool IsMapHiddenByBackdrop() const;
	void FitTitle();
	// The title stands over the main menu only; the game-setup screen shows the map, where the player chooses a
	// country, in place of the backdrop.
	void ShowPanelArt(int number);
	void BuildPanels();
	void MeasureFrameTime();
	void SlideMainMenu();
	// The frame's input: the interface, the launch or the current panel's frame, then the events the interface left.
	void TakeFrameInput();
	void HandleFrameEvents();
	void PickProvince(CInputEvent& event);
	void CheckLaunch();
	void Launch();
	std::string MakeLaunchText() const;
	void Render();
	void UpdateStatusText();
	void PlayMainTheme();
	void SetCursor(int index);

	CGameApplication& m_Application;
	CGuiManager* m_Gui;
	CNetworkGameSettings m_NetworkSettings;
	std::unique_ptr<CViewContext> m_Context;
	std::unique_ptr<CClock> m_FrameClock;
	CMouse* m_Mouse = nullptr;
	std::vector<CInputEvent> m_Events;
	CFixedWindow* m_Root = nullptr;
	CTextBox* m_StatusBox = nullptr;
	std::array<std::unique_ptr<CFrontEndPanel>, PANEL_COUNT> m_Panels;
	int m_CurrentPanel = PANEL_MAIN_MENU;
	int m_SkipCount = 0;
	bool m_StartRequested = false;
	bool m_LaunchRequested = false;
	bool m_Launched = false;
	bool m_ExitRequested = false;
	bool m_ScreenshotTaken = false;
	int m_StatusFrames = 0;
	double m_PreviousReading = 0.0;
	float m_FrameSeconds = 0.0f;
	float m_FrontEndSeconds = 0.0f;
	SPoint m_MainMenuHome;
	// Whether the main menu's slide has ended and said so in the log.
	bool m_MainMenuInPlace = false;
	std::string m_ShownStatus;
};
