// The battle windows drawn on headless OpenGL over the sample world at 1805.3.4: GBR's army attacking FRA's in
// province 307.
#include "BattleWorldFixture.h"

#include "gamestate/MessageParameterList.h"
#include "military/BattleReport.h"
#include "rules/BattleResult.h"
#include "warviews/CombatView.h"
#include "warviews/EndOfLandCombatPopup.h"
#include "warviews/NavalCombatView.h"
#include "warviews/SiegeView.h"

namespace
{
// The pixel tests share one pattern: start a battle from the base fixture, fix its dice or other
// state, open the window at a set position and compare a drawn frame with a stored picture.
class BattleViewsPixelTest : public CBattleWorldFixture
{
protected:
	// True asks the base fixture for the set-up that can draw; the tests that check only state
	// pass false.
	void SetUp() override { SetUpBattleWorld(true); }

	static std::string Reference(const std::string& name) { return TEST_DATA_DIR "/" + name; }

	// The view's window where it fits the test's small screen: the game places it below its bars.
	static void PlaceOnSmallScreen(const CBattleWindowView& view, SPoint position)
	{
		// The assertion returns only from this helper, and it compiles here because the function
		// returns void.
		ASSERT_NE(view.GetWindow(), nullptr);
		view.GetWindow()->SetPosition(position);
	}
};
}

TEST_F(BattleViewsPixelTest, BattleViewOfALandBattle)
{
	StartLandBattle();
	// Dice are set by hand so that the drawn numbers match the reference picture on each run.
	m_Battle->GetAttacker()->SetDice(4);
	m_Battle->GetDefender()->SetDice(2);
	m_Battle->GetDefender()->SetReserveChoice(3, 1);
	CCombatView view(*m_Context);
	PlaceOnSmallScreen(view, SPoint{16, 30});
	// The view is given the defending unit, not the battle, so it has to reach the fight through
	// that unit.
	view.SetUnit(*m_Defender);
	view.Open();
	view.Update();
	// This frame's result is dropped; only the picture of the second frame is compared.
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), Reference("battle_view.png")));
}

TEST_F(BattleViewsPixelTest, SiegeViewOfABesiegedProvince)
{
	StartSiege();
	m_Siege->GetLocation()->SetBreach(1);
	m_Siege->GetLocation()->SetSiegeResult(4);
	CSiegeView view(*m_Context);
	PlaceOnSmallScreen(view, SPoint{96, 60});
	// Unlike the battle views, the siege view is pointed at a province id, not at a unit.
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
	PlaceOnSmallScreen(view, SPoint{16, 30});
	view.SetUnit(*m_Defender);
	view.Open();
	view.Update();
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), Reference("naval_combat_view.png")));
}

TEST_F(BattleViewsPixelTest, LandBattleReport)
{
	CBattleResult result;
	result.SetName("Battle of Desstead");
	result.SetScore(CFixedPoint::FromRaw(8400));
	result.GetAttacker().SetCountry(Tag("GBR"));
	result.GetDefender().SetCountry(Tag("FRA"));
	result.GetDefenderCountries() = {Tag("FRA")};
	// Each row is an index into the losses and an amount. Row {1, 1200} gives the attacker 1200 of
	// 7200 and the defender 600 of 8400, so both sides show different figures.
	const int attacker[][2] = {{1, 1200}, {4, 300}, {5, 100}};
	for (const auto& row : attacker)
	{
		result.GetAttacker().GetLosses().SetCurrent(row[0], row[1]);
		result.GetAttacker().GetLosses().SetMaximum(row[0], row[1] * 6);
		result.GetDefender().GetLosses().SetCurrent(row[0], row[1] / 2);
		result.GetDefender().GetLosses().SetMaximum(row[0], row[1] * 7);
	}
	CMessageParameterList parameters;
	parameters.Add("NAME", result.GetName());
	parameters.Add("WINORLOSE", "Victory");
	for (const char* key : {"A_IDEAPOINT", "A_EXHAUSTION", "A_PRESTIGE", "D_IDEAPOINT", "D_EXHAUSTION", "D_PRESTIGE"})
	{
		// These six values travel as a number in m_FirstWord with an empty text, unlike the text
		// parameters around them.
		CMessageParameter value(key, std::string());
		value.m_FirstWord = 1250;
		parameters.Add(value);
	}
	parameters.Add("EVENT_DATE", "4 March: Hour 9");
	parameters.Add("EVENT_TEXT", "The Brennish guns open fire on the Frankish centre across the river at first light.");
	// The result's own parameters join the same list, so this has to come before the message is
	// built from it.
	AddBattleReportParameters(parameters, result);
	const CMessageValue message(nullptr, parameters, Tag("FRA"), 0, &Province(PROVINCE), CCountryTag(), 0, std::string());
	// The popup gets its whole content from the message in its constructor; no Open or Update call
	// is needed before drawing.
	CEndOfLandCombatPopup popup(*m_Context, message);
	DrawFrame();
	EXPECT_TRUE(MatchesReference(DrawFrame(), Reference("land_battle_report.png")));
}
