// Land battle rounds per second: a hundred battles of twenty regiments a side fought at once, round after round,
// until every one of them is decided.

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "gamestate/NullIdlerServices.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/CombatSide.h"
#include "military/LandCombat.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "rules/BrigadeDatabase.h"
#include "rules/CombatCommandDatabase.h"
#include "rules/Defines.h"
#include "rules/ModifierKey.h"
#include "rules/SubUnitDatabase.h"
#include "rules/SubUnitType.h"
#include "script/IdRegistry.h"
#include "script/ScriptReader.h"
#include "script/TextDatabase.h"
#include "script/TextLexer.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int BATTLES = 100;
constexpr int REGIMENTS = 20;

// Wraps a string as an in-memory file, a lexer and a reader, so a database can be filled from text
// written in the code. The callers pass temporaries, which live until the end of the full
// statement, so both the text and the reader outlast the read call they are used in.
std::unique_ptr<CScriptReader> ReaderOver(const std::string& text, const std::string& name)
{
	auto* file = new CMemoryFile(new CByteBuffer(text.data(), text.size()), false, FILE_TEXT, true);
	file->SetName(name);
	return std::make_unique<CScriptReader>(new CTextLexer(file, true), "UNNAMED_SESSION", true);
}

// Reads the whole file in binary mode, so line ends arrive unchanged. A file that can't be opened
// gives an empty string and no error here.
std::string ReadSample(const char* name)
{
	std::ifstream file(std::string(TALVORA_SOURCE_DIR) + "/data/common/" + name, std::ios::binary);
	std::ostringstream text;
	text << file.rdbuf();
	return text.str();
}

// Two countries, a province for each battle, regiments with morale and the sample combat commands and events.
class CBattleWorld
{
public:
	// Fills the global databases first and hands the countries and provinces to the game state
	// last. The unit types are read ahead of the brigades, which refer to them by name (type =
	// foot, horse or guns).
	CBattleWorld()
	{
		CTextDatabase::Create("", 1);
		InitIds(0, 1);
		CLeader::RegisterNoLeader();
		BuildModifierKeys();
		InitSubUnitTypeTables();
		CountryDatabase::GetInstance()->Load(*ReaderOver(
			"FRA = { graphical_culture = latingfx }\nVAL = { graphical_culture = latingfx }\nREB = { graphical_culture = latingfx }\n",
			"countries.txt"));
		CSubUnitDatabase::GetInstance()->ReadFile(*ReaderOver(
			"foot = { type = infantry attack_bombard = 0.3 attack_combat = 1 attack_pursuit = 0.6 defense_bombard = 1.5 "
			"defense_combat = 1.5 defense_pursuit = 1 initiative_combat = 1 morale = 1 speed = 4 frontage = 1 }\n"
			"horse = { type = cavalry attack_combat = 1.5 attack_pursuit = 2 defense_combat = 1 defense_pursuit = 1.2 "
			"initiative_combat = 2 morale = 1.2 speed = 6 frontage = 1.5 }\n"
			"guns = { type = artillery attack_bombard = 2 attack_combat = 0.5 defense_bombard = 1 defense_combat = 0.5 "
			"rate_of_fire_bombard = 2 morale = 0.8 speed = 3 frontage = 1 }\n",
			"units.txt"));
		CBrigadeDatabase::GetInstance()->ReadFile(*ReaderOver(
			"FRA = { brigade = { name = foot type = foot count = 1000 } brigade = { name = horse type = horse count = 1000 } "
			"brigade = { name = guns type = guns count = 1000 } }\n",
			"brigades/FRA.txt"));
		CCombatCommandDatabase* combat = CCombatCommandDatabase::GetInstance();
		combat->ReadEvents(*ReaderOver(ReadSample("combat_events.txt"), "combat_events.txt"));
		combat->ReadCommands(*ReaderOver(ReadSample("combat_commands.txt"), "combat_commands.txt"));
		// These rules are fixed in code, while the combat events and commands come from the sample
		// files, so an edit to those files can change the measured work but an edit to the game's
		// defines file does not change these values.
		NMilitary::COMBAT_DICE_SIDES = 6;
		NMilitary::COMBAT_DICE_FREQUENCY = 3;
		NMilitary::COMBAT_DICE_FACTOR = CFixedPoint::FromRaw(100);
		NMilitary::MIN_COMBAT_DAYS = 2;
		NMilitary::NUMBER_OF_RETREAT_DAYS = 2;
		NMilitary::MORALE_COLLAPSE_THRESHOLD = CFixedPoint::FromRaw(500);
		NMilitary::TROOP_KILL_FACTOR = CFixedPoint::FromRaw(50);
		NMilitary::MORALELOSS_FACTOR = CFixedPoint(10);
		NMilitary::BASIC_BOMBARD_ROUNDS = CFixedPoint(4);
		NMilitary::OVERRUN_FACTOR = 10;
		NMilitary::BASE_FRONTAGE = CFixedPoint(50);

		CGameState* state = CGameState::GetInstance();
		state->SetIdler(&m_Idler);
		state->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		std::vector<CProvince*> provinces;
		// Runs from 0 to BATTLES inclusive, which makes 101 provinces. The index in the list
		// equals the province id, and FightAll uses 1 to 100, so province 0 sees no battle.
		for (int id = 0; id <= BATTLES; ++id)
		{
			m_Templates.push_back(std::make_unique<CProvinceTemplate>(id, 0, true));
			m_Provinces.push_back(std::make_unique<CProvince>(id, m_Templates.back().get()));
			provinces.push_back(m_Provinces.back().get());
		}
		state->SetProvinces(provinces);
	}

	// The body runs before the members are destroyed, so the game state goes away while the idler
	// and the provinces it was given by plain pointer still exist. The databases then go in the
	// reverse of the order they were filled.
	~CBattleWorld()
	{
		CGameState::DestroyInstance();
		CCombatCommandDatabase::DestroyInstance();
		CBrigadeDatabase::DestroyInstance();
		CSubUnitDatabase::DestroyInstance();
		CountryDatabase::DestroyInstance();
		DestroyModifierKeys();
		SetTextDatabase(nullptr);
	}

	CBattleWorld(const CBattleWorld&) = delete;
	CBattleWorld& operator=(const CBattleWorld&) = delete;

	// An army of twenty regiments spread over the four flanks.
	CArmy* Raise(int country, int province)
	{
		// The country argument is an index into the database's list, not a tag, and it is not
		// range checked.
		CCountry* owner = CountryDatabase::GetInstance()->GetCountries()[static_cast<size_t>(country)];
		auto* army = new CArmy();
		army->Create(CGameState::GetInstance()->NewUnitId());
		// FightAll finds the armies again through the country's unit list when it clears up, so an
		// army that is not added here would stay behind after the battles.
		owner->AddUnit(army);
		army->SetLocation(m_Provinces[static_cast<size_t>(province)].get(), false);
		// The pattern repeats every five regiments, so an army of twenty has twelve foot, four
		// horse and four guns.
		static const char* const kinds[] = {"foot", "foot", "foot", "horse", "guns"};
		for (int i = 0; i < REGIMENTS; ++i)
		{
			auto* subUnit = new CSubUnit();
			subUnit->SetTemplate(CBrigadeDatabase::GetInstance()->GetBrigade(kinds[i % 5]));
			subUnit->SetCountry(owner->GetTag());
			subUnit->Create(CGameState::GetInstance()->NewUnitId());
			subUnit->SetMorale(CFixedPoint(3));
			// The condition holds for i = 15 and i = 19, so one foot and one guns regiment go to
			// the reserves. The other eighteen go to flanks 0, 1 and 2 by i % 3, six to each.
			army->InsertSubUnits({subUnit}, i % 4 == 3 && i > 12 ? CUnit::FLANK_RESERVES : i % 3);
		}
		return army;
	}

	// The rounds played until all the battles were decided.
	std::int64_t FightAll()
	{
		// Raises fresh armies, plays all the battles in step and removes the armies again, so each
		// call starts without units left over from the last. Raising and removing are therefore
		// part of the measured time.
		std::vector<std::unique_ptr<CLandCombat>> battles;
		for (int i = 1; i <= BATTLES; ++i)
		{
			auto battle = std::make_unique<CLandCombat>();
			battle->SetLocation(m_Provinces[static_cast<size_t>(i)].get());
			battle->CreateSides();
			// Countries 1 and 2 meet in every battle, but each battle has a province and a pair of
			// armies of its own.
			battle->AddAttackingUnit(Raise(1, i));
			battle->AddDefendingUnit(Raise(2, i));
			battles.push_back(std::move(battle));
		}
		std::int64_t rounds = 0;
		// The limit of 1000 steps ends the loop even if some battle is never decided.
		for (int step = 0; step < 1000; ++step)
		{
			bool fighting = false;
			for (auto& battle : battles)
			{
				if (battle == nullptr)
					continue;
				// Counted once per battle and step, the deciding round included: a battle decided
				// at step 4 adds five rounds.
				++rounds;
				// The first argument is true on every third step, that is steps 2, 5, 8 and so on.
				// A true result means the battle is decided.
				if (battle->DoRound(step % 3 == 2, 0))
				{
					// The emptied slot stays in the list, so later steps skip it and the clean-up
					// below does not close the battle a second time.
					battle->Close();
					battle.reset();
				}
				else
					fighting = true;
			}
			if (!fighting)
				break;
		}
		// Battles cut off by the step limit are closed here, before their armies are removed.
		for (auto& battle : battles)
		{
			if (battle != nullptr)
				battle->Close();
		}
		for (CCountry* country : CountryDatabase::GetInstance()->GetCountries())
		{
			// The head is read afresh each time round, because the loop relies on RemoveUnit
			// taking that unit off the country's list.
			while (!country->GetUnits().IsEmpty())
				CGameState::GetInstance()->RemoveUnit(country->GetUnits().GetHead()->m_Value);
		}
		return rounds;
	}

private:
	CNullIdlerServices m_Idler;
	// Declared ahead of the provinces, so it is destroyed after them: each province was built with
	// a plain pointer to its template.
	std::vector<std::unique_ptr<CProvinceTemplate>> m_Templates;
	std::vector<std::unique_ptr<CProvince>> m_Provinces;
};

void BM_LandBattleRounds(benchmark::State& state)
{
	CBattleWorld world;
	// Seeded once, not for each iteration, so the draws run on from one iteration to the next and
	// the number of rounds may differ between them.
	SetSynchedRandomSeed(39);
	ReseedSynchedRandom();
	std::int64_t rounds = 0;
	for (auto _ : state)
		rounds += world.FightAll();
	// The rate flag divides the total by the measured time, so the counter shows rounds per second
	// and not a number of rounds.
	state.counters["rounds"] = benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LandBattleRounds)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
