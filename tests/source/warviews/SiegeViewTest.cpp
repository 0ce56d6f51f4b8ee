// The siege view: what blocks an assault and in which order it says so, the fortress picture by the siege's
// progress, and one assault command per click when nothing blocks it.
#include "BattleWorldFixture.h"

#include "map/ProvinceTemplate.h"
#include "military/AssaultCommand.h"
#include "military/SubUnit.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "warviews/SiegeView.h"

// Checks how the siege view turns the state of a siege into blockers, reasons, a town picture and
// posted commands. SetUp starts the siege before it creates the view, because the view is pointed
// at the siege's province. The tests change the player, the regiments or the siege result in the
// game state; blockers and reasons follow at once, while drawn elements are read after Update.
class CSiegeViewTest : public CBattleWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpBattleWorld(false);
		// A fatal failure inside the helper only leaves the helper, so SetUp has to stop itself
		// before it uses a half-built world.
		if (HasFatalFailure())
			return;
		StartSiege();
		m_View = std::make_unique<CSiegeView>(*m_Context);
		ASSERT_NE(m_View->GetWindow(), nullptr);
		m_View->SetProvince(m_Siege->GetLocation()->GetId());
	}

	void TearDown() override
	{
		// The view was built on *m_Context, so it goes before the fixture takes the world down.
		m_View.reset();
		CBattleWorldFixture::TearDown();
	}

	void PlayAs(const char* letters) { CGameState::GetInstance()->SetPlayerTag(Tag(letters)); }

	// Every besieging regiment at the strength and morale.
	void SetBesiegers(CFixedPoint strength, CFixedPoint morale)
	{
		for (CSubUnit* subUnit : m_Attacker->GetSubUnits())
		{
			subUnit->SetStrength(strength);
			subUnit->SetMorale(morale);
		}
	}

	std::string AssaultReasons()
	{
		return m_View->GetTooltip(*FindElement(*m_View->GetWindow(), "assault_button")).description;
	}

	std::unique_ptr<CSiegeView> m_View;
};

TEST_F(CSiegeViewTest, TheDefenderOnlyHearsThatHeDefends)
{
	// Strength and morale are far too low as well, so the exact match shows that defending hides
	// the other reasons.
	SetBesiegers(CFixedPoint::FromRaw(1), CFixedPoint::FromRaw(100));
	EXPECT_EQ(m_View->GetAssaultBlockers(), CSiege::BLOCKED_DEFENDING);
	EXPECT_EQ(AssaultReasons(), "\n" + Localise("DEFENDING_SIEGE"));
	ASSERT_TRUE(m_View->Update());
	EXPECT_TRUE(dynamic_cast<CGuiControl*>(m_View->GetWindow()->FindChild("assault_button"))->IsDisabled());
}

TEST_F(CSiegeViewTest, EveryReasonInItsOrder)
{
	PlayAs("DUN");
	const int foot = m_Attacker->GetSubUnits().size();
	// Raw values are thousandths: four regiments get 24.750 each, 99 men in all, one short of the
	// hundred that suffice. Morale 0.4 lies below the one half needed.
	SetBesiegers(CFixedPoint::FromRaw(99000 / foot), CFixedPoint::FromRaw(400));
	m_Siege->GetLocation()->GetTemplate()->SetIslandFort(true);
	EXPECT_EQ(AssaultReasons(), "\n" + Localise("NOT_LEADING_SIEGE") + "\n" + Localise("NOT_ENOUGH_FORCES") + "\n" +
			Localise("NEED_HIGHER_MORALE_TO_ASSAULT") + "\n" + Localise("ISLAND_FORT_MUST_HAVE_BLOCKADE"));
	m_Siege->GetLocation()->GetTemplate()->SetIslandFort(false);
}

TEST_F(CSiegeViewTest, MoraleOfOneHalfAndAHundredFootSoldiersDoNotBlock)
{
	PlayAs("GBR");
	SetBesiegers(CFixedPoint(), CFixedPoint::FromRaw(500));
	// One foot regiment alone holds men, which puts the infantry exactly on the limit.
	for (CSubUnit* subUnit : m_Attacker->GetSubUnits())
	{
		if (subUnit->GetType() <= 3)
		{
			subUnit->SetStrength(CFixedPoint(100));
			break;
		}
	}
	ASSERT_EQ(m_Siege->GetAttacker()->GetUnits().GetInfantryStrength(), CFixedPoint(100));
	EXPECT_EQ(m_View->GetAssaultBlockers(), 0);
	EXPECT_EQ(AssaultReasons().rfind(Localise("ASSAULT_DELAYED"), 0), 0u);
}

TEST_F(CSiegeViewTest, TheTownShowsTheSiegesProgress)
{
	const int surrender = NSiege::SURRENDER;
	struct
	{
		int result;
		int frame;
	} cases[] = {{0, 1}, {surrender * 15 / 100 - 1, 2}, {surrender * 15 / 100, 3}, {surrender * 30 / 100, 4}};
	// With a surrender value of 20 the results would be 0, 2, 3 and 6; other multiples of 20 also
	// keep 15 and 30 percent whole.
	ASSERT_EQ(surrender % 20, 0) << "the cases need whole shares of " << surrender;
	for (const auto& c : cases)
	{
		m_Siege->GetLocation()->SetSiegeResult(c.result);
		m_View->Update();
		EXPECT_EQ(IconOf(*m_View->GetWindow(), "siege_town")->GetFrame(), c.frame) << c.result;
	}
}

TEST_F(CSiegeViewTest, OneAssaultPerClickWhenAllowed)
{
	PlayAs("GBR");
	SetBesiegers(CFixedPoint(1000), FIXED_1);
	ASSERT_TRUE(m_View->Update());
	m_View->OnAssault();
	ASSERT_EQ(m_Context->m_Posted.size(), 1u);
	EXPECT_NE(dynamic_cast<CAssaultCommand*>(m_Context->m_Posted[0].get()), nullptr);
	EXPECT_TRUE(m_Context->m_Posted[0]->IsValid());
	m_View->OnAssault();
	EXPECT_EQ(m_Context->m_Posted.size(), 2u);
	PlayAs("FRA");
	// No Update ran since the player changed, so the click itself must test the blockers.
	m_View->OnAssault();
	EXPECT_EQ(m_Context->m_Posted.size(), 2u);
}

TEST_F(CSiegeViewTest, AnEndedSiegeClosesTheView)
{
	m_Siege.reset();
	EXPECT_EQ(m_View->GetSiege(), nullptr);
	EXPECT_FALSE(m_View->Update());
	EXPECT_TRUE(m_View->GetTooltip(*FindElement(*m_View->GetWindow(), "siege_town")).text.empty());
	EXPECT_TRUE(m_View->OnReload());
}
