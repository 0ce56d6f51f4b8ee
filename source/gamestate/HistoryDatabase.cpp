/*
 * Builds history trees from script files, runs them between dates and finally gives their entries
 * and wars to the game state. Loading fills one root per province and per country, one diplomatic
 * root and a war for each war file. ExecuteHistory then applies the entries and sorts the wars by
 * whether they have participants, and AttachToGame relies on that sorting to tell past wars from
 * running ones. The war lists hold owning raw pointers, so a war must leave them when its
 * ownership passes on.
 */
#include "gamestate/HistoryDatabase.h"

#include "core/Log.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/War.h"
#include "gamestate/CountryHistory.h"
#include "gamestate/DiplomaticHistory.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/ProvinceHistory.h"
#include "gamestate/WarHistory.h"
#include "map/Map.h"
#include "map/Province.h"
#include "rules/DataFile.h"
#include "rules/DirectorySettings.h"
#include "script/ScriptReader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace
{
CHistoryDatabase* g_HistoryDatabase = nullptr;

std::string BaseNameOf(const std::string& path)
{
	const std::size_t slash = path.find_last_of('/');
	return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ReadHistoryFile(const std::string& path, CHistoryEntry& root)
{
	ReadDataFile(path, "history", [&root](CScriptReader& reader) { root.Read(reader); });
}

// Hands the children of the database's root dated up to the date over to a game object's root.
void HandOver(const CHistoryEntry& from, CHistoryEntry& to, const CDate& date)
{
	for (CHistoryEntry* child : from.GetChildren())
	{
		// An entry dated exactly on the date is handed over; only later ones stay behind.
		if (date < child->GetDate())
			continue;
		to.SetOwnDate(child->GetDate());
		to.AddEntry(child);
	}
}
}

CHistoryDatabase* CHistoryDatabase::GetInstance()
{
	if (g_HistoryDatabase == nullptr)
		g_HistoryDatabase = new CHistoryDatabase();
	return g_HistoryDatabase;
}

// Null before the first GetInstance and again after DeleteInstance, so callers can look without
// creating the database.
CHistoryDatabase* CHistoryDatabase::GetInstanceIfCreated()
{
	return g_HistoryDatabase;
}

void CHistoryDatabase::DeleteInstance()
{
	delete g_HistoryDatabase;
	// Resetting the pointer lets the next GetInstance build a fresh, empty database.
	g_HistoryDatabase = nullptr;
}

CHistoryDatabase::CHistoryDatabase()
	: m_DiplomaticHistory(std::make_unique<DiplomaticHistory>(true))
	, m_SharedWarHistory(std::make_unique<WarHistory>(nullptr, nullptr))
{
}

CHistoryDatabase::~CHistoryDatabase()
{
	// The war lists hold raw pointers, which would not free their wars by themselves.
	Clear();
}

std::vector<std::string> CHistoryDatabase::ListFiles(const std::string& subFolder)
{
	const CDirectorySettings& settings = CDirectorySettings::GetCurrent();
	std::vector<std::string> files;
	settings.GetFiles(CONTENT_HISTORY, subFolder, ".txt", files);
	const std::string modFolder = settings.GetModPath(CONTENT_HISTORY) + "/";
	// Files from the mod's folder go last, so they are read after the others into the same root.
	// The stable partition keeps the listed order within both groups.
	std::stable_partition(files.begin(), files.end(),
		[&modFolder](const std::string& path) { return !path.starts_with(modFolder); });
	return files;
}

// The map and the countries must be in place first, because the roots are made from them. Each
// load appends to its list, so Clear has to come before a second load.
void CHistoryDatabase::LoadHistory()
{
	LoadProvinces();
	LoadCountries();
	LoadDiplomacy();
	LoadWars();
}

void CHistoryDatabase::LoadDiplomacy()
{
	DiplomaticHistory& root = *m_DiplomaticHistory;
	for (const std::string& path : ListFiles("Diplomacy"))
		ReadDataFile(path, "history", [&root](CScriptReader& reader) { root.ReadFile(reader); });
}

void CHistoryDatabase::LoadWars()
{
	for (const std::string& path : ListFiles("Wars"))
	{
		auto* war = new CWar();
		// The war joins the shared root before its file is read. Running that one root later is
		// what drives the wars, as ExecuteBetween never runs a war's own history.
		war->GetHistory().SetSharedRoot(m_SharedWarHistory.get());
		m_InactiveWars.push_back(war);
		ReadHistoryFile(path, war->GetHistory());
	}
}

void CHistoryDatabase::LoadProvinces()
{
	const CMap* map = CMap::GetInstance();
	const int count = map != nullptr ? map->GetNumProvinces() : 0;
	// One root is made for every id, even where no file follows, so that the position in the list
	// equals the province id.
	for (int id = 0; id < count; ++id)
		m_ProvinceHistories.push_back(std::make_unique<ProvinceHistory>(map->GetProvince(id), true));
	for (const std::string& path : ListFiles("Provinces"))
	{
		const std::string name = BaseNameOf(path);
		if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0])))
			continue;
		// The number stops at the first non-digit: "12 - Name.txt" gives 12. Id 0 and ids at or
		// above the province count are passed over.
		const int id = std::atoi(name.c_str());
		if (id > 0 && id < count && map->GetProvince(id) != nullptr)
			ReadHistoryFile(path, *m_ProvinceHistories[static_cast<std::size_t>(id)]);
	}
}

void CHistoryDatabase::LoadCountries()
{
	const CountryDatabase& countries = *CountryDatabase::GetInstance();
	// Roots follow the order of the country list, so a tag's index finds its root directly.
	for (CCountry* country : countries.GetCountries())
		m_CountryHistories.push_back(std::make_unique<CountryHistory>(country, true));
	for (const std::string& path : ListFiles("Countries"))
	{
		std::string name = BaseNameOf(path);
		// Upper-casing makes the tag lookup independent of the file name's case: "abc - Name.txt"
		// is looked up as "ABC". The unsigned char parameter matters because toupper is undefined
		// for negative values.
		std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
		const CCountryTag tag = countries.FindTag(name.substr(0, 3));
		if (tag.GetIndex() <= 0 || tag.HasInvalidLetters())
		{
			CLog("history", __LINE__, LOG_ERROR) << "Unknown history file in country database - " << path << std::endl;
			continue;
		}
		ReadHistoryFile(path, *m_CountryHistories[static_cast<std::size_t>(tag.GetIndex())]);
	}
	// Starts at 1 because index 0 is refused as a tag above and so can never receive a file. A
	// root without children is only logged, and loading goes on.
	for (std::size_t index = 1; index < m_CountryHistories.size(); ++index)
	{
		if (!m_CountryHistories[index]->GetChildren().IsEmpty())
			continue;
		const CCountry& country = *countries.GetCountries()[index];
		CLog("history", __LINE__, LOG_ERROR) << country.GetTag().GetText() << " - " << country.GetName()
											 << " is missing a history file." << std::endl;
	}
}

void CHistoryDatabase::ExecuteHistory(const CDate& from, const CDate& to)
{
	ExecuteBetween(from, to);
	// The map shown draws the moved situation.
	if (const CGameState* state = CGameState::GetInstanceIfCreated(); state != nullptr && state->HasIdler())
		state->GetIdler()->MarkMapDirtyA();
}

// Equal dates return early, leaving both the roots and the war lists untouched. Otherwise SortWars
// must come last, since it judges the wars by the participants they have after the run.
void CHistoryDatabase::ExecuteBetween(const CDate& from, const CDate& to)
{
	if (from == to)
		return;
	CLog("history", __LINE__, LOG_GAME) << "Executing History from " << from.ToString() << " to  " << to.ToString()
										<< std::endl;
	for (const auto& root : m_ProvinceHistories)
		root->RunBetween(from, to);
	for (const auto& root : m_CountryHistories)
		root->RunBetween(from, to);
	m_DiplomaticHistory->RunBetween(from, to);
	m_SharedWarHistory->RunBetween(from, to);
	SortWars();
}

void CHistoryDatabase::SortWars()
{
	// Wars that change lists are gathered first and appended after both sweeps, so each war is
	// tested once. One that gained participants becomes active, one that lost them all becomes
	// inactive, and the rest keep their order.
	std::vector<CWar*> started;
	std::erase_if(m_InactiveWars, [&started](CWar* war) {
		if (!war->HasParticipants())
			return false;
		started.push_back(war);
		return true;
	});
	std::vector<CWar*> ended;
	std::erase_if(m_ActiveWars, [&ended](CWar* war) {
		if (war->HasParticipants())
			return false;
		ended.push_back(war);
		return true;
	});
	m_ActiveWars.insert(m_ActiveWars.end(), started.begin(), started.end());
	m_InactiveWars.insert(m_InactiveWars.end(), ended.begin(), ended.end());
}

// Only forgets the pointer and does not free the war. A war in neither list is no error.
void CHistoryDatabase::RemoveWar(CWar* war)
{
	std::erase(m_ActiveWars, war);
	std::erase(m_InactiveWars, war);
}

// Call this after ExecuteHistory, which decides the list each war is in. Entries go to the game
// object with the same id or index, and roots without a counterpart are skipped.
void CHistoryDatabase::AttachToGame(const CDate& date)
{
	CGameState& state = *CGameState::GetInstance();
	for (std::size_t id = 0; id < m_ProvinceHistories.size(); ++id)
	{
		if (CProvince* province = state.FindProvince(static_cast<int>(id)))
			HandOver(*m_ProvinceHistories[id], province->GetHistory(), date);
	}
	for (std::size_t index = 0; index < m_CountryHistories.size() && index < state.GetCountries().size(); ++index)
		HandOver(*m_CountryHistories[index], state.GetCountries()[index]->GetHistory(), date);
	CGameState& game = state;
	HandOver(*m_DiplomaticHistory, game.GetDiplomacy().GetHistory(), date);
	// The game owns the wars it takes: they leave the database's lists and its shared root, so that each is
	// freed once, by whoever holds it.
	std::erase_if(m_InactiveWars, [&game, &date](CWar* war) {
		// A war starting after the date stays here, still owned by the database. One starting on
		// or before it has no participants left, so it is handed over as a previous war.
		if (date < war->GetStartDate())
			return false;
		war->GetHistory().LeaveSharedRoot();
		game.AddPreviousWar(std::unique_ptr<CWar>(war));
		return true;
	});
	for (CWar* war : m_ActiveWars)
	{
		// Preparation comes before the check of the action date, so the start date is filled in
		// only if that date is still null afterwards.
		war->PrepareFromHistory(date);
		// A war the history leaves running is fought on from the start date: it does not end on the first day as
		// one without action for years.
		if (war->GetActionDate() == CDate::InitNull())
			war->SetActionDate(date);
		war->GetHistory().LeaveSharedRoot();
		game.AddWar(std::unique_ptr<CWar>(war));
	}
	// The game's unique pointers own these wars now; keeping the old pointers would make Clear
	// delete them again.
	m_ActiveWars.clear();
}

void CHistoryDatabase::Clear()
{
	m_ProvinceHistories.clear();
	m_CountryHistories.clear();
	m_DiplomaticHistory = std::make_unique<DiplomaticHistory>(true);
	for (auto* wars : {&m_ActiveWars, &m_InactiveWars})
	{
		for (CWar* war : *wars)
			delete war;
		wars->clear();
	}
	// The shared war root is emptied rather than replaced, and only once the wars that were given
	// its address are gone.
	m_SharedWarHistory->ClearChildren();
}
