#include "CombatWorld.h"

#include "military/Siege.h"
#include "military/SubUnit.h"

namespace
{
class CombatTextTest : public CCombatWorld
{
protected:
	void SetUp() override
	{
		CCombatWorld::SetUp();
		CTextDatabase::Create(Texts() + MilitaryTexts() + MovementTexts() +
				"BATTLE_OF;Battle of $PROVINCE$;\nSIEGE_OF;Siege of $PROVINCE$;\nPHASE_BOMBARD;Bombardment;\n"
				"PHASE_COMBAT;Combat;\nPHASE_PURSUE;Pursuit;\nCOMBATVIEW_DESC_PHASE_COMBAT;The lines are locked.;\n"
				"COMBATVIEW_TACTIC;$NAME$ by $LEADER$;\nCOMBATVIEW_TACTIC_NO_LEADER;$NAME$;\nCOMMAND_EVENTS;Events:;\n"
				"CURRENT_COMBAT_EVENT;Now:;\nCOMBAT_EVENT_NEXT_EVENT;Then: ;\nCOMBATVIEW_TOTALTROOPS_FLANK;Troops;\n"
				"COMBATVIEW_TROOP_DEFENSE;$TYPE$: $COUNT$;\ninfantry;Infantry;\nservice;Service;\n"
				"COMBATVIEW_MORALE;Morale $MORALE$;\nCOMBATVIEW_FLANK_MORALE;Flank morale $MORALE$;\n",
			1);
	}
};
}

TEST_F(CombatTextTest, TitlesNameTheProvince)
{
	auto battle = StartBattle(Province(4), RaiseArmy(FRA, 4), RaiseArmy(VAL, 4));
	EXPECT_EQ(battle->GetCombatName(), "Battle of Vale");
	battle->Close();
	CSiege siege;
	siege.SetLocation(Province(2));
	EXPECT_EQ(siege.GetCombatName(), "Siege of Lowfield");
}

TEST_F(CombatTextTest, FlankTextsShowPhaseTacticEventTroopsAndMorale)
{
	// Two brigades of fusiliers (infantry) and one of wagons (service), 1000 men each, stand in
	// the centre, which gives the 2,000 and 1,000 expected below. Flank 1 gets nobody, so its
	// tooltip is the heading alone.
	CArmy* french = ArmyWith(FRA, 4, {{"fusiliers", 0}, {"fusiliers", 0}, {"wagons", 0}});
	auto battle = StartBattle(Province(4), french, RaiseArmy(VAL, 4));
	CCombatFlank& centre = battle->GetAttacker()->GetFlank(0);
	centre.SetPhase(CCombatFlank::PHASE_COMBAT);
	EXPECT_EQ(centre.GetPhaseDescription(), "The lines are locked.");

	const CCombatCommandDatabase& database = *CCombatCommandDatabase::GetInstance();
	centre.SetCommand(database.FindCommand("envelopment"));
	const std::string tactic = centre.GetTacticTooltip();
	EXPECT_EQ(tactic.rfind("envelopment\n\xA7YCombat\xA7!\n", 0), 0u) << tactic;
	EXPECT_NE(tactic.find("Events:\n\xA7Yflanking_charge\xA7!\n  - \xA7Grout_of_the_line\xA7!\n"), std::string::npos) << tactic;
	EXPECT_EQ(tactic.find("Now:"), std::string::npos);
	// A command without follow-up events: the tooltip then has no indented "  - " line.
	centre.SetCommand(database.FindCommand("massed_guns"));
	EXPECT_EQ(centre.GetTacticTooltip().find("  - "), std::string::npos);

	// No event has been set up to here, which is also why the tactic tooltip above has no "Now:"
	// part.
	EXPECT_EQ(centre.GetEventTooltip(), "");
	centre.SetEvent(database.FindEvent("flanking_charge"));
	const std::string event = centre.GetEventTooltip();
	EXPECT_EQ(event.rfind("\xA7Gflanking_charge\xA7!\n", 0), 0u) << event;
	EXPECT_NE(event.find("\n\nThen: \xA7Grout_of_the_line\xA7!\n"), std::string::npos) << event;
	EXPECT_NE(centre.GetTacticTooltip().find("\nNow:\n\xA7Gflanking_charge\xA7!\n"), std::string::npos);

	EXPECT_EQ(centre.GetTroopsTooltip(), "Troops\nInfantry: \xA7Y" "2,000\xA7!\nService: \xA7Y" "1,000\xA7!");
	EXPECT_EQ(battle->GetAttacker()->GetFlank(1).GetTroopsTooltip(), "Troops");
	// Raw values are thousandths, so 2468 is 2.468, and 2.4 shows that the text cuts the further
	// digits and does not round.
	for (CSubUnit* subUnit : french->GetSubUnits())
		subUnit->SetMorale(CFixedPoint::FromRaw(2468));
	EXPECT_EQ(centre.GetMoraleText(false), "Flank morale 2.4");
	EXPECT_EQ(centre.GetMoraleText(true), "Morale 2.4");
	const std::string phases = centre.GetPhaseTooltip();
	EXPECT_EQ(std::count(phases.begin(), phases.end(), '\n'), 3) << phases;
	battle->Close();
}
