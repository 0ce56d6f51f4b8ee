// The country screen: its tabs in tab order (0 overview, 1 victory, 2 policies, 3 economy, 4 military,
// 5 diplomacy), at most one of them open, and the refresh of the open one.
#pragma once

#include <memory>
#include <vector>

class CView;

class CCountryScreen
{
public:
	CCountryScreen();
	~CCountryScreen();

	// The view becomes the next tab; the screen owns it.
	void AddTab(std::unique_ptr<CView> view);
	// Hides every visible tab, makes the index current and, when that tab was not visible, shows it on the page.
	// Asking for the open tab thus closes the screen.
	void OpenTab(int index, int page);
	bool IsOpen() const;
	int GetCurrentIndex() const { return m_Current; }
	CView* GetCurrent() const;
	int GetTabCount() const { return static_cast<int>(m_Tabs.size()); }
	// Once a frame: the open tab's update; on a new day, or after the current tab asked for it, its refresh
	// while it is visible. The request is cleared either way.
	void Frame(bool newDay);

private:
	std::vector<std::unique_ptr<CView>> m_Tabs;
	int m_Current = 0;
};
