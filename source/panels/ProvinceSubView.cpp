/*
 * Holds what the pages of the province panel have in common. Showing, hiding and the visibility
 * test allow for a page without a window, while the context and the way back to the information
 * page go through the owning panel.
 */
#include "panels/ProvinceSubView.h"

#include "country/CommandFields.h"
#include "gui/FixedWindow.h"
#include "panels/ProvinceView.h"

CProvinceSubView::CProvinceSubView(CProvinceView& panel, CFixedWindow* window)
	: m_Window(window)
	, m_Panel(panel)
{
}

CProvinceSubView::~CProvinceSubView() = default;

void CProvinceSubView::Show()
{
	if (m_Window != nullptr)
		m_Window->Show();
}

void CProvinceSubView::Hide()
{
	if (m_Window != nullptr)
		m_Window->Hide();
}

bool CProvinceSubView::IsVisible() const
{
	return m_Window != nullptr && m_Window->IsVisible();
}

void CProvinceSubView::OnBackButton()
{
	m_Panel.ReturnToInfo();
}

CViewContext& CProvinceSubView::GetContext() const
{
	return m_Panel.GetContext();
}

CProvince* CProvinceSubView::GetProvince() const
{
	// An id of 0, the state before the first SetProvince, is not looked up.
	return m_ProvinceId > 0 ? NCommandFields::FindProvince(m_ProvinceId) : nullptr;
}
