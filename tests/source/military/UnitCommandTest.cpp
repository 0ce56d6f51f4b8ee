#include "UnitCommandWorld.h"

#include "military/AllowedReplaceCommand.h"
#include "military/AssaultCommand.h"
#include "military/AssignLeaderCommand.h"
#include "military/CancelMovementCommand.h"
#include "military/Combat.h"
#include "military/LandCombat.h"
#include "military/CombatCommandCommand.h"
#include "military/ConsolidateCommand.h"
#include "military/DisbandRegimentCommand.h"
#include "military/DisbandUnitCommand.h"
#include "military/EvadingCommand.h"
#include "military/ForceMarchCommand.h"
#include "military/HideInFortressCommand.h"
#include "military/InterceptingCommand.h"
#include "military/LoadUnitCommand.h"
#include "military/MarchToGunsCommand.h"
#include "military/MergeUnitsCommand.h"
#include "military/MoveOrderCommand.h"
#include "military/PatrolCommand.h"
#include "military/ReinforceCommand.h"
#include "military/RenameSubUnitCommand.h"
#include "military/RenameUnitCommand.h"
#include "military/ScorchEarthCommand.h"
#include "military/SplitUnitCommand.h"
#include "military/SwitchFlankCommand.h"
#include "military/TransferSubunitCommand.h"
#include "military/UnloadUnitCommand.h"
#include "network/CommandRegistry.h"

#include <functional>
#include <set>
#include <vector>

namespace
{
class UnitCommandTest : public CUnitCommandWorld
{
};

// The province ids of the unit's path, next first.
std::vector<int> PathOf(const CUnit& unit)
{
	std::vector<int> ids;
	for (int id : unit.GetPath())
		ids.push_back(id);
	return ids;
}

// A command read from its text alone, the way the prototypes without a building constructor travel.
std::unique_ptr<CCommand> FromText(const std::string& keyword, const std::string& members)
{
	auto reader = ReaderOver(keyword + " = {\n" + members + "\n}\n", "packet.txt");
	return std::unique_ptr<CCommand>(ReadCommand(*reader));
}
}

// Every unit command has its keyword's number; its text and binary forms read back to the same command, and its
// clone writes what it writes. The session keeps none of them.
TEST_F(UnitCommandTest, EveryUnitCommandTravelsAndClonesWithItsKeywordNumber)
{
	CArmy* army = RaiseArmy(FRA, 1, {"line", "horse"});
	CArmy* second = RaiseArmy(FRA, 1);
	CNavy* navy = RaiseNavy(FRA);
	CSubUnit* regiment = army->GetSubUnits()[0];
	CLeader* general = NewGeneral();
	const std::string unitBlock = "unit = { id = " + std::to_string(army->GetPair().id) + " type = 41 }";
	struct SCase
	{
		int token;
		std::function<std::unique_ptr<CCommand>()> make;
	};
	const SCase cases[] = {
		{588, [&] { return std::make_unique<CMoveOrderCommand>(*army, std::vector<int>{2, 4}, true, true, false); }},
		{588, [&] { return std::make_unique<CMoveOrderCommand>(*army, std::vector<int>{2}); }},
		{602, [&] { return std::make_unique<CCancelMovementCommand>(*army); }},
		{698, [&] { return std::make_unique<CAssaultCommand>(*army); }},
		{1785, [&] { return std::make_unique<CMarchToGunsCommand>(*army, true); }},
		{1788, [&] { return std::make_unique<CForceMarchCommand>(*army, false); }},
		{1792, [&] { return std::make_unique<CInterceptingCommand>(*army, true); }},
		{1768, [&] { return std::make_unique<CEvadingCommand>(*army, true); }},
		{991, [&] { return std::make_unique<CPatrolCommand>(*navy, true); }},
		{1049, [&] { return FromText("hunt_rebel", unitBlock + " rebel = yes"); }},
		{1050, [&] { return std::make_unique<CSplitUnitCommand>(*army); }},
		{835, [&] { return std::make_unique<CMergeUnitsCommand>(std::vector<CUnit*>{army, second}); }},
		{1962, [&] { return FromText("detach_slowest", unitBlock); }},
		{1923, [&] { return FromText("detach_supply_guard", unitBlock); }},
		{995, [&] { return FromText("detach_blockade", unitBlock); }},
		{986, [&] { return FromText("detach_siege", unitBlock); }},
		{837, [&] { return std::make_unique<CTransferSubunitCommand>(second->GetPair(), *regiment, false); }},
		{1072, [&] { return std::make_unique<CSwitchFlankCommand>(*regiment, 3); }},
		{864, [&] { return std::make_unique<CAssignLeaderCommand>(*army, 3, general); }},
		{1070, [&] { return FromText("enable_leader", "enable = no leader = { id = 1 type = 38 }"); }},
		{849, [&] { return std::make_unique<CRenameUnitCommand>(*army, "Armee du \"Nord\""); }},
		{850, [&] { return std::make_unique<CRenameSubUnitCommand>(*regiment, "1er de ligne"); }},
		{1761, [&] { return std::make_unique<CHideInFortressCommand>(*army, true); }},
		{1892, [&] { return std::make_unique<CCombatCommandCommand>(*army, 2, 5); }},
		{1227, [&] { return std::make_unique<CScorchEarthCommand>(*army); }},
		{833, [&] { return std::make_unique<CDisbandUnitCommand>(*army); }},
		{834, [&] { return std::make_unique<CDisbandRegimentCommand>(*regiment); }},
		{1384, [&] { return std::make_unique<CLoadUnitCommand>(*army, *navy); }},
		{1383, [&] { return std::make_unique<CUnloadUnitCommand>(*army); }},
		{1793, [&] { return std::make_unique<CAllowedReplaceCommand>(*army, false); }},
		{1151, [&] { return std::make_unique<CConsolidateCommand>(*army); }},
		{836, [&] { return std::make_unique<CReinforceCommand>(std::vector<CUnit*>{army, second}); }},
	};
	std::set<int> tokens;
	for (const SCase& c : cases)
	{
		std::unique_ptr<CCommand> command = c.make();
		ASSERT_NE(command, nullptr) << c.token;
		command->SetTickStamp(7);
		command->SetIdentity(42);
		const std::string written = Text(*command);
		EXPECT_EQ(command->GetType(), c.token) << written;
		EXPECT_FALSE(command->ShouldStoreForSynch()) << written;
		std::unique_ptr<CCommand> read = ReadText(written);
		ASSERT_NE(read, nullptr) << written;
		EXPECT_EQ(Text(*read), written);
		std::unique_ptr<CCommand> binary(ReadCommandBinary(WriteCommandBinary(*command), "peer"));
		ASSERT_NE(binary, nullptr) << written;
		EXPECT_EQ(Text(*binary), written);
		std::unique_ptr<CCommand> clone(command->Clone("source"));
		EXPECT_EQ(Text(*clone), written);
		EXPECT_EQ(clone->GetTickStamp(), 7);
		tokens.insert(c.token);
	}
	EXPECT_EQ(tokens.size(), 31U);
	for (int token : tokens)
		EXPECT_NE(FindCommandPrototype(token), nullptr) << token;
	// A move order writes what it carries, in its order.
	const std::string move = Text(CMoveOrderCommand(*army, {2, 4}, true, true, false));
	EXPECT_LT(move.find("unit="), move.find("province="));
	EXPECT_LT(move.find("location=1"), move.find("clear=yes"));
	EXPECT_LT(move.find("safe=yes"), move.find("tickstamp="));
	EXPECT_EQ(move.find("avoid"), std::string::npos) << move;
	// A leader that cannot be found travels as no leader at all.
	const std::string noLeader = Text(CAssignLeaderCommand(*army, 1, nullptr));
	EXPECT_EQ(noLeader.find("\nleader="), std::string::npos) << noLeader;
	EXPECT_LT(noLeader.find("tickstamp="), noLeader.find("unit=")) << "the base members come first";
}

// The host may order any unit; a player only the units and leaders of the country he leads; nobody a unit that
// does not exist.
TEST_F(UnitCommandTest, OnlyTheHostOrTheLeadingPlayersMachineOrdersAUnit)
{
	SeatBritishPlayer();
	CArmy* french = RaiseArmy(FRA, 1, {"line", "line"});
	CArmy* british = RaiseArmy(GBR, 3, {"line"});
	CArmy* britishSecond = RaiseArmy(GBR, 3, {"line"});
	CLeader* frenchGeneral = NewGeneral();
	frenchGeneral->SetCountry(Tag(FRA));
	const int32_t host = 1;
	const int32_t anna = 2;
	ExpectAllowedSenders({
		{"own army", [&] { return new CMoveOrderCommand(*british, std::vector<int>{3}); }, anna, true},
		{"another machine's army", [&] { return new CMoveOrderCommand(*french, std::vector<int>{2}); }, anna, false},
		{"the host orders any", [&] { return new CDisbandUnitCommand(*french); }, host, true},
		{"a French regiment", [&] { return new CSwitchFlankCommand(*french->GetSubUnits()[0], 1); }, anna, false},
		{"a merge naming a French army",
			[&] { return new CMergeUnitsCommand({british, french}); }, anna, false},
		{"a merge of own armies", [&] { return new CMergeUnitsCommand({british, britishSecond}); }, anna, true},
		{"a French general", [&] { return new CAssignLeaderCommand(*british, 0, frenchGeneral); }, anna, false},
		{"the placeholder", [&] { return new CAssignLeaderCommand(*british, 0, CLeader::GetNoLeader()); }, anna,
			true},
		{"into a French army",
			[&] { return new CTransferSubunitCommand(french->GetPair(), *british->GetSubUnits()[0], false); }, anna,
			false},
		{"aboard a French navy", [&] { return new CLoadUnitCommand(*british, *RaiseNavy(FRA)); }, anna, false},
	});
	// A unit gone before its order arrives is nobody's to order.
	CMoveOrderCommand late(*british, std::vector<int>{3});
	Delete(britishSecond);
	EXPECT_TRUE(late.IsAllowedFrom(anna));
	Delete(british);
	EXPECT_FALSE(late.IsAllowedFrom(anna));
	EXPECT_FALSE(late.IsValid());
}

// Ids of the wrong kind, flanks and slots outside their tables, a unit named twice, armies mixed with navies and a
// transfer that would run on clients only are refused on every machine.
TEST_F(UnitCommandTest, OrdersNamingWrongObjectsOrOutOfRangeNumbersAreInvalid)
{
	CArmy* army = RaiseArmy(FRA, 1, {"line", "line"});
	CArmy* other = RaiseArmy(FRA, 1);
	CNavy* navy = RaiseNavy(FRA);
	navy->SetLocation(Province(1), false);
	CSubUnit* regiment = army->GetSubUnits()[0];
	const std::string regimentBlock = "{ id = " + std::to_string(regiment->GetPair().id) + " type = 41 }";
	const std::string armyBlock = "{ id = " + std::to_string(army->GetPair().id) + " type = 41 }";
	const std::string navyBlock = "{ id = " + std::to_string(navy->GetPair().id) + " type = 41 }";
	struct SCase
	{
		const char* what;
		std::function<bool()> valid;
		bool expected;
	};
	const SCase cases[] = {
		{"switch_flank to the reserves", [&] { return CSwitchFlankCommand(*regiment, 3).IsValid(); }, true},
		{"switch_flank to flank 4", [&] { return CSwitchFlankCommand(*regiment, 4).IsValid(); }, false},
		{"switch_flank to flank -1", [&] { return CSwitchFlankCommand(*regiment, -1).IsValid(); }, false},
		{"combat_command on flank 4", [&] { return CCombatCommandCommand(*army, 4, 1).IsValid(); }, false},
		{"assign_leader to slot 4", [&] { return CAssignLeaderCommand(*army, 4, nullptr).IsValid(); }, true},
		{"assign_leader to slot 5", [&] { return CAssignLeaderCommand(*army, 5, nullptr).IsValid(); }, false},
		{"a merge of two", [&] { return CMergeUnitsCommand({army, other}).IsValid(); }, true},
		{"a merge naming a unit twice", [&] { return CMergeUnitsCommand({army, other, army}).IsValid(); }, false},
		{"a merge of one", [&] { return CMergeUnitsCommand({army}).IsValid(); }, false},
		{"a merge of an army and a navy", [&] { return CMergeUnitsCommand({army, navy}).IsValid(); }, false},
		{"a transfer", [&] { return CTransferSubunitCommand(other->GetPair(), *regiment, false).IsValid(); }, true},
		{"a client-only transfer",
			[&] { return CTransferSubunitCommand(other->GetPair(), *regiment, true).IsValid(); }, false},
		{"a regiment's id given as the unit",
			[&] { return FromText("cancel_movement", "unit = " + regimentBlock)->IsValid(); }, false},
		{"an army's id given as the regiment",
			[&] { return FromText("disband_regiment", "sub_unit = " + armyBlock)->IsValid(); }, false},
		{"an army aboard a navy", [&] { return CLoadUnitCommand(*army, *navy).IsValid(); }, true},
		{"a navy given as the army to load",
			[&] { return FromText("load_unit", "unit = " + navyBlock + " navy = " + armyBlock)->IsValid(); }, false},
		{"a name too long", [&] { return CRenameUnitCommand(*army, std::string(300, 'x')).IsValid(); }, false},
		{"an empty name", [&] { return CRenameUnitCommand(*army, "").IsValid(); }, true},
		{"a name with a quote", [&] { return CRenameUnitCommand(*army, "Armee du \"Nord\"").IsValid(); }, false},
		{"a name with a colour code", [&] { return CRenameUnitCommand(*army, "\xA7RRed").IsValid(); }, false},
		{"a name with a flag code", [&] { return CRenameUnitCommand(*army, "Army @GBR").IsValid(); }, false},
		{"a name with a line break", [&] { return CRenameUnitCommand(*army, "Army\nII").IsValid(); }, false},
		{"a name ending in '@'", [&] { return CRenameUnitCommand(*army, "Army @").IsValid(); }, true},
		{"a sub-unit name with a backslash",
			[&] { return CRenameSubUnitCommand(*regiment, "1er\\ligne").IsValid(); }, false},
		{"a sub-unit name of plain bytes", [&] { return CRenameSubUnitCommand(*regiment, "1er de ligne").IsValid(); }, true},
	};
	for (const SCase& c : cases)
		EXPECT_EQ(c.valid(), c.expected) << c.what;
	// A client-only transfer still reads and writes its flag.
	const std::string clientOnly = Text(CTransferSubunitCommand(other->GetPair(), *regiment, true));
	EXPECT_NE(clientOnly.find("client_only=yes"), std::string::npos);
	EXPECT_EQ(Text(*ReadText(clientOnly)), clientOnly);
	RunIfValid(CTransferSubunitCommand(other->GetPair(), *regiment, true));
	EXPECT_EQ(regiment->GetUnit(), army);
}

// Orders to march: a list of targets is planned one after another, each from where the last leaves off, and a
// target without a way is dropped; a path replaces the targets.
TEST_F(UnitCommandTest, MoveOrdersPlanTheirTargetsInTurn)
{
	CArmy* army = RaiseArmy(FRA, 2);
	EXPECT_FALSE(CMoveOrderCommand(*army, std::vector<int>{}, true, false, false).IsValid()) << "no target";
	ASSERT_TRUE(RunIfValid(CMoveOrderCommand(*army, std::vector<int>{4, 5}, true, false, false)));
	EXPECT_EQ(PathOf(*army), (std::vector<int>{4, 5}));
	// Province 3 has no way in: the second target is planned from the destination the army already had.
	army->SetPath(Path({4}), true);
	CMoveOrderCommand blocked(*army, std::vector<int>{3, 5}, true, false, false);
	blocked.Execute();
	EXPECT_EQ(PathOf(*army), (std::vector<int>{4, 5}));
	// A path given is followed as it is.
	ASSERT_TRUE(RunIfValid(CMoveOrderCommand(*army, std::vector<int>{1})));
	EXPECT_EQ(PathOf(*army), std::vector<int>{1});
}

// An army aboard a navy in a port leaves it when ordered on; aboard at sea it sails on with it.
TEST_F(UnitCommandTest, AMoveOrderSetsACarriedArmyAshoreOnlyInPort)
{
	CNavy* navy = RaiseNavy(FRA);
	CArmy* army = RaiseArmy(FRA, 1);
	navy->SetLocation(Province(1), false);
	navy->AddArmy(army);
	CMoveOrderCommand(*army, std::vector<int>{2}).Execute();
	EXPECT_FALSE(army->IsTransported());
	navy->SetLocation(Province(SEA), false);
	army->SetLocation(Province(SEA), false);
	navy->AddArmy(army);
	CMoveOrderCommand(*army, std::vector<int>{1}).Execute();
	EXPECT_EQ(army->GetTransport(), navy);
}

// A unit held in its battle may be ordered away only after the battle's minimum rounds, or once the enemy has no
// men left.
TEST_F(UnitCommandTest, AUnitHeldInBattleMovesOnlyAfterTheMinimumRounds)
{
	NMilitary::MIN_COMBAT_DAYS = 2;
	DeclareWar(FRA, VAL);
	CArmy* french = RaiseArmy(FRA, 2);
	CArmy* enemy = RaiseArmy(VAL, 2);
	CLandCombat battle;
	battle.CreateSides();
	battle.AddAttackingUnit(french);
	battle.AddDefendingUnit(enemy);
	const CMoveOrderCommand order(*french, std::vector<int>{1}, true, false, false);
	battle.SetRound(2);
	EXPECT_FALSE(order.IsValid());
	battle.SetRound(3);
	EXPECT_TRUE(order.IsValid());
	battle.SetRound(1);
	enemy->GetSubUnits()[0]->SetStrength(CFixedPoint());
	EXPECT_TRUE(order.IsValid());
	battle.RemoveUnit(french);
	battle.RemoveUnit(enemy);
}

// The switches of how a unit moves, and who may set them.
TEST_F(UnitCommandTest, MovementSwitchesNeedTheirIdeasAndTurnOver)
{
	CArmy* army = RaiseArmy(FRA, 2);
	CNavy* navy = RaiseNavy(FRA);
	// Without the idea even switching the march off is refused.
	EXPECT_FALSE(CMarchToGunsCommand(*army, false).IsValid());
	EXPECT_FALSE(CForceMarchCommand(*army, true).IsValid());
	GrantAbilities(FRA);
	EXPECT_TRUE(RunIfValid(CMarchToGunsCommand(*army, true)));
	EXPECT_TRUE(army->IsMarchingToGuns());
	EXPECT_TRUE(RunIfValid(CForceMarchCommand(*army, true)));
	EXPECT_TRUE(army->IsForceMarching());
	EXPECT_TRUE(RunIfValid(CForceMarchCommand(*army, false)));
	EXPECT_FALSE(army->IsForceMarching());
	EXPECT_TRUE(RunIfValid(CInterceptingCommand(*army, true)));
	EXPECT_TRUE(army->IsIntercepting());
	EXPECT_TRUE(RunIfValid(CEvadingCommand(*army, true)));
	EXPECT_TRUE(army->IsEvading());
	// Patrols are for navies; each order carries the switch, so two alike in a row leave it as they ask.
	EXPECT_FALSE(CPatrolCommand(*army, true).IsValid());
	for (const bool patrol : {true, true, false, false})
	{
		RunIfValid(CPatrolCommand(*navy, patrol));
		EXPECT_EQ(navy->IsPatrolling(), patrol);
	}
	// Rebel hunting is for armies, from where they stand: an army hunting already keeps its home.
	const std::string armyBlock = "unit = { id = " + std::to_string(army->GetPair().id) + " type = 41 }";
	const std::string navyBlock = "unit = { id = " + std::to_string(navy->GetPair().id) + " type = 41 }";
	EXPECT_FALSE(FromText("hunt_rebel", navyBlock + " rebel = yes")->IsValid());
	const struct
	{
		const char* value;
		int location;
		bool hunting;
		int home;
	} hunts[] = {{"yes", 2, true, 2}, {"yes", 1, true, 2}, {"no", 1, false, 0}, {"no", 1, false, 0}};
	for (const auto& hunt : hunts)
	{
		army->SetLocation(Province(hunt.location), false);
		ASSERT_TRUE(RunIfValid(std::move(*FromText("hunt_rebel", armyBlock + " rebel = " + hunt.value)))) << hunt.value;
		EXPECT_EQ(army->IsRebel(), hunt.hunting) << hunt.value << " in " << hunt.location;
		EXPECT_EQ(army->GetHome(), hunt.home) << hunt.value << " in " << hunt.location;
	}
}

// A retreating army may not be stopped unless it hides in its fortress.
TEST_F(UnitCommandTest, CancellingARetreatNeedsAHiddenArmy)
{
	CArmy* army = RaiseArmy(FRA, 2);
	army->SetPath(Path({1}), true);
	army->SetRetreating(true);
	EXPECT_FALSE(CCancelMovementCommand(*army).IsValid());
	army->SetHidden(true);
	EXPECT_TRUE(RunIfValid(CCancelMovementCommand(*army)));
	EXPECT_FALSE(army->IsMoving());
}

// Who may lead what: free leaders of the right kind, a leader moved within his own unit, the placeholder that
// empties a slot, and no change while the unit fights.
TEST_F(UnitCommandTest, AssignLeaderFollowsTheLeadersKindAndCommand)
{
	CArmy* army = RaiseArmy(FRA, 1);
	CArmy* other = RaiseArmy(FRA, 1);
	CNavy* navy = RaiseNavy(FRA);
	CLeader* general = NewGeneral();
	CLeader* admiral = NewAdmiral();
	struct SCase
	{
		const char* what;
		CUnit* unit;
		int slot;
		CLeader* leader;
		bool valid;
	};
	const SCase cases[] = {
		{"a general to an army", army, 1, general, true},
		{"the same general to another slot of it", army, 3, general, true},
		{"that general to another army", other, 0, general, false},
		{"an admiral to an army", army, 0, admiral, false},
		{"a general to a navy", navy, 0, general, false},
		{"an admiral to a navy", navy, 3, admiral, true},
		{"the placeholder", army, 1, CLeader::GetNoLeader(), true},
	};
	for (const SCase& c : cases)
		EXPECT_EQ(RunIfValid(CAssignLeaderCommand(*c.unit, c.slot, c.leader)), c.valid) << c.what;
	EXPECT_EQ(army->GetFlankLeader(3), general);
	EXPECT_EQ(army->GetFlankLeader(1), CLeader::GetNoLeader());
	EXPECT_EQ(navy->GetFlankLeader(3), admiral);
	// Emptying the slot frees the general for another army.
	RunIfValid(CAssignLeaderCommand(*army, 3, CLeader::GetNoLeader()));
	EXPECT_TRUE(RunIfValid(CAssignLeaderCommand(*other, 0, general)));
	CLandCombat battle;
	battle.CreateSides();
	battle.AddAttackingUnit(other);
	EXPECT_FALSE(CAssignLeaderCommand(*other, 0, CLeader::GetNoLeader()).IsValid()) << "in battle";
	battle.RemoveUnit(other);
	// A leader switched off and on again.
	const std::string leader = "leader = { id = " + std::to_string(general->GetPair().id) + " type = 38 }";
	ASSERT_TRUE(RunIfValid(std::move(*FromText("enable_leader", "enable = no " + leader))));
	EXPECT_FALSE(general->IsEnabled());
}

// Names, the fortress, tactics.
TEST_F(UnitCommandTest, NamesAndStancesAreSetAsOrdered)
{
	CArmy* army = RaiseArmy(FRA, 2, {"line"});
	CNavy* navy = RaiseNavy(FRA);
	RunIfValid(CRenameUnitCommand(*army, ""));
	EXPECT_EQ(army->GetName(), "");
	RunIfValid(CRenameSubUnitCommand(*army->GetSubUnits()[0], "Garde"));
	EXPECT_EQ(army->GetSubUnits()[0]->GetName(), "Garde");
	EXPECT_TRUE(RunIfValid(CHideInFortressCommand(*army, true)));
	EXPECT_TRUE(army->IsHidingInFortress());
	EXPECT_TRUE(RunIfValid(CHideInFortressCommand(*navy, true))) << "a navy passes and is left as it is";
	EXPECT_TRUE(RunIfValid(CCombatCommandCommand(*army, 3, 7)));
	EXPECT_EQ(army->GetFlankCommand(3), 7);
	RunIfValid(CAllowedReplaceCommand(*army, false));
	EXPECT_FALSE(army->GetReinforcementDefault());
}

// The reasons the earth may not be scorched, in their order, and the news for the scorching unit's player only.
TEST_F(UnitCommandTest, ScorchedEarthAnswersItsReasonCodes)
{
	auto types = ReaderOver("SCORCHEDEARTHUS = { log = yes }\n", "messagetypes.txt");
	CMessageHandler::GetInstance()->ReadMessageTypes(*types);
	NMilitary::SCORCHED_EARTH_MONTHS = 6;
	CArmy* army = RaiseArmy(FRA, 2);
	EXPECT_EQ(CScorchEarthCommand::CanScorchEarth(*army), CScorchEarthCommand::SCORCH_NO_IDEA);
	GrantAbilities(FRA);
	EXPECT_EQ(CScorchEarthCommand::CanScorchEarth(*army), CScorchEarthCommand::SCORCH_NOT_AT_WAR);
	DeclareWar(FRA, VAL);
	Province(2)->SetController(Tag(VAL), CDate::InitNull(), false);
	EXPECT_EQ(CScorchEarthCommand::CanScorchEarth(*army), CScorchEarthCommand::SCORCH_NOT_OWN_PROVINCE);
	Province(2)->SetController(Tag(FRA), CDate::InitNull(), false);
	army->SetRetreating(true);
	EXPECT_EQ(CScorchEarthCommand::CanScorchEarth(*army), CScorchEarthCommand::SCORCH_RETREATING);
	army->SetRetreating(false);
	EXPECT_TRUE(RunIfValid(CScorchEarthCommand(*army)));
	EXPECT_TRUE(Province(2)->IsScorched());
	EXPECT_TRUE(m_Idler.logEntries.empty()) << "not this machine's unit";
	EXPECT_EQ(CScorchEarthCommand::CanScorchEarth(*army), CScorchEarthCommand::SCORCH_ALREADY_SCORCHED);
	PlayAs(FRA);
	CArmy* second = RaiseArmy(FRA, 1);
	EXPECT_TRUE(RunIfValid(CScorchEarthCommand(*second)));
	ASSERT_EQ(m_Idler.logEntries.size(), 1U);
	EXPECT_EQ(m_Idler.logEntries[0]->GetType()->GetName(), "SCORCHEDEARTHUS");
}

// Disbanding gives the manpower of the men left back; a regiment disbanded alone is kept among the fallen.
TEST_F(UnitCommandTest, DisbandingRefundsTheMenLeft)
{
	LoadMessageTypes();
	CArmy* army = RaiseArmy(FRA, 2, {"line", "line"});
	army->GetSubUnits()[1]->SetStrength(army->GetSubUnits()[1]->GetMaxStrength() * FIXED_0_5);
	const CFixedPoint cost = Country(FRA)->GetBrigadeManpowerCost(*army->GetSubUnits()[0]->GetTemplate());
	Country(FRA)->SetManpower(CFixedPoint());
	EXPECT_TRUE(RunIfValid(CDisbandUnitCommand(*army)));
	EXPECT_EQ(Country(FRA)->GetManpower(), cost + cost * FIXED_0_5);
	EXPECT_TRUE(Country(FRA)->GetUnits().IsEmpty());
	CArmy* lone = RaiseArmy(FRA, 2, {"line"});
	CSubUnit* regiment = lone->GetSubUnits()[0];
	EXPECT_TRUE(RunIfValid(CDisbandRegimentCommand(*regiment)));
	EXPECT_EQ(lone->GetNumSubUnits(), 0);
	EXPECT_EQ(CGameState::GetInstance()->GetFallenSubUnits()[FRA].back()->GetDeathReason(), CSubUnit::DEATH_DISBANDED);
}

// Boarding and landing change only who carries the army; consolidate and reinforce change nothing.
TEST_F(UnitCommandTest, ArmiesBoardAndLeaveNaviesInPort)
{
	CNavy* navy = RaiseNavy(FRA);
	navy->SetLocation(Province(1), false);
	CArmy* army = RaiseArmy(FRA, 1);
	EXPECT_TRUE(RunIfValid(CLoadUnitCommand(*army, *navy)));
	EXPECT_EQ(army->GetTransport(), navy);
	EXPECT_EQ(army->GetLocation(), Province(1));
	EXPECT_TRUE(RunIfValid(CUnloadUnitCommand(*army)));
	EXPECT_FALSE(army->IsTransported());
	EXPECT_FALSE(CUnloadUnitCommand(*army).IsValid());
	EXPECT_TRUE(RunIfValid(CConsolidateCommand(*army)));
	EXPECT_TRUE(RunIfValid(CReinforceCommand({army})));
	EXPECT_FALSE(CReinforceCommand(std::vector<CUnit*>{}).IsValid());
}
