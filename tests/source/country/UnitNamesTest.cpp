/*
 * Exercises how a country names new armies, fleets, regiments and ships, and how units come into
 * being through the create command or an order of battle file. The fixture loads a small text
 * table and gives France province 1, so expected names can be spelled out in full. Tests raise
 * units to occupy names and then ask the country for the next one. A name counts as taken through
 * the units that exist, so the order of raising and asking matters. The later tests run or
 * validate commands and look at the resulting unit lists.
 */
#include "CommandWorld.h"

#include "RaisedUnits.h"
#include "TempDir.h"

#include "CapturedLog.h"

#include "core/LogChannels.h"
#include "core/VirtualFileSystem.h"

#include "country/CreateUnitCommand.h"
#include "map/MilitaryConstruction.h"
#include "military/Army.h"
#include "military/Navy.h"
#include "military/SubUnit.h"

#include <physfs.h>

#include <cstdlib>
#include <filesystem>

namespace
{
class UnitNamesTest : public CCommandWorld
{
protected:
	void SetUp() override
	{
		CCommandWorld::SetUp();
		// Names are assembled from these patterns: $NUM$ takes the number and $ORDER$ one of the
		// four suffixes at the top, which gives "1st Army". REBEL_REGIMENT_NAME has no number, so
		// rebel names may repeat.
		CTextDatabase::Create("ST;st;\nND;nd;\nRD;rd;\nTH;th;\n"
							  "ARMY_NAME;$NUM$$ORDER$ Army;\nNAVY_NAME;$NUM$$ORDER$ Fleet;\n"
							  "REGIMENT_NAME;$NUM$$ORDER$ $HOME$ Regiment;\n"
							  "REBEL_REGIMENT_NAME;$HOME$ $TYPE$ rebels;\n"
							  "ARMY_OF;Army of $PROVINCE$;\n",
			1);
		Own("FRA", 1);
	}
	CCountry& France() { return Country("FRA"); }
	// Reads the statements into France as its country file gives them.
	void ReadFrance(const std::string& text)
	{
		// The added brace closes the country block, since callers pass bare statements.
		auto reader = ReaderOver(text + "\n}", "countries/FRA.txt");
		France().Read(*reader);
	}
};
}

TEST_F(UnitNamesTest, NumberedNamesTakeTheirOrdinalSuffix)
{
	// 11, 12 and 13 take "th" despite their last digit, and so does 111, while 21 and 22 return to
	// "st" and "nd".
	struct
	{
		int taken;
		const char* name;
	} cases[] = {{0, "1st Army"}, {1, "2nd Army"}, {2, "3rd Army"}, {3, "4th Army"}, {10, "11th Army"}, {11, "12th Army"},
		{12, "13th Army"}, {20, "21st Army"}, {21, "22nd Army"}, {110, "111th Army"}};
	for (const auto& c : cases)
	{
		// Units of the previous case would still hold their names and shift the count.
		France().DeleteUnits();
		// Asking for the name right before raising fills the numbers from 1 without a gap, so the
		// next free one is taken + 1.
		for (int n = 1; n <= c.taken; ++n)
			RaiseUnit<CArmy>(France(), Province(1), {}, France().GetNewUnitName(false, Province(1)));
		EXPECT_EQ(France().GetNewUnitName(false, Province(1)), c.name) << c.taken;
	}
}

TEST_F(UnitNamesTest, ListedNamesComeFirstAndAnyUnitBlocksAName)
{
	// ARMY_OF is a text key and resolves to its pattern with the province's name, while "Grand
	// Army" has no text and is used as written. The fleet list holds "1st Army" on purpose: being
	// listed there does not take the name, but an army carrying it does.
	ReadFrance("army_names = { ARMY_OF \"Grand Army\" }\nfleet_names = { \"1st Army\" }\n");
	const std::string first = France().GetNewUnitName(false, Province(1));
	EXPECT_EQ(first, "Army of " + Province(1).GetName());
	RaiseUnit<CArmy>(France(), Province(1), {}, first);
	RaiseUnit<CArmy>(France(), Province(1), {}, "Grand Army");
	EXPECT_EQ(France().GetNewUnitName(false, Province(1)), "1st Army") << "both listed names taken";
	RaiseUnit<CArmy>(France(), Province(1), {}, "1st Army");
	EXPECT_EQ(France().GetNewUnitName(true, Province(1)), "1st Fleet") << "an army's name blocks a fleet's";
}

TEST_F(UnitNamesTest, RegimentNamesLookOnlyAtRegimentsAndShipNamesOnlyAtShips)
{
	const std::string home = Province(1).GetName();
	const std::string first = "1st " + home + " Regiment";
	EXPECT_EQ(France().GetNewRegimentName(*Brigade("Line"), Province(1), false), first);
	// The ship gets the very name the next regiment would receive, which shows that the regiment
	// search passes over ships.
	CNavy* navy = RaiseUnit<CNavy>(France(), Province(1), {"Frigates"}, "Fleet");
	navy->GetSubUnits()[0]->SetName(first);
	EXPECT_EQ(France().GetNewRegimentName(*Brigade("Line"), Province(1), false), first) << "a ship does not block it";
	CArmy* army = RaiseUnit<CArmy>(France(), Province(1), {"Line"}, "Army");
	army->GetSubUnits()[0]->SetName(first);
	EXPECT_EQ(France().GetNewRegimentName(*Brigade("Line"), Province(1), false), "2nd " + home + " Regiment");
	EXPECT_EQ(France().GetNewRegimentName(*Brigade("Line"), Province(1), true),
		home + " " + Brigade("Line")->GetLocalisedName() + " rebels");

	ReadFrance("ship_names = { Aurore Zephyr Brume }\n");
	// Ship names are drawn with the synchronised random generator, so the number of draws is part
	// of the behaviour: a different count would shift later draws from the same sequence.
	const uint32_t draws = GetSynchedRandomDrawCount();
	const std::string ship = France().GetNewRegimentName(*Brigade("Frigates"), Province(1), false);
	EXPECT_NE(ship, first);
	EXPECT_EQ(GetSynchedRandomDrawCount(), draws + 1) << "a free pick at the first try";
	for (const char* name : {"Aurore", "Zephyr", "Brume"})
		RaiseUnit<CNavy>(France(), Province(1), {"Frigates"}, "Squadron")->GetSubUnits()[0]->SetName(name);
	// With all three names in use the picks stop after as many tries as there are names. The
	// fallback to a province's name costs no further draw, and province 1 is the one France was
	// given.
	const uint32_t before = GetSynchedRandomDrawCount();
	EXPECT_EQ(France().GetNewRegimentName(*Brigade("Frigates"), Province(1), false), home) << "then a province's name";
	EXPECT_EQ(GetSynchedRandomDrawCount(), before + 3) << "three tries for three names";
}

TEST_F(UnitNamesTest, AMissingRegimentPatternEndsTheSearch)
{
	// Without its pattern a key stands for itself, so raising the number yields the same text
	// again. The search has to return that name even though it is taken, or it would never finish.
	CTextDatabase::Create("ST;st;\n", 1);
	CArmy* army = RaiseUnit<CArmy>(France(), Province(1), {"Line"}, "Army");
	army->GetSubUnits()[0]->SetName("REGIMENT_NAME");
	EXPECT_EQ(France().GetNewRegimentName(*Brigade("Line"), Province(1), false), "REGIMENT_NAME");
	RaiseUnit<CArmy>(France(), Province(1), {}, "ARMY_NAME");
	EXPECT_EQ(France().GetNewUnitName(false, Province(1)), "ARMY_NAME") << "no endless search";
}

TEST_F(UnitNamesTest, CreateUnitFormsANamedEmptyUnitUnderItsId)
{
	CIdPair id;
	MakeDynamicId(id);
	Run(new CCreateUnitCommand(Tag("FRA"), 1, id, true, false, nullptr));
	ASSERT_EQ(France().GetUnits().GetCount(), 1);
	const CUnit& navy = *France().GetUnits().GetHead()->m_Value;
	EXPECT_TRUE(navy.IsNavy());
	EXPECT_EQ(navy.GetPair(), id);
	EXPECT_EQ(navy.GetName(), "1st Fleet");
	EXPECT_EQ(navy.GetNumSubUnits(), 0);
	CIdPair other;
	MakeDynamicId(other);
	// The last flag marks the unit as client-only; the count of one is still the navy formed
	// above.
	Run(new CCreateUnitCommand(Tag("FRA"), 1, other, false, true, nullptr));
	EXPECT_EQ(France().GetUnits().GetCount(), 1) << "a client-only unit is not formed in single play";
}

TEST_F(UnitNamesTest, ANewUnitFormsOnlyInAProvinceItsCountryHoldsOrWhereOneOfItsUnitsStands)
{
	Own("GBR", 2);
	const struct
	{
		const char* country;
		int province;
		bool forms;
	} cases[] = {{"FRA", 1, true}, {"GBR", 2, true}, {"GBR", 1, false}, {"FRA", 2, false}};
	// The commands are validated but not run, so no case leaves behind a unit that could make a
	// later one valid.
	for (const auto& c : cases)
	{
		CIdPair id;
		MakeDynamicId(id);
		EXPECT_EQ(CCreateUnitCommand(Tag(c.country), c.province, id, false, false, nullptr).IsValid(), c.forms)
			<< c.country << " in " << c.province;
	}
	RaiseUnit<CArmy>(Country("GBR"), Province(1), {"Line"}, "Redcoats");
	CIdPair id;
	MakeDynamicId(id);
	EXPECT_TRUE(CCreateUnitCommand(Tag("GBR"), 1, id, false, false, nullptr).IsValid()) << "beside the army that stands there";
}

TEST_F(UnitNamesTest, AnOrderOfBattleRaisesTheStartingForcesAtFullStrength)
{
	// The working directory and PhysFS are shared by the whole process, so both are put back at
	// the end for the tests that follow.
	const std::filesystem::path previous = std::filesystem::current_path();
	CTempDir home;
	CTempDir program;
	setenv("XDG_DATA_HOME", home.Str().c_str(), 1);
	program.WriteFile("history/oob/FRA_start.txt",
		"army = { id = { id = 900 type = 41 } name = \"Armee du Nord\" location = 1 "
		"center = { id = { id = 901 type = 41 } country = \"FRA\" template = \"Line\" strength = 0.1 } }\n");
	std::filesystem::current_path(program.Path());
	ASSERT_TRUE(CVirtualFileSystem::Init(nullptr, "Probe"));
	CVirtualFileSystem::Mount(nullptr, 0, "Probe", true, true);

	ReadFrance("oob = \"FRA_start.txt\"\n");
	// GBR owns nothing in this test. It names the same existing file as France, so its empty unit
	// list comes from the lack of provinces and not from a failed lookup.
	Country("GBR").SetOrderOfBattleFile("FRA_start.txt");
	Country("GBR").LoadOrderOfBattle();
	EXPECT_EQ(Country("GBR").GetUnits().GetCount(), 0) << "a country without provinces reads none";
	France().LoadOrderOfBattle();
	ASSERT_EQ(France().GetUnits().GetCount(), 1);
	const CUnit& army = *France().GetUnits().GetHead()->m_Value;
	EXPECT_EQ(army.GetName(), "Armee du Nord");
	ASSERT_EQ(army.GetNumSubUnits(), 1);
	// The file gives a strength of 0.1, yet the regiment starts at the full 1000.
	EXPECT_EQ(army.GetSubUnits()[0]->GetStrength(), CFixedPoint(1000));

	France().SetOrderOfBattleFile("missing.txt");
	// Capturing starts after the successful load, so the errors examined stem from the missing
	// file. The army raised before must survive the failed load.
	CCapturedLog log;
	France().LoadOrderOfBattle();
	EXPECT_EQ(France().GetUnits().GetCount(), 1);
	const std::vector<std::string> errors = log.On(LOG_ERROR);
	ASSERT_FALSE(errors.empty());
	EXPECT_NE(errors.back().find("WARNING!!! OOB file doesn't exist: missing.txt"), std::string::npos);
	PHYSFS_deinit();
	std::filesystem::current_path(previous);
}

TEST_F(UnitNamesTest, ANewArmyBoardsTheNavyOfTheArmyItWasSplitFromOfItsOwnCountry)
{
	CNavy* navy = RaiseUnit<CNavy>(France(), Province(1), {"Frigates"}, "Fleet");
	CArmy* army = RaiseUnit<CArmy>(France(), Province(1), {"Line"}, "Army");
	navy->AddArmy(army);
	Own("GBR", 2);
	CArmy* foreign = RaiseUnit<CArmy>(Country("GBR"), Province(1), {"Line"}, "Redcoats");
	// A British army is already aboard, which shows that a compatriot on the navy is not enough:
	// the British command below names the French army as its source.
	navy->AddArmy(foreign);
	CIdPair id;
	MakeDynamicId(id);
	Run(new CCreateUnitCommand(Tag("FRA"), 1, id, false, false, army));
	CIdPair other;
	MakeDynamicId(other);
	Run(new CCreateUnitCommand(Tag("GBR"), 1, other, false, false, army));
	// Two armies were put aboard by hand and the French split adds the third at the tail.
	ASSERT_EQ(navy->GetArmies().GetCount(), 3);
	EXPECT_EQ(navy->GetArmies().GetTail()->m_Value->GetPair(), id) << "another country's army stays ashore";
}
