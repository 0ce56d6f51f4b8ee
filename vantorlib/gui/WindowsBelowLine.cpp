/*
 * Keeps a list of windows and pushes them down, group by group, whenever the line passes the top
 * of the highest shown one. List entries do not own their windows; each kept window points back to
 * its keeper, and both sides must agree. Place and Keep act at once on one window's group, while
 * KeepAll goes through the whole list.
 */
#include "gui/WindowsBelowLine.h"

#include "gui/FixedWindow.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace
{
bool IsStanding(const CFixedWindow& window)
{
	return window.IsVisible() && !window.IsReleasePending();
}
}

CWindowsBelowLine::CWindowsBelowLine(std::function<int()> line)
	: m_Line(std::move(line))
{
}

CWindowsBelowLine::~CWindowsBelowLine()
{
	for (const SKept& kept : m_Windows)
		kept.window->SetKeptBelow(nullptr);
}

int CWindowsBelowLine::GetLine() const
{
	return m_Line ? m_Line() : 0;
}

void CWindowsBelowLine::Place(CFixedWindow& window, const std::string& group)
{
	window.PlaceBelow(GetLine());
	Keep(window, group);
}

void CWindowsBelowLine::Keep(CFixedWindow& window, const std::string& group)
{
	// A window has one keeper at a time, so the former one drops its entry before the pointer is
	// changed.
	if (window.GetKeptBelow() != nullptr && window.GetKeptBelow() != this)
		window.GetKeptBelow()->Forget(window);
	window.SetKeptBelow(this);
	const auto found = std::find_if(m_Windows.begin(), m_Windows.end(), [&window](const SKept& kept) { return kept.window == &window; });
	// Keeping a window again changes its group instead of adding a second entry.
	if (found != m_Windows.end())
		found->group = group;
	else
		m_Windows.push_back(SKept{&window, group});
	const SKept kept{&window, group};
	std::vector<CFixedWindow*> windows = GetShownGroup(kept);
	// The window may still be hidden and so be left out of its group; it is added here to be moved
	// with the others before it opens.
	if (std::find(windows.begin(), windows.end(), &window) == windows.end())
		windows.push_back(&window);
	MoveBelow(windows, GetLine());
}

void CWindowsBelowLine::Forget(const CFixedWindow& window)
{
	std::erase_if(m_Windows, [&window](const SKept& kept) { return kept.window == &window; });
}

void CWindowsBelowLine::KeepAll()
{
	const int line = GetLine();
	std::vector<std::string> movedGroups;
	for (const SKept& kept : m_Windows)
	{
		// Hidden windows are skipped before their group is marked as moved, so a shown member
		// later in the list still moves the group.
		if (!IsStanding(*kept.window))
			continue;
		if (!kept.group.empty())
		{
			if (std::find(movedGroups.begin(), movedGroups.end(), kept.group) != movedGroups.end())
				continue;
			movedGroups.push_back(kept.group);
		}
		MoveBelow(GetShownGroup(kept), line);
	}
}

bool CWindowsBelowLine::IsKept(const CFixedWindow& window) const
{
	return std::any_of(m_Windows.begin(), m_Windows.end(), [&window](const SKept& kept) { return kept.window == &window; });
}

std::vector<CFixedWindow*> CWindowsBelowLine::GetShownGroup(const SKept& kept) const
{
	if (kept.group.empty())
		return IsStanding(*kept.window) ? std::vector<CFixedWindow*>{kept.window} : std::vector<CFixedWindow*>{};
	std::vector<CFixedWindow*> windows;
	for (const SKept& other : m_Windows)
		if (other.group == kept.group && IsStanding(*other.window))
			windows.push_back(other.window);
	return windows;
}

void CWindowsBelowLine::MoveBelow(const std::vector<CFixedWindow*>& windows, int line)
{
	int top = INT_MAX;
	for (const CFixedWindow* window : windows)
		top = std::min(top, window->GetPosition().y);
	// The step is line - top and must be positive, which is why windows never move up. With the
	// line at 80 and windows at 50 and 120, the step is 30 and they end at 80 and 150, still 70
	// apart.
	if (windows.empty() || top >= line)
		return;
	for (CFixedWindow* window : windows)
	{
		const SPoint at = window->GetPosition();
		window->SetPosition(SPoint{at.x, at.y + line - top});
	}
}
