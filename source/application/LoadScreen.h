// The load screen: the picture across the screen with the "load_screen" window's status line and loading tip.
//
// Loading runs on the main thread with no main-loop state drawing, so every status change draws and presents a
// whole frame itself. The screen is one per process; its window lives in a scene of its own.
#pragma once

#include <string>

class CGameGraphics;
class CGuiManager;

class CLoadScreen
{
public:
	static constexpr const char* WINDOW_TYPE = "load_screen";
	static constexpr const char* TIP_PREFIX = "LOADING_TIP_";
	// The tip is renewed at most this often, and the picture with it.
	static constexpr double TIP_SECONDS = 15.0;
	// SlideOut answers false once the status line has moved above this height.
	static constexpr int SLIDE_TOP = -400;

	// Makes the window once and, unless quiet, draws one frame with it; the window is hidden afterwards. The
	// graphics object's loading tip, when one was picked, becomes the tip.
	static void Open(CGameGraphics& graphics, CGuiManager& manager, bool quiet);
	// Shows the localised text as the status line, renews the tip when due and presents one frame, with a new
	// picture when asked or when the tip changed. Before Open only the picture is drawn. Nothing is drawn, nor the
	// text kept, while a lost device cannot be restored.
	static void SetStatus(CGameGraphics& graphics, const std::string& text, bool newPicture);
	// A status of the start-up: the key goes to the setup log, and its localised text to SetStatus when there is a
	// screen to show it on.
	static void ShowStatusKey(const std::string& key, bool newPicture);
	// The status line's text, without drawing.
	static void SetStatusText(const std::string& text);
	// Shows the window and its status line.
	static void ShowStatusLine();
	// Moves the frame corners, the status line and the tip outward by step x 100 pixels; whether the status line
	// is still on screen. False without a window.
	static bool SlideOut(float step);
	// The localised text of a random tip among LOADING_TIP_0, 1, ... up to the first missing one; empty without any.
	static std::string PickTip();
	// Draws the interface layer with the window as it stands, presented; nothing without a window.
	static void RenderFrame(CGameGraphics& graphics);
	// Hides and destroys the window.
	static void Close();

	static bool IsOpen();
	static const std::string& GetTip();
	// The time of the last tip change, seconds of the interface's clock; tests set it to make a renewal due.
	static void SetLastTipTime(double seconds);
};
