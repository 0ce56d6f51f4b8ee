/*
 * Keeps one process-wide record of a window, its scene and a tip, and draws whole frames from it
 * on demand during loading. Open creates the window and leaves its frame hidden; SetStatus then
 * brackets each drawing with ShowFrame and HideFrame, and Close gives the window up but keeps the
 * scene and the tip. Methods that need the window test the shared pointer first, so before Open or
 * after Close they do nothing, except that SetStatus still draws the picture alone.
 */
#include "application/LoadScreen.h"

#include <cmath>
#include <memory>

#include "core/InterfaceClock.h"
#include "core/Log.h"
#include "core/Random.h"
#include "graphics/Scene.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/InstantTextBox.h"
#include "gui/TextBox.h"
#include "maprender/GameGraphics.h"
#include "rules/Localise.h"

namespace
{
	// A null window is what marks the screen as closed. The scene is owned here and outlives each
	// window made in it.
	struct SLoadScreenState
	{
		CFixedWindow* window = nullptr;
		std::unique_ptr<CScene> scene;
		std::string tip;
		// Starting from 0, the first SetStatus with a clock reading above 15 seconds replaces the
		// tip that Open took over; at a reading of 12 that tip stays.
		double lastTipTime = 0.0;
	};

	SLoadScreenState& LoadScreenState()
	{
		static SLoadScreenState state;
		return state;
	}

	// The scene is made on first need and kept, so the pointer handed to the window stays valid
	// across Close and a later Open.
	CScene& LoadScreenScene()
	{
		SLoadScreenState& state = LoadScreenState();
		if (!state.scene)
			state.scene = std::make_unique<CScene>();
		return *state.scene;
	}

	// The "text" box of a sub-window of the load screen; a missing one leaves the text out.
	void SetLoadScreenText(const char* subWindow, const std::string& text)
	{
		CFixedWindow* window = LoadScreenState().window;
		// Each lookup runs only when the one before found something. A dynamic_cast of null gives
		// null, so a gap anywhere falls through both branches below.
		CFixedWindow* holder = window == nullptr ? nullptr : window->GetSubWindow(subWindow);
		CGuiObject* box = holder == nullptr ? nullptr : holder->FindChild("text");
		if (auto* textBox = dynamic_cast<CTextBox*>(box))
			textBox->SetText(text);
		else if (auto* instant = dynamic_cast<CInstantTextBox*>(box))
			instant->SetText(text);
	}

	// Moves a window or control of the load screen by the offset; a missing element stays as it is.
	void MoveLoadScreenElement(CGuiObject* element, int dx, int dy)
	{
		if (element == nullptr)
			return;
		const SPoint position = element->GetPosition();
		const SPoint moved{position.x + dx, position.y + dy};
		// The position is set through the concrete type, so an object of none of these three types
		// stays in place.
		if (auto* window = dynamic_cast<CFixedWindow*>(element))
			window->SetPosition(moved);
		else if (auto* control = dynamic_cast<CGuiControl*>(element))
			control->SetPosition(moved);
		else if (auto* textBox = dynamic_cast<CTextBox*>(element))
			textBox->SetPosition(moved);
	}

	const char* const LOAD_SCREEN_CORNERS[] = {"frame_UL_corner", "frame_UR_corner", "frame_LL_corner", "frame_LR_corner"};

	std::string TipKey(int index)
	{
		return std::string(CLoadScreen::TIP_PREFIX) + std::to_string(index);
	}
}

void CLoadScreen::Open(CGameGraphics& graphics, CGuiManager& manager, bool quiet)
{
	SLoadScreenState& state = LoadScreenState();
	// A second Open keeps the existing window and its tip. If creation fails below, the pointer
	// stays null and a later Open can try again.
	if (state.window != nullptr)
		return;
	state.window = manager.CreateWindow(WINDOW_TYPE, &LoadScreenScene());
	if (state.window == nullptr)
		return;
	// The tip the application picked for this load shows from the first frame.
	if (!graphics.GetLoadingText().empty())
		state.tip = graphics.GetLoadingText();
	// Every element is shown once; between frames only the window's frame is hidden.
	state.window->Show();
	if (!quiet)
	{
		state.window->ShowFrame();
		graphics.DrawLoadingScreen(std::string(), true, false);
		LoadScreenScene().ClearOrdered();
	}
	state.window->HideFrame();
}

void CLoadScreen::SetStatus(CGameGraphics& graphics, const std::string& text, bool newPicture)
{
	// Returning before the tip is looked at leaves the timer untouched, so a renewal that is due
	// stays due for the next call.
	if (!graphics.RestoreDevice())
		return;
	SLoadScreenState& state = LoadScreenState();
	// The picture alone: the status line belongs to the window.
	if (state.window == nullptr)
	{
		graphics.DrawLoadingScreen(std::string(), true, false);
		return;
	}
	const double now = CInterfaceClock::GetSeconds();
	// The comparison is strict: after a change at 20.0 seconds, a call at 35.0 keeps the tip and
	// one at 35.1 renews it. The time is stored even when PickTip finds nothing, so an empty
	// result also lasts 15 seconds.
	if (now > state.lastTipTime + TIP_SECONDS)
	{
		state.tip = PickTip();
		state.lastTipTime = now;
		newPicture = true;
	}
	state.window->ShowFrame();
	// Both texts must be in place before the drawing call, since that call presents the frame.
	SetLoadScreenText("status", text);
	SetLoadScreenText("tip", state.tip);
	graphics.DrawLoadingScreen(std::string(), true, newPicture);
	LoadScreenScene().ClearOrdered();
	state.window->HideFrame();
}

void CLoadScreen::ShowStatusKey(const std::string& key, bool newPicture)
{
	// The key is logged before the device is checked, so the step is recorded even when nothing
	// can be drawn.
	CLog("loadscreen", __LINE__, LOG_SETUP) << "Loading: " << key << std::endl;
	CGameGraphics* graphics = GetGameGraphics();
	if (graphics != nullptr && graphics->HasDevice())
		SetStatus(*graphics, LocaliseKey(key), newPicture);
}

void CLoadScreen::SetStatusText(const std::string& text)
{
	SetLoadScreenText("status", text);
}

void CLoadScreen::ShowStatusLine()
{
	CFixedWindow* window = LoadScreenState().window;
	if (window == nullptr)
		return;
	window->ShowFrame();
	if (CFixedWindow* status = window->GetSubWindow("status"))
		status->Show();
}

bool CLoadScreen::SlideOut(float step)
{
	CFixedWindow* window = LoadScreenState().window;
	if (window == nullptr)
		return false;
	// Truncation gives whole pixels: a step of 0.05 moves by 5, and one below 0.01 moves nothing.
	// Offsets add to the current positions, so repeated calls accumulate.
	const int d = static_cast<int>(std::trunc(static_cast<double>(step) * 100.0));
	// The order must match LOAD_SCREEN_CORNERS, as both arrays share one index. For d = 5 the
	// upper left corner moves by (-5, -5) and the lower right by (5, 5).
	const SPoint corners[] = {{-d, -d}, {d, -d}, {-d, d}, {d, d}};
	for (int i = 0; i < 4; ++i)
		MoveLoadScreenElement(window->Find(GUI_KIND_ICON, LOAD_SCREEN_CORNERS[i]), corners[i].x, corners[i].y);
	CFixedWindow* status = window->GetSubWindow("status");
	MoveLoadScreenElement(status, 0, -d);
	MoveLoadScreenElement(window->GetSubWindow("tip"), 0, d);
	// A height of exactly -400 still answers true and -401 answers false. A missing status window
	// also gives false, so a caller looping on the result ends.
	return status != nullptr && status->GetPosition().y >= SLIDE_TOP;
}

std::string CLoadScreen::PickTip()
{
	// A key that comes back unchanged counts as having no text and ends the count. With texts for
	// 0, 1, 2 and 4, the count is 3 and tip 4 is not chosen.
	int count = 0;
	while (LocaliseKey(TipKey(count)) != TipKey(count))
		++count;
	if (count == 0)
		return std::string();
	CRandom random;
	random.SeedFromClock();
	// The count is at least 1 here, so the remainder is defined: with 3 tips, a draw of 7 picks
	// index 1.
	return LocaliseKey(TipKey(random.GetNext() % count));
}

void CLoadScreen::RenderFrame(CGameGraphics& graphics)
{
	// This does not show the window's frame itself. SetStatus leaves that frame hidden, so
	// ShowStatusLine has to come first for the window to appear.
	if (LoadScreenState().window == nullptr || !graphics.RestoreDevice())
		return;
	graphics.PresentInterface();
	LoadScreenScene().ClearOrdered();
}

void CLoadScreen::Close()
{
	SLoadScreenState& state = LoadScreenState();
	if (state.window == nullptr)
		return;
	state.window->Hide();
	state.window->Release();
	// Clearing the pointer keeps the other methods off the released window and lets Open make a
	// new one.
	state.window = nullptr;
}

bool CLoadScreen::IsOpen()
{
	return LoadScreenState().window != nullptr;
}

const std::string& CLoadScreen::GetTip()
{
	return LoadScreenState().tip;
}

void CLoadScreen::SetLastTipTime(double seconds)
{
	LoadScreenState().lastTipTime = seconds;
}
