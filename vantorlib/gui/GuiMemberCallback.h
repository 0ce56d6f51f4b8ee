// The listener views connect to their controls: member functions of one target, any of them left null.
#pragma once

#include <functional>

#include "gui/GuiEventHandler.h"

// A member function of a base class of the target works too: the pointer carries the adjustment to that base.
template<class TTarget>
class CGuiMemberCallback : public CGuiEventHandler
{
public:
	using Plain = void (TTarget::*)();
	using WithControl = void (TTarget::*)(CGuiObject*);

	CGuiMemberCallback(TTarget* target, Plain onActivate, Plain onPress = nullptr, Plain onRelease = nullptr, Plain onDeactivate = nullptr,
		Plain onChange = nullptr, Plain onDoubleClickNoArgs = nullptr, WithControl onClick = nullptr, WithControl onRightClick = nullptr,
		WithControl onDoubleClick = nullptr)
		: CGuiEventHandler(SGuiHandlers{Bind(target, onActivate), Bind(target, onPress), Bind(target, onRelease), Bind(target, onDeactivate),
			  Bind(target, onChange), Bind(target, onDoubleClickNoArgs), Bind(target, onClick), Bind(target, onRightClick), Bind(target, onDoubleClick)})
	{
	}

private:
	// g++ 12's vptr check takes the pointer adjusted to a base for the target itself, and would stop the program on a
	// call C++ allows: the call through the member pointer goes unchecked.
	template<class TFunction, class... TArguments>
	__attribute__((no_sanitize("vptr"))) static void Call(TTarget* target, TFunction function, TArguments... arguments)
	{
		(target->*function)(arguments...);
	}

	static std::function<void()> Bind(TTarget* target, Plain function)
	{
		if (function == nullptr)
			return {};
		return [target, function] { Call(target, function); };
	}

	static std::function<void(CGuiObject*)> Bind(TTarget* target, WithControl function)
	{
		if (function == nullptr)
			return {};
		return [target, function](CGuiObject* control) { Call(target, function, control); };
	}
};
