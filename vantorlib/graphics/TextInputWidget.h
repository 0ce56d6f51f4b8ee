// A text field that holds the keyboard: while it is active, keys, characters, cursor moves and left clicks go straight to it.
#pragma once

class CTextInputWidget
{
public:
	enum EEditCommand
	{
		EDIT_HOME = 0,
		EDIT_END = 1,
		EDIT_LEFT = 2,
		EDIT_RIGHT = 3,
		EDIT_DELETE = 4,
		EDIT_BACKSPACE = 5,
		EDIT_TAB = 6,
		EDIT_RETURN = 7
	};

	virtual ~CTextInputWidget() = default;

	virtual bool IsActive() const = 0;
	virtual void ApplyEditCommand(int command) = 0;
	// Escape: leaves the field without its edit.
	virtual void Cancel() = 0;
	// A Windows-1252 character above 13.
	virtual void OnCharacter(int character) = 0;
	virtual void OnCursorMove(int x, int y) = 0;
	virtual void OnLeftButton(bool down) = 0;
};

// Turns a key-down into the widget's edit command, or Cancel for Escape; other keys do nothing.
void RouteTextInputKey(CTextInputWidget& widget, int keyCode);
