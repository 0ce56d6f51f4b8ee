/*
 * Owns the window, graphics, interface, input devices, session and main-loop state, and drives
 * them frame by frame. CreateMainWindow comes first, since StartUp takes real input devices only
 * for an open window. Run repeats RunFrame, which brings in a waiting state, takes input, follows
 * the window's size, does the engine's own work and lets the state draw. SetIdler only queues a
 * state, so the running one is not deleted in the middle of its frame. The router, the GUI manager
 * and the state hold plain pointers to the devices, so SetInputDevices tells them of each
 * replacement.
 */
#include "application/EngineApplication.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <thread>
#include <utility>

#include "application/Idler.h"
#include "application/LoadScreen.h"
#include "core/InterfaceClock.h"
#include "core/Keyboard.h"
#include "core/Mouse.h"
#include "core/NullKeyboard.h"
#include "core/NullMouse.h"
#include "core/StopRequest.h"
#include "core/SynchedRandom.h"
#include "core/Log.h"
#include "core/SystemInterface.h"
#include "core/VirtualFileSystem.h"
#include "graphics/AnimationList.h"
#include "graphics/AnimationManager.h"
#include "graphics/FontEngine.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/RenderSystem.h"
#include "gui/GuiManager.h"
#include "gui/GuiStartUp.h"
#include "maprender/GameGraphics.h"
#include "maprender/GameGuiManager.h"
#include "network/Session.h"
#include "platform/FreeTypeFontEngine.h"
#include "platform/GlRenderSystem.h"
#include "platform/SdlWindow.h"
#include "rules/DataFile.h"
#include "rules/DirectorySettings.h"
#include "script/GraphicsSettings.h"
#include "script/SystemSettings.h"
#include "script/ProgramVersions.h"
#include "script/Version.h"

namespace
{
	const char* const WINDOW_TITLE = "Talvora";
	const char* const NO_DEVICE_MESSAGE = "Failed to create a graphics device.\nExiting.";

	// Not owned: CreateMainWindow sets it and the destructor clears it.
	CEngineApplication* g_Application = nullptr;

	// The file of the file tree on disk: in the first folder of the search path that has it; empty when none does.
	std::string FindFolderFile(const std::string& name)
	{
		for (const std::string& folder : CVirtualFileSystem::GetSearchPath())
		{
			std::error_code error;
			const std::filesystem::path path = std::filesystem::path(folder) / name;
			// With the error code the check does not throw; a path that cannot be examined counts
			// as not found and the next folder is tried.
			if (std::filesystem::is_regular_file(path, error))
				return path.string();
		}
		return {};
	}

	// The fonts configurations: the game's, then the mod's when its gfx folder has one.
	std::vector<std::string> FontConfigurationFiles()
	{
		const CDirectorySettings& settings = CDirectorySettings::GetCurrent();
		std::vector<std::string> files;
		std::vector<std::string> names = {settings.GetBasePath(CONTENT_GFX) + "/" + CFreeTypeFontEngine::CONFIGURATION_FILE};
		// The mod's name goes in second, so the list keeps the game's file first. A name found in
		// no folder is dropped below, so the result holds none, one or two files.
		if (settings.GetMode(CONTENT_GFX) != DIRECTORY_BASE)
			names.push_back(settings.GetModPath(CONTENT_GFX) + "/" + CFreeTypeFontEngine::CONFIGURATION_FILE);
		for (const std::string& name : names)
		{
			const std::string file = FindFolderFile(name);
			if (!file.empty())
				files.push_back(file);
		}
		return files;
	}
}

CEngineApplication* GetApplication()
{
	return g_Application;
}

CEngineApplication::CEngineApplication(CSystemInterface* systemInterface, const std::string& versionName)
	: m_SystemInterface(systemInterface)
	, m_Keyboard(std::make_unique<CNullKeyboard>())
	, m_Mouse(std::make_unique<CNullMouse>())
	, m_Checksum(std::make_unique<CVersion>(versionName))
	, m_Version(std::make_unique<CVersion>(versionName))
{
	// The router has devices from the start, though null ones, until StartUp replaces them.
	m_Router.SetDevices(m_Keyboard.get(), m_Mouse.get());
	m_StartTime = CSystemInterface::GetTime();
}

CEngineApplication::~CEngineApplication()
{
	// The order matters from here on: the router lets go of the state before it is deleted, states
	// go before the interface, and the interface before the graphics object it draws on. The
	// render system ends while the window, a member destroyed after this body, still exists.
	m_Router.SetIdler(nullptr);
	m_NextIdler.reset();
	m_Idler.reset();
	m_GuiManager.reset();
	m_Graphics.reset();
	// The first call is the member, the second the global one: the installed manager is taken out
	// only when it is this application's, and before it is deleted, so no pointer to it stays
	// installed.
	if (GetAnimationManager() == ::GetAnimationManager())
		SetAnimationManager(nullptr);
	m_Animations.reset();
	if (m_RenderSystemInstalled)
		DestroyRenderSystem();
	// Another application may have opened its window since; its entry is left alone.
	if (g_Application == this)
		g_Application = nullptr;
}

bool CEngineApplication::CreateMainWindow()
{
	g_Application = this;
	LoadAnimations();
	CGraphicsSettings& graphics = GetSystemSettings()->GetGraphics();
	m_Window = std::make_unique<CSdlWindow>(WINDOW_TITLE, graphics.GetWidth(), graphics.GetHeight(), graphics.IsFullScreen());
	const bool onScreen = m_Window->HasScreen() && InstallRenderSystem();
	m_Graphics = std::make_unique<CGameGraphics>(m_Window->IsOpen() ? m_Window.get() : nullptr, graphics);
	// A missing device is a failure only with a screen; without one the art below still loads. On
	// failure no GUI manager is made, yet the result can still be true, so the caller has to look
	// at GetDeviceFailure as well.
	if (m_Window->HasScreen() && !(onScreen && m_Graphics->HasDevice()))
	{
		m_DeviceFailure = NO_DEVICE_MESSAGE;
		return m_Window->IsOpen();
	}
	LoadGfxFiles();
	LoadGuiFiles();
	return m_Window->IsOpen();
}

bool CEngineApplication::InstallRenderSystem()
{
	// This text reaches the log when the window is not open and no creation is tried.
	std::string error = "the window did not open";
	std::unique_ptr<CGlRenderSystem> system = m_Window->IsOpen() ? CGlRenderSystem::CreateForWindow(*m_Window, error) : nullptr;
	if (!system)
	{
		CLog("application", __LINE__, LOG_VANTOR_ERROR) << "No OpenGL 3.3 on the main window: " << error << std::endl;
		return false;
	}
	// Ownership passes out of the unique pointer here; the flag set below is what makes the
	// destructor end the render system.
	SetRenderSystem(system.release());
	SetFontEngine(new CFreeTypeFontEngine(FontConfigurationFiles()));
	m_RenderSystemInstalled = true;
	return true;
}

void CEngineApplication::LoadGfxFiles()
{
	const double start = CSystemInterface::GetTime();
	RegisterGuiTypes();
	for (const std::string& file : ListFilesModLast(CONTENT_INTERFACE, "", ".gfx"))
		m_Graphics->ReadGfxFile(file);
	CLog("application", __LINE__, LOG_TIMING) << "Loading .gfx files <" << CSystemInterface::GetTime() - start << ">" << std::endl;
	CLoadScreen::ShowStatusKey("LOADING_MAP_SPRITES", true);
	const double sprites = CSystemInterface::GetTime();
	// Loading waits until the last file is read, so that a mod's definitions are in as well.
	m_Graphics->LoadAllTypes();
	CLog("application", __LINE__, LOG_TIMING) << "Loading Animanted Map-Sprites<" << CSystemInterface::GetTime() - sprites << ">" << std::endl;
}

void CEngineApplication::LoadGuiFiles()
{
	const double start = CSystemInterface::GetTime();
	CLoadScreen::ShowStatusKey("LOADING_GUI_DEF", false);
	// Without this the new manager would be made while the old one still lives, as the assignment
	// deletes the old one only afterwards. The graphics object must exist by now.
	m_GuiManager.reset();
	m_GuiManager = std::make_unique<CGameGuiManager>(*m_Graphics);
	// Buttons without a click sound of their own click with this one.
	m_GuiManager->SetName("click");
	// On the first load this is still the null keyboard, which SetInputDevices later replaces; a
	// manager made anew after start-up gets the real one here.
	m_GuiManager->SetKeyboard(m_Keyboard.get());
	// The focused text field gets its editing keys straight from the window.
	m_GuiManager->SetTextInputHandOver([this](CTextInputWidget* widget) { SetTextInputWidget(widget); });
	for (const std::string& file : ListFilesModLast(CONTENT_INTERFACE, "", ".gui"))
	{
		m_GuiManager->ReadFile(file);
		CLog("application", __LINE__, LOG_SETUP) << "Loaded GUI Definition File: " << file << std::endl;
	}
	m_GuiManager->ResolveTypes();
	CLog("application", __LINE__, LOG_TIMING) << "Loading .gui files <" << CSystemInterface::GetTime() - start << ">" << std::endl;
}

void CEngineApplication::LoadAnimations()
{
	// A second call keeps the manager and reads the lists into it again.
	if (!m_Animations)
		m_Animations = std::make_unique<CAnimationManager>();
	SetAnimationManager(m_Animations.get());
	const int loaded = CAnimationList::LoadFolder(*m_Animations, "gfx/models/animations");
	CLog("application", __LINE__, LOG_APPLICATION_DEBUG) << "Animations read: " << loaded << std::endl;
}

void CEngineApplication::AdvanceAnimations()
{
	// A frame longer than this (a stall, a debugger) counts as this long, so that animations do not jump.
	constexpr double longestFrame = 0.25;
	const double now = CInterfaceClock::GetSeconds();
	// The first call has no earlier frame to measure from and only notes the time.
	if (m_LastFrameStart >= 0.0)
	{
		const double frame = std::clamp(now - m_LastFrameStart, 0.0, longestFrame);
		// The first measured frame is taken whole, later ones count a tenth: 0.020 s smoothed and
		// a frame of 0.030 s give 0.018 + 0.003 = 0.021 s. A stall of 2 s is cut to 0.25 s and
		// gives 0.018 + 0.025 = 0.043 s.
		m_SmoothedFrameTime = m_SmoothedFrameTime == 0.0 ? frame : m_SmoothedFrameTime * 0.9 + frame * 0.1;
	}
	m_LastFrameStart = now;
	if (m_Animations)
		m_Animations->Advance(m_SmoothedFrameTime);
}

CRenderDevice* CEngineApplication::GetRenderDevice() const
{
	return m_Graphics ? m_Graphics->GetDevice() : nullptr;
}

void CEngineApplication::WaitForFrame() const
{
	constexpr auto lostDeviceWait = std::chrono::milliseconds(100);
	// A device that is not ready slows the loop to at most ten frames a second; otherwise the
	// thread only offers its turn to others.
	if (m_Graphics && !m_Graphics->IsDeviceReady())
		std::this_thread::sleep_for(lostDeviceWait);
	else
		std::this_thread::yield();
}

void CEngineApplication::FollowWindowSize()
{
	int width = 0;
	int height = 0;
	// The router is asked first, even when there is no device to resize. Sizes of zero or less are
	// turned away before the casts to unsigned below.
	if (!m_Router.TakeWindowSize(width, height) || !m_Graphics || !m_Graphics->HasDevice() || width <= 0 || height <= 0)
		return;
	const SPresentParameters& current = m_Graphics->GetPresentParameters();
	// A size equal to the back buffer's needs no change of display mode.
	if (static_cast<uint32_t>(width) == current.backBufferWidth && static_cast<uint32_t>(height) == current.backBufferHeight)
		return;
	const CGraphicsSettings& settings = m_Graphics->GetSettings();
	m_Graphics->ChangeDisplayMode(width, height, settings.GetRefreshRate(), !current.windowed);
}

void CEngineApplication::StartUp()
{
	// Without an open window the null devices stay, and only the version record is set.
	if (m_Window && m_Window->IsOpen())
	{
		const CGraphicsSettings& graphics = GetSystemSettings()->GetGraphics();
		std::unique_ptr<CKeyboard> keyboard(m_SystemInterface->CreateKeyboard());
		std::unique_ptr<CMouse> mouse(m_SystemInterface->CreateMouse(m_Window->GetHandle(), graphics.IsFullScreen()));
		SetInputDevices(std::move(keyboard), std::move(mouse));
		m_Mouse->SetPosition(SPoint{0, 0});
		m_Mouse->SetBounds(SPoint{graphics.GetWidth(), graphics.GetHeight()});
	}
	m_Version->SetName(NProgramVersions::ENGINE);
	m_Version->SetExecutable(NProgramVersions::EXECUTABLE);
	m_Version->SetData(NProgramVersions::DATA);
}

void CEngineApplication::SetDataLoadedVersion()
{
	m_Version->SetName(NProgramVersions::LOADED);
	m_Version->SetData(NProgramVersions::DATA);
	m_Version->SetExecutable(NProgramVersions::EXECUTABLE);
}

void CEngineApplication::SetInputDevices(std::unique_ptr<CKeyboard> keyboard, std::unique_ptr<CMouse> mouse)
{
	// The assignments destroy the old devices, so the router, the GUI manager and the state hold
	// stale pointers until the calls below; nothing may use input in between. A waiting state gets
	// its devices in SwitchIdler.
	m_Keyboard = std::move(keyboard);
	m_Mouse = std::move(mouse);
	m_Router.SetDevices(m_Keyboard.get(), m_Mouse.get());
	if (m_GuiManager)
		m_GuiManager->SetKeyboard(m_Keyboard.get());
	if (m_Idler)
		m_Idler->SetInputDevices(m_Mouse.get(), m_Keyboard.get());
}

void CEngineApplication::SetSession(std::unique_ptr<CSession> session)
{
	m_Session = std::move(session);
}

std::unique_ptr<CSession> CEngineApplication::TakeSession()
{
	return std::move(m_Session);
}

void CEngineApplication::UpdateSessions()
{
	SetOutsideExecution(false);
	if (m_Session)
		m_Session->Update();
	SetOutsideExecution(true);
}

bool CEngineApplication::HandleMessage(unsigned message, unsigned long wParam, long lParam)
{
	return m_Router.HandleMessage(message, wParam, lParam);
}

void CEngineApplication::SetIdler(CIdler* idler)
{
	// A state handed over again while it waits stays; a different one waiting is deleted.
	if (idler != m_NextIdler.get())
		m_NextIdler.reset(idler);
	// A flag of its own is needed because null is a valid choice: it ends the current state and
	// leaves none.
	m_IdlerPending = true;
}

void CEngineApplication::SwitchIdler()
{
	if (!m_IdlerPending)
		return;
	// Lowered before Init and Activate, so a state set from within them raises it again and takes
	// over at the next frame.
	m_IdlerPending = false;
	m_Router.SetIdler(nullptr);
	if (m_Idler)
		m_Idler->Leave();
	// Deletes the state just left; the router was detached above and so does not point to it.
	m_Idler = std::move(m_NextIdler);
	if (!m_Idler)
		return;
	m_Idler->SetInputDevices(m_Mouse.get(), m_Keyboard.get());
	m_Idler->Init();
	m_Idler->Activate();
	// Attached last, so the router knows the state only once it has its devices and is
	// initialised.
	m_Router.SetIdler(m_Idler.get());
}

int CEngineApplication::Run()
{
	// Runs until the window closes or the program is asked to end (an interrupt or terminate signal).
	int frames = 0;
	while (!CStopRequest::IsRaised() && RunFrame())
		++frames;
	// The call that returns false is not counted: a quit requested during the third frame lets
	// that frame finish, and the result is 3.
	return frames;
}

bool CEngineApplication::RunFrame()
{
	WaitForFrame();
	// Comes before the input, so that a new state already gets this frame's events.
	SwitchIdler();
	if (m_QuitRequested || !PumpInput())
		return false;
	FollowWindowSize();
	PumpFrame();
	if (m_Idler)
		m_Idler->Frame(true);
	else
		CIdler::DrawFrame(nullptr, nullptr);
	// Frames without a state or a device do not count as the first, so the time logged includes
	// the wait for both.
	if (!m_FirstFrameDrawn && m_Idler && m_Graphics && m_Graphics->HasDevice())
	{
		m_FirstFrameDrawn = true;
		CLog("application", __LINE__, LOG_KERNEL_RELEASE) << "First frame drawn " << std::fixed << std::setprecision(2)
			<< CSystemInterface::GetTime() - m_StartTime << " seconds after start" << std::defaultfloat << std::endl;
	}
	return true;
}

bool CEngineApplication::PumpInput()
{
	if (!m_Router.PumpEvents())
		return false;
	// The state answers a click at its place before the next click moves the mouse on; a state set meanwhile takes
	// what waits at the next frame.
	for (int pass = 0; pass < MAX_INPUT_PASSES && m_Router.IsHoldingBack(); ++pass)
	{
		// TakeInput stands last, so a state about to be replaced gets no further pass. With eight
		// passes the events are pumped at most nine times a frame, once before the loop and once
		// after each pass; what is still held back then waits for the next frame.
		if (!m_Idler || m_IdlerPending || m_QuitRequested || !m_Idler->TakeInput())
			break;
		if (!m_Router.PumpEvents())
			return false;
	}
	return true;
}

void CEngineApplication::PumpFrame()
{
	// The settings are read anew each frame, so a changed volume or mouse speed takes effect
	// without a restart.
	CSystemSettings* settings = GetSystemSettings();
	m_Router.ApplyMouseSpeed(settings->GetMouseSpeed());
	m_Sound.PumpFrame(settings->GetMasterVolume(), settings->GetSoundFxVolume(), settings->GetMusicVolume(),
		static_cast<float>(CSystemInterface::GetTime()));
	AdvanceAnimations();
	if (m_Graphics)
		m_Graphics->UpdateTimedObjects();
}

bool CEngineApplication::HasDisplayWindow() const
{
	return m_Window && m_Window->IsOnDisplay();
}
