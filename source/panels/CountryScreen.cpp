#include "panels/CountryScreen.h"

#include "panels/View.h"

#include <algorithm>

CCountryScreen::CCountryScreen() = default;

CCountryScreen::~CCountryScreen() = default;

void CCountryScreen::AddTab(std::unique_ptr<CView> view)
{
	view->SetScreen(this);
	m_Tabs.push_back(std::move(view));
}

void CCountryScreen::OpenTab(int index, int page)
{
	if (index < 0 || index >= GetTabCount())
		return;
	const bool wasVisible = m_Tabs[static_cast<std::size_t>(index)]->IsVisible();
	for (const auto& tab : m_Tabs)
	{
		if (tab->IsVisible())
		{
			tab->OnBeforeHide();
			tab->Hide();
		}
	}
	m_Current = index;
	if (wasVisible)
		return;
	CView& tab = *m_Tabs[static_cast<std::size_t>(index)];
	tab.BringToFront();
	tab.Show();
	tab.SelectPage(page);
}

bool CCountryScreen::IsOpen() const
{
	return std::any_of(m_Tabs.begin(), m_Tabs.end(), [](const auto& tab) { return tab->IsVisible(); });
}

CView* CCountryScreen::GetCurrent() const
{
	return m_Tabs.empty() ? nullptr : m_Tabs[static_cast<std::size_t>(m_Current)].get();
}

void CCountryScreen::Frame(bool newDay)
{
	CView* current = GetCurrent();
	if (current == nullptr)
		return;
	const bool refresh = (newDay || current->IsRefreshRequested()) && current->IsVisible();
	current->ClearRefreshRequest();
	if (refresh)
		current->Refresh();
	if (IsOpen())
		current->Update();
}
