// The mouse of a program without one: never moves, never clicks, and counts as over the window.
#pragma once

#include "core/Mouse.h"

// Ignores each setter and message and answers with fixed values: false, 0 or a default-built
// point. Because nothing is stored, a setter has no effect on its getter: GetCursor still gives 0
// after SetCursor.
class CNullMouse : public CMouse
{
public:
	void SetCursor(int) override {}
	int GetCursor() const override { return 0; }
	void LoadCursors(const std::vector<std::string>&) override {}
	bool OnMessage(unsigned, unsigned long, long) override { return false; }
	bool Update() override { return false; }
	void SetSpeed(int) override {}
	void SetWheelScale(int) override {}
	bool IsRightDown() const override { return false; }
	bool IsLeftDown() const override { return false; }
	bool IsMiddleDown() const override { return false; }
	// The point is dropped, so GetPosition goes on returning the default one.
	void SetPosition(const SPoint&) override {}
	void SetBounds(const SPoint&) override {}
	void ClearChanged() override {}
	// The one query answered with true; the other yes-or-no questions get false.
	bool IsInsideWindow() const override { return true; }
	SPoint GetMovement() const override { return SPoint(); }
	SPoint GetPosition() const override { return SPoint(); }
	int GetWheelTotal() const override { return 0; }
	int GetWheelDelta() const override { return 0; }
	bool HasChanged() const override { return false; }
	void ClampPosition() override {}

protected:
	SPoint GetCursorScreenPosition() const override { return SPoint(); }
};
