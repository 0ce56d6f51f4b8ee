// The listener a control tells what happens to it: clicks, presses, releases, changes; views and windows connect one per control.
#pragma once

class CGuiObject;

class CGuiCallback
{
public:
	virtual ~CGuiCallback() = default;

	// The control that sends the event is the argument of the three operations that take one.
	virtual void OnClick(CGuiObject* control) { (void)control; }
	virtual void OnActivate() = 0;
	virtual void OnDeactivate() = 0;
	virtual void OnPress() = 0;
	virtual void OnRelease() = 0;
	virtual void OnChange() = 0;
	virtual void OnDoubleClick(CGuiObject* control) { (void)control; }
	virtual void OnDoubleClickNoArgs() {}
	virtual void OnRightClick(CGuiObject* control) { (void)control; }
};
