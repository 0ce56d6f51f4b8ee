// Which unit panel a selection of armies and navies calls for, and when the list may merge or reorganise its units.
#include "application/UnitListPanel.h"
#include "map/MapSelection.h"
#include "military/Army.h"
#include "military/Navy.h"

#include "SampleGameTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class UnitListChoice : public CSampleGameTest
{
protected:
	void TearDown() override
	{
		m_Selection.ListClear();
		m_Units.clear();
		CSampleGameTest::TearDown();
	}

	// The selection of the units in order: "a" an army, "n" a navy, named by their place in the text.
	void Select(const std::string& kinds)
	{
		m_Selection.ListClear();
		m_Units.clear();
		for (char kind : kinds)
		{
			std::unique_ptr<CUnit> unit;
			if (kind == 'a')
				unit = std::make_unique<CArmy>();
			else
				unit = std::make_unique<CNavy>();
			unit->SetName(std::string(1, kind) + std::to_string(m_Units.size()));
			m_Selection.PushBack(unit.get());
			m_Units.push_back(std::move(unit));
		}
	}

	std::vector<std::string> Listed(const CUnitListPanel::SChoice& choice) const
	{
		std::vector<std::string> names;
		for (const CUnit* unit : choice.listed)
			names.push_back(unit->GetName());
		return names;
	}

	CMapSelection m_Selection;
	std::vector<std::unique_ptr<CUnit>> m_Units;
};
}

TEST_F(UnitListChoice, TheSelectionChoosesTheSingleUnitPanelOrTheList)
{
	using Names = std::vector<std::string>;
	const struct
	{
		const char* selection;
		CUnitListPanel::EPanel panel;
		Names listed;
	} cases[] = {
		{"", CUnitListPanel::PANEL_NONE, {}},
		{"a", CUnitListPanel::PANEL_SINGLE_UNIT, {"a0"}},
		{"aa", CUnitListPanel::PANEL_UNIT_LIST, {"a0", "a1"}},
		{"aann", CUnitListPanel::PANEL_UNIT_LIST, {"n2", "n3"}},
		{"nnaa", CUnitListPanel::PANEL_UNIT_LIST, {"a2", "a3"}},
		{"aan", CUnitListPanel::PANEL_SINGLE_UNIT, {"n2"}},
		{"nana", CUnitListPanel::PANEL_UNIT_LIST, {"a1", "a3"}},
		{"annn", CUnitListPanel::PANEL_SINGLE_UNIT, {"a0"}},
	};
	for (const auto& c : cases)
	{
		Select(c.selection);
		const CUnitListPanel::SChoice choice = CUnitListPanel::Choose(m_Selection);
		EXPECT_EQ(choice.panel, c.panel) << c.selection;
		EXPECT_EQ(Listed(choice), c.listed) << c.selection;
	}
}

// Units standing together out of battle may merge; exactly two selected may also reorganise.
TEST_F(UnitListChoice, MergeNeedsTwoOrMoreAndReorganiseExactlyTwo)
{
	const struct
	{
		const char* selection;
		bool merge, reorganise;
	} cases[] = {{"aaa", true, false}, {"aa", true, true}, {"nn", true, true}, {"a", false, false}};
	for (const auto& c : cases)
	{
		Select(c.selection);
		const CUnitListPanel::SChoice choice = CUnitListPanel::Choose(m_Selection);
		EXPECT_EQ(choice.canMerge, c.merge) << c.selection;
		EXPECT_EQ(choice.canReorganise, c.reorganise) << c.selection;
	}
	Select("aaa");
	m_Units[1]->SetRetreating(true);
	EXPECT_FALSE(CUnitListPanel::Choose(m_Selection).canMerge) << "a retreating army";
}
