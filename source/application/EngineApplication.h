// The engine's side of the running program: the main window with its render device and input, the main loop and the main-loop state it drives.
#pragma once

#include <memory>
#include <string>

#include "application/ApplicationSound.h"
#include "application/InputRouter.h"

class CAnimationManager;
class CIdler;
class CGraphics;
class CGuiManager;
class CKeyboard;
class CRenderDevice;
class CMouse;
class CSession;
class CSdlWindow;
class CSystemInterface;
class CTextInputWidget;
class CVersion;

class CEngineApplication
{
public:
	// The system interface stays the caller's. The keyboard and mouse are null devices until StartUp.
	CEngineApplication(CSystemInterface* systemInterface, const std::string& versionName);
	virtual ~CEngineApplication();
	CEngineApplication(const CEngineApplication&) = delete;
	CEngineApplication& operator=(const CEngineApplication&) = delete;

	// Opens the main window at the graphics settings' size and makes this the application GetApplication
	// returns; false when no window could open (no video driver). A window on a screen gets the OpenGL
	// render system, installed for the program (GetRenderSystem) until the application ends. Then the
	// graphics object makes its device (the null one without a screen) and reads the interface art: every
	// ".gfx" file of "interface/", a mod's file in place of the game's file of its name, and loads the
	// types that belong to no phase; then the GUI manager is made and reads every ".gui" file of "interface/" the
	// same way. A screen on which no device could be made leaves GetDeviceFailure.
	bool CreateMainWindow();
	// Why the program cannot show anything on the screen it has; empty when it can.
	const std::string& GetDeviceFailure() const { return m_DeviceFailure; }
	// Takes the window's keyboard and mouse from the system interface and sets the program's version record.
	void StartUp();
	// One message of the main window; false when the window's default handling should take it.
	bool HandleMessage(unsigned message, unsigned long wParam, long lParam);
	// Runs frames until the window is closed or the program is asked to quit: each takes the window's events,
	// the engine's work of the frame and the current state's frame (which draws it). While the device cannot
	// draw the loop waits 100 ms a frame; a window that changed its size gets a back buffer of the new size.
	// The frames run.
	int Run();
	// Input passes of the state a frame may run at most, for the clicks waiting at other places.
	static constexpr int MAX_INPUT_PASSES = 8;
	// One frame of the loop; false once the window has been closed or the program asked to quit. While the window's
	// events wait behind a click, the state takes its input in a pass of its own and the next clicks follow, up to
	// MAX_INPUT_PASSES times, before the frame. After the first frame drawn on a device the system log gets "First
	// frame drawn N seconds after start".
	bool RunFrame();
	// The moment the program started, in seconds of the system clock; the application's making until set.
	void SetStartTime(double seconds) { m_StartTime = seconds; }
	// The main loop ends before its next frame, as when the window is closed.
	void RequestQuit() { m_QuitRequested = true; }
	bool IsQuitRequested() const { return m_QuitRequested; }
	// The engine's own work of a frame: mouse speed and sound volumes from the settings, then the sound's update.
	void PumpFrame();

	// The session every command of the game goes through; replacing it deletes the one before.
	void SetSession(std::unique_ptr<CSession> session);
	CSession* GetSession() const { return m_Session.get(); }
	// The session handed over: the application holds none until the next is set.
	std::unique_ptr<CSession> TakeSession();
	// The network and command work of a frame: the session is updated with the outside-execution flag
	// lowered, so that game code can tell command execution from the rest of the frame, and the flag is
	// raised again afterwards.
	virtual void UpdateSessions();

	// The state takes over at the start of the next frame; the one before is left and deleted then.
	void SetIdler(CIdler* idler);
	CIdler* GetIdler() const { return m_Idler.get(); }
	// Whether a state set since the last frame waits to take over, and which.
	bool IsIdlerPending() const { return m_IdlerPending; }
	CIdler* GetPendingIdler() const { return m_NextIdler.get(); }
	// The input-capturing text field, not owned; null for none.
	void SetTextInputWidget(CTextInputWidget* widget) { m_Router.SetTextInputWidget(widget); }
	// Makes the GUI manager anew and reads the ".gui" files into it, a mod's file in place of the game's of its
	// name; the types take their texts from the localisation as it stands. The windows of the manager before go.
	void LoadGuiFiles();
	// Replaces the keyboard and the mouse; the ones before are destroyed.
	void SetInputDevices(std::unique_ptr<CKeyboard> keyboard, std::unique_ptr<CMouse> mouse);

	CKeyboard* GetKeyboard() const { return m_Keyboard.get(); }
	CMouse* GetMouse() const { return m_Mouse.get(); }
	CSystemInterface* GetSystemInterface() const { return m_SystemInterface; }
	// Whether the main window is on a real screen, so that a main loop can show something.
	bool HasDisplayWindow() const;
	// The main window; null before it is made.
	CSdlWindow* GetMainWindow() const { return m_Window.get(); }
	// The device frames are drawn through; null before the main window and when none could be made.
	CRenderDevice* GetRenderDevice() const;
	// The graphics object; null before the main window.
	CGraphics* GetGraphics() const { return m_Graphics.get(); }
	// The interface's windows and controls; null before the main window. A main-loop state calls its Update once a
	// frame with the mouse and the frame's input events.
	CGuiManager* GetGuiManager() const { return m_GuiManager.get(); }
	// The keyframe animations of the models, read at start-up from the lists of "gfx/models/animations".
	CAnimationManager* GetAnimationManager() const { return m_Animations.get(); }
	// The time between frames, smoothed over the last frames; what animations advance by.
	double GetSmoothedFrameTime() const { return m_SmoothedFrameTime; }
	CApplicationSound& GetSound() { return m_Sound; }
	// The checksum record machines compare; filled by the game's checksum pass.
	CVersion& GetChecksum() { return *m_Checksum; }
	// The version record sessions carry and screens show: the engine record here; the game has a record of its own.
	virtual const CVersion& GetVersion() const { return *m_Version; }
	// Made with the application's version name, named again by the start-up and once the game data is loaded.
	const CVersion& GetEngineVersion() const { return *m_Version; }
	// The game data is loaded: the engine record takes the loaded name and values.
	void SetDataLoadedVersion();

private:
	// Brings a state set since the last frame into play.
	void SwitchIdler();
	// The window's events, with the state's input passes for what waits behind clicks; false once the window was
	// asked to close.
	bool PumpInput();
	// Installs the OpenGL render system on a window on a screen; false, with the reason logged, when there is none.
	bool InstallRenderSystem();
	void LoadGfxFiles();
	// Makes the animation manager, installs it for the mesh types and reads the animation lists.
	void LoadAnimations();
	// Measures the frame just ended into the smoothed frame time and moves the animations on by it.
	void AdvanceAnimations();
	// Waits a moment between frames, longer while the device cannot draw.
	void WaitForFrame() const;
	// Gives the device a back buffer of the window's new size once the window changed its size.
	void FollowWindowSize();

	// The window goes last, after the devices that use it.
	std::unique_ptr<CSdlWindow> m_Window;
	// The render system installed on the window, ended before the window.
	bool m_RenderSystemInstalled = false;
	std::unique_ptr<CAnimationManager> m_Animations;
	std::unique_ptr<CGraphics> m_Graphics;
	// Ended before the graphics object its windows draw on.
	std::unique_ptr<CGuiManager> m_GuiManager;
	double m_LastFrameStart = -1.0;
	double m_SmoothedFrameTime = 0.0;
	std::string m_DeviceFailure;
	CSystemInterface* m_SystemInterface;
	std::unique_ptr<CKeyboard> m_Keyboard;
	std::unique_ptr<CMouse> m_Mouse;
	CInputRouter m_Router;
	std::unique_ptr<CSession> m_Session;
	std::unique_ptr<CIdler> m_Idler;
	std::unique_ptr<CIdler> m_NextIdler;
	bool m_IdlerPending = false;
	bool m_QuitRequested = false;
	double m_StartTime = 0.0;
	bool m_FirstFrameDrawn = false;
	CApplicationSound m_Sound;
	std::unique_ptr<CVersion> m_Checksum;
	std::unique_ptr<CVersion> m_Version;
};

// The application that opened the main window; null before.
CEngineApplication* GetApplication();
