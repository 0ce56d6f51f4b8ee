// The credits page of the front end: the lines of "interface/credits.txt" scroll up over the "CreditsWindow"
// window at a steady speed, plain lines in "CreditsText" and lines marked with 0xA7 in "CreditsTextBold". A column
// of at most 35 text boxes carries the file through, each box taking the next unread line when it leaves the top.
#pragma once

#include "gui/GuiMemberCallback.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CClock;
class CFixedWindow;
class CGuiManager;
class CInstantTextBox;

// One line of the credits: its text without the end of line and the marker, and whether it was marked bold.
struct CreditsLine
{
	std::string text;
	bool bold = false;

	bool operator==(const CreditsLine& other) const = default;
};

class CCreditsWindow
{
public:
	static constexpr const char* WINDOW_TYPE = "CreditsWindow";
	static constexpr const char* TEXT_TYPE = "CreditsText";
	static constexpr const char* BOLD_TYPE = "CreditsTextBold";
	static constexpr const char* FILE_NAME = "interface/credits.txt";
	static constexpr char BOLD_MARKER = '\xA7';
	static constexpr int BOX_COUNT = 35;
	static constexpr int LINE_SPACING = 20;
	// Longer lines are cut.
	static constexpr std::size_t MAX_LINE_LENGTH = 126;
	static constexpr float SPEED = 20.0f;
	// Above this a box is hidden and takes the next line; below the show limit it is shown. The boxes of a
	// finished text rest a hundred pixels above the top limit.
	static constexpr float TOP_LIMIT = -86.0f;
	static constexpr float SHOW_LIMIT = 220.0f;
	static constexpr float REST_LIMIT = TOP_LIMIT - 100.0f;
	static constexpr float FIRST_OFFSET = 40.0f;

	// The back button calls back (the front end opens its main menu).
	CCreditsWindow(CGuiManager& gui, std::function<void()> back);
	// The boxes and the window go back to the GUI manager.
	~CCreditsWindow();
	CCreditsWindow(const CCreditsWindow&) = delete;
	CCreditsWindow& operator=(const CCreditsWindow&) = delete;

	// Reads the file again and starts from its first line, one box a line below the show limit; the window is made
	// on the first opening and kept, the boxes of an earlier opening are given back.
	void Open();
	// Hides the window and its boxes.
	void Close();
	// One scroll step by the time since the last step: boxes move up, show and hide at the limits, and a box
	// leaving the top takes the next unread line at the bottom of the column.
	void Update();
	// The back button: the page closes and the front end goes back.
	void OnBack();

	// The lines of a credits text: one a line feed (a final line feed gives an empty last line, a carriage return
	// before it is dropped), marked lines bold without the marker, and each cut to its first 126 bytes.
	static std::vector<CreditsLine> SplitLines(std::string_view text);

	CFixedWindow* GetWindow() const { return m_Window; }
	const std::vector<CreditsLine>& GetLines() const { return m_Lines; }
	int GetNextLine() const { return m_NextLine; }
	const std::vector<CInstantTextBox*>& GetBoxes() const { return m_Boxes; }
	float GetBoxY(int slot) const { return m_Heights[static_cast<std::size_t>(slot)]; }

private:
	void ReadFile();
	void MakeWindow();
	void ReleaseBoxes();
	// A box of the line at the next-line index, at the slot's place; the index moves on.
	CInstantTextBox* MakeBox(float y);
	void PlaceBox(std::size_t slot);

	CGuiManager& m_Gui;
	std::function<void()> m_Back;
	CGuiMemberCallback<CCreditsWindow> m_BackCallback;
	std::unique_ptr<CClock> m_Clock;
	double m_LastTime = 0.0;
	std::vector<CreditsLine> m_Lines;
	int m_NextLine = 0;
	std::vector<CInstantTextBox*> m_Boxes;
	std::vector<float> m_Heights;
	CFixedWindow* m_Window = nullptr;
};
