// The developer console on screen: an input line with a history of typed lines kept in the user folder, and a list
// of output lines in which each reply shows white when the command succeeded and red when it failed. A multiplayer
// game refuses every line.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/ConsoleCommandList.h"
#include "gui/GuiMemberCallback.h"

class CConsoleEntry;
class CEditBox;
class CFixedWindow;
class CGuiManager;
class CInputEvent;
class CListBox;
class CScene;
class CWindowsBelowLine;

class CConsoleWindow
{
public:
	static constexpr int MAX_LINES = 100;
	static constexpr int MAX_HISTORY = 100;
	static constexpr const char* HISTORY_FILE = "console_history.txt";
	// The characters that open and close the console (the section sign and the back-quote); they never type.
	static constexpr unsigned char TOGGLE_SECTION = 0xA7;
	static constexpr unsigned char TOGGLE_BACKQUOTE = 0x60;

	// Built closed, with the history read back from the user folder. Each opening puts the window where its type puts
	// it, moved down below the line when one is given and kept below it while open (the in-game icons under the top
	// bar stay in sight as they grow).
	CConsoleWindow(CGuiManager& gui, CScene* parent, CWindowsBelowLine* belowLine = nullptr);
	~CConsoleWindow();
	CConsoleWindow(const CConsoleWindow&) = delete;
	CConsoleWindow& operator=(const CConsoleWindow&) = delete;

	void Show();
	void Hide();
	bool IsOpen() const { return m_Open; }
	// Each frame while open: the edit line keeps the keyboard.
	void Update();
	// A main-loop state's key: the toggle character (the back-quote only when allowed) opens or closes the console,
	// and while it is open Escape closes it and the arrows browse the history. True when the key was the console's.
	bool HandleKey(CInputEvent& event, bool backQuoteToggles = true);
	// While open, the keys that close it, which the state takes though the input line has the keyboard: the toggle
	// characters and Escape (its key-down closes, its character is dropped).
	bool ClosesOn(int keyCode, int message) const;
	void HistoryOlder();
	void HistoryNewer();
	// One output line, for anyone who reports in the console.
	void AddOutputLine(const std::string& text);
	// Return in the edit line: the typed line is recorded and run.
	void OnCommand();

	std::string GetEditText() const;
	void SetEditText(const std::string& text);
	const std::list<std::string>& GetHistory() const { return m_History; }
	std::vector<std::string> GetOutputLines() const;
	const CConsoleCommandList& GetCommandList() const { return m_Commands; }
	CFixedWindow* GetWindow() const { return m_Window; }

private:
	void ReadHistory();
	void RecordLine(const std::string& line);
	void WriteHistory() const;
	void ShowReply(const CConsoleResult& reply);

	CGuiManager& m_Gui;
	CScene* m_Parent;
	CWindowsBelowLine* m_BelowLine;
	CGuiMemberCallback<CConsoleWindow> m_EnterListener;
	CFixedWindow* m_Window = nullptr;
	CEditBox* m_Edit = nullptr;
	CListBox* m_List = nullptr;
	std::vector<std::unique_ptr<CConsoleEntry>> m_Lines;
	bool m_Open = false;
	// The newest line first.
	std::list<std::string> m_History;
	int m_HistoryCursor = -1;
	CConsoleCommandList m_Commands;
};
