/*
 * Maps key codes to calls on the widget without asking whether it is active, which is left to the
 * caller.
 */
#include "graphics/TextInputWidget.h"

#include "core/InputCodes.h"

void RouteTextInputKey(CTextInputWidget& widget, int keyCode)
{
	switch (keyCode)
	{
	case KEY_HOME: widget.ApplyEditCommand(CTextInputWidget::EDIT_HOME); break;
	case KEY_END: widget.ApplyEditCommand(CTextInputWidget::EDIT_END); break;
	case KEY_LEFT: widget.ApplyEditCommand(CTextInputWidget::EDIT_LEFT); break;
	case KEY_RIGHT: widget.ApplyEditCommand(CTextInputWidget::EDIT_RIGHT); break;
	case KEY_DELETE: widget.ApplyEditCommand(CTextInputWidget::EDIT_DELETE); break;
	case KEY_BACK: widget.ApplyEditCommand(CTextInputWidget::EDIT_BACKSPACE); break;
	case KEY_TAB: widget.ApplyEditCommand(CTextInputWidget::EDIT_TAB); break;
	case KEY_RETURN: widget.ApplyEditCommand(CTextInputWidget::EDIT_RETURN); break;
	// Escape goes to Cancel because no edit command stands for it; the other keys listed pass
	// their EEditCommand value to ApplyEditCommand.
	case KEY_ESCAPE: widget.Cancel(); break;
	default: break;
	}
}
