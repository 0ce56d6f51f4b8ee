// Two texts drawn over a finished frame: the developer's "DEBUG INFO" overlay with the live object counts and the
// interface element under the mouse, shown while the console's "debug info" switch is on, and the notice that a
// screenshot was taken, which stays for fifteen frames.
#pragma once

#include <string>

class CGraphics;
class CGuiManager;
class CGuiObject;

class CDebugInfoOverlay
{
public:
	static constexpr int NOTICE_FRAMES = 15;
	static constexpr const char* OVERLAY_FONT = "FPS_Font";

	// The console's switch, read every frame.
	static bool IsSwitchedOn();
	// The overlay's lines; the element lines only for an element given.
	static std::string BuildText(int gfxObjects, int guiObjects, const CGuiObject* hovered);
	// While the switch is on: the overlay of the live counts, with the element the state last hovered when the
	// interface still reports it under the mouse. The drawn text; empty when the switch is off.
	static std::string Draw(CGraphics& graphics, const CGuiManager* gui, const CGuiObject* hovered);
	// After the overlay: a screenshot taken this frame starts the notice anew; while frames are left one is used
	// and "SCREENSHOT_TAKEN" is drawn in the loading font.
	static void DrawScreenshotNotice(CGraphics& graphics, bool screenshotTaken);
	// Frames the notice still shows; shared by every state of the program.
	static int GetNoticeFrames();
};
