/*
 * The constructor does all the work: both texts first, then raising the window.
 */
#include "dialogs/InfoDialog.h"

CInfoDialog::CInfoDialog(CViewContext& context, const std::string& title, const std::string& description)
	: CDialog(context, WINDOW_TYPE)
{
	SetTitle(title);
	SetDescription(description);
	BringToFront();
}
