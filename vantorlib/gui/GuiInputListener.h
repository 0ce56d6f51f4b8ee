// A view that takes the input falling on a 3D GUI element, to turn or pick what it draws there.
#pragma once

class CInputEvent;
class CMouse;

class CGuiInputListener
{
public:
	virtual ~CGuiInputListener() = default;
	virtual void OnGuiInput(CInputEvent& event, CMouse* mouse) = 0;
};
