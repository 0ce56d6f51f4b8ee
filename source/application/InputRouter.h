// The main window's input on its way into the engine: window messages go to the keyboard, the mouse, an active text field and the current main-loop state's event queue.
#pragma once

class CIdler;
class CInputEvent;
class CKeyboard;
class CMouse;
class CTextInputWidget;

class CInputRouter
{
public:
	// None of the objects is owned; the idler and the widget may change at any time.
	void SetDevices(CKeyboard* keyboard, CMouse* mouse);
	void SetIdler(CIdler* idler) { m_idler = idler; }
	void SetTextInputWidget(CTextInputWidget* widget) { m_widget = widget; }
	bool IsActive() const { return m_active; }

	// Routes one window message; false when the window's default handling should take it.
	bool HandleMessage(unsigned message, unsigned long wParam, long lParam);
	// Called once a frame: the keyboard ends the frame before, then the waiting SDL events go through HandleMessage,
	// up to what followed a click (the pointer moved away, a key, typed text), which waits for the next call; false
	// once the window was asked to close.
	bool PumpEvents();
	// Whether the last PumpEvents stopped at what followed a click, leaving the window's events from there waiting.
	bool IsHoldingBack() const { return m_holdingBack; }
	// The drawing area's new size when the window changed its size since the last call; false when it did not.
	bool TakeWindowSize(int& width, int& height);
	// The mouse speed setting (0 to 100) as the mouse's speed 1 to 5.
	void ApplyMouseSpeed(float mouseSpeed);

private:
	bool HandleKeyDown(unsigned long wParam, long lParam);
	bool HandleCharacter(unsigned long wParam, long lParam);
	bool HandleSystemKey(unsigned long wParam, long lParam);
	bool HandleButton(unsigned message, unsigned long wParam, long lParam);
	bool IsWidgetActive() const;
	// A key the state takes for itself though a text field has the keyboard: it is queued, not typed.
	bool IsTakenFromWidget(int keyCode, int message) const;
	void Queue(const CInputEvent& event);

	CKeyboard* m_keyboard = nullptr;
	CMouse* m_mouse = nullptr;
	CIdler* m_idler = nullptr;
	CTextInputWidget* m_widget = nullptr;
	bool m_active = true;
	bool m_holdingBack = false;
	bool m_resized = false;
	int m_width = 0;
	int m_height = 0;
};
