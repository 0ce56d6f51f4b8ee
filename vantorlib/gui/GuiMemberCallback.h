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
	static std::function<void()> Bind(TTarget* target, Plain function)
	{
		if (function == nullptr)
			return {};
		return std::bind_front(function, target);
	}

	static std::function<void(CGuiObject*)> Bind(TTarget* target, WithControl function)
	{
		if (function == nullptr)
			return {};
		return std::bind_front(function, target);
	}
};
