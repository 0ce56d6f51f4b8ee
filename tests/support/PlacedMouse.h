// A pointer that stays where a test puts it, always inside the window; cursors are only remembered.
#pragma once

#include <string>
#include <vector>

#include "core/Mouse.h"

class CPlacedMouse : public CMouse
{
public:
	explicit CPlacedMouse(SPoint pointer) : m_Pointer(pointer) {}

	void SetCursor(int index) override { m_cursor = index; }
	void LoadCursors(const std::vector<std::string>&) override {}
	bool IsInsideWindow() const override { return true; }
	SPoint GetPosition() const override { return m_Pointer; }
	SPoint m_Pointer;

protected:
	SPoint GetCursorScreenPosition() const override { return m_Pointer; }
};
