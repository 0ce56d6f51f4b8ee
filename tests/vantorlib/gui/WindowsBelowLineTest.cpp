#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GuiFixture.h"
#include "gui/FixedWindow.h"
#include "gui/WindowsBelowLine.h"

namespace
{
class WindowsBelowLineTest : public CGuiFixture
{
protected:
	// Shown windows of the types "Top" at (10, 20), "Lower" at (10, 60) and "Side" at (300, 30).
	void SetUp() override
	{
		CGuiFixture::SetUp();
		m_Manager = std::make_unique<CGuiManager>(*m_Graphics);
		LoadGui("guitypes = { windowType = { name = \"Top\" position = { x = 10 y = 20 } size = { x = 100 y = 30 } }"
				" windowType = { name = \"Lower\" position = { x = 10 y = 60 } size = { x = 100 y = 30 } }"
				" windowType = { name = \"Side\" position = { x = 300 y = 30 } size = { x = 100 y = 30 } } }");
	}

	CFixedWindow* Make(const char* type)
	{
		CFixedWindow* window = m_Manager->CreateWindow(type);
		EXPECT_NE(window, nullptr) << type;
		if (window != nullptr)
			window->Show();
		return window;
	}

	int m_Line = 0;
};
}

// As the line moves down, the shown windows of a group move down together by the step their highest needs, a window
// alone by its own; a hidden window stays and does not count; when the line rises again they all stay.
TEST_F(WindowsBelowLineTest, AGroupMovesDownTogetherAndNothingMovesBackUp)
{
	CWindowsBelowLine line([this] { return m_Line; });
	CFixedWindow* top = Make("Top");
	CFixedWindow* lower = Make("Lower");
	CFixedWindow* hidden = Make("Top");
	CFixedWindow* side = Make("Side");
	ASSERT_TRUE(top != nullptr && lower != nullptr && hidden != nullptr && side != nullptr);
	line.Place(*top, "list");
	line.Keep(*lower, "list");
	line.Place(*hidden, "list");
	hidden->Hide();
	hidden->SetPosition(SPoint{10, 0});
	line.Place(*side);
	const struct
	{
		int line;
		SPoint top;
		SPoint lower;
		SPoint side;
	} steps[] = {
		{0, {10, 20}, {10, 60}, {300, 30}},
		{25, {10, 25}, {10, 65}, {300, 30}},
		{50, {10, 50}, {10, 90}, {300, 50}},
		{10, {10, 50}, {10, 90}, {300, 50}},
	};
	for (const auto& step : steps)
	{
		m_Line = step.line;
		line.KeepAll();
		EXPECT_EQ(top->GetPosition(), step.top) << step.line;
		EXPECT_EQ(lower->GetPosition(), step.lower) << step.line;
		EXPECT_EQ(side->GetPosition(), step.side) << step.line;
		EXPECT_EQ(hidden->GetPosition(), (SPoint{10, 0})) << step.line;
	}
	// Placed again, a window stands where its type puts it below the line as it is now.
	line.Place(*side);
	EXPECT_EQ(side->GetPosition(), (SPoint{300, 30}));
}

// A window deleted while kept is forgotten by the line, and a line that goes first leaves its windows unkept.
TEST_F(WindowsBelowLineTest, AWindowAndItsLineForgetEachOtherWhicheverGoesFirst)
{
	CFixedWindow* gone = Make("Top");
	CFixedWindow* stays = Make("Top");
	ASSERT_TRUE(gone != nullptr && stays != nullptr);
	{
		CWindowsBelowLine line([this] { return m_Line; });
		line.Keep(*gone, "list");
		line.Keep(*stays, "list");
		gone->Release();
		Frame();
		Frame();
		m_Line = 40;
		line.KeepAll();
		EXPECT_EQ(stays->GetPosition(), (SPoint{10, 40}));
		EXPECT_TRUE(line.IsKept(*stays));
		EXPECT_EQ(stays->GetKeptBelow(), &line);
	}
	EXPECT_EQ(stays->GetKeptBelow(), nullptr);
}
