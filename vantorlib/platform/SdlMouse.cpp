/*
 * Runs the mouse of an SDL window: it passes button and wheel messages to CMouse, answers where
 * the pointer is, and loads, shows and animates colour cursors. Cursors sit in slots of frames and
 * timed steps; SetCursor picks a slot and starts its clock, and Update moves the animation on.
 * Cursor changes go through ShowFrame, which records the frame shown so that FreeCursors can
 * replace it before freeing it.
 */
#include "platform/SdlMouse.h"

#include <SDL.h>

#include "core/InputCodes.h"
#include "core/Log.h"

namespace
{
	// How far, in pixels on each axis, the second click of a double click may be from the first: the few pixels of
	// the desktop's double-click rectangle, so that a click on something else close by stays a click of its own.
	const char* const DOUBLE_CLICK_RADIUS = "2";

	double Seconds()
	{
		return SDL_GetTicks64() / 1000.0;
	}

	SDL_Cursor* MakeCursor(const SCursorImage& image)
	{
		// The surface borrows the image's pixels, so they must outlive it. A pixel has 4 bytes,
		// which makes a row width * 4.
		SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels.data()),
			image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
		if (!surface)
			return nullptr;
		SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotX, image.hotY);
		SDL_FreeSurface(surface);
		return cursor;
	}
}

CSdlMouse::CSdlMouse(SDL_Window* window, bool frameless)
	: m_window(window)
	, m_frameless(frameless)
{
	SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, DOUBLE_CLICK_RADIUS);
	m_arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
	if (!m_arrow)
		m_arrow = SDL_GetDefaultCursor();
}

CSdlMouse::~CSdlMouse()
{
	FreeCursors();
	// The default cursor belongs to SDL, so only an arrow created by the constructor is freed.
	if (m_arrow && m_arrow != SDL_GetDefaultCursor())
		SDL_FreeCursor(m_arrow);
}

void CSdlMouse::SetCursor(int index)
{
	// Asking again for the current slot must not restart its animation; slot 0 is set anew each
	// time.
	if (index == m_cursor && index != 0)
		return;
	m_cursor = index;
	m_animationStart = Seconds();
	const SSlot& slot = m_slots[index];
	// An empty slot shows the arrow. A slot with frames needs at least one step, with a frame
	// index in range.
	ShowFrame(slot.frames.empty() ? m_arrow : slot.frames[slot.steps.front().frame]);
}

void CSdlMouse::LoadCursors(const std::vector<std::string>& fileNames)
{
	FreeCursors();
	for (int index = 0; index < CURSOR_SLOTS && index < static_cast<int>(fileNames.size()); ++index)
	{
		const std::string& name = fileNames[index];
		if (!name.empty() && !LoadSlot(m_slots[index], name))
			CLog("mouse", __LINE__, LOG_KERNEL_RELEASE) << "Error loading cursor: " << name << std::endl;
	}
}

bool CSdlMouse::OnMessage(unsigned message, unsigned long wParam, long lParam)
{
	if (message == MSG_MOUSE_MOVE)
	{
		m_heldAtButton = false;
		return true;
	}
	if (!CMouse::OnMessage(message, wParam, lParam))
		return false;
	if (message != MSG_MOUSE_WHEEL)
	{
		m_heldAtButton = true;
		// The shorts bring back the sign lost in packing: 0xFFFF becomes -1, just left of the
		// window.
		m_buttonPosition = SPoint{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
	}
	return true;
}

bool CSdlMouse::Update()
{
	Animate();
	return CMouse::Update();
}

bool CSdlMouse::IsInsideWindow() const
{
	if (m_frameless || !m_window)
		return true;
	SPoint position = GetPosition();
	int width = 0;
	int height = 0;
	SDL_GetWindowSize(m_window, &width, &height);
	return position.x >= 0 && position.x <= width && position.y >= 0 && position.y <= height;
}

SPoint CSdlMouse::GetPosition() const
{
	if (m_heldAtButton)
		return m_buttonPosition;
	// With the pointer at (130, 90) on the screen and the window at (30, 30), the result is (100,
	// 60).
	SPoint cursor = GetCursorScreenPosition();
	int x = 0;
	int y = 0;
	if (m_window)
		SDL_GetWindowPosition(m_window, &x, &y);
	return SPoint{cursor.x - x, cursor.y - y};
}

SPoint CSdlMouse::GetCursorScreenPosition() const
{
	SPoint cursor;
	SDL_GetGlobalMouseState(&cursor.x, &cursor.y);
	return cursor;
}

void CSdlMouse::FreeCursors()
{
	for (SSlot& slot : m_slots)
	{
		for (SDL_Cursor* cursor : slot.frames)
		{
			if (!cursor)
				continue;
			// The arrow takes over first, or m_shown would be left pointing at a freed cursor.
			if (cursor == m_shown)
				ShowFrame(m_arrow);
			SDL_FreeCursor(cursor);
		}
		slot = SSlot();
	}
}

bool CSdlMouse::LoadSlot(SSlot& slot, const std::string& fileName)
{
	CCursorFile file;
	if (!file.ReadFile(fileName))
		return false;
	// A video driver without cursors (a headless one) makes null frames; the file still counts as read.
	for (const SCursorImage& image : file.GetFrames())
		slot.frames.push_back(MakeCursor(image));
	slot.steps = file.GetSteps();
	return true;
}

void CSdlMouse::ShowFrame(SDL_Cursor* cursor)
{
	m_shown = cursor;
	++m_cursorChanges;
	// A null frame shows the arrow, while m_shown keeps the null for Animate to compare with.
	if (SDL_Cursor* shown = cursor ? cursor : m_arrow)
		SDL_SetCursor(shown);
}

void CSdlMouse::Animate()
{
	const SSlot& slot = m_slots[m_cursor];
	if (slot.steps.size() < 2)
		return;
	double cycle = 0.0;
	for (const SCursorStep& step : slot.steps)
		cycle += step.duration;
	if (cycle <= 0.0)
		return;
	// The time within the current cycle, from which the loop takes off each step passed. With
	// steps of 0.1, 0.2 and 0.1 seconds, 0.55 seconds leaves 0.15, which is 0.05 into the second
	// step.
	double at = std::fmod(Seconds() - m_animationStart, cycle);
	for (const SCursorStep& step : slot.steps)
	{
		if (at < step.duration)
		{
			SDL_Cursor* frame = slot.frames[step.frame];
			if (frame != m_shown)
				ShowFrame(frame);
			return;
		}
		at -= step.duration;
	}
}
