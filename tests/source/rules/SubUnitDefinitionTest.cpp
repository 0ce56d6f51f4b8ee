/*
 * Checks how unit definitions are read from script text, looked up in their database, described in
 * the stats text and valued for the AI. The first fixture feeds texts from memory into the shared
 * CSubUnitDatabase, and its Definition helper wraps a bare block as one named unit and hands back
 * the result. The second fixture writes real files into a mounted folder and loads them through
 * the database, with a mod laid over the base data. Both install their texts first and destroy the
 * database after each test, since its contents would otherwise carry over into the next test's
 * counts and indices.
 */
#include "MountedFolder.h"
#include "RulesTestSupport.h"
#include "TestValues.h"

#include "core/LogChannels.h"
#include "rules/Defines.h"
#include "rules/DirectorySettings.h"
#include "rules/Modifier.h"
#include "rules/Settings.h"
#include "rules/SubUnitDatabase.h"
#include "rules/SubUnitType.h"

namespace
{
// The colour codes, short enough to write the expected texts with.
const std::string G = COLOUR_GREEN;
const std::string R = COLOUR_RED;
const std::string Y = COLOUR_YELLOW;
const std::string END = COLOUR_END;

// Installs the texts the stats lines are built from. A placeholder takes the coloured value, so
// "Morale: $NUM$" ends up as "Morale: ", a colour code, the number and the closing code.
void InstallTexts()
{
	CSettings::GetInstance()->GetGui().SetLanguage(1);
	CTextDatabase::Create("UNIT_TYPE;Type: $TYPE$;\nUNIT_CAN_TRANSPORT;Transports: $STATUS$;\nGARRISON_UNIT;Garrison;\n"
						  "Yes;Yes;\nUNIT_MORALE;Morale: $NUM$;\nUNIT_FRONTAGE;Frontage: $NUM$;\nUNIT_SPEED;Speed: $NUM$;\n"
						  "UNIT_EVASION;Evasion: $NUM$;\nPHASE_BOMBARD;Bombard;\nPHASE_COMBAT;Combat;\nPHASE_PURSUE;Pursuit;\n"
						  "UNIT_ATTACK;Attack: $NUM$;\nUNIT_DEFENSE;Defense: $NUM$;\nUNIT_INITIATIVE;Initiative: $NUM$;\n"
						  "UNIT_RATE_OF_FIRE;Rate of fire: $NUM$;\nTYPE_CAVALRY;Cavalry;\n",
		1);
}

class SubUnitDefinitionTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		InstallTexts();
		BuildModifierKeys();
		InitSubUnitTypeTables();
	}
	void TearDown() override
	{
		// The database is shared by the whole process. Dropping it here lets each test count its
		// definitions from zero.
		CSubUnitDatabase::DestroyInstance();
		DestroyModifierKeys();
		SetTextDatabase(nullptr);
	}

	// Reads the definitions of one file into the database.
	CSubUnitDatabase& Read(const std::string& text, const std::string& fileName = "units.txt")
	{
		// Reading adds to what the database already holds, so two calls in one test act as two
		// files of one load. The file name matters where a test checks an error message.
		CSubUnitDatabase* database = CSubUnitDatabase::GetInstance();
		auto reader = ReaderOver(text, fileName);
		database->ReadFile(*reader);
		return *database;
	}

	// Reads the block as the body of one unit. A test may call this repeatedly: each call adds
	// another definition under the same name, and the lookup finds the latest, so the answer
	// belongs to the block just given.
	const CSubUnitDefinition& Definition(const std::string& block)
	{
		return *Read("unit_under_test = { " + block + " }").GetDefinition("unit_under_test");
	}
};

// Builds the expected lines of one phase, starting with an empty line. The values must bring their
// own opening colour code, as in G + "1.00"; the closing code is added here.
std::string PhaseText(const std::string& phase, const std::string& attack, const std::string& defense,
	const std::string& initiative, const std::string& rateOfFire)
{
	return "\n" + Y + phase + END + "\nAttack: " + attack + END + "\nDefense: " + defense + END + "\nInitiative: " +
		initiative + END + "\nRate of fire: " + rateOfFire + END + "\n";
}
}

TEST_F(SubUnitDefinitionTest, AnEmptyBlockHasTheDefaults)
{
	const CSubUnitDefinition& unit = Definition("");
	EXPECT_TRUE(unit.IsValid());
	// The type starts as infantry, yet the unit is neither land nor naval: those flags are set by
	// reading a type key, not derived from the default.
	EXPECT_EQ(unit.GetType(), SUBUNIT_INFANTRY);
	EXPECT_FALSE(unit.IsLand());
	EXPECT_FALSE(unit.IsNaval());
	EXPECT_EQ(unit.GetMorale(), CFixedPoint());
	EXPECT_EQ(unit.GetSpeed(), CFixedPoint(10));
	// These start at 1 and the group below at 0, so a unit that names nothing still has defense,
	// frontage and upkeep but no attack and no price.
	for (CFixedPoint one : {unit.GetFrontage(), unit.GetEvasion(), unit.GetSupply(), unit.GetMaintenance(),
			 unit.GetManpowerCost(), unit.GetDefense(0), unit.GetDefense(1), unit.GetDefense(2)})
		EXPECT_EQ(one, CFixedPoint(1));
	for (CFixedPoint zero : {unit.GetBuildCost(), unit.GetBuildTime(), unit.GetSupplyStorage(), unit.GetAttack(0),
			 unit.GetAttack(1), unit.GetAttack(2)})
		EXPECT_EQ(zero, CFixedPoint());
	EXPECT_FALSE(unit.IsTransport() || unit.IsScreen() || unit.IsBackRow() || unit.IsGarrison());
	// phases outside the three answer 0
	EXPECT_EQ(unit.GetDefense(3), CFixedPoint());
	EXPECT_EQ(unit.GetInitiative(-1), 0);
}

TEST_F(SubUnitDefinitionTest, ReadsEveryKey)
{
	// Within each group of three phase keys the values differ, so a value stored under the wrong
	// phase would show.
	const CSubUnitDefinition& unit = Definition(
		"type = cavalry build_cost = 12.5 build_cost_manpower = 0.6 build_time = 30 maintenance = 0.25 supply = 2 "
		"supply_storage = 3 morale = 1.5 frontage = 2 speed = 14 evasion = 0.5 attack_bombard = 0.1 attack_combat = 2 "
		"attack_pursuit = 3 defense_bombard = 1.1 defense_combat = 1.2 defense_pursuit = 1.3 initiative_bombard = 1 "
		"initiative_combat = 2 initiative_pursuit = 3 rate_of_fire_bombard = 4 rate_of_fire_combat = 5 "
		"rate_of_fire_pursuit = 6 screen = yes back_row = yes");
	EXPECT_EQ(unit.GetType(), SUBUNIT_CAVALRY);
	EXPECT_TRUE(unit.IsLand());
	EXPECT_FALSE(unit.IsNaval());
	// Raw counts in thousandths: 12.5 is 12500 and 0.6 is 600.
	EXPECT_EQ(unit.GetBuildCost(), Raw(12500));
	EXPECT_EQ(unit.GetManpowerCost(), Raw(600));
	EXPECT_EQ(unit.GetBuildTime(), CFixedPoint(30));
	EXPECT_EQ(unit.GetMaintenance(), Raw(250));
	EXPECT_EQ(unit.GetSupplyStorage(), CFixedPoint(3));
	EXPECT_EQ(unit.GetMorale(), Raw(1500));
	EXPECT_EQ(unit.GetSpeed(), CFixedPoint(14));
	EXPECT_EQ(unit.GetAttack(PHASE_BOMBARD), Raw(100));
	EXPECT_EQ(unit.GetDefense(PHASE_PURSUIT), Raw(1300));
	EXPECT_EQ(unit.GetInitiative(PHASE_COMBAT), 2);
	EXPECT_EQ(unit.GetRateOfFire(PHASE_PURSUIT), 6);
	EXPECT_TRUE(unit.IsScreen());
	EXPECT_TRUE(unit.IsBackRow());
}

TEST_F(SubUnitDefinitionTest, FlagsAndTypes)
{
	EXPECT_TRUE(Definition("type = big_ship").IsNaval());
	EXPECT_FALSE(Definition("type = big_ship").IsLand());
	EXPECT_FALSE(Definition("transport = no").IsTransport());
	// The transport flag can be switched on but not off again, so a later "no" changes nothing.
	// The garrison flag in the next check follows the last value read.
	EXPECT_TRUE(Definition("transport = yes transport = no").IsTransport());
	EXPECT_FALSE(Definition("garrison = yes garrison = no").IsGarrison());
	// a second type only ever adds its flag
	const CSubUnitDefinition& both = Definition("type = cavalry type = galley");
	EXPECT_TRUE(both.IsLand() && both.IsNaval());
	// The type itself is replaced by the later key, while the land flag from cavalry stays beside
	// the naval flag from galley.
	EXPECT_EQ(both.GetType(), SUBUNIT_GALLEY);
}

TEST_F(SubUnitDefinitionTest, AnUnknownTypeIsReportedAndTheDefinitionDropped)
{
	// The capture has to stand before the read, as the error is logged during it.
	CCapturedLog log;
	CSubUnitDatabase& database = Read("hussars = { type = cavalry }\n"
									  "dragons = {\n speed = 3\n type = dragon\n}\n"
									  "lancers = { type = cavalry }\n",
		"units/horse.txt");
	ASSERT_EQ(database.GetDefinitions().size(), 2u);
	// A dropped definition takes no index: lancers follows hussars directly, at 1 and not 2. The
	// index thus matches the position in the list.
	EXPECT_EQ(database.GetDefinition("lancers")->GetIndex(), 1);
	// Looking up the dropped name still gives an object that can be asked, one that answers as not
	// valid.
	EXPECT_FALSE(database.GetDefinition("dragons")->IsValid());
	const std::vector<std::string> errors = log.On(LOG_ERROR);
	ASSERT_EQ(errors.size(), 1u);
	EXPECT_EQ(errors[0], "Unknown unit type 'dragon' for unit dragons in file: units/horse.txt near line: 4\n");
}

TEST_F(SubUnitDefinitionTest, BlocksAreSkippedWholeAndReportedOnlyUnderTheDefinitionsKeys)
{
	CCapturedLog log;
	// The unknown key holds a block whose inner keys are names the unit itself knows. They must
	// not leak out: speed stays at its default of 10, and morale, which follows the block, is
	// still read.
	const CSubUnitDefinition& unit = Definition("sprite = { speed = 3 type = big_ship } morale = 2 note = x");
	EXPECT_EQ(unit.GetSpeed(), CFixedPoint(10));
	EXPECT_FALSE(unit.IsNaval());
	EXPECT_EQ(unit.GetMorale(), CFixedPoint(2));
	for (const std::string& error : log.On(LOG_VANTOR_ERROR))
		EXPECT_EQ(error.find("Unexpected"), std::string::npos) << error;

	// Here the block stands under a key that expects a number. The attack keeps its 0, the inner
	// speed is passed over, the speed after the block is read as 5, and this time an error is
	// logged.
	const CSubUnitDefinition& odd = Definition("attack_combat = { speed = 3 } speed = 5");
	EXPECT_EQ(odd.GetAttack(PHASE_COMBAT), CFixedPoint());
	EXPECT_EQ(odd.GetSpeed(), CFixedPoint(5));
	const std::vector<std::string> errors = log.On(LOG_VANTOR_ERROR);
	ASSERT_FALSE(errors.empty());
	EXPECT_NE(errors.back().find("Unexpected"), std::string::npos) << errors.back();
}

TEST_F(SubUnitDefinitionTest, TheLaterOfTwoEqualNamesIsFound)
{
	Read("line_infantry = { speed = 4 }", "a.txt");
	// Both definitions stay in the list with their own indices, 0 and 1. The name leads to the
	// second, so its speed is 5.
	CSubUnitDatabase& database = Read("line_infantry = { speed = 5 }", "b.txt");
	ASSERT_EQ(database.GetDefinitions().size(), 2u);
	EXPECT_EQ(database.GetDefinitions()[0]->GetIndex(), 0);
	EXPECT_EQ(database.GetDefinitions()[1]->GetIndex(), 1);
	EXPECT_EQ(database.GetDefinition("line_infantry")->GetSpeed(), CFixedPoint(5));
	// Names are case-sensitive, and a failed lookup gives the shared null definition instead of a
	// null pointer.
	EXPECT_EQ(database.GetDefinition("Line_Infantry"), CSubUnitDatabase::GetNullDefinition());
	EXPECT_EQ(CSubUnitDatabase::GetNullDefinition()->GetName(), "---");
}

TEST_F(SubUnitDefinitionTest, StatsTextOfAGarrisonTransport)
{
	// No type is given, so the text has no "Type:" line and opens with the two flags.
	const CSubUnitDefinition& unit = Definition("transport = yes garrison = yes");
	// Zero is shown in red and a positive value in green, except initiative, whose 0 is green and
	// which is written without decimals.
	const std::string expected = "Transports: " + G + "Yes" + END + "\nGarrison: " + G + "Yes" + END + "\n\nMorale: " + R +
		"0.00" + END + "\nFrontage: " + G + "1.00" + END + "\nSpeed: " + G + "10.00" + END + "\nEvasion: " + G + "1.00" +
		END + "\n" + PhaseText("Bombard", R + "0.00", G + "1.00", G + "0", R + "0.00") +
		PhaseText("Combat", R + "0.00", G + "1.00", G + "0", R + "0.00") +
		PhaseText("Pursuit", R + "0.00", G + "1.00", G + "0", R + "0.00");
	EXPECT_EQ(unit.GetStatsText(CModifier(), true, false), expected);
	// With the last argument true the text stops after the flags, leaving out the numbers and the
	// phases.
	EXPECT_EQ(unit.GetStatsText(CModifier(), true, true), "Transports: " + G + "Yes" + END + "\nGarrison: " + G + "Yes" + END + "\n");
}

TEST_F(SubUnitDefinitionTest, StatsTextAppliesTheCountrysModifiers)
{
	const CSubUnitDefinition& unit = Definition(
		"type = cavalry morale = 2 attack_combat = 2 attack_pursuit = 2.345 defense_combat = 2 initiative_combat = 1 "
		"rate_of_fire_combat = 3");
	CModifier country;
	// The keys are those of the unit's own type. Attack and defense are scaled by one plus the
	// modifier: 2 x (1 + 0.5) = 3.00 and 2 x (1 - 0.25) = 1.50. Morale fits a plain product with
	// its modifier, 2 x 1.5 = 3.00. Initiative 1 with a modifier of 2.5 is shown as the whole
	// number 3.
	country.SetValue(GetAttackModifierKey(SUBUNIT_CAVALRY), Raw(500));
	country.SetValue(GetDefenseModifierKey(SUBUNIT_CAVALRY), Raw(-250));
	country.SetValue(GetInitiativeModifierKey(SUBUNIT_CAVALRY), Raw(2500));
	country.SetValue(GetMoraleModifierKey(SUBUNIT_CAVALRY), Raw(1500));
	const std::string text = unit.GetStatsText(country, false, false);
	EXPECT_EQ(text.rfind("Type: " + Y + "Cavalry" + END + "\n\nMorale: " + G + "3.00" + END + "\n", 0), 0u) << text;
	// Rate of fire has no modifier set here and keeps its 3.00.
	EXPECT_NE(text.find(PhaseText("Combat", G + "3.00", G + "1.50", G + "3", G + "3.00")), std::string::npos) << text;
	// 2.345 x 1.5 = 3.5175, shown truncated
	EXPECT_NE(text.find("Attack: " + G + "3.51" + END), std::string::npos) << text;
}

TEST_F(SubUnitDefinitionTest, AIValueWeighsPhasesAndCosts)
{
	// Keeps a define's address with its old value. The defines are globals, so values left changed
	// would reach other tests in the same run.
	struct SSaved
	{
		CFixedPoint* define;
		CFixedPoint value;
	};
	CFixedPoint* defines[] = {&NAI::ATTACK_VALUE, &NAI::DEFENSE_VALUE, &NAI::BOMBARD_VALUE, &NAI::COMBAT_VALUE,
		&NAI::PURSUE_VALUE, &NAI::SUPPLY_COST, &NAI::SUPPLY_STORAGE_VALUE, &NAI::FRONTAGE_COST, &NAI::MORALE_VALUE,
		&NAI::SPEED_VALUE};
	// Runs parallel to the list above, in thousandths: the third entry makes BOMBARD_VALUE 0.5 and
	// the last makes SPEED_VALUE 0.1. An entry added to one list needs its partner in the other.
	const int raws[] = {1000, 1000, 500, 1000, 250, 1000, 500, 2000, 1000, 100};
	std::vector<SSaved> saved;
	for (std::size_t i = 0; i < std::size(defines); ++i)
	{
		// The old value must be saved before the next line overwrites it.
		saved.push_back({defines[i], *defines[i]});
		*defines[i] = Raw(raws[i]);
	}
	// bombard (0 - 1) x 0.5, combat (3 + 2) x 1, pursuit (1 + 1) x 0.25; - supply 1 + storage 2 - frontage 2
	// + morale 2 + speed 1: a negative attack counts 0, a negative defense lowers the value
	const CSubUnitDefinition& unit = Definition(
		"attack_bombard = -2 attack_combat = 3 attack_pursuit = 1 defense_bombard = -1 defense_combat = 2 "
		"defense_pursuit = 1 morale = 2 supply_storage = 4 initiative_combat = 9 build_cost = 50");
	// The phases give -0.5 + 5 + 0.5 = 5 and the rest -1 + 2 - 2 + 2 + 1 = 2, together 7. Supply
	// 1, frontage 1 and speed 10 are defaults. Initiative 9 and build cost 50 add nothing. EXPECT
	// lets the test run on to the restoring loop after a failure, where ASSERT would return before
	// it.
	EXPECT_EQ(unit.GetAIValue(), CFixedPoint(7));
	for (const SSaved& entry : saved)
		*entry.define = entry.value;
}

namespace
{
// Runs the database over real files. The base fixture is set up first and torn down last, so the
// folder outlives the objects that were loaded from it.
class SubUnitFolderTest : public CMountedFolderTest
{
protected:
	void SetUp() override
	{
		CMountedFolderTest::SetUp();
		InstallTexts();
	}
	void TearDown() override
	{
		CSubUnitDatabase::DestroyInstance();
		CDirectorySettings::DestroyInstance();
		SetTextDatabase(nullptr);
		CMountedFolderTest::TearDown();
	}
};
}

TEST_F(SubUnitFolderTest, AModExtendsTheUnitsFolder)
{
	// Four of the five unit files are to be loaded. The mod's navy.txt has the same path under
	// common as the base one and hides it, while its guard.txt has no base counterpart and is
	// added.
	m_Program.WriteFile("mod/grenadiers.mod", "name = \"Grenadiers\"\nextend = common\n");
	m_Program.WriteFile("common/units/infantry.txt", "line_foot = { speed = 4 }\nold_guard = { type = guard }\n");
	m_Program.WriteFile("common/units/navy.txt", "ship_of_the_line = { type = big_ship }\n");
	m_Program.WriteFile("common/units/empty.txt", "");
	m_Program.WriteFile("mod/grenadiers/common/units/navy.txt", "frigate = { type = light_ship }\n");
	m_Program.WriteFile("mod/grenadiers/common/units/guard.txt", "old_guard = { type = guard speed = 6 }\n");
	Mount();
	// The mod is named by its .mod file without the extension. It is set up before the units load,
	// so that the load sees both folders as one.
	ASSERT_TRUE(CDirectorySettings::CreateInstance()->LoadMod("grenadiers"));

	CSubUnitDatabase* database = CSubUnitDatabase::GetInstance();
	database->Load();
	// This unit stood in the hidden base navy.txt alone, so its name leads nowhere.
	EXPECT_EQ(database->GetDefinition("ship_of_the_line"), CSubUnitDatabase::GetNullDefinition());
	EXPECT_TRUE(database->GetDefinition("frigate")->IsNaval());
	// the mod's files are read first, so a base file of another name that defines the same unit wins
	EXPECT_EQ(database->GetDefinition("old_guard")->GetSpeed(), CFixedPoint(10));
	EXPECT_EQ(database->GetDefinition("line_foot")->GetSpeed(), CFixedPoint(4));
	// The four are frigate, line_foot and both versions of old_guard, as the overridden one stays
	// in the list.
	EXPECT_EQ(database->GetDefinitions().size(), 4u);

	const std::vector<std::string> loaded = Logged("UNITS loaded ");
	ASSERT_EQ(loaded.size(), 4u);
	EXPECT_EQ(loaded[0].substr(0, 13), "UNITS loaded ");
	// The number after # counts the definitions that file gave, so an empty file is still
	// reported, with 0. Each line is searched for by itself, which leaves the order of the files
	// open.
	EXPECT_NE(std::find(loaded.begin(), loaded.end(), "UNITS loaded common/units/empty.txt' #0"), loaded.end());
	EXPECT_NE(std::find(loaded.begin(), loaded.end(), "UNITS loaded mod/grenadiers/common/units/navy.txt' #1"),
		loaded.end());
	EXPECT_NE(std::find(loaded.begin(), loaded.end(), "UNITS loaded common/units/infantry.txt' #2"), loaded.end());

	// loading again leaves only the second load's definitions
	database->Load();
	// Appending to the first load would give eight here.
	EXPECT_EQ(database->GetDefinitions().size(), 4u);
}
