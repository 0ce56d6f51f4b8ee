/*
 * Keeps one raw string and derives display lines from it by wrapping, while the caret and the
 * selection's anchor are held as line and column in those display lines. Edits turn such a
 * position into a raw index with IndexOf, change the raw text, mark the lines dirty and set the
 * caret back with SetCaretFromIndex. Typed, pasted and set text all pass through InsertText, which
 * applies the limits and then tells the listeners. Selecting moves the caret between
 * BeginSelection and UpdateSelection, and the selected text is a copy taken from the raw string.
 */
#include "gui/TextEditor.h"

#include <algorithm>

#include "core/InputCodes.h"
#include "core/KeyPress.h"
#include "core/SystemInterface.h"
#include "graphics/Font.h"
#include "gui/GuiPoint.h"

namespace
{
	// Content and scroll sizes count every character 16 pixels wide and the area 256 x 64.
	constexpr int EditorCharWidth = 16;
	constexpr int EditorCapLength = 16;

	bool IsWordSeparator(char c)
	{
		return c == ' ' || c == '!';
	}

	uint32_t PackEditorPair(int low, int high)
	{
		return static_cast<uint32_t>(low & 0xFFFF) | static_cast<uint32_t>(high & 0xFFFF) << 16;
	}
}

CTextEditor::CTextEditor(std::string* clipboard, CFont* font) : m_Clipboard(clipboard), m_Font(font) {}

void CTextEditor::SetSingleLine(bool on)
{
	// Wrap takes this flag into account, so the kept lines no longer hold.
	m_SingleLine = on;
	MarkDirty();
}

void CTextEditor::AddRejectedChar(char character)
{
	if (m_Rejected.find(character) == std::string::npos)
		m_Rejected += character;
}

uint32_t CTextEditor::GetCaret() const
{
	return PackEditorPair(m_CaretColumn, m_CaretLine);
}

void CTextEditor::SetCaret(uint32_t packed)
{
	// The position is taken as it is, without a check against the lines. IndexOf and LineLength
	// cope with a line past the end by giving 0.
	m_CaretColumn = static_cast<int>(packed & 0xFFFF);
	m_CaretLine = static_cast<int>(packed >> 16);
}

uint32_t CTextEditor::GetSize() const
{
	return PackEditorPair(m_Width, m_Height);
}

void CTextEditor::SetSize(int width, int height)
{
	m_Width = width & 0xFFFF;
	m_Height = height & 0xFFFF;
	MarkDirty();
}

void CTextEditor::SetSizePacked(uint32_t packed)
{
	SetSize(static_cast<int>(packed & 0xFFFF), static_cast<int>(packed >> 16));
}

uint32_t CTextEditor::GetContentSize()
{
	const int length = static_cast<int>(m_Raw.size());
	if (m_SingleLine)
		return PackEditorPair(EditorCharWidth * length, 64);
	// Up to three lines use the fixed height of 64. From four on each counts 16, so four lines
	// give 64 as well and five give 80.
	if (LastLine() > 2)
		return PackEditorPair(m_Width, EditorCharWidth * static_cast<int>(GetLines().size()));
	return PackEditorPair(m_Width, 64);
}

uint32_t CTextEditor::GetScrollOffset()
{
	if (m_SingleLine)
		return PackEditorPair(EditorCharWidth * static_cast<int>(m_Raw.size()) - 256, 64);
	if (LastLine() > 3)
		return PackEditorPair(0, EditorCharWidth * (m_CaretLine - 3));
	return 0;
}

int CTextEditor::Measure(const std::string& text, int count) const
{
	// The count is held to the text's size, so a column past the end measures the whole line.
	return m_Font != nullptr ? m_Font->GetTextWidth(text.c_str(), std::min(count, static_cast<int>(text.size()))) : 0;
}

std::vector<SWrappedLine> CTextEditor::Wrap(const std::string& text) const
{
	return m_Font != nullptr ? WrapTextLines(text, m_Width, *m_Font, m_SingleLine) : SplitTextLines(text);
}

const std::vector<SWrappedLine>& CTextEditor::GetLines()
{
	// Outside InsertText the rebuild flag is on and each request wraps the text again. InsertText
	// turns it off so that its lookups share one wrap until the text is marked dirty. Since a
	// rebuild replaces the strings, do not keep a reference to a line's text across another call
	// that ends up here.
	if (!m_RebuildOnRequest && !m_LinesDirty)
		return m_Lines;
	m_Lines = Wrap(m_Raw);
	// The caret may stand after a final newline: that empty line is shown too.
	if (m_Lines.empty() || m_Lines.back().text.ends_with('\n'))
		m_Lines.push_back({});
	m_LinesDirty = false;
	return m_Lines;
}

int CTextEditor::LastLine()
{
	return static_cast<int>(GetLines().size()) - 1;
}

int CTextEditor::LineLength(int line)
{
	const std::vector<SWrappedLine>& lines = GetLines();
	if (line < 0 || line >= static_cast<int>(lines.size()))
		return 0;
	const std::string& text = lines[line].text;
	// The newline is left out, so the caret's last column stands before it: "abc\n" has length 3.
	return static_cast<int>(text.size()) - (text.ends_with('\n') ? 1 : 0);
}

size_t CTextEditor::IndexOf(int line, int column)
{
	const std::vector<SWrappedLine>& lines = GetLines();
	if (line >= static_cast<int>(lines.size()))
		return 0;
	size_t index = 0;
	for (int i = 0; i < line; ++i)
		index += lines[i].text.size() - (lines[i].soft ? 1 : 0);
	return index + column;
}

void CTextEditor::SetCaretFromIndex(size_t index)
{
	const std::string before = JoinWrappedLines(index >= m_Raw.size() ? GetLines() : Wrap(m_Raw.substr(0, index)));
	const size_t newline = before.rfind('\n');
	m_CaretLine = static_cast<int>(std::count(before.begin(), before.end(), '\n'));
	m_CaretColumn = static_cast<int>(newline == std::string::npos ? before.size() : before.size() - newline - 1);
}

SPoint CTextEditor::GetCaretPixel()
{
	if (GetCaret() == m_CachedCaret)
		return m_CachedPixel;
	const std::vector<SWrappedLine>& lines = GetLines();
	const std::string& line = m_CaretLine < static_cast<int>(lines.size()) ? lines[m_CaretLine].text : std::string();
	const int lineHeight = m_Font != nullptr ? m_Font->GetLineHeight() : 0;
	m_CachedPixel = SPoint{Measure(line, m_CaretColumn) + 3, m_FreeHeight ? m_CaretLine * lineHeight : 0};
	m_CachedCaret = GetCaret();
	return m_CachedPixel;
}

SPoint CTextEditor::GetCaretPixelIn(const std::string& line)
{
	const int lineHeight = m_Font != nullptr ? m_Font->GetLineHeight() : 0;
	return SPoint{Measure(line, m_CaretColumn) + 3, m_CaretLine * lineHeight};
}

void CTextEditor::SetText(const std::string& text)
{
	// The old text, caret and selection go first, so that InsertText starts from an empty string.
	// Its limits, refused characters and notification apply to a set text as well.
	m_Raw.clear();
	m_CaretColumn = m_CaretLine = 0;
	m_Selecting = false;
	m_SelectionText.clear();
	MarkDirty();
	InsertText(text);
}

uint32_t CTextEditor::GetCharAt(uint32_t packedLineColumn)
{
	const size_t index = IndexOf(static_cast<int>(packedLineColumn >> 16), static_cast<int>(packedLineColumn & 0xFFFF));
	const unsigned char c = index < m_Raw.size() ? static_cast<unsigned char>(m_Raw[index]) : 0;
	// An "A" at index 5 gives 0x00050041. Past the end the character is 0, and an index above
	// 65535 loses its upper bits.
	return static_cast<uint32_t>(index & 0xFFFF) << 16 | c;
}

std::string CTextEditor::JoinLines(int first, int end)
{
	const std::vector<SWrappedLine>& lines = GetLines();
	// Clamping both ends lets callers ask for more than exists: the last 5 of 3 lines start at -2,
	// which becomes 0.
	first = std::max(first, 0);
	end = std::min(end, static_cast<int>(lines.size()));
	std::string joined;
	for (int i = first; i < end; ++i)
		joined += lines[i].text;
	return joined;
}

std::string CTextEditor::GetText()
{
	return JoinLines(0, static_cast<int>(GetLines().size()));
}

std::string CTextEditor::GetLastLines(int count)
{
	const int size = static_cast<int>(GetLines().size());
	return JoinLines(size - count, size);
}

std::string CTextEditor::GetLineRange(int first, int end)
{
	return JoinLines(first, end);
}

std::string CTextEditor::GetFirstLines(int count)
{
	std::string joined = JoinLines(0, count);
	if (static_cast<int>(GetLines().size()) > count)
		joined += "...";
	return joined;
}

void CTextEditor::HandleKey(int key, int message)
{
	if (message == MSG_CHAR)
	{
		if (key == KEY_BACK)
		{
			if (m_SelectionText.empty())
				Backspace();
			else
				Delete();
			RefreshLineLength();
		}
		else if (key == KEY_RETURN)
		{
			// Enter is dropped while text is selected: there is no newline and no OnDeactivate.
			if (!m_SelectionText.empty())
				return;
			if (m_EnterInsertsNewline)
				InsertText("\n");
			Notify([](CGuiCallback* listener) { listener->OnDeactivate(); });
		}
		else
		{
			// The selection goes first, because its removal moves the caret to where the character
			// belongs.
			if (m_Selecting && !m_SelectionText.empty())
				RemoveSelection();
			InsertText(std::string(1, static_cast<char>(key)));
		}
		return;
	}
	const bool control = CKeyPress::IsKeyHeld(KEY_CONTROL);
	const bool shift = CKeyPress::IsKeyHeld(KEY_SHIFT);
	switch (key)
	{
	case KEY_HOME:
		Deselect();
		m_CaretColumn = 0;
		return;
	case KEY_END:
		Deselect();
		m_CaretColumn = m_CurrentLineLength;
		return;
	case KEY_DELETE:
		if (!shift)
		{
			Delete();
			RefreshLineLength();
		}
		return;
	case KEY_DOWN: CaretDown(); return;
	case KEY_UP: CaretUp(); return;
	case KEY_RIGHT:
		if (!control && !shift)
			CaretRight();
		if (control)
			WordRight();
		if (shift)
			SelectRight();
		return;
	case KEY_LEFT:
		if (!control && !shift)
			CaretLeft();
		if (control)
			WordLeft();
		if (shift)
			SelectLeft();
		return;
	case KEY_INSERT:
		if (control)
			Copy();
		if (shift)
			Paste();
		return;
	default: return;
	}
}

std::string CTextEditor::Fitting(const std::string& text) const
{
	// The sizes are compared before the subtraction, since an unsigned difference below zero would
	// become huge. With a maximum of 10 and 8 characters present, "abcd" is cut to "ab".
	const size_t room = m_Raw.size() < static_cast<size_t>(m_MaxLength) ? m_MaxLength - m_Raw.size() : 0;
	return text.substr(0, room);
}

void CTextEditor::CapLength()
{
	// The tail is what gets cut, wherever the insertion was: 3 characters put in front of 15 make
	// 18, and the last 2 are lost.
	if (!m_Uncapped && m_Raw.size() > EditorCapLength)
		m_Raw.resize(EditorCapLength);
}

size_t CTextEditor::InsertAtEnd(const std::string& text)
{
	const size_t before = m_Raw.size();
	const std::string fitting = Fitting(text);
	if (fitting.empty())
		return 0;
	MarkDirty();
	m_Raw += fitting;
	CapLength();
	// Counts what stayed after the cap, so that the caret moves no further than the text grew: 5
	// characters added to 14 under the cap of 16 give 2.
	return m_Raw.size() - before;
}

size_t CTextEditor::InsertAtCaret(const std::string& text)
{
	const size_t index = std::min(CaretIndex(), m_Raw.size());
	const std::string fitting = Fitting(text);
	if (fitting.empty() && m_InsertMode)
		return 0;
	MarkDirty();
	// Insert mode pushes the rest along; otherwise the text replaces as many characters as it has,
	// so "XY" at index 2 of "abcdef" gives "abXYef". The second substr start is clamped because
	// substr throws past the end.
	if (m_InsertMode)
		m_Raw.insert(index, fitting);
	else
		m_Raw = m_Raw.substr(0, index) + text + m_Raw.substr(std::min(index + text.size(), m_Raw.size()));
	CapLength();
	return std::min(m_InsertMode ? fitting.size() : text.size(), m_Raw.size() - std::min(index, m_Raw.size()));
}

void CTextEditor::InsertText(const std::string& text)
{
	if (text.size() == 1 && m_Rejected.find(text[0]) != std::string::npos)
		return;
	// Stays off during the insertion to save repeated wraps, and must be on again before the
	// method returns.
	m_RebuildOnRequest = false;
	const size_t index = CaretIndex();
	// Appending at the end, inserting anywhere else.
	if (index >= m_Raw.size() && m_InsertMode)
	{
		SetCaretFromIndex(index + InsertAtEnd(text));
		if (m_SingleLine)
			m_CaretLine = 0;
	}
	else
		SetCaretFromIndex(index + InsertAtCaret(text));
	RefreshLineLength();
	m_RebuildOnRequest = true;
	// KeepWithinArea tests this count, so it is set first. The listeners are called last and see
	// the trimmed text.
	m_LineCount = LastLine() + 1;
	KeepWithinArea();
	Notify([](CGuiCallback* listener) { listener->OnActivate(); });
}

void CTextEditor::KeepWithinArea()
{
	// Free height or a zero height skips the line limit too, not just the height test.
	if (m_FreeHeight || m_Height == 0)
		return;
	const int lineHeight = m_Font != nullptr ? m_Font->GetLineHeight() : 0;
	// With height 64 and line height 16 the limit is 4, so five lines pass and a sixth is trimmed.
	// The first test also guards the division when there is no font.
	const auto tooHigh = [&] { return lineHeight > 0 && static_cast<float>(m_LineCount - 1) > static_cast<float>(m_Height) / lineHeight; };
	const auto tooMany = [&] { return m_MaxLines != -1 && m_LineCount > m_MaxLines; };
	// Backspace takes text from before the caret, so what was just inserted goes first. It also
	// refreshes m_LineCount, which lets the loop end.
	while (!m_Raw.empty() && (tooHigh() || tooMany()))
		Backspace();
}

void CTextEditor::CaretLeft()
{
	if (m_CaretColumn > 0)
		--m_CaretColumn;
	else if (m_CaretLine > 0)
	{
		--m_CaretLine;
		m_CaretColumn = LineLength(m_CaretLine);
	}
	m_PreferredColumn = m_CaretColumn;
	m_Selecting = false;
	m_SelectionText.clear();
}

void CTextEditor::CaretRight()
{
	// At the end of the last line the caret stays. Elsewhere it moves by raw index, which carries
	// it over a newline to the next line's start.
	if (!(m_CaretLine >= LastLine() && m_CaretColumn >= LineLength(m_CaretLine)))
	{
		SetCaretFromIndex(CaretIndex() + 1);
		m_PreferredColumn = m_CaretColumn;
	}
	m_Selecting = false;
	m_SelectionText.clear();
}

void CTextEditor::CaretUp()
{
	if (m_CaretLine == 0)
		return;
	--m_CaretLine;
	// A shorter line pulls the caret in: from column 8 to a line of length 3 it lands on 3.
	m_CaretColumn = std::min(m_CaretColumn, LineLength(m_CaretLine));
	m_SelectionText.clear();
}

void CTextEditor::CaretDown()
{
	m_SelectionText.clear();
	if (m_CaretLine >= LastLine())
		return;
	++m_CaretLine;
	// CaretToLineEnd sets the preferred column to -1, which makes moves down stick to the line
	// ends until a sideways move sets a real column.
	m_CaretColumn = m_PreferredColumn == -1 ? LineLength(m_CaretLine) : std::min(m_CaretColumn, LineLength(m_CaretLine));
}

void CTextEditor::CaretToLineStart()
{
	m_CaretColumn = 0;
	m_SelectionText.clear();
}

void CTextEditor::CaretToLineEnd()
{
	m_CaretColumn = LineLength(m_CaretLine);
	m_PreferredColumn = -1;
	m_SelectionText.clear();
}

void CTextEditor::CaretToTextEnd()
{
	m_CaretLine = LastLine();
	CaretToLineEnd();
}

void CTextEditor::BeginSelection()
{
	// The anchor is set when a selection starts and then kept, so repeated steps extend from the
	// same place.
	if (!m_Selecting)
	{
		m_AnchorColumn = m_CaretColumn;
		m_AnchorLine = m_CaretLine;
	}
}

void CTextEditor::UpdateSelection()
{
	const size_t anchor = IndexOf(m_AnchorLine, m_AnchorColumn);
	const size_t caret = CaretIndex();
	// The caret may stand before or after the anchor. In "abcdef" anchor 5 and caret 2 select from
	// 2 for 3 characters, "cde".
	const size_t first = std::min({anchor, caret, m_Raw.size()});
	m_SelectionText = m_Raw.substr(first, std::min(std::max(anchor, caret), m_Raw.size()) - first);
	m_Selecting = true;
}

void CTextEditor::SelectLeft()
{
	BeginSelection();
	CaretLeft();
	// The caret move has cleared m_Selecting, but not the anchor; this call sets the flag again
	// and takes the new text.
	UpdateSelection();
}

void CTextEditor::SelectRight()
{
	BeginSelection();
	CaretRight();
	UpdateSelection();
}

void CTextEditor::SelectToLineStart()
{
	BeginSelection();
	CaretToLineStart();
	UpdateSelection();
}

void CTextEditor::SelectAll()
{
	CaretToTextEnd();
	// Set directly and not through BeginSelection, which would keep the anchor of a running
	// selection.
	m_AnchorColumn = 0;
	m_AnchorLine = 0;
	UpdateSelection();
}

std::pair<size_t, size_t> CTextEditor::GetSelectionRange()
{
	if (!m_Selecting || m_SelectionText.empty())
		return {0, 0};
	const size_t anchor = std::min(IndexOf(m_AnchorLine, m_AnchorColumn), m_Raw.size());
	const size_t caret = std::min(CaretIndex(), m_Raw.size());
	return {std::min(anchor, caret), std::max(anchor, caret)};
}

void CTextEditor::Deselect()
{
	m_Selecting = false;
	m_SelectionText.clear();
}

void CTextEditor::WordLeft()
{
	m_SelectionText.clear();
	if (m_CaretColumn == 0)
	{
		if (m_CaretLine == 0)
			return;
		--m_CaretLine;
		CaretToLineEnd();
		WordLeft();
		return;
	}
	const std::string& line = GetLines()[m_CaretLine].text;
	// A "!" counts as a stop of its own, so the caret steps back over just that character.
	if (line[m_CaretColumn - 1] == '!')
	{
		--m_CaretColumn;
		return;
	}
	// Starts two back, so a separator right before the caret is passed over: from column 8 of "foo
	// bar " the space at 3 is found and the caret goes to 4.
	for (int i = m_CaretColumn - 2; i >= 0; --i)
		if (IsWordSeparator(line[i]))
		{
			m_CaretColumn = i + 1;
			return;
		}
	const size_t lineStart = IndexOf(m_CaretLine, 0);
	if (m_CaretLine == 0 || lineStart == 0)
	{
		m_CaretColumn = 0;
		return;
	}
	// With no separator found in this line, the raw character before it decides. A blank, "!", tab
	// or newline means the word starts here; anything else means it began in the line above.
	const char before = m_Raw[lineStart - 1];
	if (before == '\t' || before == '\n' || IsWordSeparator(before))
	{
		m_CaretColumn = 0;
		return;
	}
	CaretUp();
	CaretToLineEnd();
	WordLeft();
}

void CTextEditor::WordRight()
{
	m_SelectionText.clear();
	const int length = LineLength(m_CaretLine);
	if (m_CaretLine >= LastLine() && m_CaretColumn >= length)
		return;
	const std::string& line = GetLines()[m_CaretLine].text;
	// The line's length stands for "no stop inside this line". In "foo bar" from column 0 the
	// space at 3 gives 4; from column 4 nothing is found, and the caret goes to the next line's
	// start or, on the last line, to its end.
	int next = length;
	for (int i = m_CaretColumn; i < length; ++i)
		if (IsWordSeparator(line[i]))
		{
			next = i + 1;
			break;
		}
	if (next == length)
	{
		if (m_CaretLine >= LastLine())
			m_CaretColumn = length;
		else
		{
			++m_CaretLine;
			m_CaretColumn = 0;
		}
		return;
	}
	const size_t target = CaretIndex() + next - m_CaretColumn;
	if (target > m_Raw.size())
		return;
	SetCaretFromIndex(target);
	m_PreferredColumn = m_CaretColumn;
}

void CTextEditor::RemoveCharAt(size_t index)
{
	if (index >= m_Raw.size())
		return;
	m_Raw.erase(index, 1);
	MarkDirty();
}

void CTextEditor::RemoveSelection()
{
	// Both indices are taken before the erase, because they depend on the lines of the old text.
	const size_t anchor = std::min(IndexOf(m_AnchorLine, m_AnchorColumn), m_Raw.size());
	const size_t caret = std::min(CaretIndex(), m_Raw.size());
	const size_t first = std::min(anchor, caret);
	m_Raw.erase(first, std::max(anchor, caret) - first);
	MarkDirty();
	SetCaretFromIndex(first);
	m_SelectionText.clear();
	m_Selecting = false;
}

void CTextEditor::DeleteSelection()
{
	if (m_Selecting)
		RemoveSelection();
	m_SelectionText.clear();
	m_Selecting = false;
}

void CTextEditor::Backspace()
{
	if (m_Selecting)
		RemoveSelection();
	else if (m_CaretLine != 0 || m_CaretColumn != 0)
	{
		// Taken once, since after the removal the same line and column may stand for another
		// index.
		const size_t index = CaretIndex();
		RemoveCharAt(index - 1);
		SetCaretFromIndex(index - 1);
		m_PreferredColumn = m_CaretColumn;
	}
	else
		RemoveCharAt(0);
	m_LineCount = static_cast<int>(GetLines().size());
	// The removal may have taken away the caret's line; the caret then goes to the end of the
	// text.
	if (m_LineCount < m_CaretLine + 1)
		CaretToTextEnd();
	m_SelectionText.clear();
}

void CTextEditor::Delete()
{
	if (m_Selecting)
		RemoveSelection();
	else
		RemoveCharAt(CaretIndex());
	m_SelectionText.clear();
}

void CTextEditor::Copy()
{
	if (m_Concealed)
		return;
	*m_Clipboard = m_SelectionText;
	GetSystemInterface()->SetClipboardText(m_SelectionText);
}

void CTextEditor::Cut()
{
	if (m_Concealed)
		return;
	if (m_Selecting)
	{
		// Copy comes first, because RemoveSelection clears the selected text.
		Copy();
		RemoveSelection();
	}
	m_Selecting = false;
}

void CTextEditor::Paste()
{
	m_Selecting = false;
	*m_Clipboard = GetSystemInterface()->GetClipboardText();
	// The shared string already holds the system clipboard's text, so other editors using it see
	// the same; InsertText works on its own copy.
	InsertText(std::string(*m_Clipboard));
}
