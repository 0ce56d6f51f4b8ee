// The battle icon over a province: the player's side of the battle picks the player's unit in it, the other side's
// search comes second, and a bystander's click does nothing; without a battle the map centres on the province.
#include "ProvinceWorld.h"

#include "gamestate/NullIdlerServices.h"
#include "map/MapSelection.h"
#include "military/Army.h"
#include "military/CombatSide.h"
#include "military/LandCombat.h"
#include "military/SubUnit.h"

#include <memory>
#include <vector>

namespace
{
// The state the clicks reach: its selection, the provinces it centred on and how often its panels closed.
class CIconClickState : public CNullIdlerServices
{
public:
	void ClearSelection() override { m_Selection.Clear(); }
	void AddToSelection(CTooltipSource* item) override { m_Selection.Select(item); }
	void CloseAllPanels() override { ++m_PanelsClosed; }
	void CenterMapOn(const CProvince& province) override { m_Centred.push_back(province.GetId()); }
	CMapSelection m_Selection;
	std::vector<int> m_Centred;
	int m_PanelsClosed = 0;
};

class ProvinceIconClick : public CProvinceWorld
{
protected:
	void SetUp() override
	{
		CProvinceWorld::SetUp();
		CGameState* state = CGameState::GetInstance();
		state->SetPlayerTag(Tag(FRA));
		state->SetIdler(&m_State);
	}
	void TearDown() override
	{
		m_State.m_Selection.Clear();
		if (m_Battle)
			m_Battle->Close();
		CGameState::GetInstance()->SetIdler(nullptr);
		CProvinceWorld::TearDown();
	}

	CArmy* Army(int country, int province)
	{
		auto army = std::make_unique<CArmy>();
		army->SetCountry(Tag(country));
		auto* regiment = new CSubUnit();
		regiment->SetStrength(CFixedPoint(1));
		army->InsertSubUnits({regiment}, CUnit::FLANK_CENTRE);
		Province(province)->AddUnit(army.get());
		m_Units.push_back(std::move(army));
		return static_cast<CArmy*>(m_Units.back().get());
	}

	// A battle in the province with the attacker's and the defender's armies.
	void Battle(int province, CArmy* attacker, CArmy* defender)
	{
		m_Battle = std::make_unique<CLandCombat>();
		m_Battle->SetLocation(Province(province));
		m_Battle->CreateSides();
		m_Battle->AddAttackingUnit(attacker);
		m_Battle->AddDefendingUnit(defender);
		Province(province)->SetBattle(m_Battle.get());
	}

	CIconClickState m_State;
	std::vector<std::unique_ptr<CUnit>> m_Units;
	std::unique_ptr<CLandCombat> m_Battle;
};
}

// Without a battle the icon centres the map on the province, which becomes the selection.
TEST_F(ProvinceIconClick, WithoutABattleTheProvinceIsSelected)
{
	EXPECT_FALSE(Province(2)->OnBattleIconClick(Tag(FRA), Tag(GBR))) << "never handled";
	EXPECT_EQ(m_State.m_Centred, std::vector<int>{2});
	ASSERT_EQ(m_State.m_Selection.GetCount(), 1);
	EXPECT_EQ(m_State.m_Selection.GetHead()->m_Value, Province(2));
	Province(2)->SelectSiegeUnit(Tag(FRA), false);
	EXPECT_EQ(m_State.m_Selection.GetCount(), 1) << "selected already";
}

// The player defends: the defenders' icon finds the player's army on its own side and closes the panels first; the
// attackers' finds it on the other side and only clears. A bystander's click changes nothing.
TEST_F(ProvinceIconClick, ThePlayersArmyInTheBattleBecomesTheSelection)
{
	CArmy* french = Army(FRA, 2);
	CArmy* british = Army(GBR, 2);
	Battle(2, british, french);
	Province(2)->OnBattleIconClick(Tag(GBR), Tag(FRA));
	ASSERT_EQ(m_State.m_Selection.GetCount(), 1);
	EXPECT_EQ(m_State.m_Selection.GetHead()->m_Value, french);
	EXPECT_EQ(m_State.m_PanelsClosed, 1);
	m_State.m_Selection.Clear();
	Province(2)->SelectBattleUnit(Tag(FRA), true);
	EXPECT_EQ(m_State.m_Selection.GetHead()->m_Value, french);
	EXPECT_EQ(m_State.m_PanelsClosed, 1) << "found on the other side: no panel closes";
	m_State.m_Selection.Clear();
	Province(2)->OnBattleIconClick(Tag(GBR), Tag(OST));
	EXPECT_TRUE(m_State.m_Selection.IsEmpty());
	EXPECT_TRUE(m_State.m_Centred.empty());
}
