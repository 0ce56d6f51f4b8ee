/*
 * Treats an entry without a window as not shown.
 */
#include "dialogs/AlertEntry.h"

#include "gui/FixedWindow.h"

bool CAlertEntry::IsShown() const
{
	return m_Window != nullptr && m_Window->IsVisible();
}
