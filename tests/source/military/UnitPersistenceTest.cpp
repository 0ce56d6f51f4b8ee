/*
 * Feeds country blocks to the game's reader and checks what units and leaders come out, what the
 * writer makes of them and which errors are logged. The path is text to CCountry::Read, then
 * lookups through Units and CLeader::Find, and in the round trip on to WrittenMembers and back
 * into a second country, as text and as binary. Leaders, the id counters and the log are shared by
 * whatever a test builds, so a test that reads the same ids twice clears the leader database in
 * between, and error counts are taken relative to what was logged before.
 */
#include "MilitaryTestWorld.h"

#include "core/LogChannels.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"

#include <functional>

namespace
{
// FRA's leaders and units as a hand-written block: a field army with two leaders, a path and regiments in
// three flanks; a garrison; two armies aboard a navy; a unit whose regiments are named by the reader.
const char* const kFrenchForces = R"(leader = { id = 5 name = "LEADER_FRA_MORVAUX" type = land maneuver = 3 offensive = 4
	defensive = 2 add_trait = tactician_1 country = "FRA" experience = 0.25 }
leader = { id = 9 name = "wing" type = land maneuver = 2 }
leader = { id = 12 name = "admiral" type = sea add_trait = seaman_1 }
army = {
	id = { id = 100 type = 41 }
	name = "Armee du Nord"
	previous = 1
	movement_progress = 0.5
	path = { 1 8 }
	location = 2
	rebel = yes
	home = 2
	friend = "GBR"
	supplyvalue = 3
	movement_delay = 2
	evading = yes
	allowed_replace = no
	reinforce = no
	march_to_guns = yes
	hide_in_fortress = yes
	target = 8
	staging_province = 1
	base = 2
	flank_leader = { leader = 5 flank = reserves }
	flank_leader = { leader = { id = 9 type = 38 } flank = left }
	center = { name = "1st Line" country = "FRA" template = "line" strength = 900 morale = 0.8 experience = 3 }
	center = { name = "2nd Line" country = "FRA" template = "line" strength = 1000 }
	left = { name = "Horse" country = "FRA" template = "horse" }
	reserves = { name = "Train" country = "FRA" template = "train" }
	force_march = yes
	force_march_bonus = 0.2
	force_march_delay = 1
	force_march_since = 4
	flank_command_centre = 2
	flank_command_left = 1
}
garrison_unit = {
	id = { id = 200 type = 41 }
	name = "Lowfield"
	location = 2
	garrison = yes
	hide = yes
	center = { country = "FRA" template = "Garrison" }
}
army = { id = { id = 300 type = 41 } name = "First" location = 7 center = { country = "FRA" template = "line" } }
army = {
	id = { id = 400 type = 41 }
	name = "Second"
	location = 7
	brigade = { template = "line" }
	brigade = { template = "horse" }
	brigade = { template = "line" }
}
navy = {
	id = { id = 500 type = 41 }
	name = "Escadre"
	location = 7
	army = { id = 300 type = 41 }
	army = { id = 400 type = 41 }
	at_sea = 3
	squadron = { template = "transports" }
	squadron = { name = "Liners" template = "liners" }
	leader = 12
	intercept_start = 5
}
)";

// Works on whole country blocks and not on single units, since leaders, carried armies and
// regiment names are resolved against other parts of the same block.
class UnitPersistenceTest : public CMilitaryTestWorld
{
protected:
	// Reads statements of a country block into the country.
	static void ReadInto(CCountry& country, const std::string& text, const std::string& file = "save games/probe.vrn")
	{
		// The text holds only the statements inside a country's block, so the brace that ends the
		// block is added here. The file name matters because it turns up in the logged errors.
		auto reader = ReaderOver(text + "}\n", file);
		country.Read(*reader);
	}

	// The units of the country that are armies or navies, in list order.
	static std::vector<CUnit*> Units(const CCountry& country)
	{
		// A copy of the list, so that callers can delete units while they loop over it and can
		// pick one by index.
		std::vector<CUnit*> units;
		for (CUnit* unit : country.GetUnits())
			units.push_back(unit);
		return units;
	}

	// The errors the unit and leader readers logged.
	std::vector<std::string> ReaderErrors() const
	{
		std::vector<std::string> errors;
		for (const SLoggedLine& line : m_Log.Lines())
		{
			// Errors from other sources are left out. The order of logging is kept, so the last
			// entry belongs to the latest read.
			if (line.channel == LOG_ERROR && (line.sourceFile == "unit" || line.sourceFile == "leader"))
				errors.push_back(line.text);
		}
		return errors;
	}
};
}

TEST_F(UnitPersistenceTest, ACountrysForcesReadFromTheirBlockAsWritten)
{
	CCountry& france = *Country(FRA);
	ReadInto(france, kFrenchForces);
	// Checked first: a statement the readers refuse would show up here, before its effect on some
	// later value does.
	EXPECT_TRUE(ReaderErrors().empty());
	const std::vector<CUnit*> units = Units(france);
	// Four armies, one of them written as garrison_unit, and one navy.
	ASSERT_EQ(units.size(), 5u);
	ASSERT_EQ(france.GetLeaders().size(), 3u);

	CArmy* field = units[0]->AsArmy();
	// In a flank_leader block "reserves" stands for the commander's slot. The leader may be given
	// as a bare number, as here, or as an id and type pair, as for leader 9.
	EXPECT_EQ(field->GetFlankLeader(CUnit::SLOT_COMMANDER), CLeader::Find(5));
	EXPECT_EQ(field->GetFlankLeader(CUnit::FLANK_LEFT), CLeader::Find(9));
	EXPECT_EQ(field->GetPreviousProvince(), Province(1));
	EXPECT_EQ(field->GetDestination(), Province(8));
	EXPECT_EQ(field->GetHome(), 2);
	EXPECT_EQ(field->GetFriend().GetIndex(), GBR);
	// In the order centre, left, right, reserves: two "center" blocks, one "left", none for the
	// right and one "reserves".
	const int sizes[] = {2, 1, 0, 1};
	for (int flank = 0; flank < CUnit::NUM_FLANKS; ++flank)
		EXPECT_EQ(field->GetFlankSize(flank), sizes[flank]) << flank;
	EXPECT_EQ(field->GetFlankCommand(CUnit::FLANK_CENTRE), 2);
	// Two settings with two keys: allowed_replace gives the first and reinforce the second. Both
	// are "no" in the block because both are true when the keys are absent.
	EXPECT_FALSE(field->IsReinforcementAllowed());
	EXPECT_FALSE(field->GetReinforcementDefault());
	// The block has no supply_use, so the 1 is figured from the regiments; it is not the
	// supplyvalue of 3.
	EXPECT_EQ(field->GetSupplyUse(), 1);
	EXPECT_TRUE(units[1]->IsGarrison());
	EXPECT_TRUE(units[1]->AsArmy()->IsHidden());
	// Armies first, navies last; the navy carries the two armies in its province.
	CNavy* navy = units[4]->AsNavy();
	// Must stop the test on failure, as the lines below go through the pointer.
	ASSERT_NE(navy, nullptr);
	EXPECT_EQ(navy->GetArmies().GetCount(), 2);
	EXPECT_EQ(units[2]->AsArmy()->GetTransport(), navy);
	EXPECT_EQ(units[3]->GetLocation(), Province(SEA));
	// The navy's admiral stands in its centre; it commands the navy all the same.
	EXPECT_EQ(navy->GetFlankLeader(CUnit::FLANK_CENTRE), CLeader::Find(12));
	EXPECT_EQ(navy->GetLeader(), CLeader::Find(12));
	// Regiments read as "brigade" are named by their place; ships keep an empty name.
	EXPECT_EQ(units[3]->GetSubUnits()[2]->GetName(), "3. Second");
	// The "brigade" block names no country; the regiment takes the one whose block it is read
	// from.
	EXPECT_EQ(units[3]->GetSubUnits()[0]->GetCountry().GetIndex(), FRA);
	EXPECT_EQ(navy->GetSubUnits()[0]->GetName(), "");
}

// Compares text with text, so a value that is written but not read back, or read but not written,
// shows up without a check of its own. The first save comes from the hand-written block and
// already carries the ids handed out while reading.
TEST_F(UnitPersistenceTest, SaveLoadAndSaveAgainGiveTheSameText)
{
	ReadInto(*Country(FRA), kFrenchForces);
	const std::string saved = WrittenMembers(*Country(FRA));

	// A new game: the forces and leaders of the first are gone, the counters start again.
	for (CUnit* unit : Units(*Country(FRA)))
		Delete(unit);
	// Leaders 5, 9 and 12 are about to be read again, so the old ones have to be gone first.
	CLeaderDatabase::DestroyInstance();
	// Both counters go back to 1 so that the checks further down prove that reading raises them.
	CLeader::SetNextId(1);
	CGameState::GetInstance()->SetNextUnitId(1);

	CCountry loaded(Tag(FRA));
	// This country is built here and does not come from the database, so its relations are set up
	// by hand, one for each country there is, before anything is read into it.
	loaded.InitRelations(CountryDatabase::GetInstance()->GetCount());
	ReadInto(loaded, saved);
	EXPECT_EQ(WrittenMembers(loaded), saved);
	EXPECT_EQ(Units(loaded).size(), 5u);
	EXPECT_EQ(Units(loaded)[4]->AsNavy()->GetArmies().GetCount(), 2);
	// The counters stand above every id read.
	EXPECT_EQ(CLeader::GetNextId(), 13);
	// Units and regiments draw their ids from one counter, so the highest is sought over both. A
	// counter left lower would hand out an id that is already taken.
	std::uint32_t highest = 0;
	for (const CUnit* unit : Units(loaded))
	{
		highest = std::max(highest, unit->GetPair().id);
		for (const CSubUnit* subUnit : unit->GetSubUnits())
			highest = std::max(highest, subUnit->GetPair().id);
	}
	EXPECT_EQ(CGameState::GetInstance()->GetNextUnitId(), highest + 1);
	EXPECT_TRUE(ReaderErrors().empty());

	// The same in the binary form.
	CMemoryWriter binary(true);
	loaded.WriteMembers(binary.Writer());
	// The units are taken off the local country's list before they are deleted, so the list keeps
	// no pointer to a deleted unit.
	for (CUnit* unit : Units(loaded))
	{
		loaded.RemoveUnit(unit);
		delete unit;
	}
	CLeaderDatabase::DestroyInstance();
	CCountry again(Tag(FRA));
	again.InitRelations(CountryDatabase::GetInstance()->GetCount());
	// Unlike ReadInto, no closing brace is added: the read ends with the bytes.
	auto reader = ReaderOver(binary.Bytes(), "save games/probe.vrn", true);
	again.Read(*reader);
	// Written as text once more, so the binary form is held to the same string as the text form.
	EXPECT_EQ(WrittenMembers(again), saved);
}

TEST_F(UnitPersistenceTest, SavedFormEdgeCases)
{
	// One row is one block read on its own. The check gets the units that came of it; "logged" is
	// a part of the single error expected, or null where the read must log nothing.
	struct
	{
		const char* name;
		const char* block;
		std::function<void(const std::vector<CUnit*>& units)> check;
		const char* logged;
	} cases[] = {
		{"no path, no previous, no key", "army = { location = 1 }",
			[](const std::vector<CUnit*>& units) {
				// Values at their default are left out of the save, except allowed_replace, which
				// is written all the same.
				const std::string text = WrittenMembers(*units.at(0));
				EXPECT_EQ(text.find("path"), std::string::npos);
				EXPECT_EQ(text.find("previous"), std::string::npos);
				EXPECT_NE(text.find("allowed_replace=yes"), std::string::npos);
				EXPECT_EQ(text.find("reinforce="), std::string::npos);
				EXPECT_TRUE(units.at(0)->GetReinforcementDefault());
			},
			nullptr},
		{"a location past the map is looked up as a name", "army = { location = 9 }",
			[](const std::vector<CUnit*>& units) { EXPECT_TRUE(units.empty()); }, "Unknown location: 9 in file: edge.txt"},
		{"location 0", "army = { location = 0 }", [](const std::vector<CUnit*>& units) { EXPECT_TRUE(units.empty()); },
			"Unknown location: 0 in file: edge.txt"},
		{"no location", "navy = { name = lost }", [](const std::vector<CUnit*>& units) { EXPECT_TRUE(units.empty()); },
			nullptr},
		{"a friend of no country", "army = { location = 1 friend = XXX }",
			[](const std::vector<CUnit*>& units) {
				// An unknown tag ends as country 0, which means no friend and is not written back.
				EXPECT_EQ(units.at(0)->GetFriend().GetIndex(), 0);
				EXPECT_EQ(WrittenMembers(*units.at(0)).find("friend"), std::string::npos);
			},
			nullptr},
		{"the reserves' command is not kept", "army = { location = 1 flank_command_right = 3 }",
			[](const std::vector<CUnit*>& units) {
				units.at(0)->SetFlankCommand(CUnit::FLANK_RESERVES, 4);
				const std::string text = WrittenMembers(*units.at(0));
				EXPECT_NE(text.find("flank_command_right=3"), std::string::npos);
				EXPECT_EQ(text.find("flank_command_"), text.find("flank_command_right"));
			},
			nullptr},
		{"a flank leader without a flank stays free", "army = { location = 1 flank_leader = { leader = 5 } }",
			[](const std::vector<CUnit*>& units) {
				// The leader is known, but without a flank he is not put anywhere: the unit has
				// none and he stays without a unit.
				EXPECT_FALSE(units.at(0)->HasLeader());
				EXPECT_EQ(CLeader::Find(5)->GetUnit(), nullptr);
			},
			"Flank leader without a flank in file: edge.txt line: 1"},
		{"an unknown leader's name", "army = { location = 1 leader = Nobody }",
			[](const std::vector<CUnit*>& units) { EXPECT_FALSE(units.at(0)->HasLeader()); },
			"Unknown leader: Nobody in file: edge.txt"},
		{"a known leader's name", "army = { location = 1 leader = wing }",
			[](const std::vector<CUnit*>& units) {
				// A leader named directly in an army goes to the commander's slot, whereas the
				// navy's admiral in the big block stands in the centre.
				EXPECT_EQ(units.at(0)->GetFlankLeader(CUnit::SLOT_COMMANDER), CLeader::Find(5));
			},
			nullptr},
		{"an old key", "army = { location = 1 parent_armystack = 4 }",
			[](const std::vector<CUnit*>& units) { EXPECT_EQ(units.size(), 1u); },
			"Parent Army Stack not used anymore: edge.txt line: 1"},
		{"a navy's unknown carried army", "navy = { location = 7 army = { id = 77 type = 41 } }",
			[](const std::vector<CUnit*>& units) { EXPECT_EQ(units.at(0)->AsNavy()->GetArmies().GetCount(), 0); },
			nullptr},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The database is emptied before leader 5 is made again, so each row starts with one free
		// leader called "wing", whatever the row before did with him.
		CLeaderDatabase::DestroyInstance();
		CLeader::SetNextId(1);
		NewLeader("id = 5 name = wing type = land");
		// The log is not cleared between rows, so the errors so far are counted and only the
		// growth is judged.
		const std::size_t before = ReaderErrors().size();
		CCountry country(Tag(FRA));
		ReadInto(country, c.block, "edge.txt");
		c.check(Units(country));
		const std::vector<std::string> errors = ReaderErrors();
		// Exactly one new error, or none. This has to hold before errors.back() is used, or the
		// text compared could come from an earlier row.
		ASSERT_EQ(errors.size(), before + (c.logged != nullptr ? 1 : 0));
		if (c.logged != nullptr)
		{
			EXPECT_NE(errors.back().find(c.logged), std::string::npos) << errors.back();
		}
	}
}

// A unit's supply use and capacity are figured at the start of a day and stand until the next, through the battles
// of the day: a save carries them, and a unit read without them figures them from its regiments.
TEST_F(UnitPersistenceTest, TheDaysSupplyFiguresReadBackAsSaved)
{
	// Three armies with the same single regiment: sound figures, negative ones and none at all, so
	// any difference comes from the two supply keys.
	ReadInto(*Country(FRA), R"(army = { id = { id = 600 type = 41 } name = "Saved" location = 2
	supply_use = 7.000 supply_capacity = 40.000 center = { country = "FRA" template = "line" } }
army = { id = { id = 700 type = 41 } name = "Broken" location = 2
	supply_use = -3.000 supply_capacity = -5.000 center = { country = "FRA" template = "line" } }
army = { id = { id = 800 type = 41 } name = "Figured" location = 2 center = { country = "FRA" template = "line" } }
)");
	const std::vector<CUnit*> units = Units(*Country(FRA));
	ASSERT_EQ(units.size(), 3u);
	EXPECT_EQ(units[0]->GetSupplyUse(), 7);
	EXPECT_EQ(units[0]->GetSupplyCapacity(), 40);
	EXPECT_NE(WrittenMembers(*units[0]).find("supply_capacity=40.000"), std::string::npos);
	// Negative figures are raised to the least allowed: 0 for the use, 1 for the capacity.
	EXPECT_EQ(units[1]->GetSupplyUse(), 0);
	EXPECT_EQ(units[1]->GetSupplyCapacity(), 1);
	// Figuring again must change nothing, which shows that the read had already done it. The
	// figure also has to differ from 7, or the first army would not prove that its saved value was
	// kept.
	const int readUse = units[2]->GetSupplyUse();
	units[2]->RecomputeSupplyNeeds();
	EXPECT_EQ(units[2]->GetSupplyUse(), readUse);
	EXPECT_NE(readUse, 7);
	EXPECT_TRUE(ReaderErrors().empty());
}
