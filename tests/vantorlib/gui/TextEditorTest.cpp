/*
 * Feeds characters and key presses to a text editor and checks its raw text, the text as wrapped
 * for display, the caret, the listeners and the clipboard. A font of fixed 16-pixel characters
 * makes the line breaks predictable, with 15 characters to a line in these cases. Type sends
 * characters and KeyDown sends keys, with a modifier that the editor sees through the global key
 * query. Most edits are rows of one table, each run on a fresh editor.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/InputCodes.h"
#include "core/KeyPress.h"
#include "core/NullSystemInterface.h"
#include "graphics/Font.h"
#include "gui/GuiEventHandler.h"
#include "gui/TextEditor.h"

namespace
{
	// Every character 16 pixels wide, lines 16 high.
	class CSixteenPixelFont : public CFont
	{
	public:
		// Hands the texture back undrawn; the tests need the font for its measures alone.
		CResourceRef<CTexture> RenderToTexture(CResourceRef<CTexture> texture, STextPair&, STextPair&, const std::string&, CBaseTexture*, int, int,
			const STextPair&, int, bool, int, bool) override
		{
			return texture;
		}
		void Draw(const std::string&, int, int, int, int, int, int, int, int, STextPair&) override {}
		int GetTextHeight(const std::string&) override { return 16; }
		// Multiplies the count without looking at the text, so the pointer is not read.
		int GetTextWidth(const char*, int count) override { return 16 * count; }
		int GetLineHeight() const override { return 16; }
		void PushColor(const CColor&) override {}
		CColor GetColor() const override { return CColor(); }
		void PopColor() override {}
	};

	int g_EditorHeldKey = 0;

	bool EditorTestKeyHeld(int keyCode)
	{
		return keyCode == g_EditorHeldKey;
	}

	void Type(CTextEditor& editor, const std::string& text)
	{
		for (char c : text)
			editor.HandleKey(static_cast<unsigned char>(c), MSG_CHAR);
	}

	void KeyDown(CTextEditor& editor, int key, int held = 0)
	{
		// The modifier is held for this one key and dropped afterwards, so that characters typed
		// next are not taken with it.
		g_EditorHeldKey = held;
		editor.HandleKey(key, MSG_KEY_DOWN);
		g_EditorHeldKey = 0;
	}

	// The raw text holds what was entered, the shown text also the line breaks made by wrapping.
	// Line and column count from 0.
	struct SEditorCase
	{
		const char* name;
		std::function<void(CTextEditor&)> act;
		std::string raw;
		std::string shown;
		int line;
		int column;
	};

	class TextEditorTest : public ::testing::Test
	{
	protected:
		void SetUp() override { CKeyPress::SetKeyHeldQuery(&EditorTestKeyHeld); }
		void TearDown() override { CKeyPress::SetKeyHeldQuery(nullptr); }

		// Editors keep a pointer to this string and to the font, so both belong to the fixture and
		// outlive the editors made in a test.
		std::string m_Clipboard;
		CSixteenPixelFont m_Font;
	};
}

TEST_F(TextEditorTest, EditsGiveTheirTextLinesAndCaret)
{
	const SEditorCase cases[] = {
		{"wraps at the last space that fits", [](CTextEditor& e) { e.SetText("aaaa bbbb cccc dddd"); }, "aaaa bbbb cccc dddd",
			"aaaa bbbb cccc\ndddd", 1, 4},
		{"splits a long word as a soft line", [](CTextEditor& e) { e.SetText("abcdefghijklmnopqrst"); }, "abcdefghijklmnopqrst",
			"abcdefghijklmno\npqrst", 1, 5},
		{"inserts percent and apostrophe", [](CTextEditor& e) { Type(e, "%'"); }, "%'", "%'", 0, 2},
		{"backspace at the start removes the first character",
			[](CTextEditor& e) {
				e.SetText("abc");
				e.SetCaret(0);
				Type(e, "\b");
			},
			"bc", "bc", 0, 0},
		{"enter without the newline flag inserts nothing", [](CTextEditor& e) { Type(e, "ab\r"); }, "ab", "ab", 0, 2},
		{"enter inserts a newline when asked",
			[](CTextEditor& e) {
				e.SetEnterInsertsNewline(true);
				Type(e, "ab\rc");
			},
			"ab\nc", "ab\nc", 1, 1},
		{"enter with a selection does nothing",
			[](CTextEditor& e) {
				e.SetEnterInsertsNewline(true);
				Type(e, "ab");
				// Selects "b" and leaves the caret at column 1; Enter must then change neither the
				// text nor the caret.
				KeyDown(e, KEY_LEFT, KEY_SHIFT);
				Type(e, "\r");
			},
			"ab", "ab", 0, 1},
		{"a 64-pixel area keeps five lines",
			[](CTextEditor& e) {
				e.SetMultiLine(false);
				// Six lines go in and the sixth is gone from the raw text too, not just from the
				// display.
				e.SetText("a\nb\nc\nd\ne\nf");
			},
			"a\nb\nc\nd\ne", "a\nb\nc\nd\ne", 4, 1},
		{"a leftward cut removes the selection",
			[](CTextEditor& e) {
				e.SetText("hello world");
				// SetText leaves the caret at the end, so three steps left select "rld" with the
				// caret at the start of the selection.
				for (int i = 0; i < 3; ++i)
					KeyDown(e, KEY_LEFT, KEY_SHIFT);
				e.Cut();
			},
			"hello wo", "hello wo", 0, 8},
		{"typing at column 0 of a later line inserts at the caret",
			[](CTextEditor& e) {
				e.SetText("ab\ncd");
				e.SetCaret(1u << 16);
				Type(e, "X");
			},
			"ab\nXcd", "ab\nXcd", 1, 1},
		{"word moves stop after separators",
			[](CTextEditor& e) {
				e.SetText("one two three");
				// From the end at 13 the first word move goes to 8, before "three", and the second
				// to 4, before "two"; the typed character then puts the caret at 5.
				KeyDown(e, KEY_LEFT, KEY_CONTROL);
				KeyDown(e, KEY_LEFT, KEY_CONTROL);
				Type(e, "_");
			},
			"one _two three", "one _two three", 0, 5},
	};
	for (const SEditorCase& c : cases)
	{
		CTextEditor editor(&m_Clipboard, &m_Font);
		c.act(editor);
		EXPECT_EQ(editor.GetRawText(), c.raw) << c.name;
		EXPECT_EQ(editor.GetText(), c.shown) << c.name;
		EXPECT_EQ(editor.GetCaretLine(), c.line) << c.name;
		EXPECT_EQ(editor.GetCaretColumn(), c.column) << c.name;
	}
}

TEST_F(TextEditorTest, FirstLinesEndInDotsWhenMoreFollow)
{
	CTextEditor editor(&m_Clipboard, &m_Font);
	editor.SetText("a\nb\nc");
	// The dots take a line of their own after the two asked for; asking for all three lines adds
	// none.
	EXPECT_EQ(editor.GetFirstLines(2), "a\nb\n...");
	EXPECT_EQ(editor.GetFirstLines(3), "a\nb\nc");
}

TEST_F(TextEditorTest, EnterAlwaysTellsTheListenersAndInsertionsActivate)
{
	std::vector<std::string> heard;
	CGuiEventHandler listener(SGuiHandlers{.onActivate = [&] { heard.push_back("changed"); }, .onDeactivate = [&] { heard.push_back("submitted"); }});
	CTextEditor editor(&m_Clipboard, &m_Font);
	editor.Connect(&listener);
	// The letter is heard as "changed". Enter inserts nothing without the newline flag, so it adds
	// "submitted" and no second "changed".
	Type(editor, "a\r");
	EXPECT_EQ(heard, (std::vector<std::string>{"changed", "submitted"}));
}

TEST_F(TextEditorTest, CopyAndPasteGoThroughTheDesktopClipboard)
{
	CTextEditor editor(&m_Clipboard, &m_Font);
	editor.SetText("abc");
	KeyDown(editor, KEY_LEFT, KEY_SHIFT);
	KeyDown(editor, KEY_INSERT, KEY_CONTROL);
	EXPECT_EQ(m_Clipboard, "c");
	EXPECT_EQ(GetSystemInterface()->GetClipboardText(), "c");
	// The editor's own clipboard string still holds "c", so pasting "xy" proves that the desktop's
	// text is used.
	GetSystemInterface()->SetClipboardText("xy");
	// End takes the caret behind the selected "c", so the paste adds to the text and does not
	// replace the letter.
	KeyDown(editor, KEY_END);
	KeyDown(editor, KEY_INSERT, KEY_SHIFT);
	EXPECT_EQ(editor.GetRawText(), "abcxy");
	// With the text concealed, Cut must neither remove the selection nor put it on the clipboard.
	editor.SetConcealed(true);
	KeyDown(editor, KEY_LEFT, KEY_SHIFT);
	editor.Cut();
	EXPECT_EQ(editor.GetRawText(), "abcxy");
	EXPECT_EQ(GetSystemInterface()->GetClipboardText(), "xy");
}
