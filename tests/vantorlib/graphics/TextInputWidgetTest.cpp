/*
 * Checks how key codes are routed to a text field: each case sends one code to a recording widget
 * and compares the edit commands and cancels it received.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/InputCodes.h"
#include "graphics/TextInputWidget.h"

namespace
{
	// Counts what the routing asks of a text field.
	class CRoutedWidget : public CTextInputWidget
	{
	public:
		bool IsActive() const override { return true; }
		void ApplyEditCommand(int command) override { m_Commands.push_back(command); }
		void Cancel() override { ++m_Cancels; }
		// Left empty, so a call to this or the next two goes unnoticed by the checks.
		void OnCharacter(int) override {}
		void OnCursorMove(int, int) override {}
		void OnLeftButton(bool) override {}

		std::vector<int> m_Commands;
		int m_Cancels = 0;
	};
}

// Each key by its virtual-key code: the editing command it gives, none (-1), or Cancel for Escape alone.
TEST(TextInputWidget, EditingKeysGiveTheirCommandsEscapeCancelsAndOtherKeysNothing)
{
	// Commands do not follow the order of the codes: 36 gives 0 and 35 gives 1.
	struct
	{
		const char* key;
		int code;
		int command;
		int cancels;
	} cases[] = {
		{"Home", 36, 0, 0}, {"End", 35, 1, 0}, {"Left", 37, 2, 0}, {"Right", 39, 3, 0}, {"Delete", 46, 4, 0}, {"Backspace", 8, 5, 0},
		{"Tab", 9, 6, 0}, {"Return", 13, 7, 0}, {"Escape", 27, -1, 1}, {"Up", KEY_UP, -1, 0}, {"Down", KEY_DOWN, -1, 0},
		{"Page up", KEY_PAGE_UP, -1, 0}, {"Page down", KEY_PAGE_DOWN, -1, 0}, {"A", 'A', -1, 0}, {"z", 'z', -1, 0}, {"0", '0', -1, 0},
		{"Space", ' ', -1, 0}, {"none", 0, -1, 0},
	};
	for (const auto& c : cases)
	{
		// A new widget for each key, so nothing recorded carries over; comparing whole lists also
		// catches a command given twice.
		CRoutedWidget widget;
		RouteTextInputKey(widget, c.code);
		const std::vector<int> expected = c.command < 0 ? std::vector<int>{} : std::vector<int>{c.command};
		EXPECT_EQ(widget.m_Commands, expected) << c.key;
		EXPECT_EQ(widget.m_Cancels, c.cancels) << c.key;
	}
}
