// The tooltip window of the sample interface takes the height of the text it is given, whether it was hidden before
// (a text box that is not shown keeps the size of its last drawn text until it is shown) or already showing another.
#include "InterfaceScreenFixture.h"

#include "application/TooltipDisplay.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "gui/GuiPoint.h"
#include "gui/TextBox.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class TooltipWindowSizeTest : public CInterfaceScreenFixture
{
protected:
	void SetUp() override
	{
		CInterfaceScreenFixture::SetUp();
		if (IsSkipped() || HasFailure())
			return;
		ASSERT_TRUE(m_Manager->ReadFile("interface/menubar.gui"));
		m_Manager->ResolveTypes();
	}
};

CTooltipInfo TooltipOfText(const std::string& text)
{
	CTooltipInfo info;
	info.text = text;
	info.x = 10;
	info.y = 10;
	info.flags[0] = 1;
	return info;
}
}

TEST_F(TooltipWindowSizeTest, TheWindowIsAsHighAsItsTextWhetherItWasHiddenOrShowing)
{
	CFixedWindow* window = m_Manager->CreateWindow("ToolTip");
	ASSERT_NE(window, nullptr);
	auto* box = dynamic_cast<CTextBox*>(window->Find(GUI_KIND_TEXTBOX, "text"));
	ASSERT_NE(box, nullptr);
	const SPoint margin = box->GetPosition();
	const std::string line = "Open the game menu";
	const std::string army = "(Frankmark) - Grande Armee (No leader)\n(14500 infantry, 3000 cavalry, 1200 artillery)\n"
							 "--------------\nIn all: 14500 infantry, 3000 cavalry, 1200 artillery";
	const struct
	{
		std::string text;
		bool hiddenBefore;
	} cases[] = {{line, true}, {army, true}, {line, false}, {army, false}, {army, true}, {line, true}};
	CTooltipDisplay display;
	window->Hide();
	for (const auto& c : cases)
	{
		if (c.hiddenBefore)
		{
			display.Show(*window, TooltipOfText(""), SPoint{}, 0.0, false, SPoint{SCREEN_WIDTH, SCREEN_HEIGHT});
			ASSERT_FALSE(window->IsVisible());
		}
		display.Show(*window, TooltipOfText(c.text), SPoint{}, 0.0, false, SPoint{SCREEN_WIDTH, SCREEN_HEIGHT});
		ASSERT_TRUE(window->IsVisible());
		// The text as drawn now, measured by its font: the window holds it with the box's margin below it.
		const int textHeight = static_cast<int>(UnpackPoint(box->GetSize()).y);
		EXPECT_EQ(window->GetSize().y, textHeight + 2 * margin.y) << c.text << (c.hiddenBefore ? " (hidden before)" : "");
	}
	// Four lines, one of them wrapped, stand higher than one.
	display.Show(*window, TooltipOfText(line), SPoint{}, 0.0, false, SPoint{SCREEN_WIDTH, SCREEN_HEIGHT});
	const int oneLine = window->GetSize().y;
	display.Show(*window, TooltipOfText(""), SPoint{}, 0.0, false, SPoint{SCREEN_WIDTH, SCREEN_HEIGHT});
	display.Show(*window, TooltipOfText(army), SPoint{}, 0.0, false, SPoint{SCREEN_WIDTH, SCREEN_HEIGHT});
	EXPECT_GE(window->GetSize().y - 2 * margin.y, 4 * (oneLine - 2 * margin.y)) << "the army's text";
	window->Release();
}
