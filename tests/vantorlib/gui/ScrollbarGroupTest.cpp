/*
 * Checks that the scrollbars of a group share a fixed sum: when one is set, the others take up the
 * difference. Make builds equal horizontal scrollbars from a list of names and registers the group
 * with the fixture's manager; the tests then set one member and read the values back by name.
 */
#include <numeric>

#include "ControlFixture.h"
#include "gui/Scrollbar.h"
#include "gui/ScrollbarGroup.h"

namespace
{
	class ScrollbarGroupTest : public CControlFixture
	{
	protected:
		CScrollbarGroup& Make(std::vector<std::string> names, float max)
		{
			std::vector<SScrollbarDefinition> definitions;
			for (const std::string& name : names)
			{
				SScrollbarDefinition definition;
				definition.name = name;
				definition.maxValue = max;
				definition.stepSize = 1.0f;
				definition.size = SPoint{100, 16};
				definition.horizontal = 1;
				definitions.push_back(definition);
			}
			auto* group = new CScrollbarGroup(*m_Graphics, *m_Manager, definitions, 5);
			m_Manager->Register(group);
			return *group;
		}
	};
}

TEST_F(ScrollbarGroupTest, TwoScrollbarsShareOneHundred)
{
	CScrollbarGroup& group = Make({"Army", "Navy"}, 100.0f);
	// Names are found whatever their case, while an unknown name gives null for the scrollbar.
	EXPECT_FLOAT_EQ(group.GetScrollbarValue("army"), 50.0f);
	EXPECT_FLOAT_EQ(group.GetScrollbarValue("NAVY"), 50.0f);
	const std::pair<float, float> cases[] = {{70.0f, 30.0f}, {100.0f, 0.0f}, {20.0f, 80.0f}};
	for (const auto& [set, other] : cases)
	{
		group.GetScrollbar("Army")->SetValue(set, true, true);
		EXPECT_FLOAT_EQ(group.GetScrollbarValue("Army"), set);
		EXPECT_FLOAT_EQ(group.GetScrollbarValue("Navy"), other);
	}
	EXPECT_EQ(group.GetScrollbar("Fleet"), nullptr);
	EXPECT_FLOAT_EQ(group.GetLayer(), 5.0f);
}

TEST_F(ScrollbarGroupTest, ThreeScrollbarsKeepTheirSum)
{
	CScrollbarGroup& group = Make({"A", "B", "C"}, 10.0f);
	const auto sum = [&] { return group.GetScrollbarValue("A") + group.GetScrollbarValue("B") + group.GetScrollbarValue("C"); };
	EXPECT_FLOAT_EQ(sum(), 15.0f);
	// The sum is 15, so A at 8 leaves 7 for B and C together; how they split it is not checked.
	group.GetScrollbar("A")->SetValue(8.0f, true, true);
	EXPECT_FLOAT_EQ(group.GetScrollbarValue("A"), 8.0f);
	EXPECT_FLOAT_EQ(sum(), 15.0f);
	// With C at 0, A and B must hold the 15 between them, which their maximum of 10 each allows.
	group.GetScrollbar("C")->SetValue(0.0f, true, true);
	EXPECT_FLOAT_EQ(sum(), 15.0f);
}

TEST_F(ScrollbarGroupTest, ClearingTheManagerInAnyOrderIsSafe)
{
	Make({"A", "B"}, 10.0f);
	m_Manager->Clear();
	EXPECT_TRUE(m_Manager->GetObjects().empty());
}
