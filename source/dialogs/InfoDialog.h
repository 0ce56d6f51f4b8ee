// A notice for the player on any screen: a title, a text and one button that closes it, in the window type
// "DefaultInfoDialog".
#pragma once

#include "dialogs/Dialog.h"

#include <string>

class CInfoDialog : public CDialog
{
public:
	static constexpr const char* WINDOW_TYPE = "DefaultInfoDialog";

	// Shows the texts, already localised, over the screen's other windows.
	CInfoDialog(CViewContext& context, const std::string& title, const std::string& description);
};
