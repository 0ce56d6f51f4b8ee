// A pointer that stands where a test puts it, always inside the window; its left button and wheel are those the test
// sets, else those of the button and wheel messages it was given. Cursors are only remembered.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Mouse.h"
#include "core/NullKeyboard.h"

class CPointerMouse : public CMouse
{
public:
	CPointerMouse() = default;
	explicit CPointerMouse(SPoint at) : m_At(at) {}

	void SetCursor(int index) override { m_cursor = index; }
	void LoadCursors(const std::vector<std::string>&) override {}
	bool IsInsideWindow() const override { return true; }
	SPoint GetPosition() const override { return m_At; }
	bool IsLeftDown() const override { return m_LeftDown || CMouse::IsLeftDown(); }
	int GetWheelDelta() const override { return m_Wheel != 0 ? m_Wheel : CMouse::GetWheelDelta(); }

	SPoint m_At;
	bool m_LeftDown = false;
	int m_Wheel = 0;

protected:
	SPoint GetCursorScreenPosition() const override { return m_At; }
};

// A pointer mouse at the point, with a null keyboard, handed to the application, which owns both; the mouse.
template <class TApplication>
CPointerMouse* GivePointerMouse(TApplication& application, SPoint at = SPoint{})
{
	auto mouse = std::make_unique<CPointerMouse>(at);
	CPointerMouse* given = mouse.get();
	application.SetInputDevices(std::make_unique<CNullKeyboard>(), std::move(mouse));
	return given;
}
