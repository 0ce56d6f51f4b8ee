/*
 * Passes each notification of a control on to the function its owner stored for it.
 */
#include "gui/GuiEventHandler.h"

namespace
{
	template<class Function, class... Arguments>
	void CallIfSet(const Function& function, Arguments... arguments)
	{
		// Calling an empty std::function throws std::bad_function_call, so this test is what lets
		// an owner fill in just the handlers it needs and leave the others empty.
		if (function)
			function(arguments...);
	}
}

void CGuiEventHandler::OnActivate()
{
	CallIfSet(m_Handlers.onActivate);
}

void CGuiEventHandler::OnPress()
{
	CallIfSet(m_Handlers.onPress);
}

void CGuiEventHandler::OnRelease()
{
	CallIfSet(m_Handlers.onRelease);
}

void CGuiEventHandler::OnDeactivate()
{
	CallIfSet(m_Handlers.onDeactivate);
}

void CGuiEventHandler::OnChange()
{
	CallIfSet(m_Handlers.onChange);
}

void CGuiEventHandler::OnDoubleClickNoArgs()
{
	CallIfSet(m_Handlers.onDoubleClickNoArgs);
}

void CGuiEventHandler::OnClick(CGuiObject* control)
{
	CallIfSet(m_Handlers.onClick, control);
}

void CGuiEventHandler::OnRightClick(CGuiObject* control)
{
	CallIfSet(m_Handlers.onRightClick, control);
}

void CGuiEventHandler::OnDoubleClick(CGuiObject* control)
{
	CallIfSet(m_Handlers.onDoubleClick, control);
}
