/*
 * Checks how script keywords become trigger objects, using one table with a sample statement for
 * each leaf keyword. One test parses, evaluates and describes every statement; another loads the
 * shipped texts and looks for text keys left showing in the lines. Both walk the same table, so a
 * new leaf keyword is covered by them once it has a row there. The remaining tests cover an
 * unknown keyword and two keywords that share one class.
 */
#include "TriggerTestSupport.h"

#include "core/LogChannels.h"
#include "script/Keywords.h"
#include "triggers/TriggerKeywords.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <typeinfo>

namespace
{
using LeafTriggerFactoryTest = CScriptTestWorld;

// Every leaf keyword with a value of its form.
const char* const kLeafStatements[] = {
	"year = 1600", "month = 3", "day = 31", "start_date = \"1600.1.1\"", "treasury = 100", "years_of_income = 0.5",
	"monthly_income = 10", "prestige = 0.5", "number_of_loans = 1", "is_bankrupt = yes", "government = monarchy",
	"idea = naval_glory", "total_ideas = 3", "idea_points = 5", "ADM = 4", "DIP = 4", "MIL = 4", "female = yes",
	"has_ruler = \"No Ruler\"", "ai = yes", "has_country_flag = f", "has_province_flag = f", "has_global_flag = f",
	"had_country_flag = { flag = f days = 3 }", "had_province_flag = { flag = f days = 3 }",
	"had_global_flag = { flag = f days = 3 }", "check_variable = { which = v value = 1 }",
	"has_country_modifier = m", "tag = FRA", "exists = yes", "num_of_cities = 2", "num_of_ports = 1",
	"total_num_of_ports = 1", "culture = this", "primary_culture = from", "accepted_culture = this",
	"culture_group = this", "has_owner_culture = yes", "continent = this", "region = this", "province_id = 2",
	"combat_terrain = plains", "is_wasteland = no", "empty = no", "has_empty_adjacent_province = yes", "port = yes",
	"city = yes", "is_capital = yes", "remove_fow = GBR", "base_tax = 2.5", "has_building = fort1",
	"has_province_modifier = m", "revolt_risk = 1", "pure_revolt_risk = 1", "nationalism = 1", "num_of_revolts = 1",
	"revolt_percentage = 0.5", "likely_rebels = nationalist_rebels", "can_spawn_rebels = nationalist_rebels",
	"defection = 3", "relation = { who = GBR value = 0 }", "diplomats = 1", "num_of_allies = 1", "neighbour = GBR",
	"warsubsidy = GBR", "alliance_with = GBR", "num_of_vassals = 1", "is_subject = yes", "can_create_vassals = yes",
	"is_possible_vassal = VAL", "vassal_of = GBR", "overlord_of = VAL", "range = GBR", "war = yes",
	"war_exhaustion = 1", "war_score = 25.9", "war_with = GBR", "truce_with = GBR", "is_rival = GBR",
	"is_threat = GBR", "capital = 1", "owns = 1", "controls = 1", "owned_by = FRA", "controlled_by = FRA",
	"is_core = FRA", "previous_owner = FRA", "core_percentage = 0.5", "temp_claim = GBR", "core_claim = GBR",
	"culture_group_claim = GBR", "border_friction_claim = GBR", "army = 10", "navy = 10",
	"num_of_artillery_fraction = 0.2", "general = 1", "admiral = 1", "is_monarch_leader = yes",
	"land_morale = 2.5", "naval_morale = 2.5", "manpower = 5", "max_manpower = 20",
	"manpower_percentage = 0.5", "max_manpower_greater_than = 20", "blockade = 0.5", "naval_dominance = yes",
	"land_dominance = this", "is_land_dominant = yes", "is_naval_dominant = yes", "phase = combat",
	"days = 3", "battlerounds = 3", "flank = centre", "is_retreating = yes", "is_flanking = yes",
	"has_leader = yes", "has_trait = t", "maneuver = 2", "offensive = 2", "defensive = 2", "terrain = plains",
	"garrison = 0.5", "has_siege = yes", "is_blockaded = yes", "units_in_province = 2",
	"infantry_in_province = 3", "galleys_in_province = 1", "unit_in_battle = yes", "unit_in_siege = yes",
	"unit_has_leader = yes", "artillery = 0.5", "infantry = 1.7",
};
}

TEST_F(LeafTriggerFactoryTest, EveryLeafKeywordMakesItsOwnTriggerWithoutAnError)
{
	for (const char* statement : kLeafStatements)
	{
		const auto block = ReadCondition(statement);
		// An unknown keyword is skipped and leaves no child, so the count must be right before the
		// head is used. A failure here ends the whole test, and the statements after it are not
		// tried.
		ASSERT_EQ(block->GetChildren().GetCount(), 1) << statement;
		const CTrigger* leaf = block->GetChildren().GetHead()->m_Value;
		// A leaf is no block of its own: the factory found a class for the keyword.
		EXPECT_EQ(dynamic_cast<const CAndTrigger*>(leaf), nullptr) << statement;
		// The answers and lines are not compared. What counts is that each call gets through and
		// that the log, read after the loop, names no unknown keyword.
		CScriptScope scope;
		Place(scope, FRA, 1);
		// Every leaf answers and writes its lines in a scope of a country and a province.
		block->Evaluate(scope);
		leaf->GetTooltip(scope, false, 0);
		// The negated sense is asked separately, because it can take another path to its text.
		leaf->GetTooltip(scope, true, 0);
	}
	// Names the test world lacks (modifiers, ideas, buildings) may be reported; no keyword is unknown.
	for (const std::string& error : m_Log.On(LOG_ERROR))
		EXPECT_EQ(error.find("Unknown trigger-type"), std::string::npos) << error;
}

TEST_F(LeafTriggerFactoryTest, AnUnknownKeywordIsReportedWithItsFileAndLineAndSkippedWhole)
{
	// The unknown keyword stands on the second line and holds a condition that would be valid by
	// itself. Only year = 1600 and month = 2 may become children; a third would mean that the
	// inner year = 1 had leaked out of the skipped block.
	auto reader = ReaderOver("year = 1600\nno_such_trigger = { year = 1 }\nmonth = 2", "events/test.txt");
	CAndTrigger block;
	block.Read(*reader);
	EXPECT_EQ(block.GetChildren().GetCount(), 2);
	const std::vector<std::string> errors = m_Log.On(LOG_ERROR);
	// Stops the test unless there is exactly one message, since errors[0] is read next.
	ASSERT_EQ(errors.size(), 1u);
	// Searching backwards from position 0 can match only at the start, so this compares the
	// beginning of the message and leaves its ending open.
	EXPECT_EQ(errors[0].rfind("Unknown trigger-type no_such_trigger in events/test.txt line : 2", 0), 0u) << errors[0];
}

TEST_F(LeafTriggerFactoryTest, DaysAndBattleRoundsAreOneTrigger)
{
	// Both blocks stay in variables so that their leaves are still there when the types are
	// compared.
	const auto days = ReadCondition("days = 3");
	const auto rounds = ReadCondition("battlerounds = 3");
	// On a dereferenced pointer typeid gives the class of the object itself, not the base class of
	// the pointer.
	EXPECT_EQ(typeid(*days->GetChildren().GetHead()->m_Value), typeid(*rounds->GetChildren().GetHead()->m_Value));
}

TEST_F(LeafTriggerFactoryTest, EveryLeafLineIsLocalisedInBothSenses)
{
	std::string rows = Texts();
	for (const char* name : {"triggers", "leaf_triggers", "units"})
	{
		// A file that cannot be opened adds nothing, and its keys then show up in the lines below
		// as failures.
		std::ifstream file(std::string(TALVORA_DATA_DIR "/localisation/") + name + ".csv", std::ios::binary);
		rows.append(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
	}
	CTextDatabase::Create(rows, 1);
	// A key without a text shows as itself: capitals joined by underscores.
	const std::regex key("[A-Z0-9]+_(?!ADJ\\b)[A-Z0-9_]+");
	for (const char* statement : kLeafStatements)
	{
		const auto block = ReadCondition(statement);
		CScriptScope scope;
		Place(scope, FRA, 1);
		// Each sense can use a text key of its own, so a missing text may show in only one of
		// them.
		for (bool negated : {false, true})
		{
			// The pattern finds a key such as HAVE_MORE_THAN, left standing for want of a text. It
			// passes over FRA_ADJ, which the lookahead excludes, and lower-case names such as
			// fort1. The statement is printed with the line, so a failure shows which keyword
			// lacks its text.
			const std::string line = block->GetChildren().GetHead()->m_Value->GetTooltip(scope, negated, 0);
			EXPECT_FALSE(std::regex_search(line, key)) << statement << ": " << line;
		}
	}
}
