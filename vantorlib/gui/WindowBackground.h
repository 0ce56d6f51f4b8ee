// What a window asks of the button it is built on and dragged by: its listeners, its size, and the mark that makes it answer as the window.
#pragma once

#include "core/Mouse.h"
#include "gui/GuiCallback.h"
#include "gui/Subject.h"

class CFixedWindow;

class CWindowBackground
{
public:
	virtual ~CWindowBackground() = default;

	// The button's listeners: a press starts the drag, moving while pressed activates.
	virtual CSubject<CGuiCallback>& GetListeners() = 0;
	virtual SPoint GetSize() const = 0;
	// Resizes the button's picture.
	virtual void SetSize(SPoint size) = 0;
	// From now on the button belongs to the window and answers IsWindow as one.
	virtual void SetBackgroundOf(CFixedWindow* window) = 0;
};
