// The mouse of an SDL window: button and wheel messages, the system cursor's position and our own colour cursors.
// After a button message the position is the place of that message until the pointer's next move is taken: the
// frame that handles the click sees it where it was made, however far the hand has moved the pointer since. A second
// click counts as a double click only within the desktop's few pixels of the first.
#pragma once

#include <vector>

#include "core/Mouse.h"
#include "platform/CursorFile.h"

struct SDL_Cursor;
struct SDL_Window;

class CSdlMouse : public CMouse
{
public:
	enum
	{
		CURSOR_SLOTS = 16
	};

	// frameless: the window has no frame or caption (full screen).
	CSdlMouse(SDL_Window* window, bool frameless);
	~CSdlMouse() override;
	CSdlMouse(const CSdlMouse&) = delete;
	CSdlMouse& operator=(const CSdlMouse&) = delete;

	void SetCursor(int index) override;
	void LoadCursors(const std::vector<std::string>& fileNames) override;
	// Also takes the window's pointer moves (MSG_MOUSE_MOVE), which end a button message's hold on the position.
	bool OnMessage(unsigned message, unsigned long wParam, long lParam) override;
	// Also steps the animation of the cursor shown.
	bool Update() override;
	bool IsInsideWindow() const override;
	SPoint GetPosition() const override;

	// Whether a slot holds a cursor read from its file rather than the system arrow.
	bool HasFileCursor(int index) const { return !m_slots[index].frames.empty(); }
	// How often the system cursor was set.
	int GetCursorChanges() const { return m_cursorChanges; }

protected:
	SPoint GetCursorScreenPosition() const override;

private:
	struct SSlot
	{
		std::vector<SDL_Cursor*> frames;
		std::vector<SCursorStep> steps;
	};

	void FreeCursors();
	bool LoadSlot(SSlot& slot, const std::string& fileName);
	void ShowFrame(SDL_Cursor* cursor);
	void Animate();

	SDL_Window* m_window;
	bool m_frameless;
	SSlot m_slots[CURSOR_SLOTS];
	SDL_Cursor* m_arrow = nullptr;
	SDL_Cursor* m_shown = nullptr;
	double m_animationStart = 0.0;
	// The place of the last button message, while no pointer move has followed it.
	bool m_heldAtButton = false;
	SPoint m_buttonPosition;
	int m_cursorChanges = 0;
};
