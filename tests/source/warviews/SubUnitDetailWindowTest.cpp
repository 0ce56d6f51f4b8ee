// The detail window of a regiment or ship: its combat values, stepping through its unit and the enemies it destroyed.

#include "UnitPanelWorld.h"

#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/TextBox.h"
#include "military/SubUnit.h"
#include "rules/Localise.h"
#include "rules/SubUnitDefinition.h"
#include "rules/SubUnitType.h"
#include "warviews/SingleUnitPanel.h"
#include "warviews/SubUnitDetailWindow.h"

namespace
{
// Shows regiments and ships in the detail window that belongs to the single-unit panel and reads
// back its texts and tooltips. ShowSubUnit chooses what is displayed, and the texts can be read
// straight after it without a separate refresh. Next and previous then step from that regiment
// through the unit it belongs to.
class SubUnitDetailWindowTest : public CUnitPanelWorld
{
protected:
	void SetUp() override { SetUpUnits(false); }

	CSubUnitDetailWindow& Detail() { return m_Panels->GetSingleUnitPanel().GetDetailWindow(); }

	// A missing box gives an empty text, which differs from every value expected here.
	std::string Shown(const char* name)
	{
		const auto* box = dynamic_cast<const CTextBox*>(FindElement(*Detail().GetWindow(), name));
		return box != nullptr ? box->GetText() : std::string();
	}

	CTooltipInfo TooltipOf(const char* name) { return Detail().GetTooltip(*FindElement(*Detail().GetWindow(), name)); }

	// Attack can also depend on a country modifier; the tests require it to be zero so that the
	// shown value follows from definition and strength alone.
	static bool HasNoModifier(const CSubUnit& subUnit, int key)
	{
		return CSubUnit::GetCountryModifier(subUnit.GetCountry(), key) == CFixedPoint();
	}
};
}

TEST_F(SubUnitDetailWindowTest, AttackCountsTheMenOfARegimentInThousandsAndAShipsStrengthAsItIs)
{
	CArmy* army = RaiseUnit<CArmy>(*Tag("CAS").GetCountry(), Province(PROVINCE), {"CAS_Infantry_Brigade"}, "Tercio");
	CSubUnit& regiment = *army->GetSubUnits()[0];
	ASSERT_EQ(regiment.GetDefinition().GetAttack(1), CFixedPoint(1));
	ASSERT_TRUE(HasNoModifier(regiment, GetAttackModifierKey(regiment.GetType())));
	regiment.SetStrength(CFixedPoint(2400));
	Detail().ShowSubUnit(regiment);
	// Attack 1 times 2400 men counted as 2.4 thousands gives 2.4.
	EXPECT_EQ(Shown("attack_c"), "2.4");
	CNavy* navy = Navy({SHIPS_OF_THE_LINE}, PROVINCE);
	CSubUnit& ship = *navy->GetSubUnits()[0];
	ASSERT_TRUE(HasNoModifier(ship, GetAttackModifierKey(ship.GetType())));
	ship.SetStrength(CFixedPoint(1));
	Detail().ShowSubUnit(ship);
	// Strength 1 leaves the ship's attack as defined; dividing by a thousand here too would all
	// but erase it.
	EXPECT_EQ(Shown("attack_c"), FixedPointToString(ship.GetDefinition().GetAttack(1), 1));
}

TEST_F(SubUnitDetailWindowTest, NextAndPreviousWrapRoundTheUnit)
{
	CArmy* army = Army({LINE, GUARD, CUIRASSIERS});
	const std::vector<CSubUnit*> subUnits = army->GetSubUnits();
	// Both buttons go to the same handler, which tells the direction from the element it is given.
	CGuiObject* next = FindElement(*Detail().GetWindow(), "next");
	CGuiObject* previous = FindElement(*Detail().GetWindow(), "prev");
	Detail().ShowSubUnit(*subUnits.back());
	Detail().OnNextPrev(next);
	EXPECT_EQ(Detail().GetSubUnit(), subUnits.front());
	Detail().OnNextPrev(previous);
	EXPECT_EQ(Detail().GetSubUnit(), subUnits.back());
	CArmy* single = Army({LINE});
	Detail().ShowSubUnit(*single->GetSubUnits()[0]);
	Detail().OnNextPrev(next);
	// In a unit of one regiment the step wraps onto the same regiment.
	EXPECT_EQ(Detail().GetSubUnit(), single->GetSubUnits()[0]);
}

TEST_F(SubUnitDetailWindowTest, AnElementOfAnUnknownPhaseCountsAsBombardment)
{
	// The letter after the prefix selects the phase. Zero is both the phase of "b" and the
	// fallback for an unknown or absent letter.
	const std::pair<const char*, int> cases[] = {{"attack_b", 0}, {"attack_c", 1}, {"attack_p", 2}, {"attack_x", 0},
		{"attack_", 0}};
	for (const auto& [name, phase] : cases)
		EXPECT_EQ(CSubUnitDetailWindow::GetElementPhase(name, "attack_"), phase) << name;
}

TEST_F(SubUnitDetailWindowTest, NoDestroyedEnemiesShowsNoneOfThem)
{
	CArmy* army = Army({LINE});
	Detail().ShowSubUnit(*army->GetSubUnits()[0]);
	EXPECT_EQ(Shown("flags_val"), "0");
	// The wording depends on the kind: captured flags for a regiment, sunk ships for a ship.
	EXPECT_EQ(TooltipOf("flags_val").text, Localise("NO_CAPTURED_FLAGS"));
	CNavy* navy = Navy({SHIPS_OF_THE_LINE}, PROVINCE);
	Detail().ShowSubUnit(*navy->GetSubUnits()[0]);
	EXPECT_EQ(Shown("flags_val"), "0");
	EXPECT_EQ(TooltipOf("flags").text, Localise("NO_SUNK_SHIPS"));
}
