// The tooltip dispatcher of a running game with its real views: with the top bar, an army's panel, the province
// panel, a country tab and the list of triggered modifiers open, every element answers without fault, and those
// whose row always has a text show one.

#include "../application/InGameFixture.h"

#include "application/InGameTooltips.h"
#include "application/MapInput.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "country/Country.h"
#include "gui/GuiManager.h"
#include "gui/GuiObject.h"
#include "military/Unit.h"
#include "panels/ModifierListWindow.h"
#include "warviews/InGameWarViews.h"

#include <set>

namespace
{
class InGameTooltipRoutesTest : public InGameIdlerTest
{
protected:
	void SetUp() override
	{
		InGameIdlerTest::SetUp();
		CInGameWarViews::Install();
		Start();
	}
	void TearDown() override
	{
		CInGameViews::SetMaker(nullptr);
		InGameIdlerTest::TearDown();
	}
};
}

TEST_F(InGameTooltipRoutesTest, EveryElementOfTheOpenWindowsAnswers)
{
	CCountry& france = *m_State->GetPlayerTag().GetCountry();
	m_Idler->ShowProvinceView(france.GetCapital());
	for (CUnit* unit : france.GetUnits())
		if (!unit->IsNavy())
		{
			m_Idler->AddToSelection(unit);
			break;
		}
	Frames(3);
	m_Idler->OpenCountryTab(0, 0);
	m_Idler->OpenModifierList();
	Frames(3);
	// Rows of fixed texts and of the player's figures, and the modifier list's.
	const std::set<int> answering = {9, 12, 13, 14, 15, 19, 20, 21, 22, 23, 24, 25, 26, 27, 34, 38, 39, 40, 41, 42, 43, 44,
		45, 46, 49, 50, 52, 55, 56, 57, 58, 59, 60};
	CInGameTooltips& tooltips = m_Idler->GetTooltips();
	const std::vector<CGuiObject*> elements = m_Idler->GetGui()->GetObjects();
	int answered = 0;
	std::set<int> rows;
	for (const CGuiObject* element : elements)
	{
		const CTooltipInfo info = m_Idler->BuildTooltip(*element);
		EXPECT_EQ(tooltips.GetHoveredElement(), element);
		const int row = tooltips.FindRow(*element);
		if (!element->IsVisible() || !answering.contains(row))
			continue;
		rows.insert(row);
		++answered;
		EXPECT_NE(info.text, "") << element->GetTypeName() << " in " << element->GetScope() << ", row " << row;
	}
	EXPECT_GT(answered, 5);
	EXPECT_TRUE(rows.contains(19)) << "the treasury";
	EXPECT_TRUE(rows.contains(9)) << "the modifier list";
}

// The key opens the list even with the game's windows on screen.
TEST_F(InGameTooltipRoutesTest, TheModifierListKeyOpensTheListOverTheGame)
{
	Frames(2);
	CInputEvent key;
	key.m_isKey = 1;
	key.m_keyCode = CMapInput::MODIFIER_LIST_KEY;
	key.m_message = MSG_KEY_DOWN;
	m_Idler->QueueInputEvent(key);
	Frames(2);
	const auto* views = dynamic_cast<const CInGameWarViews*>(m_Idler->GetViews());
	ASSERT_NE(views, nullptr);
	EXPECT_TRUE(views->GetModifierList()->IsShown());
}
