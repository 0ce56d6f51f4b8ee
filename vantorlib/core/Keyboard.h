// The keyboard as the engine polls it: which keys are held and which went down this frame.
#pragma once

#include <string>
#include <vector>

#include "core/KeyPress.h"
#include "core/KeyboardListeners.h"
#include "core/ListenerList.h"

// Listeners may register; the keyboard itself is polled and notifies none of them.
class CKeyboard
	: public CListenerList<CKeyDownListener>
	, public CListenerList<CCharacterListener>
{
public:
	using CListenerList<CKeyDownListener>::AddListener;
	using CListenerList<CCharacterListener>::AddListener;
	using CListenerList<CKeyDownListener>::RemoveListener;
	using CListenerList<CCharacterListener>::RemoveListener;

	~CKeyboard() override = default;

	// Records a key message of the main window.
	virtual bool OnMessage(unsigned message, unsigned long wParam, long lParam) = 0;
	// Called once a frame: forgets this frame's presses and releases keys no longer down.
	virtual bool EndFrame() = 0;
	virtual bool WasPressed(int keyCode) const = 0;
	virtual bool WasPressedEx(int keyCode, int unused) const = 0;
	virtual bool AnyKeyPressed() const = 0;
	virtual bool IsDown(int keyCode) const = 0;
	virtual bool IsShiftDown() const = 0;
	virtual bool IsAltDown() const = 0;
	virtual bool IsControlDown() const = 0;
	virtual std::vector<CKeyPress> GetBufferedKeys() const = 0;
	virtual CKeyPress GetKeyPress(const std::string& name) const = 0;
};
