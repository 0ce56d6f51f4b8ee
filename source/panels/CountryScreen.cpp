/*
 * Holds the tabs of a screen and lets one show at a time. OpenTab hides what is visible before it
 * shows the chosen tab, and Frame then drives the tab at the current index, which stays set after
 * the tab is hidden. IsOpen therefore asks the tabs themselves.
 */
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

void CCountryScreen::SetTab(int index, std::unique_ptr<CView> view)
{
	if (index < 0)
		return;
	if (index >= GetTabCount())
		m_Tabs.resize(static_cast<std::size_t>(index) + 1);
	view->SetScreen(this);
	m_Tabs[static_cast<std::size_t>(index)] = std::move(view);
}

CView* CCountryScreen::GetTab(int index) const
{
	return index < 0 || index >= GetTabCount() ? nullptr : m_Tabs[static_cast<std::size_t>(index)].get();
}

void CCountryScreen::OpenTab(int index, int page)
{
	if (index < 0 || index >= GetTabCount())
		return;
	CView* chosen = m_Tabs[static_cast<std::size_t>(index)].get();
	// Read before the loop hides the tabs; afterwards it would be false, and asking for the open
	// tab would show it again.
	const bool wasVisible = chosen != nullptr && chosen->IsVisible();
	for (const auto& tab : m_Tabs)
	{
		if (tab != nullptr && tab->IsVisible())
		{
			tab->OnBeforeHide();
			tab->Hide();
		}
	}
	m_Current = index;
	if (wasVisible || chosen == nullptr)
		return;
	chosen->BringToFront();
	chosen->Show();
	chosen->SelectPage(page);
}

bool CCountryScreen::IsOpen() const
{
	return std::any_of(m_Tabs.begin(), m_Tabs.end(), [](const auto& tab) { return tab != nullptr && tab->IsVisible(); });
}

CView* CCountryScreen::GetCurrent() const
{
	return GetTab(m_Current);
}

void CCountryScreen::Frame(bool newDay)
{
	CView* current = GetCurrent();
	if (current == nullptr)
		return;
	const bool refresh = (newDay || current->IsRefreshRequested()) && current->IsVisible();
	// Cleared before Refresh, so a request made during the refresh lasts until the next frame.
	current->ClearRefreshRequest();
	if (refresh)
		current->Refresh();
	if (IsOpen())
		current->Update();
}
