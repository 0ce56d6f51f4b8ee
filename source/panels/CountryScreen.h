// The country screen: its tabs in tab order (0 overview, 1 victory, 2 policies, 3 economy, 4 military,
// 5 diplomacy), at most one of them open, and the refresh of the open one. A slot without a view stays empty:
// opening it only closes the open tab.
#pragma once

#include <memory>
#include <vector>

class CView;

class CCountryScreen
{
public:
	CCountryScreen();
	~CCountryScreen();

	enum ETab
	{
		TAB_OVERVIEW,
		TAB_VICTORY,
		TAB_POLICIES,
		TAB_ECONOMY,
		TAB_MILITARY,
		TAB_DIPLOMACY,
		TAB_COUNT
	};

	// The view becomes the next tab; the screen owns it.
	void AddTab(std::unique_ptr<CView> view);
	// The view fills the slot of that tab (0 to TAB_COUNT - 1), growing the screen with empty slots up to it.
	void SetTab(int index, std::unique_ptr<CView> view);
	// Hides every visible tab, makes the index current and, when that tab was not visible, shows it on the page.
	// Asking for the open tab thus closes the screen.
	void OpenTab(int index, int page);
	bool IsOpen() const;
	int GetCurrentIndex() const { return m_Current; }
	// The current tab's view; null when it has none.
	CView* GetCurrent() const;
	CView* GetTab(int index) const;
	int GetTabCount() const { return static_cast<int>(m_Tabs.size()); }
	// Once a frame: the open tab's update; on a new day, or after the current tab asked for it, its refresh
	// while it is visible. The request is cleared either way.
	void Frame(bool newDay);

private:
	std::vector<std::unique_ptr<CView>> m_Tabs;
	int m_Current = 0;
};
