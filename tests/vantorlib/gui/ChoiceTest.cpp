/*
 * Three window handles are entered in one choice, and the tests switch them on and off to see
 * which are selected and how often the listener is told. The fixture owns the handles and the
 * choice is given raw pointers. A handle must therefore leave the choice before it is destroyed,
 * an order TearDown keeps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GuiFixture.h"
#include "gui/Choice.h"
#include "gui/ChoiceException.h"
#include "gui/WindowHandle.h"

namespace
{
	class CChoiceCounter : public CChoiceListener
	{
	public:
		void OnChoiceChanged(CChoice*) override { ++m_Changes; }
		int m_Changes = 0;
	};

	class ChoiceTest : public CGuiFixture
	{
	protected:
		void SetUp() override
		{
			CGuiFixture::SetUp();
			for (int i = 0; i < 3; ++i)
			{
				m_Handles.push_back(std::make_unique<CWindowHandle>(*m_Manager, &m_Manager->GetScene(), "NoSuchRow"));
				m_Choice.AddLast(m_Handles.back().get());
			}
			m_Choice.Connect(&m_Counter);
		}
		void TearDown() override
		{
			m_Choice.Clear();
			m_Handles.clear();
			CGuiFixture::TearDown();
		}
		CWindowHandle* Entry(int index) { return m_Handles[index].get(); }

		std::vector<std::unique_ptr<CWindowHandle>> m_Handles;
		CChoice m_Choice;
		CChoiceCounter m_Counter;
	};
}

TEST_F(ChoiceTest, MultipleChoiceAnswersInEntryOrder)
{
	// Activated as 1, then 0, but reported as 0, then 1; each switch on or off is one notice.
	Entry(1)->Activate();
	Entry(0)->Activate();
	EXPECT_EQ(m_Choice.GetSelection(), (std::vector<CWindowHandle*>{Entry(0), Entry(1)}));
	EXPECT_EQ(m_Counter.m_Changes, 2);
	Entry(0)->Deactivate();
	EXPECT_EQ(m_Choice.GetSelection(), (std::vector<CWindowHandle*>{Entry(1)}));
	EXPECT_EQ(m_Counter.m_Changes, 3);
}

TEST_F(ChoiceTest, SingleChoiceSwitchesAndNotifiesOnce)
{
	Entry(0)->Activate();
	m_Choice.SetSingleChoice(true);
	EXPECT_TRUE(Entry(0)->IsActive());
	m_Counter.m_Changes = 0;
	// Activating entry 2 also switches entry 0 off, and the two changes together give a single
	// notice.
	Entry(2)->Activate();
	EXPECT_EQ(m_Choice.GetSelection(), (std::vector<CWindowHandle*>{Entry(2)}));
	EXPECT_EQ(m_Counter.m_Changes, 1);
}

TEST_F(ChoiceTest, SingleChoiceWithTwoActiveThrowsAndChangesNothing)
{
	Entry(0)->Activate();
	Entry(1)->Activate();
	// Two active entries leave no single one to keep, so the call throws and both the mode and the
	// selection stay as they were.
	EXPECT_THROW(m_Choice.SetSingleChoice(true), CChoiceException);
	EXPECT_FALSE(m_Choice.IsSingleChoice());
	EXPECT_EQ(m_Choice.GetSelection().size(), 2u);
	m_Choice.SetSingleChoice(false);
	EXPECT_FALSE(m_Choice.IsSingleChoice());
}

TEST_F(ChoiceTest, OrderOperationsAndRemoval)
{
	auto extra = std::make_unique<CWindowHandle>(*m_Manager, &m_Manager->GetScene(), "NoSuchRow");
	m_Choice.InsertAfter(extra.get(), Entry(0));
	EXPECT_EQ(m_Choice.GetEntries()[1], extra.get());
	m_Choice.Remove(extra.get());
	extra->Activate();
	EXPECT_EQ(m_Counter.m_Changes, 0);
	// A null neighbour means the end of the list.
	m_Choice.InsertBefore(extra.get(), nullptr);
	EXPECT_EQ(m_Choice.GetEntries().back(), extra.get());
	// The order is now 0, 1, 2, extra; cutting from index 2 leaves the first two. It also takes
	// extra out before its owner goes at the end of the test.
	m_Choice.RemoveFrom(2);
	EXPECT_EQ(m_Choice.GetCount(), 2);
	Entry(2)->Activate();
	EXPECT_EQ(m_Counter.m_Changes, 0);
}
