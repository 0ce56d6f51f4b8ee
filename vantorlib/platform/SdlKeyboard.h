// The keyboard of an SDL window: key messages mark keys held and pressed, SDL's key state releases them.
#pragma once

#include "core/Keyboard.h"

class CSdlKeyboard : public CKeyboard
{
public:
	CSdlKeyboard();

	bool OnMessage(unsigned message, unsigned long wParam, long lParam) override;
	bool EndFrame() override;
	bool WasPressed(int keyCode) const override { return m_pressed[keyCode] != 0; }
	bool WasPressedEx(int keyCode, int) const override { return m_pressed[keyCode] != 0; }
	bool AnyKeyPressed() const override;
	bool IsDown(int keyCode) const override { return m_held[keyCode] != 0; }
	bool IsShiftDown() const override;
	bool IsAltDown() const override;
	bool IsControlDown() const override;
	std::vector<CKeyPress> GetBufferedKeys() const override { return {}; }
	CKeyPress GetKeyPress(const std::string& name) const override { return KeyPressFromName(name); }

protected:
	// Fills down[] with the virtual keys held right now.
	virtual void ReadKeysDown(bool down[256]) const;

private:
	unsigned char m_held[256] = {};
	unsigned char m_pressed[256] = {};
	unsigned char m_anyPressed = 0;
};
