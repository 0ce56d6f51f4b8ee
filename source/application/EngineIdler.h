// The main-loop state as the main loop and the window's message handler know it; the engine's null state does nothing.
#pragma once

class CInputEvent;
class CKeyboard;
class CMouse;

class CEngineIdler
{
public:
	virtual ~CEngineIdler() = default;

	// One pass of the main loop; step is false while the loop only pumps.
	virtual void Frame(bool step) { (void)step; }
	// The devices stay the application's.
	virtual void SetInputDevices(CMouse* mouse, CKeyboard* keyboard)
	{
		(void)mouse;
		(void)keyboard;
	}
	virtual void Init() {}
	virtual void Leave() {}
	virtual void Activate() {}
	virtual void ReservedHook1(int value) { (void)value; }
	virtual void ReservedHook2(int a, int b)
	{
		(void)a;
		(void)b;
	}
	// A key or mouse-button action for the next frame; the null state ignores input.
	virtual void QueueInputEvent(const CInputEvent& event) { (void)event; }
	virtual bool IsEditorState() const { return false; }
};
