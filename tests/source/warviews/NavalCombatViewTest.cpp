// The naval combat view: ship lists that outlive a sunk ship until their rebuild, the leader modifier only for
// unequal admirals, morale measured against the best naval morale, and a side without ships closing the view.
#include "BattleWorldFixture.h"

#include "gui/ListBox.h"
#include "military/SubUnit.h"
#include "warviews/CombatModifierIcons.h"
#include "warviews/NavalCombatView.h"
#include "warviews/ShipEntry.h"

class CNavalCombatViewTest : public CBattleWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpBattleWorld(false);
		if (HasFatalFailure())
			return;
		m_View = std::make_unique<CNavalCombatView>(*m_Context);
		ASSERT_NE(m_View->GetWindow(), nullptr);
	}

	void TearDown() override
	{
		m_View.reset();
		CBattleWorldFixture::TearDown();
	}

	void ShowSeaBattle(bool withAttacker = true)
	{
		StartNavalBattle(withAttacker);
		m_View->SetUnit(*m_Defender);
		m_View->Open();
		m_View->Update();
	}

	const CListBox& Ships(const char* name)
	{
		return *dynamic_cast<CListBox*>(FindElement(*m_View->GetWindow()->GetSubWindow("naval"), name));
	}

	std::unique_ptr<CNavalCombatView> m_View;
};

TEST_F(CNavalCombatViewTest, ASunkShipKeepsItsRowUntilTheRebuild)
{
	ShowSeaBattle();
	ASSERT_EQ(Ships("left_side").GetItemCount(), static_cast<int>(m_Attacker->GetSubUnits().size()));
	auto* row = static_cast<CShipEntry*>(Ships("left_side").GetRows().front());
	const std::string strength = TextOf(*row->GetWindow(), "ship_str");
	// Sunk as the battle sinks a ship: out of its side and its navy, then gone.
	CSubUnit* ship = m_Attacker->GetSubUnits().front();
	m_SeaBattle->GetAttacker()->RemoveSubUnit(ship);
	m_Attacker->RemoveSubUnit(ship);
	delete ship;
	row->Refresh();
	EXPECT_EQ(TextOf(*row->GetWindow(), "ship_str"), strength);
	EXPECT_TRUE(row->GetTooltip().text.empty());
	m_View->Update();
	EXPECT_EQ(Ships("left_side").GetItemCount(), static_cast<int>(m_Attacker->GetSubUnits().size()));
}

TEST_F(CNavalCombatViewTest, EqualAdmiralsShowTheDieAlone)
{
	ShowSeaBattle();
	ASSERT_EQ(m_SeaBattle->GetAttacker()->GetProwess(), m_SeaBattle->GetDefender()->GetProwess());
	const CCombatModifierIcons& icons = m_View->GetModifierIcons(true);
	int shown = 0;
	for (size_t i = 0; i < icons.GetWindows().size(); ++i)
		shown += icons.GetIcon(static_cast<int>(i))->IsVisible() ? 1 : 0;
	EXPECT_EQ(shown, 1);
	EXPECT_EQ(icons.GetIcon(0)->GetFrame(), 6 + m_SeaBattle->GetAttacker()->GetDice());
}

TEST_F(CNavalCombatViewTest, MoraleIsMeasuredAgainstTheBestNavalMorale)
{
	StartNavalBattle();
	EXPECT_GE(CNavalCombatView::GetMaxNavalMorale(*m_SeaBattle), FIXED_1);
	for (CSubUnit* ship : m_Attacker->GetSubUnits())
		ship->SetMorale(CFixedPoint(50));
	m_View->SetUnit(*m_Defender);
	m_View->Update();
	EXPECT_EQ(IconOf(*m_View->GetWindow()->GetSubWindow("attacker"), "morale")->GetFrame(), 100);
}

TEST_F(CNavalCombatViewTest, ASideWithoutShipsHidesTheView)
{
	ShowSeaBattle(false);
	EXPECT_FALSE(m_View->IsOpen());
}
