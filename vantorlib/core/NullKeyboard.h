// The keyboard of a program without one: never reports a key.
#pragma once

#include "core/Keyboard.h"

// Answers each query with false, an empty list or a default-built key press, whatever the
// arguments. It holds no state, so messages passed to it leave no trace in later answers and the
// calls may come in any order.
class CNullKeyboard : public CKeyboard
{
public:
	bool OnMessage(unsigned, unsigned long, long) override { return false; }
	bool EndFrame() override { return false; }
	bool WasPressed(int) const override { return false; }
	bool WasPressedEx(int, int) const override { return false; }
	bool AnyKeyPressed() const override { return false; }
	bool IsDown(int) const override { return false; }
	bool IsShiftDown() const override { return false; }
	bool IsAltDown() const override { return false; }
	bool IsControlDown() const override { return false; }
	std::vector<CKeyPress> GetBufferedKeys() const override { return {}; }
	CKeyPress GetKeyPress(const std::string&) const override { return CKeyPress(); }
};
