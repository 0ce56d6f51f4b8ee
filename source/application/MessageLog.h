// The message log: the news of the logged message types, word-wrapped into lines of a list, newest at the end.
// A click on a line runs its message's action; the list keeps the reader's place unless the end is in view, and
// holds at most LIMIT lines. Two buttons close and open the window.
#pragma once

#include "gui/GuiEventHandler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFixedWindow;
class CGuiControl;
class CGuiManager;
class CGuiObject;
class CListBox;
class CMessageType;
class CMessageValue;

class CMessageLog
{
public:
	static constexpr const char* WINDOW_TYPE = "messagelog_window";
	static constexpr const char* LINE_TYPE = "logtext";
	static constexpr int LIMIT = 100;
	// The wrap width is the line button's less this margin.
	static constexpr int WRAP_MARGIN = 10;

	// What a right click on a line does with the line's message type.
	using SettingsAction = std::function<void(const CMessageType&)>;

	// The log window, and the open button of the bar that shows while the window is closed; the log starts closed.
	CMessageLog(CGuiManager& gui, CFixedWindow* bar, SettingsAction onSettings = {});
	~CMessageLog();
	CMessageLog(const CMessageLog&) = delete;
	CMessageLog& operator=(const CMessageLog&) = delete;

	// The bar whose open button opens the log; null while the bar is rebuilt.
	void SetBar(CFixedWindow* bar);
	// The message's log text, wrapped, as lines at the end; true.
	bool Add(const CMessageValue& message);
	// Closes an open log and opens a closed one, once a frame.
	void Toggle();
	// A new frame may toggle the log again.
	void StartFrame() { m_Toggled = false; }
	bool IsOpen() const { return m_Open; }
	// The text of every line, oldest first.
	std::vector<std::string> GetLines() const;
	CListBox* GetList() const { return m_List; }
	// The message of the line whose button that is runs its action; other buttons do nothing.
	void OnLineClicked(const CGuiObject* button) const;
	// The settings of the message type of the line whose button that is open.
	void OnLineRightClicked(const CGuiObject* button) const;

	// The lines of a text wrapped to the width in the font of the log's lines; at least one, empty ones kept.
	std::vector<std::string> Wrap(const std::string& text) const;

private:
	class CLine;

	void AddLine(const CMessageValue& message, const std::string& text);
	// The oldest lines go until LIMIT remain; the reader's lines stay in view.
	void Trim();
	void ShowOpenState();
	CGuiControl* FindOpenButton() const;
	const CLine* FindLine(const CGuiObject* button) const;

	CGuiManager& m_Gui;
	CFixedWindow* m_Bar = nullptr;
	SettingsAction m_OnSettings;
	CFixedWindow* m_Window = nullptr;
	CListBox* m_List = nullptr;
	std::vector<std::unique_ptr<CLine>> m_Lines;
	CGuiEventHandler m_LineClick;
	CGuiEventHandler m_ToggleClick;
	bool m_Open = false;
	bool m_Toggled = false;
};
