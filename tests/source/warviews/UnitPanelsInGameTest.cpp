// The unit panels in a running single-player game with the real views: a selected army's panel takes the place of
// the open province panel, and Escape closes it.

#include "WarViewsInGameFixture.h"

#include "country/Country.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "military/Unit.h"
#include "panels/InGamePanels.h"
#include "warviews/InGameWarViews.h"
#include "warviews/UnitPanels.h"

namespace
{
class UnitPanelsInGameTest : public CWarViewsInGameFixture
{
protected:
	CInGameWarViews& Views() { return dynamic_cast<CInGameWarViews&>(*m_Idler->GetViews()); }

	CUnit* FirstArmy() const
	{
		const CCountry* player = m_State->GetPlayerTag().GetCountry();
		for (CUnit* unit : player->GetUnits())
			if (unit->IsArmy())
				return unit;
		return nullptr;
	}
};
}

TEST_F(UnitPanelsInGameTest, AnArmysPanelReplacesTheProvincePanelAndEscapeClosesIt)
{
	CUnit* army = FirstArmy();
	ASSERT_NE(army, nullptr);
	m_Idler->ShowProvinceView(m_State->GetPlayerTag().GetCountry()->GetCapital());
	Frames(1);
	ASSERT_TRUE(Views().IsProvinceViewOpen());
	m_Idler->AddToSelection(army);
	Frames(2);
	EXPECT_FALSE(Views().IsProvinceViewOpen());
	ASSERT_NE(Views().GetUnitPanels(), nullptr);
	EXPECT_GT(Views().GetUnitPanels()->CountShownPanels(), 0);

	CInputEvent escape;
	escape.m_isKey = 1;
	escape.m_keyCode = KEY_ESCAPE;
	escape.m_message = MSG_KEY_DOWN;
	m_Idler->QueueInputEvent(escape);
	Frames(2);
	EXPECT_EQ(m_Idler->GetSelectionCount(), 0);
	EXPECT_EQ(Views().GetUnitPanels()->CountShownPanels(), 0);
	EXPECT_FALSE(Views().IsProvinceViewOpen());
}
