// Fuzz target for saved games: whatever a save holds, the whole check and the load into a game end without a
// crash; a save that is refused leaves the running game as it was, and one that loads is written, loaded and
// written again to the same bytes. The game is a small world of five countries and eight provinces with armies,
// a navy and leaders.

#include "RaisedUnits.h"

#include "core/NullLogger.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "gamestate/SaveGameFiles.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/Leader.h"
#include "military/Navy.h"
#include "rules/LeaderDatabase.h"
#include "rules/ModifierKey.h"
#include "rules/Settings.h"
#include "rules/SubUnitDatabase.h"
#include "rules/SubUnitType.h"
#include "script/IdRegistry.h"
#include "script/KeywordRegistry.h"
#include "script/ScriptReader.h"
#include "script/TextDatabase.h"
#include "script/TextLexer.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// Builds one small game in memory, then treats each input as a save to load over it. The world is
// built once, on the first input, and its written text is kept as the baseline. A refused input
// must give a reason and leave the game writing that same text. An accepted one must settle:
// writing, loading and writing again changes nothing, after which the baseline is loaded so that
// the next input meets the same game. The state lives in singletons, so it would otherwise carry
// over between inputs.
constexpr int PROVINCES = 9;
constexpr int SEA = 7;

const char* const COUNTRIES = "FRA = { graphical_culture = latingfx }\nGBR = { graphical_culture = latingfx }\n"
							  "VAL = { graphical_culture = latingfx }\nOST = { graphical_culture = latingfx }\n"
							  "REB = { graphical_culture = latingfx }\n";
const char* const UNITS = "infantry_brigade = { type = infantry attack_combat = 1 speed = 4 supply = 1 frontage = 1 }\n"
						  "cavalry_brigade = { type = cavalry attack_combat = 2 speed = 6 }\n"
						  "transport_ship = { type = transport transport = yes }\n";
// The names here are the ones passed to RaiseUnit below, and each type is a key of UNITS.
const char* const BRIGADES = "FRA = {\n\tbrigade = { name = line type = infantry_brigade count = 1000 }\n"
							 "\tbrigade = { name = horse type = cavalry_brigade count = 1000 }\n"
							 "\tsquadron = { name = transports type = transport_ship count = 4 }\n}\n";

void ReadText(const char* text, const char* name, const std::function<void(CScriptReader&)>& read)
{
	// The lexer gets a view of the text, so the text must stay alive until the callback returns.
	CScriptReader reader(new CTextLexer(std::string_view(text), name), name, true);
	read(reader);
}

CCountry* Country(int index)
{
	// No bounds check: callers pass 1 to 5, so the list must hold at least six entries by then.
	return CountryDatabase::GetInstance()->GetCountries()[static_cast<std::size_t>(index)];
}

CLeader* NewLeader(CCountry& country, const char* type)
{
	auto leader = std::make_unique<CLeader>();
	// Closes a brace it never opens, as the leader is read from inside its block.
	const std::string members = std::string("type = ") + type + "\n}\n";
	ReadText(members.c_str(), "leaders/FRA.txt", [&leader](CScriptReader& reader) { leader->Read(reader); });
	// Ownership moves to the database; the country is given only the raw pointer.
	CLeader* added = CLeaderDatabase::GetInstance()->AddLeader(std::move(leader));
	country.AddLeader(added, false, false);
	return added;
}

// The world with its game in progress; its save is the running game every input starts from.
std::string BuildWorld()
{
	SetLogger(new CNullLogger());
	EnsureKeywordLookup();
	CSettings::GetInstance()->GetGui().SetLanguage(1);
	CTextDatabase::Create("FRA;Frankmark;\n", 1);
	InitIds(0, 1);
	CLeader::RegisterNoLeader();
	BuildModifierKeys();
	InitSubUnitTypeTables();
	// Countries are loaded before Country is first called, and units before the brigades that name
	// them.
	ReadText(COUNTRIES, "countries.txt", [](CScriptReader& reader) { CountryDatabase::GetInstance()->Load(reader); });
	ReadText(UNITS, "units.txt", [](CScriptReader& reader) { CSubUnitDatabase::GetInstance()->ReadFile(reader); });
	ReadText(BRIGADES, "brigades/FRA.txt", [](CScriptReader& reader) { CBrigadeDatabase::GetInstance()->ReadFile(reader); });
	// Owned by the world for the whole run.
	static std::vector<std::unique_ptr<CProvinceTemplate>> templates;
	// Static because the game state is handed raw pointers to these and later inputs still use
	// them.
	static std::vector<std::unique_ptr<CProvince>> provinces;
	std::vector<CProvince*> vector;
	for (int id = 0; id < PROVINCES; ++id)
	{
		templates.push_back(std::make_unique<CProvinceTemplate>(id, 0, id != SEA));
		provinces.push_back(std::make_unique<CProvince>(id, templates.back().get()));
		vector.push_back(provinces.back().get());
	}
	CGameState* state = CGameState::GetInstance();
	state->SetProvinces(vector);
	state->SetCountries(CountryDatabase::GetInstance()->GetCountries());
	state->SetDate(CDate::FromString("1703.5.9.11"));
	state->SetStartDate(CDate::FromString("1700.1.1"));
	// Province 1 goes to country 1, and so on up to 5; provinces 0, 6, 7 and 8 get no owner here.
	for (int id = 1; id <= 5; ++id)
	{
		vector[static_cast<std::size_t>(id)]->SetOwner(Country(id)->GetTag(), CDate::InitNull(), false, true, false);
		vector[static_cast<std::size_t>(id)]->AddCore(Country(id)->GetTag(), false);
	}
	CArmy* army = RaiseUnit<CArmy>(*Country(1), *vector[1], {"line", "horse"}, "Army");
	army->SetFlankLeader(CUnit::SLOT_COMMANDER, NewLeader(*Country(1), "land"));
	CNavy* navy = RaiseUnit<CNavy>(*Country(1), *vector[SEA], {"transports"}, "Navy");
	navy->SetFlankLeader(CUnit::SLOT_COMMANDER, NewLeader(*Country(1), "sea"));
	navy->AddArmy(RaiseUnit<CArmy>(*Country(1), *vector[SEA], {"line"}, "Carried"));
	RaiseUnit<CArmy>(*Country(2), *vector[3], {"line"}, "Army");
	return CSaveGameFiles::WriteText(*state);
}

void Check(bool holds)
{
	if (!holds)
		std::abort();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static const std::string running = BuildWorld();
	CGameState* state = CGameState::GetInstance();
	std::string error;
	if (!state->LoadSaveGame(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.vrn", error))
	{
		Check(!error.empty() && CSaveGameFiles::WriteText(*state) == running);
		return 0;
	}
	// The comparison starts from this text, not from the input, since a save that loads need not
	// be laid out as the writer does it.
	const std::string loaded = CSaveGameFiles::WriteText(*state);
	Check(state->LoadSaveGame(loaded, "loaded.vrn", error));
	Check(CSaveGameFiles::WriteText(*state) == loaded);
	// Without this, the next refused input would be compared with a game other than the baseline.
	Check(state->LoadSaveGame(running, "running.vrn", error));
	return 0;
}
