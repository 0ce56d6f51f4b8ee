/*
 * Ends a popup by hiding its window, then giving it up; null is skipped.
 */
#include "application/Popup.h"

#include "gui/FixedWindow.h"

CPopup::CPopup(CFixedWindow* window, int messageCategory)
	: m_Window(window)
	, m_MessageCategory(messageCategory)
{
}

CPopup::~CPopup()
{
	if (m_Window == nullptr)
		return;
	m_Window->Hide();
	m_Window->Release();
}
