// The battle windows drawn on headless OpenGL over the sample world at 1805.3.4: GBR's army attacking FRA's in
// province 307.
#include "BattleWorldFixture.h"

#include "warviews/CombatView.h"
#include "warviews/NavalCombatView.h"
#include "warviews/SiegeView.h"

namespace
{
class BattleViewsPixelTest : public CBattleWorldFixture
{
protected:
	void SetUp() override { SetUpBattleWorld(true); }

	static std::string Reference(const std::string& name) { return TEST_DATA_DIR "/" + name; }
};
}

TEST_F(BattleViewsPixelTest, BattleViewOfALandBattle)
{
	StartLandBattle();
	m_Battle->GetAttacker()->SetDice(4);
	m_Battle->GetDefender()->SetDice(2);
	m_Battle->GetDefender()->SetReserveChoice(3, 1);
	CCombatView view(*m_Context);
	view.SetUnit(*m_Defender);
	view.Open();
	view.Update();
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), Reference("battle_view.png")));
}

TEST_F(BattleViewsPixelTest, SiegeViewOfABesiegedProvince)
{
	StartSiege();
	m_Siege->GetLocation()->SetBreach(1);
	m_Siege->GetLocation()->SetSiegeResult(4);
	CSiegeView view(*m_Context);
	view.SetProvince(m_Siege->GetLocation()->GetId());
	view.Open();
	view.Update();
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), Reference("siege_view.png")));
}

TEST_F(BattleViewsPixelTest, NavalCombatViewOfASeaBattle)
{
	StartNavalBattle();
	m_SeaBattle->GetAttacker()->SetDice(6);
	m_SeaBattle->GetDefender()->SetDice(1);
	m_SeaBattle->GetAttacker()->SetPosition(CFixedPoint::FromRaw(755));
	CNavalCombatView view(*m_Context);
	view.SetUnit(*m_Defender);
	view.Open();
	view.Update();
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), Reference("naval_combat_view.png")));
}
