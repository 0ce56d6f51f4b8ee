/*
 * Runs a game in progress: each frame takes input, advances the game's clock, lets the computer
 * players act, draws the map and the interface, and checks whether the game ends. Input passes
 * through a chain of takers, from the console and the chat over the interface to the map, and an
 * open modal window cuts that chain short. Windows, views and menus are built in Init and taken
 * down in Leave in an order that follows who holds a pointer to whom. Orders that concern the
 * whole game go out as commands through the session, while pausing, autosaving and closing the
 * ledger work through flags that a later step of the frame loop picks up.
 */
#include "application/InGameIdler.h"
#include "application/InGameTutorial.h"
#include "application/WarOverviewButtons.h"

#include "application/DragBox.h"
#include "application/EngineApplication.h"
#include "application/GameMenu.h"
#include "application/FogOfWar.h"
#include "application/GamePreparation.h"
#include "application/GameSetUpServices.h"
#include "application/IdlerMap.h"
#include "application/InGameChat.h"
#include "application/InGameViews.h"
#include "application/InGameSettingsMenu.h"
#include "application/InGameTooltips.h"
#include "application/DefaultTooltip.h"
#include "application/LoadScreen.h"
#include "application/MapInput.h"
#include "application/MapCursor.h"
#include "application/MapModeControls.h"
#include "application/MapLook.h"
#include "application/Minimap.h"
#include "application/PlayerLostWindow.h"
#include "application/MessageLog.h"
#include "application/MenuDialog.h"
#include "application/MessagePopup.h"
#include "application/MessageSettingRow.h"
#include "application/MessageSettingsPage.h"
#include "application/MessageTypePopup.h"
#include "application/PauseDisplay.h"
#include "application/Popup.h"
#include "application/ScreenshotWriter.h"
#include "application/TopBar.h"
#include "application/UnitListPanel.h"
#include "core/Clock.h"
#include "graphics/RenderTypes.h"
#include "gui/FileReloadAction.h"
#include "core/FileException.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/Keyboard.h"
#include "core/Log.h"
#include "core/Mouse.h"
#include "core/MusicPlayer.h"
#include "core/SoundSystem.h"
#include "core/SynchedRandom.h"
#include "core/SystemInterface.h"
#include "core/VirtualFileSystem.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/DiplomaticAction.h"
#include "effects/EventWindow.h"
#include "gamestate/DecreaseGameSpeedCommand.h"
#include "gamestate/DoAutosaveCommand.h"
#include "gamestate/GameState.h"
#include "gamestate/IncreaseGameSpeedCommand.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "gamestate/SaveGameFiles.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapIcons.h"
#include "maprender/MapLabels.h"
#include "maprender/ProvinceColours.h"
#include "military/MergeUnitsCommand.h"
#include "military/Unit.h"
#include "graphics/Graphics.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiControl.h"
#include "gui/GuiEventHandler.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/GuiType.h"
#include "gui/TextBox.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "network/Session.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/MapRenderingOptions.h"
#include "rules/Settings.h"
#include "script/Keywords.h"
#include "script/SystemSettings.h"
#include "script/TextEntry.h"
#include "script/Version.h"

#include <algorithm>
#include <numeric>

namespace
{
const char* const INGAME_MUSIC_FOLDER = "music";
const char* const INGAME_MUSIC_EXTENSION = ".mp3";
// The middle ten of the sixteen sorted frame lengths make the average.
constexpr int INGAME_SAMPLES_LEFT_OUT = 3;
// Sixteen samples less three at either end leave ten, so a single very long or very short frame
// does not move the average.
constexpr int INGAME_SAMPLES_AVERAGED = CInGameIdler::FRAME_SAMPLES - 2 * INGAME_SAMPLES_LEFT_OUT;
// The music's current track: -1 asks the frame to stop the music, -2 is stopped.
constexpr int INGAME_TRACK_STOP_REQUEST = -1;
constexpr int INGAME_TRACK_STOPPED = -2;
constexpr int INGAME_TRACK_CHOICES = 10;
constexpr int INGAME_BUSY_CURSOR = 1;
constexpr int INGAME_NORMAL_CURSOR = 0;
// Refresh bits of the interface that a new game sets, and the refresh kind of every province.
constexpr int INGAME_START_INTERFACE_FLAGS = 0x13;
constexpr int INGAME_REFRESH_EVERYTHING = 256;
// Where a map object's tooltip stands: off the lower right corner, and further off while the province panel is open.
constexpr SPoint INGAME_MAP_TOOLTIP_OFFSET{-50, -20};
constexpr SPoint INGAME_MAP_TOOLTIP_PANEL_OFFSET{10, 200};
// The interface flag a change of the province panel from one owned province to another raises.
constexpr int INTERFACE_PROVINCE_CHANGED = 0x100;
const char* const INGAME_STATUS_WINDOW = "ingame_status";
const char* const INGAME_NOTICE_WINDOW = "ingame_notice";
const char* const INGAME_MESSAGE_ICONS_WINDOW = "message_icons";
const char* const INGAME_MENUBAR_WINDOW = "menubar";
const char* const INGAME_MENUBAR_FILE = "interface/menubar.gui";
const char* const INGAME_MENU_WINDOW = "menu";
const char* const INGAME_ENDGAME_WINDOW = "endgame_dialog";
const char* const INGAME_RIGHT_CLICK_MENU = "rightClickMenu";
const char* const INGAME_MINIMAP_WINDOW = "minimap_bg";
// Virtual keys of the screenshot and of the map look.
constexpr int INGAME_KEY_SCREENSHOT = 0x7A;
constexpr int INGAME_KEY_MAP_LOOK = 0x7B;
constexpr int INGAME_SCREENSHOT_COOLDOWN = 10;
// The country screen's tab buttons, in tab order.
const char* const INGAME_TAB_BUTTONS[] = {"tab_overview", "tab_victory", "tab_policies", "tab_economy", "tab_military", "tab_diplomacy"};
// The message category each filter button of the icon bar stands for.
const struct
{
	const char* button;
	int category;
} INGAME_MESSAGE_FILTERS[] = {{"msg_combat", 0}, {"msg_diplo", 4}, {"msg_government", 2}, {"msg_event", 1}};

// Belongs to the program and not to one game, so it keeps its value from one in-game state to the
// next. PlayMusic writes the index of the track here, and TakeExits sets it back to stopped.
int g_InGameTrack = INGAME_TRACK_STOPPED;

}

CInGameIdler::SSetup::SSetup() = default;

CInGameIdler::SSetup::SSetup(SSetup&& other) noexcept = default;

CInGameIdler::SSetup::~SSetup() = default;

bool CInGameIdler::SetUpGame(CSession& session, const CHeadlessGame::SSettings& settings, const std::string& playerName,
	const std::string& country, std::string& error)
{
	// While the game is set up, its commands know the session they run in.
	CGameState* state = CGameState::GetInstance();
	CGameSetUpServices setUp(&session);
	// The services object lives on this stack frame, so the state has to let go of it before the
	// function returns, whether the set-up succeeded or not. No step between the two SetIdler
	// calls may return early.
	state->SetIdler(&setUp);
	const bool ready = SeatPlayer(session, settings, playerName, country, error);
	state->SetIdler(nullptr);
	return ready;
}

bool CInGameIdler::SeatPlayer(CSession& session, const CHeadlessGame::SSettings& settings, const std::string& playerName,
	const std::string& country, std::string& error)
{
	// The player is seated only after the game has been set up; when the first step fails, the
	// second is skipped and the error text of the first one stands.
	return CHeadlessGame::SetUpGame(session, settings, error) && CHeadlessGame::SeatPlayer(session, playerName, country, error);
}

// Takes over the contents of the setup, which is used up afterwards. A fixed frame time above zero
// switches the game from the real clock to m_ScriptedSeconds, which Frame advances by that amount
// for each pass. The map input and the tooltips keep a reference to this object. Windows and views
// are not made here but in Init.
CInGameIdler::CInGameIdler(CEngineApplication& application, SSetup setup)
	: m_Application(application)
	, m_GameName(std::move(setup.gameName))
	, m_PlayerName(std::move(setup.playerName))
	, m_SessionRecord(std::move(setup.sessionRecord))
	, m_EndDate(NBase::END_DATE)
	, m_FixedFrameSeconds(setup.frameSeconds)
	, m_MapInput(std::make_unique<CMapInput>(*this))
	, m_Tooltips(std::make_unique<CInGameTooltips>(*this))
{
	ListMusic();
	// Init starts the clock anew; until then frames measure from the construction.
	m_Clock.reset(GetSystemInterface()->CreateClock());
	m_Clock->Start();
	SetOutsideExecution(false);
	SetMultiplayer(setup.multiplayer);
	if (setup.map)
		ShowMap(std::move(setup.map), setup.screenWidth, setup.screenHeight);
	// The state's own input turns the map's clicks into selections.
	if (GetShownMap() != nullptr)
		GetShownMap()->SetClickSelects(false);
}

CInGameIdler::~CInGameIdler()
{
	// Another state may have registered itself by now, so the game state is cleared only while it
	// still names this object. Asking for the instance only if it was created keeps the destructor
	// from making a new game state at shutdown.
	if (CGameState* state = CGameState::GetInstanceIfCreated(); state != nullptr && state->GetIdler() == this)
	{
		state->SetGameRunning(false);
		state->SetIdler(nullptr);
	}
	// A user folder that cannot be written costs the settings file only.
	try
	{
		if (CSystemSettings* settings = GetSystemSettings())
			settings->Save();
	}
	catch (const CFileException& exception)
	{
		CLog("ingameidler", __LINE__, LOG_VANTOR_ERROR) << exception.GetText() << std::endl;
	}
}

void CInGameIdler::ListMusic()
{
	// Without the file system the list stays empty, and PlayMusic then plays nothing. The intro
	// track is left out of the list, so it does not come up during the game.
	if (!CVirtualFileSystem::IsStarted())
		return;
	std::vector<std::string> files;
	CVirtualFileSystem::GetFiles(INGAME_MUSIC_FOLDER, files, INGAME_MUSIC_EXTENSION, nullptr);
	for (const std::string& file : files)
	{
		if (file != INTRO_TRACK)
			m_MusicList.push_back(std::string(INGAME_MUSIC_FOLDER) + "/" + file);
	}
}

// Brings the loaded game on screen, and its order matters. This object becomes the game's idler
// before the game is prepared, the windows stand before the views because the hints take the
// menubar, and the map mode is selected after BuildWindows has made m_MapModes. Sound stays off
// from the start of loading until the map mode is set.
void CInGameIdler::Init()
{
	CGameState* state = CGameState::GetInstance();
	m_Clock.reset(GetSystemInterface()->CreateClock());
	m_Clock->Start();
	m_LastFrameStart = -1.0f;
	CLoadScreen::ShowStatusKey("LOAD_GFX", false);
	GetSoundSystem()->SetEnabled(false);
	CLoadScreen::ShowStatusKey("ADAPTING_HISTORY", false);
	state->SetIdler(this);
	PrepareGameForPlay();
	m_RenderClock.reset(GetSystemInterface()->CreateClock());
	m_RenderClock->Start();
	CenterOnCapital();
	CIdler::Init();
	// Taken after the preparation, so the seconds spent on it are not handed to the game as
	// elapsed time by the first AdvanceGameClock.
	m_LastGameClock = GetClockSeconds();
	BuildWindows();
	m_Views = CInGameViews::Make();
	m_Views->Create(*this);
	if (IsMultiplayer())
		OpenLobby();
	// While a lobby is open the chat waits, because the lobby may replace the session that the
	// chat keeps a reference to; UpdateLobby opens the chat afterwards. If the lobby could not be
	// opened, the chat starts at once.
	if (!m_LobbyOpen)
		OpenChat();
	m_Views->StartHints(!IsMultiplayer(), m_MenubarWindow);
	UpdateFogOfWar();
	ShowMapOverlays();
	m_MapModes->SelectMapMode(MAP_MODE_TERRAIN);
	GetSoundSystem()->SetEnabled(true);
	// A multiplayer game starts paused. A game of one player connects its session here instead.
	if (IsMultiplayer())
		SetPaused(true);
	else if (CSession* session = GetSession())
		session->Connect(0);
	if (!state->IsTutorial())
		CMessageHandler::GetInstance()->EnableDisplay();
	SetInterfaceFlags(INGAME_START_INTERFACE_FLAGS);
	RequestRefresh(INGAME_REFRESH_EVERYTHING, -1);
	state->RefreshDerivedState();
	UpdateTopBar();
	CLoadScreen::Close();
}

void CInGameIdler::ShowMapOverlays()
{
	CIdlerMap* map = GetShownMap();
	if (map == nullptr)
		return;
	map->ShowNames(CMapLabels::LABEL_COUNTRIES);
	if (CGuiManager* gui = GetGui())
		map->GetMap().SetIconInterface(*gui, map->GetSelection());
	// The callback holds a pointer to this object, while the map can be handed on to the next
	// state. ForgetIconRightClicks therefore has to run before this object or its hold on the map
	// ends, as Leave and TakeExits do.
	if (CMapIcons* icons = map->GetMap().GetMapIcons())
		icons->SetProvinceRightClick([this](CProvince& province) { m_MapInput->RightClickProvince(&province); });
}

void CInGameIdler::ForgetIconRightClicks()
{
	CIdlerMap* map = GetShownMap();
	if (CMapIcons* icons = map != nullptr ? map->GetMap().GetMapIcons() : nullptr)
		icons->SetProvinceRightClick(nullptr);
}

void CInGameIdler::CenterOnCapital()
{
	const CCountry* country = NCommandFields::FindCountry(GetPlayerTag());
	const CProvince* capital = country != nullptr ? CGameState::GetInstance()->FindProvince(country->GetCapital()) : nullptr;
	// The game opens over the capital; an observer has none, and the camera stays where it is.
	if (capital == nullptr || capital->GetTemplate() == nullptr || GetShownMap() == nullptr)
		return;
	const CPointF& at = capital->GetTemplate()->GetTextPosition();
	// The text position is a point on the flat map: its second coordinate becomes the depth of the
	// camera's place, and the height comes from the constant.
	GetShownMap()->GetCamera().PlaceOver(SVector3{at.GetX(), START_CAMERA_HEIGHT, at.GetY()});
}

// Gives null when there is no interface or the type is not declared, so a missing window costs its
// function and not the game; callers have to check the result. The window is shown or hidden
// explicitly and does not rely on its declared state.
CFixedWindow* CInGameIdler::MakeWindow(const char* type, bool show)
{
	CGuiManager* gui = GetGui();
	if (gui == nullptr || gui->FindType(type) == nullptr)
		return nullptr;
	CFixedWindow* window = gui->CreateWindow(type);
	if (window != nullptr && show)
		window->Show();
	else if (window != nullptr)
		window->Hide();
	return window;
}

CGuiObject* CInGameIdler::Bind(CFixedWindow* window, const std::string& name, std::function<void()> action)
{
	return BindInto(m_Handlers, window, name, std::move(action));
}

// The control keeps a bare pointer to the handler and the list owns it, so the list may not be
// cleared while the control can still be pressed. Handlers are allocated one by one, which keeps
// their addresses when the list grows. A missing window, a missing child or a child that is no
// control gives null and binds nothing.
CGuiObject* CInGameIdler::BindInto(std::vector<std::unique_ptr<CGuiEventHandler>>& handlers, CFixedWindow* window, const std::string& name,
	std::function<void()> action)
{
	auto* control = window != nullptr ? dynamic_cast<CGuiControl*>(window->FindChild(name)) : nullptr;
	if (control == nullptr)
		return nullptr;
	handlers.push_back(std::make_unique<CGuiEventHandler>(SGuiHandlers{.onActivate = std::move(action)}));
	control->Connect(handlers.back().get());
	return control;
}

// Later steps use the windows of earlier ones: the message log and the map modes take the menubar,
// and the game menu takes the end-of-game window that BuildOwnWindows made. The views do not exist
// yet, so callbacks made here look them up when they run.
void CInGameIdler::BuildWindows()
{
	BuildMenubar();
	BuildOwnWindows();
	m_MapModes = std::make_unique<CMapModeControls>(GetShownMap(), m_MenubarWindow);
	m_MenubarReload = std::make_unique<CFileReloadAction>(INGAME_MENUBAR_FILE, [this] { return RebuildMenubar(); });
	m_MenuWindow = MakeWindow(INGAME_MENU_WINDOW, false);
	BindMenu();
	m_Menu = std::make_unique<CGameMenu>(*this, m_MenuWindow, m_EndGameWindow);
	m_SettingsMenu = CInGameSettingsMenu::Make(*this);
	BuildPlayerLostWindow();
	m_RightClickMenu = MakeWindow(INGAME_RIGHT_CLICK_MENU, false);
	m_MinimapWindow = MakeWindow(INGAME_MINIMAP_WINDOW, true);
	if (m_MinimapWindow != nullptr && GetShownMap() != nullptr && CMap::GetInstance() != nullptr)
		m_Minimap = CMinimap::AddTo(*m_MinimapWindow, GetShownMap()->GetCamera(), *CMap::GetInstance());
	m_UnitList = std::make_unique<CUnitListPanel>(GetGui(), CUnitListPanel::SActions{
		.merge = [this](const std::vector<CUnit*>& units) { OnMergeButton(units); },
		.reorganise = [this] { ReorganizeSelectedUnits(); },
		.closeAll = [this] { ClearSelection(); },
		.underIcons = [this] { return m_Views ? m_Views->GetUnderIcons() : nullptr; },
	});
	m_StatusWindow = MakeWindow(INGAME_STATUS_WINDOW, true);
	if (m_StatusWindow != nullptr)
	{
		m_DebugBox = dynamic_cast<CTextBox*>(m_StatusWindow->Find(GUI_KIND_TEXTBOX, "debug_info"));
		ShowText(m_DebugBox, std::string());
	}
	m_NoticeWindow = MakeWindow(INGAME_NOTICE_WINDOW, false);
	if (m_NoticeWindow != nullptr)
		m_StatusBox = dynamic_cast<CTextBox*>(m_NoticeWindow->Find(GUI_KIND_TEXTBOX, "status"));
}

// Drops the window listening to the earlier session before it makes one for the present session.
// In a game of one player, or without a session or an interface, there is none, and
// KeepDialogsOnTop checks for that.
void CInGameIdler::BuildPlayerLostWindow()
{
	m_PlayerLost.reset();
	if (IsMultiplayer() && GetSession() != nullptr && GetGui() != nullptr)
		m_PlayerLost = std::make_unique<CPlayerLostWindow>(*GetGui(), *GetSession(), CPlayerLostWindow::SActions{
			.isPaused = [this] { return IsPaused(); },
			.forcePause = [this] { ForcePause(); },
			.openSavePage = [this] {
				OpenGameMenu();
				m_Menu->OpenSavePage();
			},
		});
}

void CInGameIdler::OpenLobby()
{
	// The lobby replaces the session: the window listening to the old one leaves it before it goes.
	m_PlayerLost.reset();
	m_LobbyOpen = m_Views->OpenInGameLobby(CInGameViews::SLobbyStart{
		.playerName = m_PlayerName,
		.record = &m_SessionRecord,
		.setSession = [this](std::unique_ptr<CSession> session) { m_Application.SetSession(std::move(session)); },
		.endGame = [this] { RequestGameEnd(); },
	});
	// The lobby did not open and the session stayed, so the window dropped above is made again for
	// it.
	if (!m_LobbyOpen)
		BuildPlayerLostWindow();
}

void CInGameIdler::UpdateLobby()
{
	// The views report true as long as the lobby goes on. In the pass that first reports false,
	// the window for lost players and the chat are made for the session that is current then, and
	// m_LobbyOpen lets RunComputerStep start.
	if (!m_LobbyOpen || m_Views->UpdateInGameLobby())
		return;
	m_LobbyOpen = false;
	BuildPlayerLostWindow();
	OpenChat();
}

void CInGameIdler::OpenChat()
{
	if (IsMultiplayer() && GetSession() != nullptr && !m_Chat)
		m_Chat = std::make_unique<CInGameChat>(*m_Views, *GetSession(), GetKeyboard());
}

void CInGameIdler::StartGame()
{
	// Leaves m_LobbyOpen alone: UpdateLobby clears it when the views report that the lobby is
	// gone, and makes what follows the lobby there.
	if (m_Views)
		m_Views->CloseInGameLobby();
}

void CInGameIdler::BuildMenubar()
{
	// The old handlers go first. Controls that were bound to them must be released by now, which
	// RebuildMenubar does before it calls this.
	m_MenubarHandlers.clear();
	m_MessageIconsWindow = MakeWindow(INGAME_MESSAGE_ICONS_WINDOW, true);
	for (const auto& filter : INGAME_MESSAGE_FILTERS)
	{
		const int category = filter.category;
		BindInto(m_MenubarHandlers, m_MessageIconsWindow, filter.button, [this, category] { CloseMessagePopups(category); });
	}
	m_MenubarWindow = MakeWindow(INGAME_MENUBAR_WINDOW, true);
	if (m_MenubarWindow != nullptr)
		m_MenubarWindow->SpanScreen(true, false);
	// Both windows are searched for the zoom buttons; BindInto passes over the window that has
	// none, so the buttons may stand in either.
	for (CFixedWindow* window : {m_MessageIconsWindow, m_MenubarWindow})
	{
		BindInto(m_MenubarHandlers, window, "zoom_in", [this] { OnZoomIn(); });
		BindInto(m_MenubarHandlers, window, "zoom_out", [this] { OnZoomOut(); });
	}
	for (const CMapModeControls::SMode& mode : CMapModeControls::MODES)
	{
		CGuiObject* button = mode.button != nullptr ? BindInto(m_MenubarHandlers, m_MenubarWindow, mode.button, [this, &mode] {
			// The peace view is closed before the map mode changes, so the new mode is not chosen
			// while that view is still open.
			if (m_Views && m_Views->IsPeaceViewOpen())
				m_Views->ClosePeaceView();
			m_MapModes->OnMapModeButton(mode);
			GetSoundSystem()->PlayByName("click");
		}) : nullptr;
		// The players' map mode is a multiplayer game's only.
		if (button != nullptr && mode.displayMode == 2 && !IsMultiplayer())
			static_cast<CGuiControl*>(button)->Hide();
	}
	BindInto(m_MenubarHandlers, m_MenubarWindow, "menu_button", [this] { OpenGameMenu(); });
	BindInto(m_MenubarHandlers, m_MenubarWindow, "button_home", [this] { GoToCapital(); });
	BindInto(m_MenubarHandlers, m_MenubarWindow, "button_goto", [this] {
		if (m_Views)
			m_Views->ToggleGotoBox();
	});
	BindInto(m_MenubarHandlers, m_MenubarWindow, "button_pause", [this] { TogglePause(); });
	BindInto(m_MenubarHandlers, m_MenubarWindow, "ledger_button", [this] { ToggleLedger(-1); });
	BindInto(m_MenubarHandlers, m_MenubarWindow, "button_outliner", [this] {
		if (m_Views)
			m_Views->ToggleOutliner();
	});
	CGuiObject* speedUp = BindInto(m_MenubarHandlers, m_MenubarWindow, "button_speedup", [this] { OnSpeedUp(); });
	CGuiObject* speedDown = BindInto(m_MenubarHandlers, m_MenubarWindow, "button_speeddown", [this] { OnSpeedDown(); });
	// The game's speed belongs to the host. Disabling the buttons shows this to the others, and
	// OnSpeedUp and OnSpeedDown check it again for calls that come from elsewhere.
	for (CGuiObject* button : {speedUp, speedDown})
	{
		if (button != nullptr && !IsServer())
			static_cast<CGuiControl*>(button)->Disable();
	}
}

// Runs when the menubar's declaration file is reloaded. The message log lets go of the bar before
// the old window is released, and after the new one is built the log and the map modes are given
// its pointer; a further holder of m_MenubarWindow would have to be told here too.
bool CInGameIdler::RebuildMenubar()
{
	if (m_MessageLog)
		m_MessageLog->SetBar(nullptr);
	ReleaseWindows({&m_MessageIconsWindow, &m_MenubarWindow});
	BuildMenubar();
	if (m_MessageLog)
		m_MessageLog->SetBar(m_MenubarWindow);
	if (m_MapModes)
		m_MapModes->SetMenubar(m_MenubarWindow);
	return true;
}

// Takes the addresses of the members so that it can set each to null after the release. Members
// that are null already are passed over, which allows a second call.
void CInGameIdler::ReleaseWindows(std::initializer_list<CFixedWindow**> windows)
{
	for (CFixedWindow** window : windows)
	{
		if (*window == nullptr)
			continue;
		(*window)->Hide();
		(*window)->Release();
		*window = nullptr;
	}
}

void CInGameIdler::BindMenu()
{
	CFixedWindow* panel = m_MenuWindow != nullptr ? m_MenuWindow->GetSubWindow("menu_panel") : nullptr;
	if (panel == nullptr)
		return;
	if (auto* info = dynamic_cast<CTextBox*>(panel->Find(GUI_KIND_TEXTBOX, "info")))
		info->SetText(MakeMenuInfo(m_Application.GetVersion().GetText(), CGameState::GetInstance()->GetDifficulty()));
	Bind(panel, "menu_options_button", [this] { OpenSettingsMenu(); });
}

std::string CInGameIdler::MakeMenuInfo(const std::string& version, int difficulty)
{
	// The index is held inside the table: a difficulty of -3 gives the first name and one beyond
	// the end gives the last. Version and name are joined without a separator.
	const int index = std::clamp(difficulty, 0, static_cast<int>(std::size(DIFFICULTY_NAMES)) - 1);
	return version + DIFFICULTY_NAMES[index];
}

void CInGameIdler::CloseMessagePopups(int category)
{
	for (CPopup* popup : GetPopups())
	{
		if (popup->GetMessageCategory() == category)
			popup->Close();
	}
}

// Takes apart what Init built, users before the things they use. The reload action goes early
// because it could build the menubar again, and LeaveOwnWindows runs before ReleaseWindows because
// the message log and the menus were given those windows. The text boxes are children of released
// windows, so their pointers are cleared as well.
void CInGameIdler::Leave()
{
	ForgetIconRightClicks();
	m_Tutorial.reset();
	m_MenubarReload.reset();
	LeaveOwnWindows();
	m_Minimap = nullptr;
	m_PlayerLost.reset();
	ReleaseWindows({&m_MessageIconsWindow, &m_MenubarWindow, &m_MenuWindow, &m_StatusWindow, &m_NoticeWindow, &m_RightClickMenu, &m_MinimapWindow});
	m_StatusBox = nullptr;
	m_DebugBox = nullptr;
	m_TabWindow = nullptr;
	m_UnitList.reset();
	// The chat keeps a reference to the views, so it has to go before they do.
	m_Chat.reset();
	if (m_Views)
		m_Views->EndHints();
	m_Views.reset();
	// The interface was given bare pointers to the modal windows in the last input pass; the empty
	// list makes it forget the windows released above.
	if (CGuiManager* gui = GetGui())
		gui->SetModalWindows({});
	CIdler::Leave();
}

CSession* CInGameIdler::GetSession() const
{
	return m_Application.GetSession();
}

void CInGameIdler::ShowDiplomaticRequest(std::unique_ptr<CDiplomaticAction> request)
{
	// The type is read before the request is moved away, since the pointer is empty after either
	// branch.
	const bool peace = request->GetType() == KEYWORD_REQUESTPEACE;
	if (m_Views)
		m_Views->ShowDiplomaticRequest(std::move(request));
	else
		CIdler::ShowDiplomaticRequest(std::move(request));
	if (peace)
		PauseForPlayersDecision();
}

void CInGameIdler::ShowRepayLoanDialog(CLoan& loan, const CCountryTag& country, const CDate& date)
{
	if (m_Views)
		m_Views->ShowRepayLoanDialog(loan, country, date);
}

void CInGameIdler::AddEventWindow(std::unique_ptr<CEventWindow> window)
{
	if (m_Views)
		AddPopup(m_Views->MakeEventPopup(std::move(window), *this));
	else
		CIdler::AddEventWindow(std::move(window));
	PauseForPlayersDecision();
}

// Stops the game for a decision in a game of one player that is running, and only if the player's
// settings ask for it. The check for a running game matters because TogglePause would otherwise
// set a paused game going.
void CInGameIdler::PauseForPlayersDecision()
{
	const CSystemSettings* settings = GetSystemSettings();
	if (!IsMultiplayer() && !IsPaused() && settings != nullptr && settings->IsPauseOnEvent())
		TogglePause();
}

// The time base of the whole loop. With a fixed frame time it is the sum of the passes so far: at
// 0.1 seconds a frame, the third pass reads about 0.3, however long the machine took. Without a
// clock it is zero.
float CInGameIdler::GetClockSeconds() const
{
	if (m_FixedFrameSeconds > 0.0f)
		return m_ScriptedSeconds;
	return m_Clock ? static_cast<float>(m_Clock->GetSeconds()) : 0.0f;
}

double CInGameIdler::GetAnimationSeconds() const
{
	return m_FixedFrameSeconds > 0.0f ? m_ScriptedSeconds : CIdler::GetAnimationSeconds();
}

void CInGameIdler::ContinueAfterEnd()
{
	// Moves the end of the game to a set number of hours after the current date, counted from the
	// moment of the call and not from the former end.
	m_EndDate = CDate(CGameState::GetInstance()->GetDate().GetHours() + CONTINUE_HOURS);
}

void CInGameIdler::RefreshProvinceView(int provinceId)
{
	if (m_Views)
		m_Views->RefreshProvinceView(provinceId);
}

void CInGameIdler::UpdateProvinceName(int provinceId)
{
	CIdler::UpdateProvinceName(provinceId);
	if (m_Views)
		m_Views->UpdateProvinceName(provinceId);
}

void CInGameIdler::ShowProvinceView(int provinceId)
{
	// Remembered even when there are no views; SelectProvince later compares the new province with
	// this one.
	m_ShownProvince = provinceId;
	if (m_Views)
		m_Views->ShowProvince(provinceId);
}

void CInGameIdler::AddInfoPopup(const std::string& title, const std::string& description)
{
	if (!m_Views || !m_Views->ShowInfoDialog(title, description))
		CIdler::AddInfoPopup(title, description);
}

void CInGameIdler::RefreshCountryPanel(int page)
{
	if (m_Views)
		m_Views->RefreshCountryPanel(page);
}

bool CInGameIdler::IsServer() const
{
	const CSession* session = GetSession();
	return session != nullptr && session->IsHosting();
}

void CInGameIdler::QueueInputEvent(const CInputEvent& event)
{
	m_Events.push_back(event);
}

// In a multiplayer game a pause is a request with a cause, and the game's state is not changed
// here. In a game of one player it takes effect at once, unless a running tutorial forbids
// pausing.
void CInGameIdler::TogglePause()
{
	if (IsMultiplayer())
		RequestMultiplayerPause(!IsPaused(), SPauseRequest::CAUSE_PLAYER, std::string());
	else if (m_Tutorial == nullptr || m_Tutorial->IsPauseable())
		SetPaused(!IsPaused());
}

// Opens the ledger or asks for its closing. The page -1 keeps the page shown last, and another
// value replaces it. A ledger that is open is not closed inside this call: its page is stored and
// CloseRequestedLedger does the rest in a later step of the loop.
void CInGameIdler::ToggleLedger(int page)
{
	if (page != -1)
		m_LedgerPage = page;
	CloseAllPanels();
	ClearSelection();
	if (!m_Views)
		return;
	if (m_Views->IsLedgerOpen())
	{
		m_LedgerPage = m_Views->GetLedgerPage();
		m_LedgerClosePending = true;
		return;
	}
	// Keeps the state from before the ledger's own pause. A running game is stored as false,
	// paused, and set going again at closing; a game the player had paused is stored as true and
	// stays paused.
	m_LedgerPausedAtOpen = IsPaused();
	if (!IsMultiplayer() && !IsPaused())
		TogglePause();
	m_Views->ShowLedger(m_LedgerPage);
	m_LedgerClosePending = false;
}

void CInGameIdler::OnBuildingOrdered(int provinceId)
{
	if (m_Views)
		m_Views->OnBuildingOrdered(provinceId);
}

void CInGameIdler::RequestLedgerClose(int page)
{
	m_LedgerPage = page;
	m_LedgerClosePending = true;
}

// Carries out a closing asked for by ToggleLedger or RequestLedgerClose, once per request because
// the flag is cleared first. The pause is lifted only if the ledger caused it and the game is
// still paused, since toggling a running game would stop it.
void CInGameIdler::CloseRequestedLedger()
{
	if (!m_LedgerClosePending)
		return;
	m_LedgerClosePending = false;
	if (m_Views && m_Views->IsLedgerOpen())
		m_Views->CloseLedger();
	if (!m_LedgerPausedAtOpen && IsPaused() && !IsMultiplayer())
		TogglePause();
}

void CInGameIdler::OnSpeedUp()
{
	CSession* session = GetSession();
	if (session == nullptr || !session->IsHosting())
		return;
	// The change goes through the session as a command and is not applied here, so it takes effect
	// when the command is executed.
	session->PostCommand(new CIncreaseGameSpeedCommand());
	GetSoundSystem()->PlayByName("click");
}

void CInGameIdler::OnSpeedDown()
{
	CSession* session = GetSession();
	if (session == nullptr || !session->IsHosting())
		return;
	session->PostCommand(new CDecreaseGameSpeedCommand());
	GetSoundSystem()->PlayByName("click");
}

bool CInGameIdler::OnNewMonth()
{
	// A fast-forward runs up to the turn of the month: clearing this flag ends the loop in Frame,
	// and if it happens before the drawing step, the same pass draws the result.
	m_Repeat = false;
	m_AutosaveRequested = false;
	CGameState* state = CGameState::GetInstance();
	// The machines of a game compare these lines to find where they drifted apart.
	if (IsMultiplayer())
		CLog("ingameidler", __LINE__, LOG_GAME) << "New month " << state->GetDate().ToString() << " with the state checksum "
												<< CSaveGameFiles::GetStateChecksumText() << std::endl;
	if (state->IsTutorial() || !CSaveGameFiles::IsAutosaveDue(CSettings::GetInstance()->GetAutosave(), state->GetDate()))
		return true;
	// A game of one player asks for its autosave directly. In a multiplayer game the host posts a
	// command for it, and the other machines post nothing, so the save is ordered once.
	if (!IsMultiplayer())
		m_AutosaveRequested = true;
	else if (IsServer())
		GetSession()->PostCommand(new CDoAutosaveCommand(true));
	return true;
}

void CInGameIdler::RequestAutosave(bool start)
{
	m_AutosaveRequested = start;
	if (!start)
		m_AutosaveArmed = false;
}

// Runs one pass of the loop, or many while fast-forwarding. The loop ends when the month turns,
// when the game is found paused, or when an exit is taken; in the last case RunFrameBody returns
// false and no further pass starts.
void CInGameIdler::Frame(bool step)
{
	(void)step;
	m_Repeat = m_FastForward;
	do
	{
		// Each pass of a fast-forward frame counts as a frame of its own for a fixed frame time: the game's
		// clock has to move on for the month to turn.
		m_ScriptedSeconds += m_FixedFrameSeconds;
		if (!RunFrameBody())
			return;
	} while (m_Repeat);
}

bool CInGameIdler::RunFrameBody()
{
	// A paused game does not advance, so its month would not turn and the loop in Frame would not
	// end. Both flags are therefore cleared before the pass goes on.
	if (m_FastForward && IsPaused())
	{
		m_FastForward = false;
		m_Repeat = false;
	}
	m_Application.UpdateSessions();
	if (m_MessageLog)
		m_MessageLog->StartFrame();
	UpdatePopupsAndRequests();
	CloseRequestedLedger();
	MeasureFrameTime();
	Autosave();
	// Input comes before the game's clock and the computer players, so what the player ordered in
	// this pass is there before time moves on.
	TakeFrameInput(m_FrameSeconds);
	if (IsSettingsMenuOpen())
		m_SettingsMenu->ApplyVolumes();
	AdvanceGameClock();
	UpdateLobby();
	RunComputerStep();
	ApplyQueuedSelection();
	UpdateTutorial();
	// Repeated passes advance the game without showing it: the map, the views, the cursor and the
	// drawing wait for the pass in which m_Repeat has been cleared. Music and exits are looked
	// after in each pass.
	if (!m_Repeat)
	{
		PassInputToMap();
		UpdateUnitList();
		if (m_Views)
		{
			m_Views->Update();
			m_Views->UpdateHints();
		}
		UpdateTopBar();
		if (m_Minimap != nullptr)
			m_Minimap->UpdateViewOutline();
		UpdateCursor();
		if (m_PauseDisplay)
			m_PauseDisplay->Update(IsPaused(), GetPausingRequest(), GetPauseCountdown());
		ShowTooltip();
		RenderFrame();
	}
	PlayMusic();
	return !TakeExits();
}

void CInGameIdler::MeasureFrameTime()
{
	m_AverageFrameTime = 0.0f;
	const float now = GetClockSeconds();
	// Init sets the start to -1, so the first frame after it has nothing to measure against and
	// leaves the average at zero. From the next one on the difference of the two starts is a
	// sample.
	if (m_LastFrameStart > 0.0f)
	{
		m_FrameSeconds = now - m_LastFrameStart;
		m_Samples[m_SampleIndex] = m_FrameSeconds;
		m_SampleIndex = (m_SampleIndex + 1) % FRAME_SAMPLES;
		// Sorting puts the extremes at the ends, where the average leaves out three on either
		// side. With fourteen samples of 0.02 and one each of 0.5 and 0.001, the ten in the middle
		// are all 0.02.
		std::sort(m_Samples.begin(), m_Samples.end());
		const auto middle = m_Samples.begin() + INGAME_SAMPLES_LEFT_OUT;
		m_AverageFrameTime = std::accumulate(middle, middle + INGAME_SAMPLES_AVERAGED, 0.0f) / INGAME_SAMPLES_AVERAGED;
	}
	m_LastFrameStart = now;
}

// An input pass without drawing or a step of the clock. It hands the chat zero seconds, so its
// blinking does not run ahead of the frames. It does nothing and returns false when an exit is
// pending or while the input settles after a reset of the device.
bool CInGameIdler::TakeInput()
{
	// The frames after a reset of the device that drop input are frames: a pass does not count as one.
	const CGraphics* graphics = GetGraphics();
	const bool settling = m_MapInput->GetSettleFrames() > 0 || (graphics != nullptr && graphics->WasReset());
	if (m_QuitRequested || m_GameEndRequested || settling)
		return false;
	TakeFrameInput(0.0f);
	ApplyQueuedSelection();
	PassInputToMap();
	UpdateUnitList();
	if (m_Views)
		m_Views->Update();
	return true;
}

void CInGameIdler::PassInputToMap()
{
	if (CIdlerMap* map = GetShownMap())
	{
		// Events that were handled are passed on with the others and keep their mark. The list is
		// emptied even when no map is shown, so events do not pile up.
		for (const CInputEvent& event : m_Events)
			map->QueueInputEvent(event);
	}
	m_Events.clear();
}

// Offers the events in a fixed order: console, chat, interface, screenshot keys, map. Each taker
// removes or marks what it used, so moving one changes who wins a shared key. With a modal window
// open the console and the map get nothing, and the remaining keys go to TakeModalKeys.
void CInGameIdler::TakeFrameInput(float seconds)
{
	// The modal windows stand in front before the frame's input is offered: what a command opened since waits under them.
	KeepDialogsOnTop();
	const std::vector<CFixedWindow*> modal = GetModalWindows();
	if (CIdlerMap* map = GetShownMap())
		map->SetInputBlocked(!modal.empty());
	if (modal.empty())
		OfferKeysToConsole();
	if (m_Chat)
	{
		std::vector<CInputEvent> none;
		// The chat is updated even under a modal window, since its time, joining and departures
		// have to go on; it is given an empty list, so it takes no keys.
		m_Chat->Update(seconds, modal.empty() ? m_Events : none);
	}
	OfferInputToInterface(modal);
	TakeScreenshotKeys();
	if (modal.empty())
		m_MapInput->HandleEvents(m_Events);
	// A key of this pass that opened a modal window leaves the keys after it to the window.
	if (!modal.empty() || IsModalWindowOpen())
	{
		if (CIdlerMap* map = GetShownMap())
			map->SetInputBlocked(true);
		TakeModalKeys();
	}
}

void CInGameIdler::OfferInputToInterface(const std::vector<CFixedWindow*>& modal)
{
	CGraphics* graphics = GetGraphics();
	const bool reset = graphics != nullptr && graphics->WasReset();
	// The reset mark is read and cleared here, so it is reported to Settle once. The modal windows
	// are set before Settle can end the pass, which keeps the interface's list current even while
	// input is dropped.
	if (reset)
		graphics->SetWasReset(false);
	CGuiManager* gui = GetGui();
	CMouse* mouse = m_Application.GetMouse();
	if (gui != nullptr)
		gui->SetModalWindows(std::vector<CGuiObject*>(modal.begin(), modal.end()));
	if (!m_MapInput->Settle(reset, m_Events) || gui == nullptr || mouse == nullptr || m_Repeat)
		return;
	// The ledger sees the events before the general interface does, and only while no modal window
	// is open.
	if (modal.empty() && m_Views && m_Views->IsLedgerOpen())
		m_Views->HandleLedgerInput(m_Events);
	CList<CInputEvent> events;
	for (const CInputEvent& event : m_Events)
		events.PushBack(event);
	// A control that opens the game menu or one of its questions gates the rest of the pass as the next frame would.
	gui->SetModalWindowFinder([this] {
		KeepDialogsOnTop();
		const std::vector<CFixedWindow*> windows = GetModalWindows();
		return std::vector<CGuiObject*>(windows.begin(), windows.end());
	});
	gui->Update(mouse, static_cast<int>(GetClockSeconds() * 1000.0f), events);
	gui->SetModalWindowFinder(nullptr);
	// The interface works on a copy in its own list type. Copying back brings the marks it set to
	// the steps that follow; without this they would see the events as untouched.
	m_Events = events.ToVector();
}

void CInGameIdler::TakeModalKeys()
{
	// A press begun before the window opened ends with nothing; of what the window left, Escape steps back through it.
	m_MapInput->ForgetPress();
	// Looked for before the events are dropped. However many presses of Escape a pass holds, one
	// step is taken back; the character message of the key does not count, since only the press is
	// compared.
	const bool escape = std::any_of(m_Events.begin(), m_Events.end(), [](const CInputEvent& event) {
		return !event.m_handled && event.m_isKey != 0 && event.m_message == MSG_KEY_DOWN && event.m_keyCode == KEY_ESCAPE;
	});
	m_Events.clear();
	if (escape)
		CloseModalWindowOnTop();
}

void CInGameIdler::TakeScreenshotKeys()
{
	for (CInputEvent& event : m_Events)
	{
		if (event.m_handled || event.m_isKey == 0 || event.m_message != MSG_KEY_DOWN)
			continue;
		// A key taken here is marked as handled and stays in the list; any other key leaves
		// through the last branch without a mark, so the map input can still use it.
		if (event.m_keyCode == INGAME_KEY_SCREENSHOT)
			RequestPlayerScreenshot();
		else if (event.m_keyCode == INGAME_KEY_MAP_LOOK)
			RequestMapLook();
		else
			continue;
		event.SetHandled();
	}
}

CConsoleWindow* CInGameIdler::GetConsole() const
{
	return m_Views ? m_Views->GetConsole() : nullptr;
}

void CInGameIdler::OfferKeysToConsole()
{
	if (!m_Views)
		return;
	// Keys the console used are removed and not just marked, so the steps after this one do not
	// see them at all.
	std::erase_if(m_Events, [this](CInputEvent& event) { return m_Views->HandleConsoleKey(event); });
}

// Writes the requested image of the map, at most once within the waiting time. The request is
// dropped at the end in any case, so one made while waiting is not carried out later. A failure is
// logged only when a path had been chosen.
void CInGameIdler::SaveMapLook()
{
	// Frames left before the next map look, shared by every in-game state of the program.
	static int cooldown = 0;
	const CMap* map = CMap::GetInstance();
	if (m_MapLookRequested && cooldown == 0 && map != nullptr)
	{
		const CKeyboard* keyboard = GetKeyboard();
		const std::string tag = IsMultiplayer() ? "mp" : GetPlayerTag().GetText();
		std::string path;
		std::string error;
		if (CMapLook::Save(*map, tag, CGameState::GetInstance()->GetDate(), keyboard != nullptr && keyboard->IsShiftDown(), path, error))
		{
			CLog("orvidler", __LINE__, LOG_KERNEL_RELEASE) << "Map look saved: " << path << std::endl;
			OnMapImageSaved();
			// The count drops by one in this same call. From 10 it goes to 9, the next nine calls
			// are refused, and the tenth can save again.
			cooldown = INGAME_SCREENSHOT_COOLDOWN;
		}
		else if (!path.empty())
			CLog("orvidler", __LINE__, LOG_VANTOR_ERROR) << "Map look not saved: " << error << std::endl;
	}
	m_MapLookRequested = false;
	if (cooldown > 0)
		--cooldown;
}

CMouse* CInGameIdler::GetMouse() const
{
	return m_Application.GetMouse();
}

CKeyboard* CInGameIdler::GetKeyboard() const
{
	return m_Application.GetKeyboard();
}

void CInGameIdler::OpenGameMenu()
{
	// The game menu saves and ends the game: the console closes before it.
	if (m_Views)
		m_Views->CloseConsole();
	// With the settings open this takes a step back in them and opens nothing, so the two menus do
	// not come to stand over each other.
	if (IsSettingsMenuOpen())
		m_SettingsMenu->Back();
	else if (m_Menu)
		m_Menu->Open();
}

void CInGameIdler::OpenSettingsMenu()
{
	if (m_SettingsMenu == nullptr)
		return;
	if (m_MenuWindow != nullptr)
		m_MenuWindow->HideSubWindows();
	m_SettingsMenu->Open();
}

void CInGameIdler::CloseMenu()
{
	if (m_Menu)
		m_Menu->Dismiss();
	if (m_SettingsMenu)
		m_SettingsMenu->Close();
}

// Closes one layer for each call, the settings before the game menu and that before the message
// type windows. The result tells the caller whether something was there to close, so the same key
// does not also close a window further down.
bool CInGameIdler::CloseModalWindowOnTop()
{
	if (IsSettingsMenuOpen())
		LeaveSettingsForGameMenu();
	else if (m_Menu && m_Menu->IsOpen())
		m_Menu->Close();
	else if (IsMessageTypeWindowOpen())
		CloseMessageTypeWindows();
	else
		return false;
	return true;
}

void CInGameIdler::LeaveSettingsForGameMenu()
{
	m_SettingsMenu->Back();
	if (m_Menu)
		m_Menu->Open();
}

// Takes one step back for each call, trying the right-click menu and the modal windows first and
// the province panel last. Each branch ends the search, so one key press does not close two
// things. False means that nothing was open and the key is free for another use.
bool CInGameIdler::CloseWindowOnTop()
{
	if (CloseRightClickMenu() || CloseModalWindowOnTop())
		return true;
	if (CloseNewestMessagePopup())
		return true;
	else if (!m_Views)
		return false;
	else if (m_Views->CloseNewestReport() || m_Views->CloseToolWindow())
		return true;
	else if (m_Views->IsPeaceViewOpen())
		m_Views->ClosePeaceView();
	else if (m_Views->IsWarOverviewOpen())
		m_Views->CloseWarOverview();
	else if (m_Views->IsBrigadeBuildOpen())
		m_Views->CloseBrigadeBuild();
	else if (m_Views->IsLedgerOpen())
		RequestLedgerClose(m_Views->GetLedgerPage());
	else if (m_Views->IsCountryScreenOpen())
		m_Views->CloseCountryScreen();
	else if (m_Views->IsProvinceViewOpen())
	{
		// The selection goes along with the panel, so the province does not stay selected without
		// it.
		ClearSelection();
		m_Views->CloseProvinceView();
	}
	else
		return false;
	return true;
}

// Lets a closing key through to its window although a text input holds the keyboard; without it an
// input line could keep the key that is meant to end it.
bool CInGameIdler::TakesKeyFromTextInput(int keyCode, int message) const
{
	if (m_Chat && CInGameChat::TakesClosingKey(keyCode))
		return true;
	return m_Views && m_Views->TakesClosingKey(keyCode, message);
}

bool CInGameIdler::IsSettingsMenuOpen() const
{
	return m_SettingsMenu != nullptr && m_SettingsMenu->IsOpen();
}

void CInGameIdler::GoToCapital()
{
	if (const CCountry* country = NCommandFields::FindCountry(GetPlayerTag()))
		GoToProvinceById(country->GetCapital());
}

void CInGameIdler::CloseCountryScreen()
{
	if (m_Views && m_Views->IsCountryScreenOpen())
		m_Views->CloseCountryScreen();
}

// Stores, recalls or visits a group of units. Storing with no unit listed falls through to a
// recall, so a group is not overwritten by an empty one.
void CInGameIdler::UseControlGroup(int group, bool store)
{
	// Without a country of the player's there are no units to group.
	if (NCommandFields::FindCountry(GetPlayerTag()) == nullptr)
		return;
	const std::vector<CUnit*> listed = CUnitListPanel::Choose(GetSelection()).listed;
	if (store && !listed.empty())
	{
		m_ControlGroups.Store(group, listed);
		return;
	}
	// A second press for the same group moves the camera to its first listed unit. Pressing 3
	// selects group 3, and pressing 3 again goes there; if the selection was emptied in between,
	// the group is selected again.
	if (group == m_ControlGroups.GetLastRecalled() && !listed.empty())
	{
		if (listed.front()->GetLocation() != nullptr)
			CenterCameraOn(*listed.front()->GetLocation());
		return;
	}
	ClearSelection();
	CloseCountryScreen();
	for (CUnit* unit : m_ControlGroups.Recall(group))
		AddToSelection(unit);
	m_ControlGroups.SetLastRecalled(group);
	// Asks UpdateUnitList to fill the panel again even if the recalled units have the same ids as
	// the selection shown before.
	m_UnitListDirty = true;
}

void CInGameIdler::AdvanceGameClock()
{
	const float now = GetClockSeconds();
	if (!IsPaused())
		CGameState::GetInstance()->AdvanceTime(now - m_LastGameClock);
	// Moves on during a pause too. Otherwise a game paused for a minute would be handed that whole
	// minute in the first frame after it.
	m_LastGameClock = now;
}

void CInGameIdler::RunComputerStep()
{
	// In a multiplayer game the computer players are run by the host alone. They also wait for the
	// lobby to close.
	if (!m_LobbyOpen && (!IsMultiplayer() || IsServer()))
		CGameState::GetInstance()->RunAIPass();
}

// Saves in two passes: the first only arms the save, and UpdateStatusText shows the notice for it,
// since the writing would hold up the frame before the text could be drawn. The next pass writes.
void CInGameIdler::Autosave()
{
	if (!m_AutosaveRequested)
		return;
	if (!m_AutosaveArmed)
	{
		m_AutosaveArmed = true;
		return;
	}
	// A machine that does not host stays armed here and keeps its notice until
	// RequestAutosave(false) ends it. The host posts the command for that after writing, even if
	// the writing failed.
	if (!IsServer())
		return;
	m_AutosaveRequested = false;
	m_AutosaveArmed = false;
	std::string error;
	if (!WriteWithClockStopped([&error] { return CSaveGameFiles::Autosave(error); }))
		CLog("ingameidler", __LINE__, LOG_ERROR) << error << std::endl;
	if (IsMultiplayer())
		GetSession()->PostCommand(new CDoAutosaveCommand(false));
}

// Stopping the clock keeps the time of the writing out of the game's elapsed time and out of the
// measured frames. It is set going again only if it was running before, and the cursor returns to
// normal whether or not the writing worked.
bool CInGameIdler::WriteWithClockStopped(const std::function<bool()>& write)
{
	const bool running = IsClockRunning();
	if (running)
		m_Clock->Stop();
	SetCursor(INGAME_BUSY_CURSOR);
	const bool written = write();
	SetCursor(INGAME_NORMAL_CURSOR);
	if (running)
		m_Clock->Resume();
	return written;
}

bool CInGameIdler::IsClockRunning() const
{
	return m_Clock != nullptr && m_Clock->IsRunning();
}

// Starts another track when the last one has ended or none is playing. A missing music volume or
// master volume, an empty list or a device that is not ready leaves the player as it is.
void CInGameIdler::PlayMusic()
{
	CMusicPlayer* player = GetMusicPlayer();
	if (g_InGameTrack == INGAME_TRACK_STOP_REQUEST)
	{
		player->Stop();
		g_InGameTrack = INGAME_TRACK_STOPPED;
	}
	const CSystemSettings* settings = GetSystemSettings();
	const CGraphics* graphics = GetGraphics();
	const bool deviceReady = graphics == nullptr || graphics->IsDeviceReady();
	if (m_MusicList.empty() || settings == nullptr || settings->GetMusicVolume() <= 0.0f ||
		settings->GetMasterVolume() <= 0.0f || !deviceReady)
		return;
	if (player->IsPlaying() && !player->HasTrackEnded())
		return;
	const int count = static_cast<int>(m_MusicList.size());
	int track = static_cast<int>(GetClockSeconds()) % count;
	// Avoids repeating the last track. With 5 tracks at second 12 the first choice is 2; if that
	// was the last one, 2 + 1 + 12 = 15 gives track 0. At second 14 the step is 15, which lands on
	// the same track each time, so the number of attempts is limited. A list of one track repeats
	// it.
	for (int attempt = 0; attempt < INGAME_TRACK_CHOICES && track == g_InGameTrack && count > 1; ++attempt)
		track = (track + 1 + static_cast<int>(GetClockSeconds())) % count;
	g_InGameTrack = track;
	if (player->PlayFile(m_MusicList[static_cast<std::size_t>(track)]))
		player->Play();
}

bool CInGameIdler::IsPlayerAnnexed() const
{
	const CCountryTag& tag = GetPlayerTag();
	// An observer ("---") leads no country and is never annexed; nor are the rebels.
	if (tag.GetIndex() == 0 || tag.IsRebel())
		return false;
	const CCountry* country = NCommandFields::FindCountry(tag);
	// A country counts as annexed once it owns no province. If the tag has no country at all, the
	// answer is no and the game goes on.
	return country != nullptr && country->GetOwnedProvinces().empty();
}

// Ends the game or the program when asked, and tells the frame loop to stop. If both were
// requested, the end of the game comes first and the request to quit stays set. Being annexed
// counts as a request to end the game.
bool CInGameIdler::TakeExits()
{
	if (IsPlayerAnnexed())
	{
		CLog("ingameidler", __LINE__, LOG_GAME) << "PLAYER_WAS_ANNEXED " << GetPlayerTag().GetName() << std::endl;
		m_GameEndRequested = true;
	}
	if (!m_GameEndRequested && !m_QuitRequested)
		return false;
	g_InGameTrack = INGAME_TRACK_STOP_REQUEST;
	GetMusicPlayer()->Stop();
	g_InGameTrack = INGAME_TRACK_STOPPED;
	m_Repeat = false;
	if (m_GameEndRequested)
	{
		// The end-of-game screen takes over; without views the game's state leaves for an empty one.
		m_GameEndRequested = false;
		// The map is about to be handed to the next state, and its icons must not keep a callback
		// into this one.
		ForgetIconRightClicks();
		CIdler* end = m_Views ? m_Views->MakeEndGameState(m_Application, TakeShownMap()) : nullptr;
		m_Application.SetIdler(end != nullptr ? end : new CIdler);
		return true;
	}
	m_QuitRequested = false;
	m_Application.RequestQuit();
	return true;
}

// Draws one frame and times its stages. The map is updated before the device is restored, then the
// scene, the interface and the top layer are drawn in that order, and the images asked for are
// written before the frame is presented. Without a usable device the drawing is skipped.
void CInGameIdler::RenderFrame()
{
	++m_RenderSteps;
	CIdlerMap* map = GetShownMap();
	float stamp = m_RenderClock ? static_cast<float>(m_RenderClock->GetSeconds()) : 0.0f;
	// Returns the seconds since the last lap and starts the next one, so the stages follow each
	// other without gap or overlap. Each call moves the stamp, even if its result is not used.
	const auto lap = [this, &stamp] {
		const float now = m_RenderClock ? static_cast<float>(m_RenderClock->GetSeconds()) : 0.0f;
		const float seconds = now - stamp;
		stamp = now;
		return seconds;
	};
	m_Timings.Set(CRenderTimings::STAGE_OTHER, stamp - m_LastRenderEnd);
	CGraphics* graphics = GetGraphics();
	if (map != nullptr && graphics != nullptr && graphics->IsDeviceReady())
	{
		// The averaged frame time moves the camera, which evens out single long frames.
		if (!map->Frame(m_AverageFrameTime))
			CLog("ingameidler", __LINE__, LOG_GRAPHICS) << "The map's colours could not be drawn again" << std::endl;
		// The views name the boxes of the screen that have to stay free, and the icons are placed
		// with these in hand, so this has to follow the camera's step.
		std::vector<SRect> keptClear;
		if (m_Views)
			m_Views->AddBoxesKeptClear(keptClear);
		map->GetMap().UpdateMapIcons(nullptr, keptClear);
	}
	m_Timings.Set(CRenderTimings::STAGE_MAP_UPDATE, lap());
	const bool rendered = graphics != nullptr && graphics->RestoreDevice();
	if (rendered)
	{
		UpdateStatusText();
		graphics->BeginScene(false);
		graphics->Clear();
		if (map != nullptr)
			map->GetMap().MarkFrameCleared();
		Draw();
		if (GetViewport() != nullptr && GetScene() != nullptr)
		{
			GetScene()->Update();
			graphics->RenderScene(*GetViewport(), *GetScene(), false);
		}
		m_Timings.Set(CRenderTimings::STAGE_3D, lap());
		graphics->RenderInterface(false);
		m_Timings.Set(CRenderTimings::STAGE_2D, lap());
		graphics->RenderTopLayer(false);
		// Added to the interface's time and not set, because the top layer is counted in the same
		// stage.
		m_Timings.Add(CRenderTimings::STAGE_2D, lap());
		// Both pictures are taken when all layers are drawn and before the scene ends, so they
		// hold the whole frame.
		if (WriteRequestedScreenshot(*graphics))
			OnScreenshotTaken();
		if (TakeScreenshot())
			OnScreenshotTaken();
		SaveMapLook();
	}
	else if (m_InputActive)
	{
		// The device is lost: the music pauses until it comes back.
		GetMusicPlayer()->TogglePause();
		// Clearing the mark keeps the next lost frame from toggling the pause again, which would
		// set the music going.
		m_InputActive = false;
	}
	// The interface has been drawn already, so the text set here is seen from the next frame on.
	UpdateDebugOverlay();
	if (rendered)
	{
		graphics->EndScene();
		graphics->Present();
	}
	if (!rendered)
	{
		// No picture came about in this frame, so the marks are cleared and the status line does
		// not report one.
		m_ScreenshotTaken = false;
		m_MapImageSaved = false;
	}
	if (graphics != nullptr)
		graphics->UpdateTimedObjects();
	m_LastRenderEnd = m_RenderClock ? static_cast<float>(m_RenderClock->GetSeconds()) : 0.0f;
}

void CInGameIdler::UpdateDebugOverlay()
{
	const bool on = CSettings::GetInstance()->GetMapRenderingOptions().IsRenderFlagSet(RENDER_INFO);
	if (!on)
	{
		// The box is emptied once, when the display was switched off; the cleared text keeps later
		// frames from touching it again.
		if (!m_DebugText.empty())
			ShowText(m_DebugBox, std::string());
		m_DebugText.clear();
		return;
	}
	m_Timings.Record();
	CRenderTimings::SCounts counts;
	counts.rendered3D = CGraphics::GetRendered3DObjects();
	counts.rendered2D = CGraphics::GetRendered2DObjects();
	if (CGuiManager* gui = GetGui())
	{
		counts.guiObjects = static_cast<int>(gui->GetObjects().size());
		if (const CGuiObject* hovered = gui->GetHoverTarget())
		{
			counts.hoveredName = hovered->GetTypeName();
			counts.hoveredScope = hovered->GetScope();
		}
	}
	if (const CGraphics* graphics = GetGraphics())
		counts.gfxObjects = static_cast<int>(graphics->GetDrawnObjects().size());
	m_DebugText = m_Timings.BuildText(counts);
	ShowText(m_DebugBox, m_DebugText);
}

// Picks one notice for the frame: an autosave goes before a screenshot and that before a saved
// map. A hidden notice still counts down, so it may run out behind one that goes before it.
void CInGameIdler::UpdateStatusText()
{
	if (m_ScreenshotTaken)
		m_ScreenshotFrames = STATUS_FRAMES;
	if (m_MapImageSaved)
		m_MapSavedFrames = STATUS_FRAMES;
	std::string status;
	if (m_AutosaveArmed)
		status = LocaliseKey("AUTOSAVING");
	else if (m_ScreenshotFrames > 0)
		status = LocaliseKey("SCREENSHOT_TAKEN");
	else if (m_MapSavedFrames > 0)
		status = LocaliseKey("MAP_SAVED");
	m_ScreenshotTaken = false;
	m_MapImageSaved = false;
	// The count is used before it is lowered, so a notice shows for exactly STATUS_FRAMES drawn
	// frames. It stops at zero.
	m_ScreenshotFrames = std::max(0, m_ScreenshotFrames - 1);
	m_MapSavedFrames = std::max(0, m_MapSavedFrames - 1);
	// The window is touched only when the text changes, so an unchanged notice is not brought to
	// the front in each frame.
	if (status != m_ShownStatus)
		ShowNotice(status);
	m_ShownStatus = status;
}

void CInGameIdler::SetCursor(int index)
{
	// Keeps the index even without a mouse. UpdateCursor compares with it to find out whether the
	// cursor has to change.
	m_ShownCursor = index;
	if (CMouse* mouse = m_Application.GetMouse())
		mouse->SetCursor(index);
}

void CInGameIdler::ShowNotice(const std::string& text)
{
	ShowText(m_StatusBox, text);
	if (m_NoticeWindow == nullptr)
		return;
	if (text.empty())
		m_NoticeWindow->Hide();
	else
	{
		m_NoticeWindow->BringToFront();
		m_NoticeWindow->Show();
	}
}

void CInGameIdler::ShowText(CTextBox* box, const std::string& text)
{
	if (box == nullptr)
		return;
	box->SetText(text);
	if (text.empty())
		box->Hide();
	else
		box->Show();
}

// Needs the menubar, which is handed to the message log, so BuildMenubar has to run first. Without
// an interface none of these parts is made, which is why their users check for null.
void CInGameIdler::BuildOwnWindows()
{
	CGuiManager* gui = GetGui();
	if (gui == nullptr)
		return;
	m_TopBar = std::make_unique<CTopBar>(
		*gui, [this](const CCountryTag& country) { OnCountryShieldClicked(country); },
		[this](CFixedWindow* window) { BindTabButtons(window); });
	m_MessageLog = std::make_unique<CMessageLog>(*gui, m_MenubarWindow, [this](const CMessageType& type) { OpenMessageTypeWindow(type); });
	m_EndGameWindow = MakeWindow(INGAME_ENDGAME_WINDOW, false);
	m_WarButtons = std::make_unique<CWarOverviewButtons>(*gui, nullptr, [this](const CCountryTag& enemy) { ToggleWarOverview(enemy); });
	m_PauseDisplay = std::make_unique<CPauseDisplay>(*gui);
	if (CGraphics* graphics = GetGraphics())
		m_DragBox = std::make_unique<CDragBox>(*graphics);
}

void CInGameIdler::LeaveOwnWindows()
{
	m_SettingsMenu.reset();
	m_Menu.reset();
	m_WarButtons.reset();
	m_TopBar.reset();
	m_PauseDisplay.reset();
	m_DragBox.reset();
	m_MessageLog.reset();
	// The game menu was given this window, so it is released after the menu has gone.
	if (m_EndGameWindow != nullptr)
		m_EndGameWindow->Release();
	m_EndGameWindow = nullptr;
}

void CInGameIdler::OnCoalitionMemberJoined(const CCoalition&, const CCountryTag&)
{
	if (m_Chat)
		m_Chat->OnCoalitionsChanged();
}

void CInGameIdler::OnCoalitionMemberLeft(const CCoalition&, const CCountryTag&)
{
	if (m_Chat)
		m_Chat->OnCoalitionsChanged();
}

void CInGameIdler::ShowLagNotice(const CPlayerInfo& laggingPlayer, bool paused)
{
	if (m_Chat)
		m_Chat->PostLagNotice(laggingPlayer, paused);
}

void CInGameIdler::CloseAllPanels()
{
	if (m_Views)
	{
		m_Views->CloseWarOverview();
		m_Views->CloseAllPanels();
		if (m_Views->IsPeaceViewOpen())
			m_Views->ClosePeaceView();
	}
	if (m_Menu)
		m_Menu->Close();
}

void CInGameIdler::CloseCountryPanels()
{
	CloseAllPanels();
	ClearSelection();
}

void CInGameIdler::OpenPeaceViewFromDiplomacy(const CCountryTag& country)
{
	// Works only from the diplomacy tab. The tab is asked for before CloseAllPanels, which would
	// close the very screen the check looks at.
	if (!m_Views || m_Views->GetOpenCountryTab() != COUNTRY_TAB_DIPLOMACY)
		return;
	ClearSelection();
	CloseAllPanels();
	m_Views->OpenPeaceView(country);
}

void CInGameIdler::OpenPeaceViewForProvinceOwner(int provinceId)
{
	if (!m_Views || !m_Views->IsProvinceViewOpen())
		return;
	const CProvince* province = CGameState::GetInstance()->FindProvince(provinceId);
	if (province == nullptr)
		return;
	// The owner is copied before the province panel closes and the selection goes, so the peace
	// view opens for the country that was shown.
	const CCountryTag owner = province->GetOwner();
	ClearSelection();
	CloseAllPanels();
	m_Views->OpenPeaceView(owner);
}

void CInGameIdler::ToggleWarOverview(const CCountryTag& enemy)
{
	if (!m_Views)
		return;
	if (m_Views->IsWarOverviewOpen())
	{
		m_Views->CloseWarOverview();
		return;
	}
	ClearSelection();
	CloseAllPanels();
	m_Views->OpenWarOverview(enemy);
}

bool CInGameIdler::ClickPeaceMap(const CProvince* province)
{
	// A click beside the provinces is passed on as province 0, so the views hear of it as well.
	return m_Views && m_Views->ClickPeaceMap(province != nullptr ? province->GetId() : 0);
}

void CInGameIdler::ShowDiplomacyWithCountry(const CCountryTag& country)
{
	if (!m_Views)
		return;
	// The country is chosen before the tab opens, so the tab can show it straight away. An open
	// diplomacy tab is not opened again.
	m_Views->SelectDiplomacyCountry(country);
	if (m_Views->GetOpenCountryTab() != COUNTRY_TAB_DIPLOMACY)
		OpenCountryTab(COUNTRY_TAB_DIPLOMACY, 0);
}

void CInGameIdler::ShowGameEnd()
{
	if (m_Menu)
		m_Menu->ShowGameEnd();
}

void CInGameIdler::SetContinueAfterEnd()
{
	m_ContinueAfterEnd = true;
	ContinueAfterEnd();
}

void CInGameIdler::AddMessagePopup(const CMessageValue& message, const CMessageAction& action)
{
	// The battle reports have popups of their own among the views.
	if (m_Views && m_Views->ShowCombatReport(message))
		return;
	CGuiManager* gui = GetGui();
	if (gui == nullptr)
		return;
	// Keeps one popup open for each message type, compared by name: the new one takes the place of
	// the one before. Closed popups can still be in the list and are passed over, and a message
	// without a type replaces nothing.
	for (CPopup* popup : GetPopups())
	{
		const auto* shown = dynamic_cast<CMessagePopup*>(popup);
		if (shown != nullptr && !popup->IsClosed() && shown->GetMessage().GetType() != nullptr && message.GetType() != nullptr &&
			shown->GetMessage().GetType()->GetName() == message.GetType()->GetName())
			popup->Close();
	}
	AddPopup(std::make_unique<CMessagePopup>(*gui, message, action, CMessageHandler::GetInstance()->NextPopupOffset(),
		[this](const CMessageType& type) { OpenMessageTypeWindow(type); }));
}

bool CInGameIdler::CloseNewestMessagePopup()
{
	CMessagePopup* newest = FindNewestOpenPopup<CMessagePopup>(GetPopups());
	if (newest == nullptr)
		return false;
	newest->Close();
	return true;
}

void CInGameIdler::OpenMessageTypeWindow(const CMessageType& type)
{
	CGuiManager* gui = GetGui();
	if (gui == nullptr)
		return;
	// A window that is open stays, and the new request is dropped; OpenMessageTypeWindowAt instead
	// closes the open one first.
	if (IsMessageTypeWindowOpen())
		return;
	const CMouse* mouse = m_Application.GetMouse();
	CMessageType* settings = CMessageHandler::GetInstance()->GetMessageType(type.GetName());
	AddPopup(std::make_unique<CMessageTypePopup>(*gui, *settings, mouse != nullptr ? mouse->GetPosition() : SPoint()));
}

void CInGameIdler::OpenMessageTypeWindowAt(CMessageType& type, SPoint position)
{
	CGuiManager* gui = GetGui();
	if (gui == nullptr)
		return;
	CloseMessageTypeWindows();
	auto popup = std::make_unique<CMessageTypePopup>(*gui, type, position);
	popup->MoveTo(position);
	// A change made in the window is shown at once on the message page of the game menu, if that
	// page exists. The menu is looked up at the time of the change, since it may be gone by then.
	popup->GetRow().SetOnChanged([this] {
		if (m_Menu && m_Menu->GetMessageSettings() != nullptr)
			m_Menu->GetMessageSettings()->Refresh();
	});
	AddPopup(std::move(popup));
}

bool CInGameIdler::IsMessageTypeWindowOpen() const
{
	return FindNewestOpenPopup<CMessageTypePopup>(GetPopups()) != nullptr;
}

void CInGameIdler::CloseMessageTypeWindows()
{
	for (CPopup* popup : GetPopups())
	{
		if (dynamic_cast<CMessageTypePopup*>(popup) != nullptr)
			popup->Close();
	}
}

bool CInGameIdler::AddLogMessage(const CMessageValue& message)
{
	return m_MessageLog ? m_MessageLog->Add(message) : true;
}

// Brings the bar to the front and the dialogs after it, so the final call has to stay last;
// otherwise the bar would cover an open question in each frame.
void CInGameIdler::UpdateTopBar()
{
	if (m_TopBar)
	{
		m_TopBar->Update(GetPlayerTag(), IsPaused(), GetClockSeconds());
		if (m_WarButtons)
			m_WarButtons->Update(GetPlayerTag());
		// The bar stays over the map's windows, but not over the game menu or an open province panel.
		const bool menuOpen = m_MenuWindow != nullptr && m_MenuWindow->IsVisible();
		if (!menuOpen && !(m_Views && m_Views->IsProvinceViewOpen()))
			m_TopBar->BringToFront();
	}
	KeepDialogsOnTop();
}

// Sets the order of the windows from bottom to top: popups first, then the modal windows, then the
// question about a lost player. Each call puts its window over those before it, so the order of
// the three steps is the order on the screen.
void CInGameIdler::KeepDialogsOnTop()
{
	for (CPopup* popup : GetPopups())
		if (CFixedWindow* window = popup->GetWindow(); window != nullptr && window->IsVisible())
			window->BringToFront();
	// News that comes while the game menu is open waits under it: only the menu's own questions stand over it.
	for (CFixedWindow* window : GetModalWindows())
		window->BringToFront();
	// The lost player's question halts the game: it stands over the menu too.
	if (m_PlayerLost != nullptr && m_PlayerLost->IsShown())
		m_PlayerLost->GetWindow()->BringToFront();
}

// Reacts to a province chosen on the map. The interface flag is raised only when the open panel
// moves from one owned province to a different owned one. No province, or province 0, leaves the
// panel as it is, and impassable land closes it.
void CInGameIdler::SelectProvince(CProvince* province)
{
	const CProvince* shown = m_Views && m_Views->IsProvinceViewOpen() ? CGameState::GetInstance()->FindProvince(m_ShownProvince) : nullptr;
	if (shown != nullptr && shown->HasOwner() && province != nullptr && province->HasOwner() && province != shown)
		SetInterfaceFlags(INTERFACE_PROVINCE_CHANGED);
	if (province == nullptr || province->GetId() == 0)
		return;
	if (province->GetTemplate() != nullptr && province->GetTemplate()->IsImpassable())
	{
		if (m_Views)
			m_Views->CloseProvinceView();
		return;
	}
	ShowProvinceView(province->GetId());
}

int CInGameIdler::GetMapMode() const
{
	return m_MapModes ? m_MapModes->GetMapMode() : 0;
}

bool CInGameIdler::UpdateFogOfWar()
{
	return CFogOfWar::Update(GetPlayerTag());
}

void CInGameIdler::OnZoomIn()
{
	GetSoundSystem()->PlayByName("click");
	if (GetShownMap() != nullptr)
		GetShownMap()->GetCamera().ZoomIn();
}

void CInGameIdler::OnZoomOut()
{
	GetSoundSystem()->PlayByName("click");
	if (GetShownMap() != nullptr)
		GetShownMap()->GetCamera().ZoomOut();
}

void CInGameIdler::BindTabButtons(CFixedWindow* window)
{
	// Called when the top bar hands over its window. The handlers of an earlier window are
	// dropped, and the bare pointer is kept for FindTabButton until Leave clears it.
	m_TabWindow = window;
	m_TabHandlers.clear();
	for (int tab = 0; tab < static_cast<int>(std::size(INGAME_TAB_BUTTONS)); ++tab)
		BindInto(m_TabHandlers, window, INGAME_TAB_BUTTONS[tab], [this, tab] { OpenCountryTab(tab, 0); });
}

CGuiButton* CInGameIdler::FindTabButton(int tab) const
{
	if (m_TabWindow == nullptr || tab < 0 || tab >= static_cast<int>(std::size(INGAME_TAB_BUTTONS)))
		return nullptr;
	return dynamic_cast<CGuiButton*>(FindElement(*m_TabWindow, INGAME_TAB_BUTTONS[tab]));
}

void CInGameIdler::ResetTabButtons()
{
	for (int tab = 0; tab < static_cast<int>(std::size(INGAME_TAB_BUTTONS)); ++tab)
	{
		if (CGuiButton* button = FindTabButton(tab))
			button->SetFrame(1);
	}
}

// Opens the tab, remembers it for ToggleCountryView and marks its button. Frame 1 is set on all
// tab buttons first, then frame 2 on this one, but only if the country screen did open, so no
// button looks pressed without a screen.
void CInGameIdler::OpenCountryTab(int tab, int page)
{
	if (!m_Views)
		return;
	m_Views->OpenCountryTab(tab, page);
	m_CountryTab = tab;
	ResetTabButtons();
	CGuiButton* button = FindTabButton(tab);
	if (m_Views->IsCountryScreenOpen() && button != nullptr)
		button->SetFrame(2);
	ClearSelection();
}

CTooltipInfo CInGameIdler::BuildTooltip(const CGuiObject& element)
{
	// A running tutorial is asked first and its text replaces the normal tooltip; otherwise the
	// tooltip is built from the element.
	if (CTooltipInfo info; m_Tutorial != nullptr && m_Tutorial->GetTooltip(element, info.text))
		return info;
	return m_Tooltips->Build(element, GetScreenHeight());
}

CTooltipInfo CInGameIdler::BuildTooltipFallback(const CGuiObject& element)
{
	return m_Tooltips->BuildFallback(element);
}

CTooltipInfo CInGameIdler::GetChatPlayerTooltip(const CGuiObject& element) const
{
	(void)element;
	return {};
}

const CGuiObject* CInGameIdler::GetHoveredElement() const
{
	return m_Tooltips->GetHoveredElement();
}

void CInGameIdler::OpenModifierList()
{
	if (m_Views)
		m_Views->OpenModifierList();
}

void CInGameIdler::ToggleCountryView()
{
	ClearSelection();
	if (m_Views && m_Views->IsCountryScreenOpen())
	{
		m_Views->CloseCountryScreen();
		ResetTabButtons();
		return;
	}
	CloseAllPanels();
	// Comes back to the tab shown last. The table has six tabs, so 1 to 5 are kept and anything
	// outside that range opens tab 0.
	OpenCountryTab(m_CountryTab >= 1 && m_CountryTab < static_cast<int>(std::size(INGAME_TAB_BUTTONS)) ? m_CountryTab : 0, 0);
}

// Binds a shield once and lets it change its country. The handler looks the index up when it is
// pressed: a shield bound to country 5 and later to 9 gets no second handler, but a click opens 9.
// The index is checked against the list of countries at that moment.
void CInGameIdler::BindCountryShield(CGuiControl& shield, int countryIndex)
{
	CIdler::BindCountryShield(shield, countryIndex);
	m_ShieldCountries[&shield] = countryIndex;
	if (m_ShieldHandlers.contains(&shield))
		return;
	CGuiControl* control = &shield;
	auto handler = std::make_unique<CGuiEventHandler>(SGuiHandlers{.onActivate = [this, control] {
		const std::vector<CCountry*>& countries = CountryDatabase::GetInstance()->GetCountries();
		const int index = m_ShieldCountries[control];
		if (index >= 0 && index < static_cast<int>(countries.size()) && countries[static_cast<std::size_t>(index)] != nullptr)
			OnCountryShieldClicked(countries[static_cast<std::size_t>(index)]->GetTag());
	}});
	shield.Connect(handler.get());
	m_ShieldHandlers[&shield] = std::move(handler);
}

void CInGameIdler::OnCountryShieldClicked(const CCountryTag& country)
{
	const CCountry* clicked = NCommandFields::FindCountry(country);
	// A country without provinces has nothing opened for it, and neither has a tag without a
	// country.
	if (!m_Views || clicked == nullptr || clicked->GetOwnedProvinces().empty())
		return;
	m_Views->SelectDiplomacyCountry(country);
	OpenCountryTab(COUNTRY_TAB_DIPLOMACY, 0);
}

void CInGameIdler::PressMapModeButton(int number)
{
	// The number becomes part of the button's name, so 3 looks for "mapmode_3". Modes without a
	// button are passed over, and a number that matches none does nothing.
	const std::string name = "mapmode_" + std::to_string(number);
	for (const CMapModeControls::SMode& mode : CMapModeControls::MODES)
	{
		if (mode.button != nullptr && name == mode.button && m_MapModes)
			m_MapModes->OnMapModeButton(mode);
	}
}

int CInGameIdler::QueryTutorialCondition(int type, int kind, int id, const std::string& text)
{
	return CTutorialInterface(*this).QueryCondition(type, kind, id, text);
}

void CInGameIdler::DoTutorialAction(const CTutorialInterface::SAction& action)
{
	CTutorialInterface(*this).DoAction(action);
}

// An element of the interface under the mouse goes before the map behind it, and its default
// tooltip stands in when it has neither text nor description. For the map itself there is no
// tooltip while the camera scrolls.
CTooltipInfo CInGameIdler::UpdateTooltip()
{
	CTooltipInfo tooltip;
	const CGuiManager* gui = GetGui();
	if (const CGuiObject* element = gui != nullptr ? gui->GetHoverTarget() : nullptr)
	{
		tooltip = BuildTooltip(*element);
		if (tooltip.text.empty() && tooltip.description.empty())
			GetDefaultTooltip(*element, tooltip);
		KeepTopBarInSight(tooltip);
		return tooltip;
	}
	CIdlerMap* map = GetShownMap();
	const CMouse* mouse = GetMouse();
	if (map == nullptr || mouse == nullptr || map->GetCamera().IsScrolling())
		return tooltip;
	const SPoint at = mouse->GetPosition();
	if (const CTooltipSource* object = map->GetMap().PickObject(static_cast<float>(at.x), static_cast<float>(at.y)))
	{
		tooltip = object->GetTooltip(0);
		tooltip.flags[0] = 0;
		// Map tooltips are placed from the screen's lower right corner and not at the mouse. On a
		// screen of 1280 by 720 without the province panel that is 1230, 700.
		const SPoint corner = gui != nullptr ? gui->GetScreenSize() : SPoint{};
		SPoint position{corner.x + INGAME_MAP_TOOLTIP_OFFSET.x, corner.y + INGAME_MAP_TOOLTIP_OFFSET.y};
		if (m_Views && m_Views->IsProvinceViewOpen())
			position = SPoint{position.x + INGAME_MAP_TOOLTIP_PANEL_OFFSET.x, position.y + INGAME_MAP_TOOLTIP_PANEL_OFFSET.y};
		tooltip.x = static_cast<std::int16_t>(position.x);
		tooltip.y = static_cast<std::int16_t>(position.y);
	}
	return tooltip;
}

void CInGameIdler::KeepTopBarInSight(CTooltipInfo& tooltip) const
{
	const CFixedWindow* bar = m_TopBar ? m_TopBar->GetWindow() : nullptr;
	// Acts only on tooltips whose first flag is set. UpdateTooltip clears that flag for map
	// objects, which have a place of their own. With a bar reaching down to 60, a tooltip at 40 is
	// moved to 60 and one at 80 stays.
	if (bar == nullptr || !bar->IsVisible() || tooltip.flags[0] == 0)
		return;
	const int below = bar->GetPosition().y + bar->GetSize().y;
	if (tooltip.y < below)
		tooltip.y = static_cast<std::int16_t>(below);
}

void CInGameIdler::ShowTooltip()
{
	CFixedWindow* window = GetTooltipWindow();
	const CGuiManager* gui = GetGui();
	const CMouse* mouse = GetMouse();
	if (window == nullptr || gui == nullptr || mouse == nullptr ||
		!CSettings::GetInstance()->GetMapRenderingOptions().GetDraw(DRAW_TOOLTIPS))
		return;
	m_TooltipDisplay.Show(*window, UpdateTooltip(), mouse->GetPosition(), GetClockSeconds(), true, gui->GetScreenSize());
}

void CInGameIdler::UpdateCursor()
{
	CIdlerMap* map = GetShownMap();
	const CMouse* mouse = GetMouse();
	const SPoint at = mouse != nullptr ? mouse->GetPosition() : SPoint();
	const CGuiManager* gui = GetGui();
	CMapCursor::SPointer pointer;
	pointer.dragging = m_MapInput->IsDragging();
	pointer.boxDrag = m_MapInput->IsBoxDrag();
	pointer.overInterface = gui != nullptr && gui->GetHoverTarget() != nullptr;
	pointer.picked = map != nullptr ? map->GetMap().PickObject(static_cast<float>(at.x), static_cast<float>(at.y)) : nullptr;
	if (m_DragBox)
		m_DragBox->Update(pointer.boxDrag, m_MapInput->GetPressPosition(), at);
	if (map != nullptr)
	{
		const int highlighted = CMapCursor::HighlightedProvince(GetSelection());
		// The map marks no province with -1, while the choice may come back as zero or less, so it
		// is brought to -1 before the comparison. The map is told only when the value differs.
		if (map->GetMap().GetSelectedProvince() != (highlighted > 0 ? highlighted : -1))
			map->GetMap().SetSelectedProvince(highlighted > 0 ? highlighted : -1);
	}
	const int cursor = CMapCursor::Choose(pointer, GetSelection(), NCommandFields::FindCountry(GetPlayerTag()));
	if (cursor != m_ShownCursor)
		SetCursor(cursor);
}

// Compares the ids of the selection with those of the last pass. An open panel is filled again in
// each call, so changes to its units show up; the views are told only when the selection itself
// has changed.
void CInGameIdler::UpdateUnitList()
{
	const std::vector<SSelectedId> selection = GetSelectedIds(GetSelection());
	if (m_UnitList && (m_UnitListDirty || selection != m_ShownSelection || m_UnitList->IsShown()))
		m_UnitList->Show(CUnitListPanel::Choose(GetSelection()));
	m_UnitListDirty = false;
	if (selection == m_ShownSelection)
		return;
	m_ShownSelection = selection;
	if (m_Views)
		m_Views->SelectionChanged();
}

void CInGameIdler::OnMergeButton(const std::vector<CUnit*>& units)
{
	// Merging takes at least two units; with fewer the click is heard but nothing is ordered. The
	// units are merged when the posted command is executed.
	if (CSession* session = GetSession(); session != nullptr && units.size() > 1)
		session->PostCommand(new CMergeUnitsCommand(units));
	GetSoundSystem()->PlayByName("click");
}

void CInGameIdler::ReorganizeSelectedUnits()
{
	const std::vector<CTooltipSource*> selection = GetSelection().ToVector();
	// Works for exactly two selected objects that are both units. Any other selection leaves both
	// pointers null or one of them, and no window opens.
	auto* first = selection.size() == 2 ? dynamic_cast<CUnit*>(selection[0]) : nullptr;
	auto* second = selection.size() == 2 ? dynamic_cast<CUnit*>(selection[1]) : nullptr;
	if (first != nullptr && second != nullptr && m_Views)
		m_Views->OpenReorganisation(*first, *second);
}

bool CInGameIdler::FillRightClickMenu(const CProvince* province)
{
	return m_RightClickMenu != nullptr && province != nullptr && m_Views && m_Views->FillRightClickMenu(*m_RightClickMenu, *province);
}

bool CInGameIdler::CloseRightClickMenu()
{
	if (m_RightClickMenu == nullptr || !m_RightClickMenu->IsVisible())
		return false;
	m_RightClickMenu->Hide();
	return true;
}

// Ends a running tutorial before anything else, so starting again begins with a fresh one, and
// false only ends it. Chapters count from one here and from zero in the tutorial: 3 becomes 2, and
// 0 or less becomes the first chapter.
void CInGameIdler::StartTutorial(bool start, int chapter)
{
	if (m_Tutorial != nullptr)
	{
		m_Tutorial.reset();
		CGameState::GetInstance()->SetTutorial(false);
	}
	if (!start)
		return;
	m_Tutorial = CInGameTutorial::Make();
	if (m_Tutorial != nullptr)
		m_Tutorial->SetChapter(std::max(chapter, 1) - 1);
}

void CInGameIdler::UpdateTutorial()
{
	CGameState* state = CGameState::GetInstance();
	if (!state->IsTutorial() && m_Tutorial == nullptr)
		return;
	// The tutorial's actions run as a command's execution does.
	SetOutsideExecution(false);
	// The first pass only makes the tutorial, and its steps run from the next pass on. When it
	// reports its end it is taken down and the game's end is requested, which TakeExits carries
	// out in the same pass.
	if (m_Tutorial == nullptr)
		StartTutorial(true, state->GetTutorialChapter());
	else if (m_Tutorial->Update())
	{
		StartTutorial(false, 0);
		RequestGameEnd();
	}
	SetOutsideExecution(true);
}

bool CInGameIdler::IsMenuShown() const
{
	return m_MenuWindow != nullptr && m_MenuWindow->IsVisible();
}

bool CInGameIdler::IsModalWindowOpen() const
{
	return !GetModalWindows().empty();
}

// Lists the windows that hold back the rest of the input, from the lowest to the topmost, because
// KeepDialogsOnTop raises them in this order. Hidden windows and closed popups are left out. The
// window of a message type counts only while the game menu is visible; over the running map it
// does not block input.
std::vector<CFixedWindow*> CInGameIdler::GetModalWindows() const
{
	std::vector<CFixedWindow*> windows;
	CFixedWindow* settings = IsSettingsMenuOpen() ? m_SettingsMenu->GetWindow() : nullptr;
	for (CFixedWindow* window : {m_MenuWindow, m_EndGameWindow, settings})
		if (window != nullptr && window->IsVisible())
			windows.push_back(window);
	// The menu's questions, and the settings of a message type that its message page opens.
	for (CPopup* popup : GetPopups())
	{
		const bool question = dynamic_cast<const CMenuDialog*>(popup) != nullptr || (IsMenuShown() && dynamic_cast<const CMessageTypePopup*>(popup) != nullptr);
		if (CFixedWindow* window = popup->GetWindow(); question && window != nullptr && window->IsVisible() && !popup->IsClosed())
			windows.push_back(window);
	}
	return windows;
}

void CInGameIdler::ShowResignDialog()
{
	if (m_Menu)
		m_Menu->ShowResignDialog();
}
