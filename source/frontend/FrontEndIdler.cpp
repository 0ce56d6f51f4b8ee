/*
 * Runs the front end, from building its windows to handing over to the game. Init makes the root
 * window and then the panels; each Frame measures time, slides the menu, takes input and draws.
 * Queued events go through the GUI first, and those left unhandled go on to the screenshot key,
 * the province pick and the base class. SwitchPanel changes the current panel, while a requested
 * launch or exit ends the normal course of frames.
 */
#include "frontend/FrontEndIdler.h"

#include "application/GameApplication.h"
#include "application/GameDatabases.h"
#include "application/ElementScreenPosition.h"
#include "application/IdlerMap.h"
#include "application/InGameIdler.h"
#include "application/LoadScreen.h"
#include "core/Clock.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/InterfaceClock.h"
#include "core/Log.h"
#include "core/Mouse.h"
#include "core/MusicPlayer.h"
#include "core/SynchedRandom.h"
#include "core/SystemInterface.h"
#include "dialogs/InfoDialog.h"
#include "dialogs/ViewContext.h"
#include "frontend/CreditsPanel.h"
#include "frontend/FrontEndSettingsMenu.h"
#include "frontend/GameSetup.h"
#include "frontend/MainMenuPanel.h"
#include "frontend/MultiplayerMenu.h"
#include "gamestate/GameState.h"
#include "graphics/BaseTexture.h"
#include "graphics/Graphics.h"
#include "graphics/SpriteObject.h"
#include "graphics/SpriteType.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/GuiPoint.h"
#include "gui/Icon.h"
#include "gui/TextBox.h"
#include "map/Map.h"
#include "map/Province.h"
#include "maprender/GameGraphics.h"
#include "maprender/GraphicalMap.h"
#include "maprender/ProvinceColours.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/SystemSettings.h"
#include "script/Version.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

namespace
{
constexpr int FRONTEND_NORMAL_CURSOR = 0;
constexpr int FRONTEND_BUSY_CURSOR = 1;
// The order the panels are made in; the main menu opens, the others start closed.
constexpr int FRONTEND_BUILD_ORDER[] = {3, 4, 0, 2, 5, 7, 6};

// The array is a static inside the function, so it exists at the first call, even one made while
// globals are still being set up.
std::array<CFrontEndIdler::PanelMaker, CFrontEndIdler::PANEL_COUNT>& FrontEndPanelMakers()
{
	static std::array<CFrontEndIdler::PanelMaker, CFrontEndIdler::PANEL_COUNT> makers;
	return makers;
}

bool IsFrontEndPanelNumber(int number)
{
	return number >= 0 && number < CFrontEndIdler::PANEL_COUNT;
}

bool IsScreenshotKey(const CInputEvent& event)
{
	return event.m_isKey != 0 && !event.m_handled && event.m_message == MSG_KEY_DOWN &&
		event.m_keyCode == CFrontEndIdler::KEY_SCREENSHOT;
}

bool IsLeftPress(const CInputEvent& event)
{
	return event.m_isKey == 0 && !event.m_handled && event.m_button == CInputEvent::BUTTON_LEFT &&
		event.m_action == CInputEvent::ACTION_PRESSED && event.m_mouse != nullptr;
}
}

// Has an effect only before BuildPanels runs. A number out of range is ignored, and an empty maker
// brings the built-in game setup or multiplayer panel back.
void CFrontEndIdler::SetPanelMaker(int number, PanelMaker maker)
{
	if (IsFrontEndPanelNumber(number))
		FrontEndPanelMakers()[static_cast<std::size_t>(number)] = std::move(maker);
}

void CFrontEndIdler::Install()
{
	CGameApplication::SetFrontEndMaker([](CGameApplication& application, std::unique_ptr<CGraphicalMap> map) -> CIdler* {
		return new CFrontEndIdler(application, std::move(map));
	});
}

CFrontEndIdler::CFrontEndIdler(CGameApplication& application, std::unique_ptr<CGraphicalMap> map)
	: m_Application(application)
	, m_Gui(application.GetGuiManager())
{
	// The map needs the screen's size, so without graphics it is not shown and goes with the
	// parameter.
	if (map && application.GetGraphics() != nullptr)
		ShowMap(std::move(map), application.GetGraphics()->GetScreenWidth(), application.GetGraphics()->GetScreenHeight());
	CGameState* state = CGameState::GetInstance();
	state->RefreshDerivedState();
	state->SetIdler(this);
}

CFrontEndIdler::~CFrontEndIdler() = default;

void CFrontEndIdler::Init()
{
	CGameState::GetInstance()->ClearPlayers();
	CLoadScreen::ShowStatusKey("LOAD_GFX", false);
	if (CIdlerMap* map = GetShownMap(); map != nullptr && !map->SetMapMode(MAP_MODE_POLITICAL))
		CLog("frontend", __LINE__, LOG_GRAPHICS) << map->GetMap().GetError() << std::endl;
	m_FrameClock.reset(CInterfaceClock::CreateClock());
	m_FrameClock->Start();
	// Zero stands for "no reading yet": MeasureFrameTime then gives the first frame a length of 0,
	// which keeps the loading time out of it.
	m_PreviousReading = 0.0;
	CIdler::Init();
	if (m_Gui != nullptr)
		m_Context = std::make_unique<CViewContext>(*this, *m_Gui);
	BuildRootWindow();
	BuildPanels();
	PlayMainTheme();
	SetCursor(FRONTEND_NORMAL_CURSOR);
	CLog("frontend", __LINE__, LOG_TIMING) << "\n\n\nTotal loadtime was "
		<< CSystemInterface::GetTime() << " seconds.\n\n\n" << std::endl;
	// The tutorial has no built-in panel, so it opens only if a maker supplied one; otherwise the
	// main menu stays.
	if (CGameState::GetInstance()->IsTutorial() && GetPanel(PANEL_TUTORIAL) != nullptr)
		SwitchPanel(PANEL_TUTORIAL);
	if (CFixedWindow* menu = GetMainMenuWindow())
	{
		// The home position is kept before the menu is moved down, because SlideMainMenu raises it
		// back to exactly this point.
		m_MainMenuHome = menu->GetPosition();
		menu->SetPosition(SPoint{m_MainMenuHome.x, m_MainMenuHome.y + SLIDE_DISTANCE});
	}
}

void CFrontEndIdler::BuildRootWindow()
{
	// A missing window type leaves m_Root null, and the front end goes on without its root window.
	if (m_Gui == nullptr || m_Gui->FindType(ROOT_WINDOW) == nullptr)
	{
		CLog("frontend", __LINE__, LOG_VANTOR_ERROR) << "No window type " << ROOT_WINDOW << std::endl;
		return;
	}
	m_Root = m_Gui->CreateWindow(ROOT_WINDOW);
	if (m_Root == nullptr)
		return;
	if (auto* version = dynamic_cast<CTextBox*>(m_Root->Find(GUI_KIND_TEXTBOX, "version_label")))
	{
		std::string text = m_Application.GetVersion().GetText();
		if (const std::string& mod = GetSystemSettings()->GetModName(); !mod.empty())
			text += "    Mod: " + LocaliseKey(mod);
		if (IsRandomLogEnabled())
			text += " RANDOMLOGS";
		version->SetText(text);
	}
	m_StatusBox = dynamic_cast<CTextBox*>(m_Root->Find(GUI_KIND_TEXTBOX, "status"));
	if (m_StatusBox != nullptr)
		m_StatusBox->SetText(std::string());
	m_Root->Show();
	m_Root->HideSubWindows();
	// FitBackdrop and FitTitle use m_Root without a test, so they may be called only once the
	// window exists.
	FitBackdrop();
	FitTitle();
}

void CFrontEndIdler::FitBackdrop()
{
	auto* backdrop = dynamic_cast<CIcon*>(m_Root->Find(GUI_KIND_ICON, BACKDROP_ICON));
	const CGraphics* graphics = m_Application.GetGraphics();
	if (backdrop == nullptr || graphics == nullptr)
		return;
	const SPoint picture = UnpackPoint(backdrop->GetSpriteSize());
	const int width = graphics->GetScreenWidth();
	const int height = graphics->GetScreenHeight();
	if (picture.x <= 0 || picture.y <= 0 || width <= 0 || height <= 0)
		return;
	// Covers the screen and a pixel beyond each edge, so that no edge of the map behind shows however the device
	// rounds the picture's edges: the picture's middle is kept, its sides or its top and bottom cut as the screen's
	// shape asks.
	const float coverWidth = static_cast<float>(width + 2);
	const float coverHeight = static_cast<float>(height + 2);
	// The larger factor wins, so both directions are covered. A 1024 x 768 picture on a 1920 x
	// 1080 screen has factors of about 1.877 and 1.409; at 1.877 it is drawn 1922 wide and about
	// 1441 high, with its corner at (-1, -181).
	const float scale = std::max(coverWidth / static_cast<float>(picture.x), coverHeight / static_cast<float>(picture.y));
	backdrop->SetScale(scale);
	backdrop->SetPosition(SPoint{static_cast<int>(std::lround((width - picture.x * scale) / 2.0f)), static_cast<int>(std::lround((height - picture.y * scale) / 2.0f))});
}

// Tells Render whether drawing the map can be spared. Anything missing, hidden or not opaque
// answers false, so in doubt the map is drawn.
bool CFrontEndIdler::IsMapHiddenByBackdrop() const
{
	const CGraphics* graphics = m_Application.GetGraphics();
	auto* backdrop = m_Root != nullptr ? dynamic_cast<CIcon*>(m_Root->Find(GUI_KIND_ICON, BACKDROP_ICON)) : nullptr;
	if (graphics == nullptr || backdrop == nullptr || !m_Root->IsVisible() || !backdrop->IsVisible())
		return false;
	const auto* sprite = dynamic_cast<const CSpriteObject*>(backdrop->GetSpriteObject());
	const CBaseTexture* texture = sprite != nullptr ? sprite->GetSpriteType().GetTexture() : nullptr;
	if (texture == nullptr || !texture->IsOpaque())
		return false;
	// The size drawn, its scale included.
	const SPoint drawn = UnpackPoint(backdrop->GetSpriteSize());
	const SPoint corner = backdrop->GetPosition();
	// With the corner at -1 and a drawn width of 1922, the right edge is at 1921, which covers a
	// screen 1920 wide.
	return corner.x <= 0 && corner.y <= 0 && corner.x + drawn.x >= graphics->GetScreenWidth() && corner.y + drawn.y >= graphics->GetScreenHeight();
}

void CFrontEndIdler::ShowPanelArt(int number)
{
	if (m_Root == nullptr)
		return;
	// The title belongs to the main menu alone. The backdrop gives way only to the game setup, and
	// Render draws the map again once it is hidden.
	const std::pair<const char*, bool> art[] = {{TITLE_ICON, number == PANEL_MAIN_MENU}, {BACKDROP_ICON, number != PANEL_GAME_SETUP}};
	for (const auto& [name, shown] : art)
	{
		CGuiObject* element = m_Root->Find(GUI_KIND_ICON, name);
		if (element == nullptr)
			continue;
		if (shown)
			element->Show();
		else
			element->Hide();
	}
}

void CFrontEndIdler::FitTitle()
{
	auto* title = dynamic_cast<CIcon*>(m_Root->Find(GUI_KIND_ICON, TITLE_ICON));
	const CGraphics* graphics = m_Application.GetGraphics();
	if (title == nullptr || graphics == nullptr)
		return;
	const SPoint picture = UnpackPoint(title->GetSpriteSize());
	const int width = graphics->GetScreenWidth();
	// The title is only ever shrunk; one that fits the screen keeps its size and place.
	if (picture.x <= width || width <= 0)
		return;
	// A title 1600 wide on a screen of 1280 gets a scale of 0.8 and starts at the left edge, its
	// height on the screen unchanged.
	const float scale = static_cast<float>(width) / static_cast<float>(picture.x);
	const SPoint at = title->GetPosition();
	title->SetScale(scale);
	title->SetPosition(SPoint{0, at.y});
}

void CFrontEndIdler::BuildPanels()
{
	for (int number : FRONTEND_BUILD_ORDER)
	{
		std::unique_ptr<CFrontEndPanel>& panel = m_Panels[static_cast<std::size_t>(number)];
		// The order of the tests decides who makes a panel. The main menu and the credits never
		// ask a maker, nor do the settings while there is a GUI manager. The game setup and the
		// multiplayer menu use their built-in class only when no maker is set. A number that
		// nobody serves stays null, and GetPanel returns that null.
		if (number == PANEL_MAIN_MENU)
			panel = std::make_unique<CMainMenuPanel>(*this);
		else if (number == PANEL_CREDITS)
			panel = std::make_unique<CCreditsPanel>(*this);
		else if (number == PANEL_SETTINGS && m_Gui != nullptr)
			panel = std::make_unique<CFrontEndSettingsMenu>(*this, *m_Gui);
		else if (number == PANEL_GAME_SETUP && !FrontEndPanelMakers()[PANEL_GAME_SETUP])
			panel = std::make_unique<CGameSetup>(*this);
		else if (const PanelMaker& maker = FrontEndPanelMakers()[static_cast<std::size_t>(number)])
			panel = maker(*this);
		else if (number == PANEL_MULTIPLAYER)
			panel = std::make_unique<CMultiplayerMenu>(*this);
		if (panel == nullptr)
			continue;
		if (number == PANEL_MAIN_MENU)
			panel->Open();
		else
			panel->Close();
	}
	m_CurrentPanel = PANEL_MAIN_MENU;
}

void CFrontEndIdler::Leave()
{
	// The panels go first, while the context and the root window they were built beside still
	// stand.
	for (std::unique_ptr<CFrontEndPanel>& panel : m_Panels)
		panel.reset();
	if (m_Context)
		m_Context->DeleteAllPopups();
	m_Context.reset();
	if (m_Root != nullptr)
	{
		m_Root->Hide();
		m_Root->Release();
		m_Root = nullptr;
		// The status box is part of the root window, so its pointer must not outlast it.
		m_StatusBox = nullptr;
	}
	CIdler::Leave();
}

CFixedWindow* CFrontEndIdler::GetMainMenuWindow() const
{
	return m_Root != nullptr ? m_Root->GetSubWindow(MAIN_MENU_WINDOW) : nullptr;
}

CFrontEndPanel* CFrontEndIdler::GetPanel(int number) const
{
	return IsFrontEndPanelNumber(number) ? m_Panels[static_cast<std::size_t>(number)].get() : nullptr;
}

void CFrontEndIdler::QueueInputEvent(const CInputEvent& event)
{
	m_Events.push_back(event);
}

void CFrontEndIdler::SetInputDevices(CMouse* mouse, CKeyboard* keyboard)
{
	m_Mouse = mouse;
	CIdler::SetInputDevices(mouse, keyboard);
}

void CFrontEndIdler::Frame(bool step)
{
	(void)step;
	if (m_Context)
		m_Context->SweepPopups();
	if (CFixedWindow* menu = GetMainMenuWindow())
	{
		if (CGuiObject* nudge = menu->FindChild("nudge_button"))
			nudge->Hide();
	}
	// Comes before the slide, the GUI's update and the map's frame, which all use the times
	// measured here.
	MeasureFrameTime();
	SlideMainMenu();
	m_Application.UpdateSessions();
	TakeFrameInput();
	// Stops once a launch is requested, since Launch may just have given the map away during
	// TakeFrameInput.
	if (CIdlerMap* map = GetShownMap(); map != nullptr && !m_LaunchRequested && !map->Frame(m_FrameSeconds))
		CLog("frontend", __LINE__, LOG_GRAPHICS) << "The map's colours could not be drawn again" << std::endl;
	Render();
	PlayMainTheme();
	// Acted on after drawing, so the frame in which Exit was called is still shown. The music
	// stays off because PlayMainTheme tests the same flag.
	if (m_ExitRequested)
	{
		GetMusicPlayer()->Stop();
		m_Application.RequestQuit();
	}
}

// Takes input outside Frame, with the time last measured. False means that a launch or an exit is
// pending and the queue was left alone.
bool CFrontEndIdler::TakeInput()
{
	if (m_LaunchRequested || m_ExitRequested)
		return false;
	TakeFrameInput();
	return true;
}

void CFrontEndIdler::TakeFrameInput()
{
	if (m_Gui != nullptr && m_Mouse != nullptr)
	{
		// The GUI works on a copy in its own list type; copying it back brings along its changes,
		// such as the handled marks that HandleFrameEvents tests.
		CList<CInputEvent> events;
		for (const CInputEvent& event : m_Events)
			events.PushBack(event);
		m_Gui->Update(m_Mouse, static_cast<int>(m_FrontEndSeconds * 1000.0f), events);
		m_Events = events.ToVector();
	}
	// Runs before the remaining events are handled, so a panel switched to by a click is already
	// current when PickProvince asks for it.
	CheckLaunch();
	HandleFrameEvents();
}

void CFrontEndIdler::MeasureFrameTime()
{
	const double reading = m_FrameClock ? m_FrameClock->GetSeconds() : 0.0;
	// Readings of 10.00 and 10.02 give a frame of 0.02 seconds. The first frame and those being
	// skipped count as 0.
	m_FrameSeconds = m_PreviousReading <= 0.0 || m_SkipCount > 0 ? 0.0f : static_cast<float>(reading - m_PreviousReading);
	m_SkipCount = std::max(0, m_SkipCount - 1);
	m_PreviousReading = reading;
	// A long stall adds at most MAX_FRAME_SECONDS here, so the opening slide does not jump past
	// its start times; m_FrameSeconds itself keeps the full length.
	m_FrontEndSeconds += std::min(m_FrameSeconds, MAX_FRAME_SECONDS);
}

void CFrontEndIdler::SkipFrameTime(int frames)
{
	// Requests do not add up: the larger count wins, so asking for 2 cannot shorten a skip of 5.
	m_SkipCount = std::max(m_SkipCount, frames);
}

void CFrontEndIdler::SlideMainMenu()
{
	// The opening runs in two stages: after the first time the load screen slides out and is
	// closed when done, and after the second the menu may rise as well.
	if (m_FrontEndSeconds <= NFrontend::GUI_START_MOVE_TIME)
		return;
	if (CLoadScreen::IsOpen() && !CLoadScreen::SlideOut(m_FrameSeconds))
		CLoadScreen::Close();
	CFixedWindow* menu = GetMainMenuWindow();
	if (m_FrontEndSeconds <= NFrontend::CAMERA_START_MOVE_TIME || menu == nullptr)
		return;
	SPoint at = menu->GetPosition();
	if (at.y > m_MainMenuHome.y)
	{
		// With a speed of 600 and a frame of 0.02 seconds the menu rises 12 pixels. A step that
		// would carry it past its home is cut to land on it.
		at.y -= static_cast<int>(static_cast<float>(static_cast<int>(NFrontend::GUI_MOVE_SPEED)) * m_FrameSeconds);
		menu->SetPosition(at.y <= m_MainMenuHome.y ? m_MainMenuHome : at);
	}
	// Scripts that drive the front end wait for this line before their first click: the slide runs by the clock.
	if (!m_MainMenuInPlace && menu->GetPosition().y <= m_MainMenuHome.y)
	{
		m_MainMenuInPlace = true;
		CLog("frontend", __LINE__, LOG_GAME) << "Main menu in place" << std::endl;
	}
}

void CFrontEndIdler::HandleFrameEvents()
{
	for (CInputEvent& event : m_Events)
	{
		if (IsScreenshotKey(event))
		{
			event.SetHandled();
			RequestPlayerScreenshot();
		}
		else if (IsLeftPress(event))
			PickProvince(event);
		if (!event.m_handled)
			CIdler::QueueInputEvent(event);
	}
	// Events live for one pass; those still unhandled have been handed to the base class by now.
	m_Events.clear();
}

void CFrontEndIdler::PickProvince(CInputEvent& event)
{
	const CMap* world = CMap::GetInstance();
	CFrontEndPanel* panel = GetPanel(m_CurrentPanel);
	// Without a map or a panel the press stays unhandled and goes on to the base class.
	if (GetShownMap() == nullptr || world == nullptr || panel == nullptr)
		return;
	const SPoint at = event.m_mouse->GetPosition();
	const int id = world->GetProvinceIdAtScreen(static_cast<float>(at.x), static_cast<float>(at.y), true);
	CProvince* province = id > 0 ? CGameState::GetInstance()->FindProvince(id) : nullptr;
	// The map itself selects nothing in the front end.
	event.SetHandled();
	if (province == nullptr)
		return;
	const CCountryTag& owner = province->GetOwner();
	// The panel hears only of provinces with an owner: index 0 and the tag "XXX" are held back.
	if (owner.GetIndex() != 0 && owner.GetText() != "XXX")
		panel->OnProvinceClicked(*province);
}

void CFrontEndIdler::CheckLaunch()
{
	if (m_LaunchRequested)
	{
		// Once: the application replaces this state at its next frame.
		if (!m_Launched)
			Launch();
		return;
	}
	// Every panel is kept up, the closed ones too, but only the current one gets a frame.
	for (const auto& panel : m_Panels)
		if (panel)
			panel->KeepUp();
	if (CFrontEndPanel* panel = GetPanel(m_CurrentPanel))
		panel->Frame();
}

std::string CFrontEndIdler::MakeLaunchText() const
{
	const CGameState* state = CGameState::GetInstance();
	std::ostringstream text;
	if (IsMultiplayer())
		text << "\n\n\t\t[[ Launching MULTIPLAYER-game ]]\n\tServer: " << (m_NetworkSettings.IsHost() ? "yes" : "no") << "\n";
	else
		text << "\n\n\t\t[[ Launching SINGLEPLAYER-game ]]\n";
	text << "\tStart-date: " << state->GetDate().ToString() << "\n\tCountry: " << state->GetPlayerTag().GetName() << "\n\n";
	return text.str();
}

void CFrontEndIdler::Launch()
{
	// Set before anything else, so CheckLaunch cannot start a second launch while this state waits
	// to be replaced.
	m_Launched = true;
	if (CGameGraphics* graphics = GetGameGraphics(); graphics != nullptr && m_Gui != nullptr)
	{
		CLoadScreen::Open(*graphics, *m_Gui, true);
		CLoadScreen::ShowStatusLine();
		CLoadScreen::SetStatus(*graphics, Localise("LOAD_INIT"), false);
	}
	SetCursor(FRONTEND_BUSY_CURSOR);
	CLog("frontend", __LINE__, LOG_GAME) << SLogLines{MakeLaunchText()} << std::endl;
	CInGameIdler::SSetup setup;
	setup.multiplayer = IsMultiplayer();
	setup.gameName = m_NetworkSettings.GetGameInfo().GetGameName();
	setup.playerName = m_NetworkSettings.GetPlayerName();
	setup.sessionRecord = m_NetworkSettings.GetGameInfo();
	// Ownership of the map moves to the setup, and from there to the in-game state.
	setup.map = TakeShownMap();
	if (const CGraphics* graphics = m_Application.GetGraphics())
	{
		setup.screenWidth = graphics->GetScreenWidth();
		setup.screenHeight = graphics->GetScreenHeight();
	}
	m_Application.SetIdler(new CInGameIdler(m_Application, std::move(setup)));
	// This state is still alive after SetIdler, which is why its panel can be closed here.
	if (CFrontEndPanel* panel = GetPanel(m_CurrentPanel))
		panel->Close();
	m_Application.SetLoadingTip();
}

void CFrontEndIdler::Render()
{
	CGraphics* graphics = m_Application.GetGraphics();
	// A requested launch leaves the screen to the load screen, and a device that cannot be
	// restored skips the frame.
	if (m_LaunchRequested || graphics == nullptr || !graphics->RestoreDevice())
	{
		m_ScreenshotTaken = false;
		return;
	}
	UpdateStatusText();
	graphics->BeginScene(false);
	graphics->Clear();
	if (!IsMapHiddenByBackdrop())
		Draw();
	graphics->RenderInterface(false);
	graphics->RenderTopLayer(false);
	// Screenshots are taken after the interface layers are drawn and before the scene ends, so
	// they include the windows.
	WriteRequestedScreenshot(*graphics);
	// Noted after UpdateStatusText has run, so the message first appears in the next frame.
	if (TakeScreenshot())
		m_ScreenshotTaken = true;
	graphics->EndScene();
	graphics->Present();
}

void CFrontEndIdler::UpdateStatusText()
{
	if (m_ScreenshotTaken)
		m_StatusFrames = STATUS_FRAMES;
	m_ScreenshotTaken = false;
	const std::string status = m_StatusFrames > 0 ? Localise("SCREENSHOT_TAKEN") : std::string();
	// Lowered after the test above, so a count of 60 shows the message for 60 frames, and a new
	// screenshot starts the count again.
	m_StatusFrames = std::max(0, m_StatusFrames - 1);
	// The text box is touched only when the text changes, not in each frame.
	if (status == m_ShownStatus)
		return;
	m_ShownStatus = status;
	if (m_StatusBox == nullptr)
		return;
	m_StatusBox->SetText(status);
	if (status.empty())
		m_StatusBox->Hide();
	else
		m_StatusBox->Show();
}

void CFrontEndIdler::PlayMainTheme()
{
	CMusicPlayer* player = GetMusicPlayer();
	const CGraphics* graphics = m_Application.GetGraphics();
	if (player == nullptr || graphics == nullptr || !graphics->IsDeviceReady() || m_ExitRequested)
		return;
	// Called in every frame, which makes the theme repeat: once the track has ended it is loaded
	// again, and played only if that succeeds.
	if (!player->IsPlaying() || player->HasTrackEnded())
	{
		if (player->PlayFile(MAIN_THEME))
			player->Play();
	}
}

void CFrontEndIdler::SetCursor(int index)
{
	if (CMouse* mouse = m_Application.GetMouse())
		mouse->SetCursor(index);
}

// A number without a panel changes nothing, and the current panel stays open.
void CFrontEndIdler::SwitchPanel(int number)
{
	CFrontEndPanel* next = GetPanel(number);
	if (next == nullptr)
		return;
	const bool choosing = number == PANEL_GAME_SETUP;
	RefreshMapModes(choosing ? 1 : 13, choosing ? 1 : 0);
	if (CFrontEndPanel* current = GetPanel(m_CurrentPanel))
		current->Close();
	// Set between closing the old panel and opening the new one, so whatever Activate and Open
	// call already sees the new number as current.
	m_CurrentPanel = number;
	next->Activate();
	next->Open();
	ShowPanelArt(number);
	if (CIdlerMap* map = GetShownMap())
		map->ApplySeasonColors();
}

void CFrontEndIdler::ResetPanel(int number)
{
	if (CFrontEndPanel* panel = GetPanel(number))
		panel->Reset();
}

void CFrontEndIdler::SelectBookmark(const CBookmark& bookmark)
{
	if (CFrontEndPanel* panel = GetPanel(PANEL_GAME_SETUP))
		panel->SelectBookmark(bookmark);
}

void CFrontEndIdler::ClearBookmark()
{
	if (CFrontEndPanel* panel = GetPanel(PANEL_GAME_SETUP))
		panel->ClearBookmark();
}

void CFrontEndIdler::AddInfoPopup(const std::string& title, const std::string& description)
{
	// The context exists only between Init and Leave; outside that time the base class takes the
	// message.
	if (m_Context == nullptr)
	{
		CIdler::AddInfoPopup(title, description);
		return;
	}
	m_Context->AddPopup(std::make_unique<CInfoDialog>(*m_Context, title, description));
}

void CFrontEndIdler::ResetGame(bool dropPlayers, bool resetDate)
{
	ReloadHistory(dropPlayers, resetDate);
}

// Null also when a maker supplied a panel of another class; the notices about players are then
// dropped.
CGameSetup* CFrontEndIdler::GetGameSetup() const
{
	return dynamic_cast<CGameSetup*>(GetPanel(PANEL_GAME_SETUP));
}

void CFrontEndIdler::ResetGameSetup(bool clear)
{
	if (CGameSetup* setup = GetGameSetup())
		setup->OnResetGame(clear);
}

void CFrontEndIdler::OnPlayerAdded(const CPlayerInfo& player)
{
	if (CGameSetup* setup = GetGameSetup())
		setup->OnPlayerConnected(player);
}

void CFrontEndIdler::OnPlayerRemoved(const CPlayerInfo& player)
{
	if (CGameSetup* setup = GetGameSetup())
		setup->OnPlayerDisconnected(player);
}

bool CFrontEndIdler::MayAnnouncePlayer(int32_t machine)
{
	CGameSetup* setup = GetGameSetup();
	// With no game setup to ask, the player may be announced.
	return setup == nullptr || setup->MayAnnouncePlayer(machine);
}

void CFrontEndIdler::OnPlayerCountryChanged(const CPlayerInfo& player)
{
	if (CGameSetup* setup = GetGameSetup())
		setup->OnPlayerCountryChanged(player);
}

void CFrontEndIdler::OnNewDay()
{
	// The options are matched only while the game setup is the current panel.
	if (CGameSetup* setup = GetGameSetup(); setup != nullptr && m_CurrentPanel == PANEL_GAME_SETUP)
		setup->SyncOptionsFromGameState();
}

CTooltipInfo CFrontEndIdler::BuildTooltip(const CGuiObject& element)
{
	const CFrontEndPanel* panel = GetPanel(m_CurrentPanel);
	CTooltipInfo info = panel != nullptr ? panel->GetTooltip(element) : CTooltipInfo();
	// The panel's own tooltip comes first; an empty text passes the element to the base class.
	if (info.text.empty())
		return CIdler::BuildTooltip(element);
	PlaceTooltip(info, GetElementScreenPosition(element), GetScreenHeight(), true);
	return info;
}

// Only asks for the exit: the buttons are disabled against further clicks, TakeInput refuses from
// now on, and Frame requests the quit.
void CFrontEndIdler::Exit()
{
	if (CFixedWindow* menu = GetMainMenuWindow())
	{
		for (const char* name : CMainMenuPanel::MENU_BUTTONS)
		{
			if (auto* button = dynamic_cast<CGuiControl*>(menu->FindButton(name)))
				button->Disable();
		}
	}
	SetCursor(FRONTEND_BUSY_CURSOR);
	m_ExitRequested = true;
}
