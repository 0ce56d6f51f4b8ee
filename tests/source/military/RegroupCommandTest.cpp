#include "UnitCommandWorld.h"

#include "military/Combat.h"
#include "military/LandCombat.h"
#include "military/DetachSlowestCommand.h"
#include "military/DetachSupplyGuardCommand.h"
#include "military/MergeUnitsCommand.h"
#include "military/SplitUnitCommand.h"
#include "military/SubUnitTransfer.h"
#include "military/SwitchFlankCommand.h"
#include "military/TransferSubunitCommand.h"
#include "rules/ExpeditionaryForce.h"

#include <functional>
#include <vector>

namespace
{
class RegroupCommandTest : public CUnitCommandWorld
{
protected:
	void SetUp() override
	{
		CUnitCommandWorld::SetUp();
		CTextDatabase::Create(Texts() + MilitaryTexts() + MovementTexts() +
				"EXPEDITIONARY_UNIT;$WHO$ Expedition of $PROVINCE$;\nFRA_ADJ;Frankish;\n",
			1);
		auto units = ReaderOver("artillery_brigade = { type = artillery attack_combat = 3 speed = 2 }\n", "units.txt");
		CSubUnitDatabase::GetInstance()->ReadFile(*units);
		auto brigades =
			ReaderOver("FRA = {\n\tbrigade = { name = guns type = artillery_brigade count = 1000 }\n}\n", "brigades.txt");
		CBrigadeDatabase::GetInstance()->ReadFile(*brigades);
	}

	// The sub-unit at that share of its full strength.
	static void SetShare(CSubUnit& subUnit, CFixedPoint share) { subUnit.SetStrength(subUnit.GetMaxStrength() * share); }

	// The unit the country raised last.
	static CUnit* NewestUnit(int country) { return Country(country)->GetUnits().GetTail()->m_Value; }

	static bool Holds(int country, const CUnit* unit)
	{
		for (const CUnit* held : Country(country)->GetUnits())
		{
			if (held == unit)
				return true;
		}
		return false;
	}
};
}

// A split deals the sub-units out by type and strength: the first always goes, each pair is shared, and the odd one
// stays while the staying half is weaker.
TEST_F(RegroupCommandTest, ASplitDealsTheStrongestTypeFirstAndEvensTheHalves)
{
	CArmy* pair = RaiseArmy(FRA, 2, {"line", "horse"});
	ASSERT_TRUE(RunIfValid(CSplitUnitCommand(*pair)));
	CUnit* created = NewestUnit(FRA);
	ASSERT_NE(created, pair);
	EXPECT_EQ(created->GetSubUnits()[0]->GetTemplate()->GetName(), "horse");
	EXPECT_EQ(pair->GetNumSubUnits(), 1);
	EXPECT_EQ(created->GetLocation(), Province(2));
	EXPECT_FALSE(CSplitUnitCommand(*pair).IsValid()) << "one regiment left";
	// 1,000, 800 and 500 men.
	CArmy* three = RaiseArmy(FRA, 2, {"line", "line", "line"});
	CSubUnit* full = three->GetSubUnits()[0];
	CSubUnit* most = three->GetSubUnits()[1];
	CSubUnit* half = three->GetSubUnits()[2];
	SetShare(*most, CFixedPoint::FromRaw(800));
	SetShare(*half, FIXED_0_5);
	ASSERT_TRUE(RunIfValid(CSplitUnitCommand(*three)));
	EXPECT_EQ(NewestUnit(FRA)->GetSubUnits(), std::vector<CSubUnit*>{full});
	EXPECT_EQ(three->GetNumSubUnits(), 2);
	EXPECT_EQ(most->GetUnit(), three);
	EXPECT_EQ(half->GetUnit(), three);
	// A split navy is named from the navy names.
	CNavy* navy = RaiseNavy(FRA, {"liners", "frigates"});
	const std::string name = Country(FRA)->GetNewUnitName(true, *navy->GetLocation());
	ASSERT_TRUE(RunIfValid(CSplitUnitCommand(*navy)));
	EXPECT_TRUE(NewestUnit(FRA)->IsNavy());
	EXPECT_EQ(NewestUnit(FRA)->GetName(), name);
}

// A merge keeps the lowest progress of the units heading to the target's next province, none when one stands still,
// and takes only leaders strictly better than the target's.
TEST_F(RegroupCommandTest, AMergeKeepsTheLowerProgressAndOnlyBetterLeaders)
{
	CArmy* target = RaiseArmy(FRA, 2, {"line"});
	CArmy* follower = RaiseArmy(FRA, 2, {"horse"});
	CArmy* idle = RaiseArmy(FRA, 2, {"line"});
	for (CArmy* army : {target, follower})
		army->SetPath(Path({4}), true);
	target->SetMovementProgress(CFixedPoint(3));
	follower->SetMovementProgress(CFixedPoint(2));
	CLeader* plain = NewGeneral("maneuver = 2");
	CLeader* better = NewGeneral("maneuver = 3");
	CLeader* equal = NewGeneral("maneuver = 2");
	target->SetFlankLeader(0, plain);
	follower->SetFlankLeader(0, better);
	follower->SetFlankLeader(1, equal);
	idle->SetFlankLeader(0, NewGeneral("maneuver = 2"));
	ASSERT_TRUE(RunIfValid(CMergeUnitsCommand({target, follower})));
	EXPECT_EQ(target->GetMovementProgress(), CFixedPoint(2));
	EXPECT_EQ(target->GetNumSubUnits(), 2);
	EXPECT_EQ(target->GetFlankLeader(0), better);
	EXPECT_EQ(target->GetFlankLeader(1), equal) << "any real leader beats the placeholder";
	EXPECT_EQ(plain->GetUnit(), nullptr);
	EXPECT_EQ(Country(FRA)->GetUnits().GetCount(), 2);
	// An equal leader stays where he is; a unit standing still ends the target's progress.
	CLeader* idleLeader = idle->GetFlankLeader(0);
	ASSERT_TRUE(RunIfValid(CMergeUnitsCommand({target, idle})));
	EXPECT_EQ(target->GetFlankLeader(0), better);
	EXPECT_EQ(idleLeader->GetUnit(), nullptr);
	EXPECT_EQ(target->GetMovementProgress(), CFixedPoint());
	EXPECT_EQ(target->GetNumSubUnits(), 3);
}

// Merged navies hand their carried armies to the navy that takes them in.
TEST_F(RegroupCommandTest, AMergedNavyHandsOverTheArmiesItCarries)
{
	CNavy* flagship = RaiseNavy(FRA, {"liners", "transports"});
	CNavy* convoy = RaiseNavy(FRA, {"transports"});
	CArmy* aboardFlagship = RaiseArmy(FRA, 1);
	CArmy* aboardConvoy = RaiseArmy(FRA, 1);
	for (CUnit* unit : {static_cast<CUnit*>(aboardFlagship), static_cast<CUnit*>(aboardConvoy)})
		unit->SetLocation(Province(SEA), false);
	flagship->AddArmy(aboardFlagship);
	convoy->AddArmy(aboardConvoy);
	ASSERT_TRUE(RunIfValid(CMergeUnitsCommand({flagship, convoy})));
	EXPECT_EQ(flagship->GetNumSubUnits(), 3);
	EXPECT_EQ(aboardConvoy->GetTransport(), flagship);
	EXPECT_EQ(flagship->GetArmies().GetCount(), 2);
	EXPECT_EQ(Country(FRA)->GetUnits().GetCount(), 3) << "the convoy is gone, both armies stay";
}

// The slowest regiments leave only when some are faster; the supply guard is the regiment the line misses least.
TEST_F(RegroupCommandTest, DetachmentsTakeTheSlowestOrTheBestGuard)
{
	EXPECT_FALSE(CDetachSlowestCommand(*RaiseArmy(FRA, 2, {"line", "line"})).IsValid()) << "all equally fast";
	CArmy* mixed = RaiseArmy(FRA, 2, {"horse", "line"});
	CSubUnit* line = mixed->GetSubUnits()[1];
	ASSERT_TRUE(RunIfValid(CDetachSlowestCommand(*mixed)));
	EXPECT_EQ(NewestUnit(FRA)->GetSubUnits(), std::vector<CSubUnit*>{line});
	EXPECT_FALSE(CDetachSlowestCommand(*RaiseNavy(FRA, {"liners", "frigates"})).IsValid());
	// Cavalry (0.500) before artillery (0.020).
	CArmy* battery = RaiseArmy(FRA, 2, {"guns", "horse"});
	EXPECT_EQ(PickSupplyGuardSubUnit(*battery), battery->GetSubUnits()[1]);
	// Militia at half strength in the reserves (5 x 10 x 0.5) before full infantry of the line.
	CArmy* column = RaiseArmy(FRA, 2, {"line", "line", "militia"});
	CSubUnit* militia = column->GetSubUnits()[2];
	column->AddSubUnit(militia, CUnit::FLANK_RESERVES);
	SetShare(*militia, FIXED_0_5);
	EXPECT_EQ(PickSupplyGuardSubUnit(*column), militia);
	ASSERT_TRUE(RunIfValid(CDetachSupplyGuardCommand(*column)));
	EXPECT_EQ(militia->GetUnit(), NewestUnit(FRA));
	EXPECT_FALSE(CDetachSupplyGuardCommand(*RaiseArmy(FRA, 2, {"line"})).IsValid()) << "a single regiment";
}

// A regiment changes unit only into an army beside it, a ship only into a navy; a ship brings its days at sea.
TEST_F(RegroupCommandTest, TransfersMatchTheKindAndCarryDaysAtSea)
{
	CArmy* army = RaiseArmy(FRA, 1, {"line", "line"});
	CArmy* beside = RaiseArmy(FRA, 1, {"horse"});
	CArmy* away = RaiseArmy(FRA, 2, {"horse"});
	CNavy* fleet = RaiseNavy(FRA, {"liners", "frigates"});
	CNavy* squadron = RaiseNavy(FRA, {"liners"});
	CSubUnit* regiment = army->GetSubUnits()[0];
	RunIfValid(CTransferSubunitCommand(fleet->GetPair(), *regiment, false));
	EXPECT_EQ(regiment->GetUnit(), army) << "a regiment into a navy";
	RunIfValid(CTransferSubunitCommand(away->GetPair(), *regiment, false));
	EXPECT_EQ(regiment->GetUnit(), army) << "an army elsewhere";
	RunIfValid(CTransferSubunitCommand(beside->GetPair(), *regiment, false));
	EXPECT_EQ(regiment->GetUnit(), beside);
	fleet->SetDaysAtSea(30);
	squadron->SetDaysAtSea(10);
	RunIfValid(CTransferSubunitCommand(squadron->GetPair(), *fleet->GetSubUnits()[1], false));
	EXPECT_EQ(squadron->GetNumSubUnits(), 2);
	EXPECT_EQ(squadron->GetDaysAtSea(), 30);
	// A regiment moves to the end of another flank.
	RunIfValid(CSwitchFlankCommand(*regiment, CUnit::FLANK_LEFT));
	EXPECT_EQ(beside->GetFlankOfSubUnit(regiment), CUnit::FLANK_LEFT);
}

// Moving a regiment takes its share of the supply along, each unit kept within what it can hold.
TEST_F(RegroupCommandTest, ATransferredRegimentTakesItsShareOfSupply)
{
	CArmy* from = RaiseArmy(FRA, 1, {"line", "line"});
	CArmy* to = RaiseArmy(FRA, 1, {"line"});
	from->AddSupply(from->GetSupplyCapacity());
	const int before = from->GetSupplyValue();
	TransferSubUnit(*from->GetSubUnits()[0], from, *to, false);
	EXPECT_EQ(from->GetSupplyValue() + to->GetSupplyValue(), before);
	EXPECT_LE(from->GetSupplyValue(), from->GetSupplyCapacity());
	EXPECT_LE(to->GetSupplyValue(), to->GetSupplyCapacity());
}

// Regiments lent by another country go back to it: as a new named army when they are part of the army, as the army
// itself when they are all of it. Armies fighting, retreating, aboard ship or hidden take no part.
TEST_F(RegroupCommandTest, ExpeditionaryForcesGoBackToTheirCountry)
{
	CArmy* army = RaiseArmy(FRA, 2, {"line", "line", "line", "horse", "horse"});
	army->GetSubUnits()[0]->SetCountry(Tag(GBR));
	army->GetSubUnits()[3]->SetCountry(Tag(GBR));
	EXPECT_TRUE(IsValidExpeditionaryArmy(*army, Tag(GBR), true));
	EXPECT_TRUE(HasForeignSubUnit(*army, Tag(VAL)));
	EXPECT_FALSE(HasForeignSubUnit(*army, Tag(GBR)));
	TransferExpeditionaryForce(*army, Tag(GBR), true, nullptr);
	EXPECT_EQ(army->GetNumSubUnits(), 3);
	ASSERT_EQ(Country(GBR)->GetUnits().GetCount(), 1);
	CUnit* expedition = Country(GBR)->GetUnits().GetHead()->m_Value;
	EXPECT_TRUE(expedition->IsArmy());
	EXPECT_EQ(expedition->GetNumSubUnits(), 2);
	EXPECT_EQ(expedition->GetCountry(), Tag(GBR));
	EXPECT_EQ(expedition->GetLocation(), Province(2));
	EXPECT_EQ(expedition->GetName(), Tag(FRA).GetAdjective() + " Expedition of " + Province(2)->GetName());
	// All of it.
	CArmy* lent = RaiseArmy(FRA, 2, {"line"});
	lent->GetSubUnits()[0]->SetCountry(Tag(VAL));
	ReturnExpeditionaryForces(*Country(FRA), *Country(VAL));
	EXPECT_EQ(lent->GetCountry(), Tag(VAL));
	EXPECT_FALSE(Holds(FRA, lent));
	EXPECT_TRUE(Holds(VAL, lent));
	// Own regiments count without only-T.
	CArmy* own = RaiseArmy(FRA, 2, {"line"});
	EXPECT_TRUE(IsValidExpeditionaryArmy(*own, Tag(GBR), false));
	EXPECT_FALSE(IsValidExpeditionaryArmy(*own, Tag(GBR), true));
	struct SCase
	{
		const char* what;
		std::function<void(CArmy&)> set;
	};
	const SCase cases[] = {
		{"retreating", [](CArmy& a) { a.SetRetreating(true); }},
		{"hidden", [](CArmy& a) { a.SetHidden(true); }},
		{"aboard", [this](CArmy& a) { RaiseNavy(FRA)->AddArmy(&a); }},
	};
	for (const SCase& c : cases)
	{
		CArmy* probe = RaiseArmy(FRA, 2, {"line"});
		c.set(*probe);
		EXPECT_FALSE(IsValidExpeditionaryArmy(*probe, Tag(FRA), false)) << c.what;
	}
	CLandCombat battle;
	battle.CreateSides();
	battle.AddAttackingUnit(own);
	EXPECT_FALSE(IsValidExpeditionaryArmy(*own, Tag(FRA), false)) << "in combat";
	battle.RemoveUnit(own);
}
