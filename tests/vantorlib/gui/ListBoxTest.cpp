/*
 * Builds list boxes of a given height, fills them with rows 20 high or without height, and checks
 * which rows show, where they stand and how the scrollbar follows. Make registers the list with
 * the manager, Fill adds the rows, and Show comes before any check of rows or scrollbar range.
 * Scrolling goes either through the scrollbar's value or through a wheel event, and Shown reads
 * back the result as row indexes with positions.
 */
#include <memory>

#include "ControlFixture.h"
#include "gui/GuiOrientation.h"
#include "gui/ListBox.h"
#include "gui/Scrollbar.h"
#include "gui/WindowHandle.h"

namespace
{
	class ListBoxTest : public CControlFixture
	{
	protected:
		// The base class goes first, since LoadGui needs what it sets up.
		void SetUp() override
		{
			CControlFixture::SetUp();
			LoadGui(R"(guitypes = { windowType = { name = "Row" size = { x = 100 y = 20 } }
				windowType = { name = "FlatRow" size = { x = 100 y = 0 } } })");
		}

		CListBox& Make(int height, bool withScrollbar = true, int orientation = ORIENTATION_UPPER_LEFT, SPoint position = {})
		{
			SListBoxDefinition definition;
			definition.size = SPoint{100, height};
			definition.borderSize = SPoint{4, 4};
			definition.orientation = orientation;
			definition.position = position;
			SScrollbarDefinition scrollbar;
			scrollbar.size = SPoint{16, height};
			scrollbar.stepSize = 1.0f;
			auto* list = new CListBox(*m_Graphics, *m_Manager, definition, withScrollbar ? &scrollbar : nullptr);
			m_Manager->Register(list);
			return *list;
		}

		CWindowHandle* Row(const char* type = "Row") { return new CWindowHandle(*m_Manager, &m_Manager->GetScene(), type); }

		void Fill(CListBox& list, int rows, const char* type = "Row")
		{
			for (int i = 0; i < rows; ++i)
				list.AddItem(Row(type), true);
		}

		// The rows shown, by index, with their positions.
		std::vector<std::pair<int, SPoint>> Shown(const CListBox& list) const
		{
			std::vector<std::pair<int, SPoint>> shown;
			for (int i = 0; i < list.GetItemCount(); ++i)
				if (list.GetRows()[i]->IsShown())
					shown.emplace_back(i, list.GetRows()[i]->GetPosition());
			return shown;
		}

		// The wheel event carries no amount; the list takes it from the button state, so the delta
		// has to be set before the frame is driven.
		void Wheel(CListBox& list, int delta)
		{
			m_Buttons.m_WheelDelta = delta;
			Drive(list, SControlFrame{true, false, false, {Mouse(CInputEvent::ACTION_NONE, WHEEL)}});
		}
	};
}

TEST_F(ListBoxTest, TenRowsOfTwentyInSeventyScrollToTheLastThree)
{
	CListBox& list = Make(70);
	Fill(list, 10);
	list.Show();
	// Three rows of 20 fit into 70, with a fourth cut off. That leaves 10 - 3 = 7 steps to scroll,
	// for which the range ends at 7000, 1000 to a row, while SetValue counts in rows.
	EXPECT_EQ(list.GetVisibleRows(), 3);
	EXPECT_EQ(list.GetScrollbar()->GetRange().max, 7000);
	EXPECT_TRUE(list.GetScrollbar()->IsVisible());
	list.GetScrollbar()->SetValue(7.0f, true, true);
	// The border of 4 shifts the rows both ways, and they follow 20 apart: y = 4, 24, 44.
	EXPECT_EQ(Shown(list), (std::vector<std::pair<int, SPoint>>{{7, {4, 4}}, {8, {4, 24}}, {9, {4, 44}}}));
}

TEST_F(ListBoxTest, TheWheelScrollsOneRowAgainstItsDirection)
{
	CListBox& list = Make(70);
	Fill(list, 10);
	list.Show();
	// A delta of 1 goes up, from 3 to 2, and stops at 0. A delta of -5 goes down from 6 and ends
	// at 7, the last position for ten rows with three visible.
	const std::tuple<float, int, float> cases[] = {{3.0f, 1, 2.0f}, {0.0f, 1, 0.0f}, {6.0f, -5, 7.0f}};
	for (const auto& [start, delta, expected] : cases)
	{
		list.GetScrollbar()->SetValue(start, true, true);
		Wheel(list, delta);
		EXPECT_FLOAT_EQ(list.GetScrollbar()->GetValue(), expected) << start << " by " << delta;
	}
}

TEST_F(ListBoxTest, RowsThatFitHideTheScrollbarAndLeaveTheWheel)
{
	CListBox& list = Make(70);
	Fill(list, 3);
	list.Show();
	EXPECT_EQ(list.GetScrollbar()->GetRange().max, 0);
	EXPECT_FALSE(list.GetScrollbar()->IsVisible());
	m_Buttons.m_WheelDelta = -1;
	// Three rows take 60 of 70, so there is nothing to scroll. The false says that the list did
	// not take the wheel event.
	EXPECT_EQ(Drive(list, SControlFrame{true, false, false, {Mouse(CInputEvent::ACTION_NONE, WHEEL)}}), std::vector<bool>{false});
}

// Rows of height 0 give nothing to divide the list's height by, so no row may be left out.
TEST_F(ListBoxTest, RowsWithoutHeightAllShow)
{
	CListBox& list = Make(70);
	Fill(list, 5, "FlatRow");
	list.Show();
	EXPECT_EQ(Shown(list).size(), 5u);
}

TEST_F(ListBoxTest, CenterDownAnchorsAtTheBottomMiddleOfTheScreen)
{
	CListBox& list = Make(70, false, ORIENTATION_CENTER_DOWN, SPoint{10, 20});
	// The position is added to the anchor: 1024 / 2 + 10 = 522 and 768 + 20 = 788.
	EXPECT_EQ(list.GetPosition(), (SPoint{522, 788}));
}

TEST_F(ListBoxTest, RemovingKeepsTheHandleAndDeletingFromARowCounts)
{
	CListBox& list = Make(70);
	Fill(list, 6);
	// Once removed, the handle is no longer the list's to delete, so the test takes it over here.
	// Activating it afterwards must not select anything in the list.
	std::unique_ptr<CWindowHandle> removed(list.GetRows()[0]);
	list.RemoveItem(removed.get(), true);
	removed->Activate();
	EXPECT_TRUE(list.GetChoice().GetSelection().empty());
	// Five rows are left after the removal, so deleting from index 3 takes the rows at 3 and 4.
	// The three that stay make a content height of 3 * 20 = 60. A handle the list no longer holds
	// deletes nothing.
	EXPECT_EQ(list.DeleteItemsFrom(list.GetRows()[3]), 2);
	EXPECT_EQ(list.GetItemCount(), 3);
	EXPECT_EQ(list.GetChoice().GetCount(), 3);
	EXPECT_EQ(list.DeleteItemsFrom(removed.get()), 0);
	EXPECT_EQ(list.GetContentSize(), (SPoint{100, 60}));
}
