// The ledger's test page of two boxes over the countries, drawn on headless OpenGL over the sample world at
// 1805.3.4 played by FRA: a click on a sort button orders the first box by its provinces, a click on a row of the
// second centres the map on that country's capital.

#include <gtest/gtest.h>

#include <algorithm>

#include "LedgerFixture.h"
#include "PixelImage.h"
#include "core/InputEvent.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiKind.h"
#include "gui/ListBox.h"
#include "gui/WindowHandle.h"

namespace
{
class LedgerPixelTest : public CLedgerFixture
{
protected:
	void SetUp() override
	{
		SetUpLedger(true);
		if (IsSkipped() || HasFatalFailure())
			return;
		m_Ledger->ShowPage(0);
		// Opening places the ledger where its type puts it; the picture holds it higher.
		m_Ledger->SetVisible(true);
		m_Ledger->GetWindow()->SetPosition(SPoint{8, 22});
	}

	// A press and a release of the left button at the point, each in a frame of its own.
	void Click(SPoint point)
	{
		m_Mouse.m_At = point;
		for (int action : {CInputEvent::ACTION_PRESSED, CInputEvent::ACTION_RELEASED})
		{
			CList<CInputEvent> events;
			CInputEvent event;
			event.InitMouseButton(&m_Mouse, action, CInputEvent::BUTTON_LEFT);
			events.PushBack(event);
			m_Manager->Update(&m_Mouse, 0, events);
		}
	}

	// The point a few pixels into the control of the box window, its corner added up from the ledger's.
	SPoint Inside(int box, SPoint own, SPoint add = {6, 6})
	{
		const SPoint ledger = m_Ledger->GetWindow()->GetPosition();
		const SPoint window = BoxWindow(box).GetPosition();
		return SPoint{static_cast<int16_t>(ledger.x + window.x + own.x + add.x), static_cast<int16_t>(ledger.y + window.y + own.y + add.y)};
	}
};
}

TEST_F(LedgerPixelTest, TwoBoxesSortedAndARowClicked)
{
	const auto* sortButtons = BoxWindow(0).GetSubWindow("ledger_sort_buttons");
	const auto* provinces = dynamic_cast<const CGuiButton*>(sortButtons->FindChild("b1"));
	ASSERT_NE(provinces, nullptr);
	Click(Inside(0, provinces->GetPosition()));
	const CLedgerBox& box = m_Ledger->GetCurrentPageRecord().Boxes[0];
	EXPECT_EQ(box.SortColumn, 1);
	EXPECT_TRUE(box.SortAscending);
	const auto count = [](CLedgerRow row) { return row.FindCountry()->GetOwnedProvinces().size(); };
	const std::vector<CLedgerRow>& rows = m_Ledger->GetBoxRows(0);
	EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [&count](CLedgerRow a, CLedgerRow b) { return count(a) < count(b); }));

	auto* list = dynamic_cast<CListBox*>(BoxWindow(1).Find(GUI_KIND_LISTBOX, CLedgerInterface::LIST_NAME));
	ASSERT_NE(list, nullptr);
	ASSERT_GT(list->GetItemCount(), 2);
	const SPoint listCorner = list->GetPosition();
	const SPoint entry = list->GetRows()[2]->GetPosition();
	m_Mouse.m_At = Inside(1, SPoint{static_cast<int16_t>(listCorner.x + entry.x), static_cast<int16_t>(listCorner.y + entry.y)}, {200, 10});
	CList<CInputEvent> none;
	m_Manager->Update(&m_Mouse, 0, none);
	CInputEvent release;
	release.InitMouseButton(&m_Mouse, CInputEvent::ACTION_RELEASED, CInputEvent::BUTTON_LEFT);
	std::vector<CInputEvent> events{release};
	m_Ledger->HandleRowInput(events);
	EXPECT_TRUE(events.front().m_handled);
	const auto* clicked = m_Ledger->GetBoxRows(1)[2].FindCountry();
	EXPECT_EQ(m_LedgerIdler.centred, std::vector<int>{clicked->GetCapital()});

	// The pointer rests on the fourth row of the first box, which lights.
	auto* first = dynamic_cast<CListBox*>(BoxWindow(0).Find(GUI_KIND_LISTBOX, CLedgerInterface::LIST_NAME));
	const SPoint fourth = first->GetRows()[3]->GetPosition();
	m_Mouse.m_At = Inside(0, SPoint{static_cast<int16_t>(first->GetPosition().x + fourth.x), static_cast<int16_t>(first->GetPosition().y + fourth.y)}, {300, 8});
	m_Manager->Update(&m_Mouse, 0, none);
	CInputEvent move;
	move.InitMouseButton(&m_Mouse, CInputEvent::ACTION_NONE, CInputEvent::BUTTON_NONE);
	events = {move};
	m_Ledger->HandleRowInput(events);
	EXPECT_EQ(m_LedgerIdler.centred.size(), 1u);
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), TEST_DATA_DIR "/ledger_two_boxes.png"));
}
