// Windows kept below a line that moves down while they are open, as the icons under the game's top bar grow when
// alerts and requests arrive: the windows of a group move down together, so that they keep their places among each
// other (a list, its rows and the panels beside it). A window only moves down; when the line rises again it stays.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CFixedWindow;

class CWindowsBelowLine
{
public:
	// The line is read each time the windows are kept below it; without one it stands at the screen's top.
	explicit CWindowsBelowLine(std::function<int()> line);
	// The windows still kept forget this line.
	~CWindowsBelowLine();
	CWindowsBelowLine(const CWindowsBelowLine&) = delete;
	CWindowsBelowLine& operator=(const CWindowsBelowLine&) = delete;

	int GetLine() const;
	// The window where its type puts it, then kept below the line as Keep does.
	void Place(CFixedWindow& window, const std::string& group = {});
	// The window kept below the line from now on, in the group of that name (alone for none): it moves down at once
	// where it or a shown window of its group stands higher, all of them by one step.
	void Keep(CFixedWindow& window, const std::string& group = {});
	// The window is no longer kept; a window that is deleted is forgotten by itself.
	void Forget(const CFixedWindow& window);
	// Each frame, once the line is where the frame shows it: every group with a shown window standing higher moves
	// down to it. Hidden windows stay where they are, and are placed again when they open.
	void KeepAll();
	bool IsKept(const CFixedWindow& window) const;

private:
	struct SKept
	{
		CFixedWindow* window;
		std::string group;
	};

	// The shown windows of the group (the window alone for an unnamed group).
	std::vector<CFixedWindow*> GetShownGroup(const SKept& kept) const;
	// The windows moved down by the step that brings the highest of them to the line.
	static void MoveBelow(const std::vector<CFixedWindow*>& windows, int line);

	std::function<int()> m_Line;
	std::vector<SKept> m_Windows;
};
