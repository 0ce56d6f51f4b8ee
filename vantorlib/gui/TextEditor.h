// The editing engine of text input: a raw text shown as display lines wrapped to a text area, a caret, a selection
// from an anchor, word moves, a shared clipboard, refused characters and limits; it draws nothing itself.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Mouse.h"
#include "graphics/TextWrap.h"
#include "gui/GuiCallback.h"
#include "gui/Subject.h"

class CFont;

// Listeners hear OnActivate after every insertion and OnDeactivate when Enter is typed.
class CTextEditor : public CSubject<CGuiCallback>
{
public:
	// The clipboard string is shared with other editors and owned elsewhere; the font measures the lines (none
	// breaks the text at newlines only).
	CTextEditor(std::string* clipboard, CFont* font);

	int GetLineCount() const { return m_LineCount; }
	int GetCurrentLineLength() const { return m_CurrentLineLength; }
	bool IsInsertMode() const { return m_InsertMode; }
	bool IsUncapped() const { return m_Uncapped; }
	bool IsMultiLine() const { return m_FreeHeight; }
	bool IsSingleLine() const { return m_SingleLine; }
	void SetInsertMode(bool on) { m_InsertMode = on; }
	// Capped, the text keeps its first 16 characters.
	void SetUncapped(bool on) { m_Uncapped = on; }
	// Without free height the text keeps within the area's height.
	void SetMultiLine(bool on) { m_FreeHeight = on; }
	void SetSingleLine(bool on);
	void SetEnterInsertsNewline(bool on) { m_EnterInsertsNewline = on; }
	bool DoesEnterInsertNewline() const { return m_EnterInsertsNewline; }
	void SetMaxLines(int lines) { m_MaxLines = lines; }
	void SetMaxLength(int length) { m_MaxLength = length; }
	// A concealed text (a password) never reaches the clipboard: Copy and Cut do nothing.
	void SetConcealed(bool concealed) { m_Concealed = concealed; }
	// A character already refused is not added again; refused characters are refused when inserted alone.
	void AddRejectedChar(char character);

	// Column low, line high.
	uint32_t GetCaret() const;
	void SetCaret(uint32_t packed);
	int GetCaretLine() const { return m_CaretLine; }
	int GetCaretColumn() const { return m_CaretColumn; }
	// Pixels from the area's corner: the width of the line before the caret plus 3, the line times the line height.
	SPoint GetCaretPixel();
	// As GetCaretPixel, measuring the column in the given string (a masked line).
	SPoint GetCaretPixelIn(const std::string& line);
	uint32_t GetSize() const;
	void SetSize(int width, int height);
	void SetSizePacked(uint32_t packed);
	uint32_t GetContentSize();
	uint32_t GetScrollOffset();

	void SetText(const std::string& text);
	const std::string& GetRawText() const { return m_Raw; }
	// The font the lines are measured with; null breaks at newlines only.
	CFont* GetFont() const { return m_Font; }
	// The text index in the high half, the character there in the low half.
	uint32_t GetCharAt(uint32_t packedLineColumn);
	// The display lines joined: wrap breaks show as newlines.
	std::string GetText();
	std::string GetLastLines(int count);
	std::string GetLineRange(int first, int end);
	// Followed by "..." when more lines exist.
	std::string GetFirstLines(int count);
	const std::vector<SWrappedLine>& GetLines();

	// A typed character (message 258) or a key-down (256, 260). A typed character replaces the selection; Home and End
	// drop it.
	void HandleKey(int key, int message);
	void InsertText(const std::string& text);

	void CaretLeft();
	void CaretRight();
	void CaretUp();
	void CaretDown();
	void CaretToLineStart();
	void CaretToLineEnd();
	void CaretToTextEnd();
	void SelectLeft();
	void SelectRight();
	void SelectToLineStart();
	// The whole text is selected with the caret at its end, so that what is typed next replaces it.
	void SelectAll();
	// Drops the selection and keeps the text.
	void Deselect();
	void WordLeft();
	void WordRight();
	void Backspace();
	void Delete();
	bool IsSelecting() const { return m_Selecting; }
	const std::string& GetSelectionText() const { return m_SelectionText; }
	// The text indices of the selection's start and end; equal when nothing is selected.
	std::pair<size_t, size_t> GetSelectionRange();
	void Cut();
	void Copy();
	void Paste();
	void DeleteSelection();

private:
	// The text index of a display position; a line beyond the lines gives 0.
	size_t IndexOf(int line, int column);
	size_t CaretIndex() { return IndexOf(m_CaretLine, m_CaretColumn); }
	// A display line's length without its newline.
	int LineLength(int line);
	int LastLine();
	void SetCaretFromIndex(size_t index);
	size_t InsertAtEnd(const std::string& text);
	size_t InsertAtCaret(const std::string& text);
	// The part of the text that still fits under the maximum length.
	std::string Fitting(const std::string& text) const;
	void CapLength();
	void RemoveCharAt(size_t index);
	// Removes the selected range and puts the caret at its start.
	void RemoveSelection();
	void UpdateSelection();
	void BeginSelection();
	void RefreshLineLength() { m_CurrentLineLength = LineLength(m_CaretLine); }
	void MarkDirty() { m_LinesDirty = true; }
	int Measure(const std::string& text, int count) const;
	std::vector<SWrappedLine> Wrap(const std::string& text) const;
	void KeepWithinArea();
	std::string JoinLines(int first, int end);

	std::string m_Raw;
	int m_PreferredColumn = 0;
	int m_CaretColumn = 0;
	int m_CaretLine = 0;
	int m_LineCount = 1;
	int m_CurrentLineLength = 0;
	int m_Width = 256;
	int m_Height = 64;
	bool m_InsertMode = true;
	std::string m_SelectionText;
	bool m_Selecting = false;
	int m_AnchorColumn = 1;
	int m_AnchorLine = 0;
	std::string* m_Clipboard;
	CFont* m_Font;
	uint32_t m_CachedCaret = UINT32_MAX;
	SPoint m_CachedPixel;
	std::string m_Rejected;
	bool m_EnterInsertsNewline = false;
	bool m_Uncapped = true;
	bool m_FreeHeight = true;
	bool m_SingleLine = false;
	int m_MaxLines = -1;
	int m_MaxLength = 1000000;
	bool m_Concealed = false;
	std::vector<SWrappedLine> m_Lines;
	bool m_RebuildOnRequest = true;
	bool m_LinesDirty = true;
};
