/*
 * Runs the game and keeps its countries, provinces, wars, units and computer players together. On
 * the host AdvanceTime gathers seconds and posts a tick; each machine that executes it goes
 * through HourlyTick into RunHour, which moves the date, compares checksums and then does the
 * daily, monthly and yearly work in that order. The computer players' turns run in slices between
 * ticks and must be finished before a new day starts. WriteMembers and ReadMember mirror each
 * other for saves, and LoadSaveGame keeps the running game as text so that a failed load can be
 * undone.
 */
#include "gamestate/GameState.h"

#include "map/Area.h"

#include "ai/AIController.h"
#include "ai/AIEventTable.h"
#include "ai/AIObject.h"
#include "core/ByteBuffer.h"
#include "core/ChecksumFile.h"
#include "core/File.h"
#include "core/IdPair.h"
#include "core/InterfaceClock.h"
#include "core/Log.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/CountryListText.h"
#include "country/Government.h"
#include "country/Loan.h"
#include "country/Monarch.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/DiplomaticRequests.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "effects/DecisionDatabase.h"
#include "effects/EventCandidates.h"
#include "effects/EventManager.h"
#include "gamestate/ClientPingCommand.h"
#include "gamestate/CountryHistoryEntry.h"
#include "gamestate/DailyTickCommand.h"
#include "gamestate/HistoryDatabase.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "gamestate/PauseGameCommand.h"
#include "gamestate/SaveGameCheck.h"
#include "gamestate/SaveGameFiles.h"
#include "gamestate/SetControllerCommand.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/SeasonSettings.h"
#include "military/Army.h"
#include "military/Combat.h"
#include "military/Leader.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "network/Session.h"
#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"
#include "rules/Culture.h"
#include "rules/LeaderDatabase.h"
#include "rules/Localise.h"
#include "rules/Modifier.h"
#include "rules/RebelFaction.h"
#include "rules/RebelType.h"
#include "rules/SubUnitType.h"
#include "rules/TriggeredModifierDatabase.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextLexer.h"

#include <tbb/blocked_range.h>
#include <tbb/concurrent_queue.h>
#include <tbb/parallel_for.h>
#include <tbb/partitioner.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace
{
CGameState* s_GameState = nullptr;

// The placeholder points the income statistics start with.
const int PLACEHOLDER_POINTS = 100;
// A war without occupations ends after three years, any war after ten.
const int32_t WAR_WITHOUT_OCCUPATION_HOURS = 26280;
// In hours of the calendar: 3 x 365 x 24 = 26280 and 10 x 365 x 24 = 87600. The hours that
// AdvanceHour skips count towards these limits too, since wars compare dates and not played hours.
const int32_t WAR_LONGEST_HOURS = 87600;
// Each frame of the computer players' pass runs a fifth of them, in parallel, each player a task of its own: their
// turns differ much in length.
const int AI_PASS_FRACTION = 5;

// Provinces are summed in parallel in runs of this many.
const std::size_t PROVINCES_PER_SUM = 32;

using CStateWrite = std::function<void(CScriptWriter&)>;

// The sum of a piece of the state and how many bytes it took, in the binary form every machine writes alike.
struct SWrittenSum
{
	CFile::SChecksum sum;
	std::int64_t size = 0;
};

SWrittenSum SumWritten(const CStateWrite& write)
{
	// Summed as it is written: the state's bytes are never held.
	CChecksumFile file;
	{
		CScriptWriter writer(&file, false);
		writer.SetForChecksum(true);
		write(writer);
	}
	// The inner block has ended the writer's life by now, so whatever it still wrote while closing
	// is part of the sum and the size.
	return SWrittenSum{file.GetSum(), file.GetSize()};
}

// Each piece summed on the worker threads: writing only reads the state.
std::vector<SWrittenSum> SumPieces(const std::vector<CStateWrite>& pieces)
{
	// Sized before the work is split: each piece writes its own slot, so the workers need no lock
	// and the order of the sums does not depend on which thread finishes first.
	std::vector<SWrittenSum> sums(pieces.size());
	tbb::parallel_for(tbb::blocked_range<std::size_t>(0, pieces.size()), [&](const tbb::blocked_range<std::size_t>& range) {
		for (std::size_t i = range.begin(); i != range.end(); ++i)
			sums[i] = SumWritten(pieces[i]);
	});
	return sums;
}

// The sum of the pieces from first to last written one after another.
int32_t JoinSums(const std::vector<SWrittenSum>& sums, std::size_t first, std::size_t last)
{
	// The range is half open: first 3 and last 4 give piece 3 alone. Each piece is appended with
	// its length, so the joined value is that of the bytes written in one go, however they were
	// cut into pieces.
	CFile::SChecksum joined;
	for (std::size_t i = first; i < last; ++i)
		joined.Append(sums[i].sum, static_cast<std::uint64_t>(sums[i].size));
	return static_cast<int32_t>(joined.Value());
}

void WriteObject(CScriptWriter& writer, const CPersistent* object)
{
	// An empty slot of the country or province list writes nothing and so leaves no trace in the
	// sum.
	if (object != nullptr)
		writer.WriteObjectValue(*object);
}

// The dynamic id types a save names: one for each machine a session can have.
constexpr int DYNAMIC_ID_TYPES = 4711;

void WriteQuotedDate(CScriptWriter& writer, int keyword, const CDate& date)
{
	writer.WriteString(keyword, date.ToString());
}
}

// Notes of one load. The object lives on the stack of ReadSaveText and m_Load points at it only
// while Read runs; with m_Load null, ReadMember drops the seed and draw count and PostRead leaves
// the random stream alone.
struct CGameState::SLoad
{
	// The key of the statement being read, and of the first one that failed.
	std::string key;
	std::string failedKey;
	bool seedRead = false;
	int32_t seed = 0;
	uint32_t drawCount = 0;
};

// The values of a running game that its save text does not carry, kept so that LoadSaveGame can
// put them back after a failed load. TakeRunningState fills the struct by position, so a new field
// must be added at the same place in both.
struct CGameState::SRunningState
{
	float timeAccumulator = 0.0f;
	bool tickPosted = false;
	bool loadedFromSave = false;
	bool outOfSyncShown = false;
	bool outOfSync = false;
	std::vector<int32_t> checksums;
	int speed = MIN_SPEED;
	CCountryTag landDominantTag;
	CCountryTag navalDominantTag;
};

CGameState* CGameState::GetInstance()
{
	if (!s_GameState)
		s_GameState = new CGameState();
	return s_GameState;
}

CGameState* CGameState::GetInstanceIfCreated()
{
	return s_GameState;
}

void CGameState::DestroyInstance()
{
	// The areas point into the provinces and countries of this game.
	if (s_GameState != nullptr && AreAreasBuilt())
		DestroyAllAreas();
	// The pointer stays set until the destructor has returned, so code reached from the shutdown
	// still finds this game and GetInstance does not make a second one.
	delete s_GameState;
	s_GameState = nullptr;
}

// Holds ids and not unit pointers. A unit that is already gone when its turn comes, or was queued
// twice, is then simply not found by DeleteQueuedUnits.
struct CGameState::SUnitDeletionQueue
{
	tbb::concurrent_queue<CIdPair> ids;
};

void CGameState::RegisterSavedKeywords()
{
	CModifier::RegisterSavedKeywords();
	RegisterSubUnitTypeKeywords();
	CCountry::RegisterKeptFigureKeywords();
	CRelation::RegisterSavedKeywords();
}

CGameState::CGameState()
	: m_Checksums(2, 0)
	, m_UnitDeletions(std::make_unique<SUnitDeletionQueue>())
	, m_Diplomacy(std::make_unique<CDiplomacy>())
{
	// Seeded from the clock and thus different on each machine. Nothing drawn from this stream may
	// decide state that the checksums compare.
	m_UnsyncedRandom.Seed(CInterfaceClock::GetClockSeed());
	RegisterSavedKeywords();
	CountryDatabase::GetInstance();
}

CGameState::~CGameState()
{
	// The computer players let go of the provinces and units they claim while these still stand.
	for (const std::unique_ptr<CAIController>& controller : m_AIControllers)
		controller->Shutdown();
	m_AIControllers.clear();
	ClearDiplomacy();
}

void CGameState::ClearDiplomacy()
{
	// A war of the history leaves the history database before the game deletes it; the countries of a running
	// game leave its sides first, which clears the links of their relations.
	CHistoryDatabase* history = CHistoryDatabase::GetInstanceIfCreated();
	// When the country database is already gone, as at the end of the program, the sides are left
	// as they are and the wars are just deleted; removing a participant would reach for its
	// country.
	const bool unlink = CountryDatabase::GetInstanceIfCreated() != nullptr;
	for (std::vector<std::unique_ptr<CWar>>* wars : {&m_ActiveWars, &m_PreviousWars})
	{
		for (const std::unique_ptr<CWar>& war : *wars)
		{
			if (history != nullptr)
				history->RemoveWar(war.get());
			while (unlink && !war->GetAttackers().empty())
				war->RemoveAttacker(war->GetAttackers().front());
			while (unlink && !war->GetDefenders().empty())
				war->RemoveDefender(war->GetDefenders().front());
		}
		wars->clear();
	}
	// In two steps: every coalition signs off while all the others still exist, and the list is
	// emptied after that.
	for (const std::unique_ptr<CCoalition>& coalition : m_Coalitions)
		coalition->Unregister();
	m_Coalitions.clear();
	m_Diplomacy->Clear();
}

void CGameState::InitNewGame()
{
	std::vector<std::string> tags;
	for (const CCountry* country : m_Countries)
	{
		if (country != nullptr)
			tags.push_back(country->GetTag().GetText());
	}
	m_IncomeStatistics.FillRandom(PLACEHOLDER_POINTS, tags);
	m_Idler = nullptr;
	m_LoadedFromSave = false;
	m_GameRunning = false;
	m_TutorialChapter = 0;
	Reset();
	// Without a map the province list keeps what it held. Both lists must be set before
	// ResetWorld, which walks them, and SetCountries also puts every country back under the
	// computer.
	if (const CMap* map = CMap::GetInstance())
		SetProvinces(map->GetProvinces());
	SetCountries(CountryDatabase::GetInstance()->GetCountries());
	// The history fills the provinces and countries of a new game from their empty state.
	ResetWorld();
	// A country's reset sends its leaders away; the new game starts with those the leader database gives.
	CLeaderDatabase::GetInstance()->AssignLeaders();
	m_GameplaySettings.Load();
}

// Brings the values of a running game back to their start. It leaves the date, the players, the
// controllers and the next unit id alone; callers that want those gone, such as ResetGame, deal
// with them themselves. The areas go first because they point into provinces and countries.
void CGameState::Reset()
{
	if (AreAreasBuilt())
		DestroyAllAreas();
	m_TimeAccumulator = 0.0f;
	m_TickPosted = false;
	m_LoadedFromSave = false;
	m_OutOfSyncShown = false;
	m_OutOfSync = false;
	// The list of the game before would be compared with the first tick of this one.
	m_Checksums.assign(2, 0);
	m_Speed = MIN_SPEED;
	m_LandDominantTag.SetNone();
	m_NavalDominantTag.SetNone();
	m_GlobalFlags.Clear();
	m_FiredEvents.clear();
	if (CEventManager* events = CEventManager::GetInstanceIfCreated())
	{
		events->ClearCandidates();
		events->ClearAwaitedChoices();
	}
	m_ChangedUnits.ListClear();
	m_IncomeStatistics.Clear();
	m_NationSizeStatistics.Clear();
	ClearRunningGame();
}

void CGameState::ClearRunningGame()
{
	m_CombatManager.Clear();
	m_RebelFactions.clear();
	CRebelFaction::SetNextRebelFactionId(1);
	ClearDiplomacy();
	m_DeletingUnit = false;
	m_UnitDeletions->ids.clear();
	// A country keeps a plain pointer to its computer player, so each one is shut down and
	// unlinked before the list that owns them is emptied.
	for (const std::unique_ptr<CAIController>& controller : m_AIControllers)
	{
		controller->Shutdown();
		if (CCountry* country = controller->GetCountryTag().GetCountry())
			country->SetAIController(nullptr);
	}
	m_AIControllers.clear();
	m_AIStarted = false;
	m_AIPassPosition = 0;
	// The inner lists are emptied but the outer one keeps its length, because it is indexed by
	// country and AddFallenSubUnit relies on a slot being there.
	for (std::vector<std::unique_ptr<CSubUnit>>& fallen : m_FallenSubUnits)
		fallen.clear();
}

void CGameState::ResetGame(bool dropPlayers)
{
	Reset();
	if (dropPlayers)
		ClearPlayers();
	for (CCountry* country : m_Countries)
	{
		if (country != nullptr)
			country->DeleteUnits();
	}
	// The provinces and countries start empty, their running state (winter, garrisons, revolt risk) included;
	// the history fills them for the new game.
	ResetWorld();
	// The count may start at 1 again only now that the units of every country are deleted;
	// earlier, a new unit could get the id of one still standing.
	SetNextUnitId(1);
	// Leaders read from an earlier save joined the database: it is read again from its files alone.
	CLeaderDatabase* leaders = CLeaderDatabase::GetInstance();
	leaders->Clear();
	leaders->Load();
}

void CGameState::SetSpeed(int speed)
{
	// AdvanceTime uses the speed as an index into TICK_THRESHOLDS, so the range is kept here for
	// every caller: one step above MAX_SPEED stays at MAX_SPEED.
	m_Speed = std::clamp(speed, MIN_SPEED, MAX_SPEED);
}

int CGameState::GetDifficulty() const
{
	// Clamped on reading as well as on setting, since the settings also come from their own Load
	// and from save files, which do not pass through SetDifficulty.
	return std::clamp(m_GameplaySettings.GetFirst(), MIN_DIFFICULTY, MAX_DIFFICULTY);
}

void CGameState::SetDifficulty(int difficulty)
{
	m_GameplaySettings.SetOptions({std::clamp(difficulty, MIN_DIFFICULTY, MAX_DIFFICULTY)});
}

CIdlerServices* CGameState::GetIdler() const
{
	// Never null: without a real idler the null idler answers, and the calls throughout this class
	// use the result unchecked.
	return m_Idler != nullptr ? m_Idler : &m_NullIdler;
}

void CGameState::SetIdler(CIdlerServices* idler)
{
	m_Idler = idler;
	// A tick posted through another session never comes back here.
	m_TickPosted = false;
}

bool CGameState::IsHostMachine(int32_t machine) const
{
	const CSession* session = GetIdler()->GetSession();
	// Asks whether this very machine hosts and the id is its own. On a client the answer is
	// therefore false for every id, that of the host included.
	return session != nullptr && session->IsHosting() && machine == session->GetOwnMachineId();
}

bool CGameState::MayActForCountry(int32_t machine, const CCountryTag& tag) const
{
	if (IsHostMachine(machine))
		return true;
	const CPlayerInfo* player = FindPlayer(machine);
	// A player may act for the country in their own entry, and no longer once that country is
	// under the computer, even if the entry still names it.
	return player != nullptr && tag.IsValid() && player->GetTag() == tag && !IsAIControlled(tag.GetIndex());
}

bool CGameState::IsHostOrPlayerMachine(int32_t machine, int32_t playerMachine) const
{
	// A player who has left has NO_MACHINE as id; without the test such an entry would match a
	// sender that has no machine either.
	return IsHostMachine(machine) || (playerMachine != CPlayerInfo::NO_MACHINE && machine == playerMachine);
}

bool CGameState::IsHeldByOtherPlayer(const CCountryTag& tag, int32_t machine) const
{
	for (const CPlayerInfo& player : m_Players)
	{
		// A player who has disconnected keeps the country in this test: their id is NO_MACHINE,
		// which differs from that of any machine asking.
		if (player.GetMachineId() != machine && player.GetTag().GetIndex() == tag.GetIndex())
			return true;
	}
	return false;
}

int CGameState::GetController(int index) const
{
	if (index < 0 || index >= static_cast<int>(m_Controllers.size()))
		return CONTROLLER_AI;
	return m_Controllers[index];
}

void CGameState::SetController(const CCountryTag& tag, int index, int controller)
{
	if (index < 0 || index >= static_cast<int>(m_Controllers.size()))
		return;
	// Read before the slot is overwritten. A country that was under the computer already must not
	// be given a computer player again, so only a real change from player to computer leads to
	// AddAIController.
	const bool wasComputer = m_Controllers[index] == CONTROLLER_AI;
	m_Controllers[index] = controller;
	m_PlayersChanged = true;
	if (controller == CONTROLLER_LOCAL_PLAYER)
		m_PlayerTag = tag;
	// The computer runs exactly the countries no player leads: a seated country loses its computer player, and once
	// the game's computer players have started, a country a player gives up gets one. Both only on the host; every
	// machine agrees on the controller kinds, which the commands that hand seats set everywhere.
	if (controller != CONTROLLER_AI)
	{
		if (DropAIController(index))
			CLog("gamestate", __LINE__, LOG_AI) << "Human takes control or " << tag.GetName() << std::endl;
	}
	else if (m_AIStarted && !wasComputer)
		AddAIController(index);
}

CPlayerInfo CGameState::GetLocalPlayer() const
{
	const CSession* session = GetIdler()->GetSession();
	return session != nullptr ? GetPlayer(session->GetOwnMachineId()) : CPlayerInfo();
}

CPlayerInfo CGameState::GetPlayer(int32_t machineId) const
{
	const CPlayerInfo* player = FindPlayer(machineId);
	return player != nullptr ? *player : CPlayerInfo();
}

CPlayerInfo* CGameState::FindPlayer(int32_t machineId)
{
	// The search is written once, in the const overload; the cast only gives back the write access
	// this object already had.
	return const_cast<CPlayerInfo*>(std::as_const(*this).FindPlayer(machineId));
}

const CPlayerInfo* CGameState::FindPlayer(int32_t machineId) const
{
	if (machineId == CPlayerInfo::NO_MACHINE)
		return nullptr;
	// Walks the nodes by hand in order to pass over those marked as removed, which can still hang
	// in the list. Disconnected players share NO_MACHINE, so that id finds nobody.
	for (auto* node = m_Players.GetHead(); node != nullptr; node = node->m_Next)
	{
		if (!node->m_Removed && node->m_Value.GetMachineId() == machineId)
			return &node->m_Value;
	}
	return nullptr;
}

void CGameState::AddPlayer(const CPlayerInfo& player)
{
	m_Players.PushBack(player);
	m_PlayersChanged = true;
}

void CGameState::RemovePlayer(const CPlayerInfo& player)
{
	m_Players.RemoveValue(player);
	m_PlayersChanged = true;
}

CPlayerInfo* CGameState::FindPlayerByName(const std::string& name)
{
	return const_cast<CPlayerInfo*>(std::as_const(*this).FindPlayerByName(name));
}

const CPlayerInfo* CGameState::FindPlayerByName(const std::string& name) const
{
	for (const CPlayerInfo& player : m_Players)
	{
		if (player.GetName() == name)
			return &player;
	}
	return nullptr;
}

void CGameState::MarkPlayerDisconnected(int32_t machineId)
{
	// Only the machine id is lost. Name and country stay in the entry, so FindPlayerByName can
	// still find the player.
	for (CPlayerInfo& player : m_Players)
	{
		if (player.GetMachineId() == machineId)
			player.SetMachineId(CPlayerInfo::NO_MACHINE);
	}
}

void CGameState::ClearPlayers()
{
	m_Players.ListClear();
	// Written directly and not through SetController, so no computer player is started for the
	// freed seats. ResetGame calls this after Reset has removed the computer players.
	std::fill(m_Controllers.begin(), m_Controllers.end(), CONTROLLER_AI);
	m_PlayerTag.SetNone();
	m_PlayersChanged = true;
}

void CGameState::ClearControllers()
{
	// Goes through SetController, so that a host whose computer players have started gets one for
	// each seat given up here. The players stay in the list, without a country.
	for (const CCountry* country : m_Countries)
	{
		if (country != nullptr)
			SetController(country->GetTag(), country->GetTag().GetIndex(), CONTROLLER_AI);
	}
	for (CPlayerInfo& player : m_Players)
		player.SetTag(CCountryTag());
}

void CGameState::DropAbsentHumanControllers()
{
	for (int index = 0; index < GetNumCountries(); ++index)
	{
		const CCountry* country = m_Countries[index];
		if (country == nullptr || !country->GetTag().IsValid() || m_Controllers[index] == CONTROLLER_AI)
			continue;
		// The key is the index of a player's country, so a disconnected player who still has an
		// entry keeps the seat; it falls to the computer only if no entry names the country.
		if (m_Players.FindByKey(index, [](const CPlayerInfo& player) { return player.GetTag().GetIndex(); }) != nullptr)
			continue;
		m_Controllers[index] = CONTROLLER_AI;
		m_PlayersChanged = true;
		CLog("gamestate", __LINE__, LOG_ERROR) << "Human controller set for " << LocaliseKey(country->GetTag().GetText())
											   << ", human does not exist. AI takes over" << std::endl;
	}
}

void CGameState::AddChangedUnit(CUnit* unit)
{
	// A unit is listed once however often it changes; the whole list is searched each time.
	if (m_ChangedUnits.FindFrom(m_ChangedUnits.GetHead(), unit) == nullptr)
		m_ChangedUnits.PushBack(unit);
}

std::vector<CProvince*> CGameState::GetCoresOwnedBy(const CCountryTag& country, const CCountryTag& owner) const
{
	std::vector<CProvince*> owned;
	const CCountry* core = country.GetCountry();
	if (core == nullptr)
		return owned;
	for (int id : core->GetCoreProvinces())
	{
		CProvince* province = FindProvince(id);
		if (province != nullptr && province->GetOwner().GetIndex() == owner.GetIndex())
			owned.push_back(province);
	}
	return owned;
}

bool CGameState::TakePlayersChanged()
{
	// Reading the mark also clears it, so a change is reported to one caller only.
	const bool changed = m_PlayersChanged;
	m_PlayersChanged = false;
	return changed;
}

void CGameState::SetCountries(const std::vector<CCountry*>& countries)
{
	// The country index is the position in all three lists, so they are sized together. Every
	// controller falls back to the computer, while the lists of fallen regiments keep their
	// contents where the slot remains.
	m_Countries = countries;
	m_Controllers.assign(countries.size(), CONTROLLER_AI);
	m_FallenSubUnits.resize(countries.size());
}

void CGameState::AdvanceTime(float seconds)
{
	// Written as a negation so that a value that is not a number is turned away like zero and
	// negative times.
	if (!(seconds > 0.0f))
		return;
	m_TimeAccumulator += seconds;
	if (m_TimeAccumulator < TICK_THRESHOLDS[m_Speed])
		return;
	CSession* session = GetIdler()->GetSession();
	// The list a tick carries must be the one its machines compare with: while the tick before has
	// not run here, time only adds up.
	if (session == nullptr || !session->IsHosting() || m_TickPosted)
		return;
	// Set to zero and not reduced by the threshold: a frame that lasted two and a half thresholds
	// posts one tick and the rest is dropped. Time gathered while waiting for an earlier tick
	// likewise counts for one tick at most.
	m_TimeAccumulator = 0.0f;
	// The next hour starts a new day, whose DailyUpdate sends the pass back to its beginning.
	// Players who had not had their turn by then would lose it.
	if (m_Date.GetHourOfDay() >= LAST_PLAYED_HOUR)
		FinishAIPass();
	// Set before posting: if the session executes the command within the call, HourlyTick clears
	// the mark, and setting it afterwards would hold back every later tick.
	m_TickPosted = true;
	session->PostCommand(new CDailyTickCommand(m_Checksums, false));
}

void CGameState::HourlyTick(const std::vector<int32_t>& hostChecksums, bool repeat)
{
	m_TickPosted = false;
	// The host's list belongs to the first hour only. With repeat set, the further hours run
	// without a comparison until RunHour reports a new day.
	bool newDay = RunHour(&hostChecksums);
	while (repeat && !newDay)
		newDay = RunHour(nullptr);
}

bool CGameState::RunHour(const std::vector<int32_t>* hostChecksums)
{
	// The old day, month and year are kept because the passes below are chosen by comparing them
	// with the date after the step.
	const int day = m_Date.GetDay();
	const int month = m_Date.GetMonth();
	const int year = m_Date.GetYear();
	if (AdvanceHour())
		GetIdler()->OnNewDay();
	if (IsRandomLogEnabled() && !IsOutsideExecution())
		CLog("gamestate", __LINE__, LOG_RANDOM) << "Hourly tick on " << m_Date.ToString() << std::endl;
	if (hostChecksums != nullptr)
	{
		// The comparison comes before the new list is built. The host's list describes the state
		// at its last tick, and so does m_Checksums until it is replaced; the list built now is
		// the one the next tick is compared with.
		PostClientPing();
		CompareChecksums(*hostChecksums);
		if (IsStateChecksummed())
			BuildChecksumList(m_Checksums);
		else
			m_Checksums = {static_cast<int32_t>(GetSynchedRandomDrawCount()), GetSynchedRandomSeed()};
	}
	RefreshStaleCountries();
	m_CombatManager.HourlyUpdate(*GetIdler(), m_Date.GetHourOfDay());
	const bool newDay = m_Date.GetDay() != day;
	if (newDay)
		DailyUpdate();
	if (m_Date.GetMonth() != month)
	{
		MonthlyUpdate(true);
		GetIdler()->OnNewMonth();
	}
	if (m_Date.GetYear() != year)
	{
		YearlyUpdate();
		GetIdler()->OnNewYear();
	}
	// Units are deleted only here, after the passes of the hour, so none disappears from under a
	// loop that is still walking units, and the areas are updated without them.
	DeleteQueuedUnits();
	UpdateAreasIfDirty();
	if (newDay && GetIdler()->UpdateFogOfWar())
		GetIdler()->MarkMapDirtyA();
	// What the worker threads of this hour had to tell the player.
	if (CMessageHandler* messages = CMessageHandler::GetInstanceIfCreated())
		messages->DeliverQueuedMessages();
	return newDay;
}

bool CGameState::AdvanceHour()
{
	// Steps one hour and jumps over the hours that are not played. If hours 8 to 19 were played,
	// hour 20 would gain 24 - 20 + 8 = 12 hours and land on hour 8 of the next day, with true as
	// answer; an hour before 8 moves up to 8 of the same day and gives false.
	m_Date.AddHours(1);
	const int hour = m_Date.GetHourOfDay();
	if (hour < FIRST_PLAYED_HOUR)
	{
		m_Date.AddHours(FIRST_PLAYED_HOUR - hour);
		return false;
	}
	if (hour > LAST_PLAYED_HOUR)
	{
		m_Date.AddHours(CDate::HOURS_PER_DAY - hour + FIRST_PLAYED_HOUR);
		return true;
	}
	return false;
}

void CGameState::RefreshStaleCountries()
{
	// No rebuild, nor what follows one, moves a province: one snapshot of them serves every stale country.
	const auto stale = std::count_if(m_Countries.begin(), m_Countries.end(),
		[](const CCountry* country) { return country != nullptr && country->IsCachedDataDirty(); });
	// The snapshot is taken only if at least two countries are stale; a single one is told to do
	// without it.
	const bool snapshot = stale > 1;
	if (snapshot)
		CCountry::TakeProvinceSnapshot();
	for (CCountry* country : m_Countries)
	{
		if (country != nullptr && country->RefreshStaleFigures(snapshot))
			country->FinishCachedDataUpdate();
	}
}

void CGameState::PostClientPing()
{
	CSession* session = GetIdler()->GetSession();
	const int32_t machine = GetLocalPlayer().GetMachineId();
	// A machine without a player has nobody to report for.
	if (session != nullptr && machine != CPlayerInfo::NO_MACHINE)
		session->PostCommand(new CClientPingCommand(m_Date.GetHours(), machine));
}

void CGameState::BuildChecksumList(std::vector<int32_t>& list) const
{
	list.clear();
	// The countries one by one, the provinces in runs, then everything else a save holds that is the same on every
	// machine: summed apart and joined in this order, as if written at once.
	std::vector<CStateWrite> pieces;
	// Each lambda captures its country by value, as it runs after the loop has moved on. An empty
	// slot still gets a piece, so piece i stays the one of country i when the sums are listed
	// singly.
	for (const CCountry* country : m_Countries)
		pieces.emplace_back([country](CScriptWriter& writer) { WriteObject(writer, country); });
	const std::size_t countries = pieces.size();
	// With 70 provinces the runs are 0 to 31, 32 to 63 and 64 to 69; last is one past the end of
	// its run.
	for (std::size_t first = 0; first < m_Provinces.size(); first += PROVINCES_PER_SUM)
	{
		const std::size_t last = std::min(first + PROVINCES_PER_SUM, m_Provinces.size());
		pieces.emplace_back([this, first, last](CScriptWriter& writer) {
			for (std::size_t i = first; i < last; ++i)
				WriteObject(writer, m_Provinces[i]);
		});
	}
	const std::size_t provinces = pieces.size();
	pieces.emplace_back([this](CScriptWriter& writer) {
		writer.WriteInt(KEYWORD_DATE, m_Date.GetHours());
		writer.WriteInt(KEYWORD_DATE, m_StartDate.GetHours());
		writer.WriteObjectValue(m_GlobalFlags);
		WriteEventState(writer);
		writer.WriteObjectValue(m_GameplaySettings);
		WriteIdCounters(writer);
		for (const auto& faction : m_RebelFactions)
			writer.WriteObjectValue(*faction);
		writer.WriteObjectValue(m_IncomeStatistics);
		writer.WriteObjectValue(m_NationSizeStatistics);
		WriteFallenSubUnits(writer);
		if (!m_CombatManager.IsEmpty())
			writer.WriteObjectValue(m_CombatManager);
	});
	const std::vector<SWrittenSum> sums = SumPieces(pieces);
	// With the random log on, each country has an entry of its own, followed by one for the
	// provinces and one for the rest, so a difference can be traced. With 200 country slots that
	// makes 204 entries with the two random values; with the log off the list has three.
	if (IsRandomLogEnabled())
	{
		for (std::size_t i = 0; i < countries; ++i)
			list.push_back(JoinSums(sums, i, i + 1));
		list.push_back(JoinSums(sums, countries, provinces));
		list.push_back(JoinSums(sums, provinces, sums.size()));
	}
	else
		list.push_back(JoinSums(sums, 0, sums.size()));
	// The draw count and the seed must stay the last two entries, in this order: CompareChecksums
	// and SetChecksumRandomState find them by counting from the end.
	list.push_back(static_cast<int32_t>(GetSynchedRandomDrawCount()));
	list.push_back(GetSynchedRandomSeed());
}

bool CGameState::IsStateChecksummed() const
{
	// The full sum is costly, so a purely local single-player session does without it and lists
	// the random state alone. Without a session the answer is true.
	if (IsRandomLogEnabled() || GetIdler()->IsMultiplayer())
		return true;
	const CSession* session = GetIdler()->GetSession();
	return session == nullptr || !session->IsLocal();
}

void CGameState::SetChecksumRandomState()
{
	if (m_Checksums.size() < 2)
		return;
	// Replaces the random values and leaves the sums before them untouched. A shorter list has no
	// such pair and stays as it is.
	m_Checksums[m_Checksums.size() - 2] = static_cast<int32_t>(GetSynchedRandomDrawCount());
	m_Checksums.back() = GetSynchedRandomSeed();
}

void CGameState::CompareChecksums(const std::vector<int32_t>& hostChecksums)
{
	// Two marks with different lives: m_OutOfSync falls when the lists agree again, so each new
	// drift is logged, while m_OutOfSyncShown stands until Reset, so the player sees the popup
	// once in a game.
	if (hostChecksums == m_Checksums)
	{
		if (m_OutOfSync)
			CLog("gamestate", __LINE__, LOG_ERROR) << "Games in sync again" << std::endl;
		m_OutOfSync = false;
		return;
	}
	// One report for each time the games drift apart; it stands until they agree again.
	if (!m_OutOfSync)
		ReportOutOfSync(hostChecksums);
	m_OutOfSync = true;
	// The host's random stream: its draw count and seed close its list.
	if (hostChecksums.size() >= 2)
	{
		// Seed and count are stored first, then the stream is rebuilt from them. This brings the
		// random stream alone back in line with the host; countries and provinces that differ stay
		// different.
		SetSynchedRandomSeed(hostChecksums.back());
		SetSynchedRandomDrawCount(static_cast<uint32_t>(hostChecksums[hostChecksums.size() - 2]));
		RestoreSynchedRandom();
	}
	if (!m_OutOfSyncShown)
		ShowOutOfSync();
	m_OutOfSyncShown = true;
}

void CGameState::ReportOutOfSync(const std::vector<int32_t>& hostChecksums) const
{
	std::vector<std::string> lines{"Games out of sync:"};
	// Goes by this machine's list, so extra entries of the host are not shown. An entry reads like
	// "Checksum: 1 5 : 7 *", with the own value before the colon, the host's after it and a star
	// where they differ; "- *" marks one the host lacks.
	for (std::size_t i = 0; i < m_Checksums.size(); ++i)
	{
		std::string line = "Checksum: " + std::to_string(i) + " " + std::to_string(m_Checksums[i]) + " : ";
		if (i >= hostChecksums.size())
			line += "- *";
		else
			line += std::to_string(hostChecksums[i]) + (hostChecksums[i] != m_Checksums[i] ? " *" : "");
		lines.push_back(line);
	}
	lines.push_back("---");
	for (const std::string& line : lines)
	{
		CLog("gamestate", __LINE__, LOG_ERROR) << line << std::endl;
		CLog("gamestate", __LINE__, LOG_RANDOM) << line << std::endl;
	}
}

void CGameState::ShowOutOfSync()
{
	CIdlerServices* idler = GetIdler();
	idler->AddInfoPopup(Localise("OOS_TITLE"), Localise("OOS_DESC"));
	// Only pauses: a game already paused when it runs stays paused. The notice names this machine's player.
	if (CSession* session = idler->GetSession())
		session->PostCommand(new CPauseGameCommand(GetLocalPlayer(), true, SPauseRequest::CAUSE_OUT_OF_SYNC, GetLocalPlayer().GetName()));
}

CProvince* CGameState::FindProvince(int id) const
{
	// The id is the position in the list. The slot itself may be empty, so callers get null for an
	// unknown id as well as for a gap.
	if (id < 0 || id >= static_cast<int>(m_Provinces.size()))
		return nullptr;
	return m_Provinces[id];
}

// The daily, monthly and yearly passes

void CGameState::PrepareGameStart()
{
	// The areas are marked as dirty after their first update, so the first hour played goes over
	// them again through UpdateAreasIfDirty.
	BuildAllAreas();
	UpdateAreasDaily();
	MarkAreasDirty();
	// A loaded game goes on with the dominance the running game counted last, and knows which countries' figures
	// the running game would rebuild at the next hour.
	for (CCountry* country : m_Countries)
	{
		if (country != nullptr && !country->IsDominanceFromSave())
			country->UpdateDominance();
	}
	UpdateLandDominantTag();
	UpdateNavalDominantTag();
	for (CCountry* country : m_Countries)
	{
		if (country == nullptr)
			continue;
		// Asked before the update, which may clear the mark. A country that was stale is marked
		// again afterwards, so it has figures to start with and is still rebuilt in the first
		// hour.
		const bool stale = country->IsCachedDataDirty();
		country->UpdateCachedData();
		if (stale)
			country->SetCachedDataDirty();
	}
}

void CGameState::DailyUpdate()
{
	// Walks from the end, so that erasing an entry shifts only those already looked at. A
	// coalition signs off before it is destroyed.
	for (std::size_t i = m_Coalitions.size(); i-- > 0;)
	{
		if (!m_Coalitions[i]->IsOver())
			continue;
		m_Coalitions[i]->Unregister();
		m_Coalitions.erase(m_Coalitions.begin() + static_cast<std::ptrdiff_t>(i));
	}
	UpdateLandDominantTag();
	UpdateNavalDominantTag();
	UpdateNavalStrongestTag();
	UpdateLandStrongestTag();
	UpdateWars();
	m_CombatManager.DailyUpdate(*GetIdler());
	RunCountryDays();
	for (CProvince* province : m_Provinces)
	{
		if (province != nullptr)
			province->DailyUpdate();
	}
	UpdateAreasDaily();
	UpdateRebelFactions();
	// The tutorial plays its own script: no events fire and the computer answers at once.
	if (m_Tutorial)
		NDiplomaticRequests::AnswerForTutorial();
	else
	{
		CEventManager::GetInstance()->DailyPulse();
		CDecisionDatabase::GetInstance()->RunComputerDecisions();
		// Minus one announces a new pass: the next call of RunAIPass only moves to zero, and the
		// slices begin with the call after that.
		m_AIPassPosition = -1;
	}
	if (CMap* map = CMap::GetInstance())
		map->GetSeasonSettings().Update(m_Date);
	CheckGameEnd();
}

void CGameState::RunCountryDays()
{
	for (CCountry* country : m_Countries)
	{
		if (country != nullptr)
			country->DailyUpdate();
	}
	// A divisor of 1 makes one chunk as long as the country list, which is never split, so the log
	// has its lines in country order and can be compared between machines.
	if (IsRandomLogEnabled())
		m_WorkerChunkDivisor = 1;
	RunParallelCountryDays();
}

void CGameState::RunParallelCountryDays()
{
	const int count = GetNumCountries();
	std::vector<CCountry::SParallelDayResult> results(static_cast<std::size_t>(count));
	// Made here, so that no two workers make it at once.
	CMessageHandler& messages = *CMessageHandler::GetInstance();
	// The former value is kept and put back at the end instead of clearing the mark, so a caller
	// that had set it already finds it unchanged.
	const bool outside = IsOutsideExecution();
	SetOutsideExecution(true);
	// Countries per chunk: 200 countries and a divisor of 8 give 25. With fewer countries than the
	// divisor the division gives 0, and a chunk needs at least one.
	const int grain = std::max(count / m_WorkerChunkDivisor, 1);
	const auto runPass = [this, &results, count, grain](void (CCountry::*step)(CCountry::SParallelDayResult&)) {
		tbb::parallel_for(
			tbb::blocked_range<int>(0, count, static_cast<std::size_t>(grain)),
			[this, &results, step](const tbb::blocked_range<int>& range) {
				for (int index = range.begin(); index != range.end(); ++index)
				{
					CCountry* country = m_Countries[static_cast<std::size_t>(index)];
					if (country == nullptr || country->GetNumOwnedProvinces() == 0)
						continue;
					// Tells the message handler which country this thread is working for. The mark
					// is taken off at the end of the chunk, because the same thread goes on to
					// other work.
					CMessageHandler::SetWorkerTask(index);
					(country->*step)(results[static_cast<std::size_t>(index)]);
				}
				CMessageHandler::SetWorkerTask(CMessageHandler::NO_TASK);
			},
			tbb::auto_partitioner());
	};
	const auto any = [this](bool (CCountry::*holds)() const) {
		return std::any_of(m_Countries.begin(), m_Countries.end(),
			[holds](const CCountry* country) { return country != nullptr && (country->*holds)(); });
	};
	// Each pass begins when the one before has ended, so that no country's step reads what another's step of the
	// same pass writes: the units' recovery reads the modifiers of every country whose units stand with them, which
	// the figures' pass may rebuild; a computer player's first memory reads the other countries' figures.
	runPass(&CCountry::ParallelUnitRecovery);
	if (any(&CCountry::IsCachedDataDirty))
	{
		// The rebuilds read the provinces, which no worker moves: one snapshot serves them all.
		CCountry::TakeProvinceSnapshot();
		for (CCountry::SParallelDayResult& result : results)
			result.provinceSnapshot = true;
	}
	runPass(&CCountry::ParallelRefreshFigures);
	if (any(&CCountry::IsComputerMemoryDue))
		runPass(&CCountry::ParallelSetUpComputerMemory);
	SetOutsideExecution(outside);
	// What the workers found is applied here, country by country, whichever thread found it.
	for (int index = 0; index < count; ++index)
	{
		const CCountry::SParallelDayResult& result = results[static_cast<std::size_t>(index)];
		for (const CUnit* unit : result.unitsToRemove)
			QueueUnitDeletion(*unit);
		if (result.cachedDataUpdated)
			m_Countries[static_cast<std::size_t>(index)]->FinishCachedDataUpdate();
	}
	messages.DeliverQueuedMessages();
}

void CGameState::UpdateRebelFactions()
{
	// Finished factions are dissolved while the list is walked and erased in a second step, so
	// that the loop never runs over a list that changes. IsFinished must therefore still hold
	// after Dissolve.
	for (const std::unique_ptr<CRebelFaction>& faction : m_RebelFactions)
	{
		faction->DailyUpdate();
		if (faction->IsFinished())
			faction->Dissolve();
	}
	std::erase_if(m_RebelFactions, [](const std::unique_ptr<CRebelFaction>& faction) { return faction->IsFinished(); });
}

void CGameState::CheckGameEnd()
{
	CIdlerServices* idler = GetIdler();
	for (const CCountry* country : CountryDatabase::GetInstance()->GetCountries())
	{
		// HasWon was settled by the monthly victory check. Multiplayer games get the end screen
		// without the pause, and a game that is paused already is not paused again.
		if (country == nullptr || !country->HasWon())
			continue;
		if (!idler->IsMultiplayer() && !idler->IsPaused())
			idler->OnMultiplayerPause(SPauseRequest{.playerName = GetLocalPlayer().GetName()});
		idler->ShowGameEnd();
	}
}

void CGameState::MonthlyUpdate(bool monthPassed)
{
	for (std::size_t id = 1; id < m_Provinces.size(); ++id)
	{
		if (m_Provinces[id] != nullptr)
			m_Provinces[id]->MonthlyUpdate();
	}
	RunCountryMonths(monthPassed);
	// Victory is looked at only from the end check date on, and after all countries have their
	// figures for the month, so no country is judged by last month's.
	if (m_Date >= GetIdler()->GetEndCheckDate())
	{
		for (std::size_t index = 1; index < m_Countries.size(); ++index)
		{
			if (m_Countries[index] != nullptr)
				m_Countries[index]->CheckVictory();
		}
	}
	if (!m_Tutorial)
		CEventManager::GetInstance()->RefreshCandidates();
	CEventManager::GetInstance()->DropLateChoices(m_Date);
	for (const std::unique_ptr<CRebelFaction>& faction : m_RebelFactions)
		faction->MonthlyUpdate();
}

void CGameState::RunCountryMonths(bool monthPassed)
{
	const CTriggeredModifierDatabase* modifiers = CTriggeredModifierDatabase::GetInstance();
	// One country after another if a triggered modifier reads the computer players' memory: the
	// split version below fills those memories after all the figures, which would be too late for
	// such a modifier.
	if (!monthPassed || modifiers->AnyReadsComputerMemory())
	{
		for (std::size_t index = 1; index < m_Countries.size(); ++index)
		{
			if (m_Countries[index] != nullptr)
				m_Countries[index]->MonthlyUpdate(monthPassed);
		}
		return;
	}
	// Taken before any country is updated, because the memories are completed only after all of
	// them have changed; FinishInitialize gets the strengths as they stood at the start.
	std::vector<CFixedPoint> strengthsBefore(m_Countries.size());
	for (std::size_t index = 0; index < m_Countries.size(); ++index)
	{
		if (m_Countries[index] != nullptr)
			strengthsBefore[index] = m_Countries[index]->GetMilitaryStrength();
	}
	std::vector<CCountry*> due;
	for (std::size_t index = 1; index < m_Countries.size(); ++index)
	{
		CCountry* country = m_Countries[index];
		// The order of the tests matters: BeginInitialize does its part of the work only if the
		// figures' update asked for it, and only countries where both agree are finished on the
		// workers.
		if (country != nullptr && country->UpdateMonthFigures(true) && country->GetCountryAI().BeginInitialize())
			due.push_back(country);
	}
	FinishComputerMemories(due, strengthsBefore);
}

void CGameState::FinishComputerMemories(const std::vector<CCountry*>& due, const std::vector<CFixedPoint>& strengthsBefore)
{
	// Made here, so that no two workers make it at once; what the workers tell goes out at the end of the hour.
	CMessageHandler::GetInstance();
	const bool outside = IsOutsideExecution();
	SetOutsideExecution(true);
	// One country to a task. Each country is in the list once, so no two workers complete the same
	// memory.
	tbb::parallel_for(tbb::blocked_range<std::size_t>(0, due.size(), 1), [&](const tbb::blocked_range<std::size_t>& range) {
		for (std::size_t i = range.begin(); i != range.end(); ++i)
		{
			CMessageHandler::SetWorkerTask(due[i]->GetTag().GetIndex());
			due[i]->GetCountryAI().FinishInitialize(&strengthsBefore);
		}
		CMessageHandler::SetWorkerTask(CMessageHandler::NO_TASK);
	});
	SetOutsideExecution(outside);
}

void CGameState::YearlyUpdate()
{
	for (std::size_t index = 1; index < m_Countries.size(); ++index)
	{
		if (m_Countries[index] != nullptr)
			m_Countries[index]->YearlyUpdate();
	}
	// Full years since the calendar's zero. With days of 24 hours and years of 365 days, 90000
	// hours give 3750 days and so year 10; the remaining 100 days are cut off.
	const int32_t year = (m_Date.GetHours() - CDate::YEAR_ZERO) / CDate::HOURS_PER_DAY / CDate::DAYS_PER_YEAR;
	for (const CCountry* country : m_Countries)
	{
		if (country == nullptr)
			continue;
		const std::string tag = country->GetTag().GetText();
		m_NationSizeStatistics.AddPoint(tag, country->GetNumOwnedProvinces(), year);
		// The division comes before the multiplication and drops the remainder: a raw income of
		// 12345 gives 12 and then 144 for the year.
		m_IncomeStatistics.AddPoint(tag, country->GetEstimatedMonthlyIncome().GetRaw() / 1000 * 12, year);
	}
}

// Dominance and strength

void CGameState::UpdateDominantTag(CCountryTag& tag, bool (*holds)(const CCountry&))
{
	// The holder keeps the title as long as it still qualifies, even if others do too. Only when
	// it fails is the title given away, to the first country in index order that qualifies, or to
	// none.
	const CCountry* current = tag.GetIndex() > 0 && tag.GetIndex() < GetNumCountries() ? m_Countries[tag.GetIndex()] : nullptr;
	if (current != nullptr && holds(*current))
		return;
	tag.SetNone();
	for (const CCountry* country : m_Countries)
	{
		if (country != nullptr && holds(*country))
		{
			tag = country->GetTag();
			return;
		}
	}
}

void CGameState::UpdateLandDominantTag()
{
	UpdateDominantTag(m_LandDominantTag, [](const CCountry& country) { return country.HasLandDominance(); });
}

void CGameState::UpdateNavalDominantTag()
{
	UpdateDominantTag(m_NavalDominantTag, [](const CCountry& country) { return country.HasNavalDominance(); });
}

CCountryTag CGameState::FindStrongest(int (*value)(const CCountry&)) const
{
	if (m_Countries.empty() || m_Countries.front() == nullptr)
		return CCountryTag();
	// The country in slot 0 is the mark to beat, and its tag is returned if nobody does. On equal
	// values the higher prestige wins: 5 with prestige 20 beats 5 with prestige 10, and if both
	// are equal the earlier country stays.
	const CCountry* best = m_Countries.front();
	for (std::size_t index = 1; index < m_Countries.size(); ++index)
	{
		const CCountry* country = m_Countries[index];
		if (country == nullptr || country->GetTag().GetIndex() == 0 || country->GetTag().HasInvalidLetters())
			continue;
		const int candidate = value(*country);
		const int bestValue = value(*best);
		if (candidate > bestValue || (candidate == bestValue && country->GetPrestige() > best->GetPrestige()))
			best = country;
	}
	return best->GetTag();
}

void CGameState::UpdateLandStrongestTag()
{
	m_LandStrongestTag = FindStrongest([](const CCountry& country) { return country.GetLandDominance().GetRaw(); });
}

void CGameState::UpdateNavalStrongestTag()
{
	m_NavalStrongestTag = FindStrongest([](const CCountry& country) { return country.GetNavalDominance().GetRaw(); });
}

// Wars and coalitions

CWar* CGameState::AddWar(std::unique_ptr<CWar> war)
{
	m_ActiveWars.push_back(std::move(war));
	// The returned pointer stays good while the game owns the war: the list may grow or the war
	// may move to the previous wars, but only the owning pointer moves, not the object.
	return m_ActiveWars.back().get();
}

CWar* CGameState::AddPreviousWar(std::unique_ptr<CWar> war)
{
	m_PreviousWars.push_back(std::move(war));
	return m_PreviousWars.back().get();
}

CCoalition* CGameState::AddCoalition(std::unique_ptr<CCoalition> coalition)
{
	m_Coalitions.push_back(std::move(coalition));
	return m_Coalitions.back().get();
}

void CGameState::RemoveCoalition(const CCoalition* coalition)
{
	const auto found = std::find_if(m_Coalitions.begin(), m_Coalitions.end(),
		[coalition](const std::unique_ptr<CCoalition>& entry) { return entry.get() == coalition; });
	if (found == m_Coalitions.end())
		return;
	(*found)->Unregister();
	m_Coalitions.erase(found);
}

// True if a country of the second list controls a province owned by one of the first. UpdateWars
// asks both ways round. A province held by someone outside the second list does not count.
bool CGameState::IsSideOccupyingOther(const std::vector<CCountryTag>& first, const std::vector<CCountryTag>& second) const
{
	for (const CCountryTag& tag : first)
	{
		const CCountry* country = tag.GetCountry();
		if (country == nullptr)
			continue;
		for (int id : country->GetOwnedProvinces())
		{
			const CProvince* province = FindProvince(id);
			if (province == nullptr)
				continue;
			const int controller = province->GetController().GetIndex();
			if (controller == tag.GetIndex())
				continue;
			if (std::any_of(second.begin(), second.end(), [controller](const CCountryTag& other) { return other.GetIndex() == controller; }))
				return true;
		}
	}
	return false;
}

void CGameState::UpdateWars()
{
	// A war that ends moves to the previous wars, so the walk looks at the next war before it handles this one.
	for (std::size_t i = 0; i < m_ActiveWars.size();)
	{
		CWar& war = *m_ActiveWars[i];
		// Widened to 64 bits, so that adding the limits to a late start date cannot overflow.
		const int64_t start = war.GetActionDate().GetHours();
		const int64_t now = m_Date.GetHours();
		// A war 30000 hours old is past the first limit: it goes on only if it is revolutionary or
		// one side holds land of the other, and until hour 87600 at the latest. A war without
		// participants ends at once, whatever its age.
		bool keep = now < start + WAR_WITHOUT_OCCUPATION_HOURS && war.HasParticipants();
		if (!keep && war.HasParticipants())
		{
			const bool occupied = IsSideOccupyingOther(war.GetAttackers(), war.GetDefenders()) ||
				IsSideOccupyingOther(war.GetDefenders(), war.GetAttackers());
			keep = (war.IsRevolutionary() || occupied) && now < start + WAR_LONGEST_HOURS;
		}
		if (keep)
		{
			++i;
			continue;
		}
		EndWarWithWhitePeace(war);
		m_PreviousWars.push_back(std::move(m_ActiveWars[i]));
		// The next war slides into slot i, which is why i is not raised on this path.
		m_ActiveWars.erase(m_ActiveWars.begin() + static_cast<std::ptrdiff_t>(i));
	}
}

void CGameState::EndWarWithWhitePeace(CWar& war)
{
	const int playerIndex = m_PlayerTag.GetIndex();
	std::vector<CCountryTag> attackers;
	std::vector<CCountryTag> defenders;
	bool playerAttacked = false;
	bool playerDefended = false;
	while (!war.GetAttackers().empty())
	{
		// Copied, because the removal takes the front entry out of the list it would otherwise
		// refer to. The collected tags are needed afterwards, when the war itself has no sides
		// left.
		const CCountryTag tag = war.GetAttackers().front();
		war.RemoveAttacker(tag);
		attackers.push_back(tag);
		playerAttacked = playerAttacked || tag.GetIndex() == playerIndex;
	}
	while (!war.GetDefenders().empty())
	{
		const CCountryTag tag = war.GetDefenders().front();
		war.RemoveDefender(tag);
		defenders.push_back(tag);
		playerDefended = playerDefended || tag.GetIndex() == playerIndex;
	}
	// The countries hear of the peace only when both sides are empty, so none of them still finds
	// an opponent in this war.
	for (const std::vector<CCountryTag>* side : {&attackers, &defenders})
	{
		for (const CCountryTag& tag : *side)
		{
			if (CCountry* country = tag.GetCountry())
				country->OnPeace();
		}
	}
	if (!attackers.empty() && !defenders.empty())
		AnnounceWhitePeace(attackers, defenders, playerAttacked, playerDefended);
}

void CGameState::AnnounceWhitePeace(const std::vector<CCountryTag>& attackers, const std::vector<CCountryTag>& defenders,
	bool playerAttacked, bool playerDefended)
{
	CCountry* player = m_PlayerTag.GetCountry();
	CMessageParameterList parameters = player != nullptr ? player->GetMessageParameters() : CMessageParameterList();
	parameters.Add("MESSENGER", Localise("MESSAGE_HEAD_MARS"));
	// Starts out as the message for a player who took part, with the first country of the other
	// side as partner; the last branch turns it into one about two foreign sides. Both lists must
	// have an entry, since their first countries are used.
	const char* type = "WHITEPEACEWE";
	CCountryTag first;
	CCountryTag second = m_PlayerTag;
	if (playerAttacked)
	{
		parameters.Add("COUNTRYSIDE", FormatCountryNameList(defenders));
		first = defenders.front();
	}
	else if (playerDefended)
	{
		parameters.Add("COUNTRYSIDE", FormatCountryNameList(attackers));
		first = attackers.front();
	}
	else
	{
		parameters.Add("COUNTRYSIDE", FormatCountryNameList(attackers));
		parameters.Add("OTHER", FormatCountryNameList(defenders));
		parameters.Add("FIRST", attackers.front().GetName());
		type = "WHITEPEACEOTHER";
		first = attackers.front();
		second = defenders.front();
	}
	CMessageHandler* handler = CMessageHandler::GetInstance();
	const CMessageValue message(handler->GetMessageType(type), parameters, first, 0, nullptr, second, 0, std::string());
	handler->DisplayMessage(message);
}

std::string FormatCountryNameList(const std::vector<CCountryTag>& tags)
{
	if (tags.empty())
		return std::string();
	if (tags.size() < 2)
		return tags.front().GetName();
	std::string text;
	// Three names A, B and C become "A ,B", then the word for "and" with its blanks, then "C".
	// With two names only the "and" stands between them.
	for (std::size_t i = 0; i < tags.size(); ++i)
	{
		text += tags[i].GetName();
		if (i + 2 < tags.size())
			text += " ,";
		else if (i + 2 == tags.size())
			text += AndBetweenBlanks();
	}
	return text;
}

// Units

CIdPair CGameState::NewUnitId()
{
	// The counter holds the next free id and hands it out in one step with the increase, so two
	// threads never get the same one.
	return CIdPair(CUnit::ID_TYPE, m_NextUnitId.fetch_add(1));
}

void CGameState::RaiseNextUnitId(const CIdPair& id)
{
	if (id.type != CUnit::ID_TYPE)
		return;
	// Raises the counter past an id in use and never lowers it: with 10 as next, id 14 makes it 15
	// and id 7 changes nothing. If another thread changes the counter in between, the failed
	// exchange loads the new value and the test is made again.
	std::uint32_t next = m_NextUnitId.load();
	while (id.id + 1 > next && !m_NextUnitId.compare_exchange_weak(next, id.id + 1))
	{
	}
}

void CGameState::QueueUnitDeletion(const CUnit& unit)
{
	m_UnitDeletions->ids.push(unit.GetPair());
}

bool CGameState::IsQueuedForDeletion(const CUnit& unit) const
{
	const tbb::concurrent_queue<CIdPair>& ids = m_UnitDeletions->ids;
	// This walk over the queue is only for moments when no worker is adding to it; the unsafe
	// iterators do not guard against that.
	return std::find(ids.unsafe_begin(), ids.unsafe_end(), unit.GetPair()) != ids.unsafe_end();
}

void CGameState::DeleteQueuedUnits()
{
	CIdPair id;
	while (m_UnitDeletions->ids.try_pop(id))
	{
		if (CUnit* unit = dynamic_cast<CUnit*>(FindObjectById(id)))
			RemoveUnit(unit);
	}
}

void CGameState::RemoveUnit(CUnit* unit)
{
	if (IsRandomLogEnabled())
		CLog("gamestate", __LINE__, LOG_RANDOM) << "Deleting unit " << unit->GetPair().id << " " << unit->GetPair().type << std::endl;
	// The computer players, the selection and the combats are told first, while the unit is still
	// whole and in its country's list. Every holder of a pointer to it has to be dealt with before
	// the deletion at the end.
	if (unit->IsArmy())
		AINotifyArmyRemoved(unit);
	else
		AINotifyNavyRemoved(unit);
	CNavy* navy = unit->AsNavy();
	if (navy != nullptr)
	{
		for (CArmy* army : navy->GetArmies())
			GetIdler()->RemoveFromSelection(army);
	}
	GetIdler()->RemoveFromSelection(unit);
	if (CCombat* combat = unit->GetCombat())
		combat->RemoveUnit(unit);
	if (CCombat* siege = unit->GetSiege())
		siege->RemoveUnit(unit);
	CArmy* army = unit->AsArmy();
	if (CCountry* country = unit->GetCountry().IsValid() ? unit->GetCountry().GetCountry() : nullptr)
	{
		const bool listed = country->GetUnits().FindFrom(country->GetUnits().GetHead(), unit) != nullptr;
		// Armies aboard a fleet and garrisons may be missing from the country's list. Any other
		// unit missing there is logged, and the removal goes on all the same.
		const bool mustBeListed = navy != nullptr || (army != nullptr && !army->IsTransported() && !army->IsGarrison());
		if (mustBeListed && !listed)
		{
			const CProvince* location = unit->GetLocation();
			CLog("gamestate", __LINE__, LOG_VANTOR_ERROR) << "pUnit->GetCountry().GetCountry().GetUnits().Contains(pUnit) != true" << std::endl;
			CLog("gamestate", __LINE__, LOG_VANTOR_ERROR) << "pUnit->GetCountry(): " << country->GetName() << " ("
														  << country->GetTag().GetIndex() << ") " << std::endl;
			CLog("gamestate", __LINE__, LOG_VANTOR_ERROR) << "pUnit->IsArmy(): " << (unit->IsArmy() ? 1 : 0)
														  << "   pUnit->GetLocation(): " << (location != nullptr ? location->GetId() : 0)
														  << std::endl;
			CLog("gamestate", __LINE__, LOG_VANTOR_ERROR) << "pUnit->GetNumSubUnits(): " << unit->GetNumSubUnits() << std::endl;
		}
		country->RemoveUnit(unit);
		if (CProvince* location = unit->GetLocation())
			location->RemoveUnit(unit);
	}
	if (army != nullptr && army->IsTransported())
		army->GetTransport()->RemoveArmy(army);
	if (navy != nullptr)
	{
		// Each call takes its army off this fleet through the transport branch above, and that is
		// what lets the loop end. The armies go before the fleet, as they refer to it.
		while (!navy->GetArmies().IsEmpty())
			RemoveUnit(navy->GetArmies().GetHead()->m_Value);
	}
	for (CProvince* province : m_Provinces)
	{
		if (province != nullptr && province->HasSiege())
			province->GetSiege()->RemoveUnit(unit);
	}
	// Set for the destructor alone. The armies aboard were removed earlier, so no inner call can
	// clear the mark while this unit is being deleted.
	m_DeletingUnit = true;
	delete unit;
	m_DeletingUnit = false;
}

bool CGameState::IsRemembered(const CSubUnit& subUnit) const
{
	const int index = subUnit.GetCountry().GetIndex();
	const CBrigade* brigade = subUnit.GetTemplate();
	// A garrison (or a regiment of the default template, or of no country of the game) has nobody to be
	// remembered by.
	const bool placeholder = brigade == nullptr || !brigade->IsValid() ||
		brigade == CBrigadeDatabase::GetInstance()->GetGarrisonBrigade();
	return !placeholder && index >= 0 && index < static_cast<int>(m_FallenSubUnits.size());
}

void CGameState::AddFallenSubUnit(CSubUnit* subUnit, int reason)
{
	// The regiment belongs to this function from the call on: it is either deleted at once or kept
	// in its country's list, so the caller must not use the pointer again.
	if (!IsRemembered(*subUnit))
	{
		delete subUnit;
		return;
	}
	subUnit->SetDeathReason(reason);
	subUnit->SetDeathDate(m_Date);
	m_FallenSubUnits[static_cast<std::size_t>(subUnit->GetCountry().GetIndex())].emplace_back(subUnit);
}

// Rebel factions

void CGameState::AddRebelFaction(std::unique_ptr<CRebelFaction> faction)
{
	m_RebelFactions.push_back(std::move(faction));
}

CRebelFaction* CGameState::CreateRebelFaction(CProvince& province, const CRebelType& type, int size)
{
	auto faction = std::make_unique<CRebelFaction>(province, type);
	faction->Create(CIdPair(CRebelFaction::ID_TYPE, CRebelFaction::GetNextRebelFactionId()));
	// The plain pointer outlives the move into the list. The faction is listed before its rebels
	// appear, so lookups made during the spawning already find it.
	CRebelFaction* created = faction.get();
	AddRebelFaction(std::move(faction));
	created->SpawnRebels(province, size);
	return created;
}

const CRebelFaction* CGameState::GetRebelFactionOfUnit(const CUnit& unit) const
{
	for (const auto& faction : m_RebelFactions)
	{
		if (faction->HasArmy(unit.GetPair()))
			return faction.get();
	}
	return nullptr;
}

const CRebelType* CGameState::GetRebelTypeOfUnit(const CUnit& unit) const
{
	const CRebelFaction* faction = GetRebelFactionOfUnit(unit);
	return faction != nullptr ? faction->GetType() : nullptr;
}

CRebelFaction* CGameState::GetRebelFactionInProvince(const CProvince& province) const
{
	for (const auto& faction : m_RebelFactions)
	{
		if (faction->HasProvince(province.GetId()))
			return faction.get();
	}
	return nullptr;
}

CRebelFaction* CGameState::FindRebelFaction(const CProvince& province, const CRebelType& type) const
{
	// Searched from the newest faction back, so the latest that fits wins. What fits depends on
	// the type's area: the province's culture, its owner being the type's friend, or both.
	for (auto it = m_RebelFactions.rbegin(); it != m_RebelFactions.rend(); ++it)
	{
		CRebelFaction& faction = **it;
		if (faction.GetType() != &type)
			continue;
		const bool sameCulture = faction.GetCulture() == province.GetCulture();
		const bool sameNation = type.GetFriend().GetIndex() == province.GetOwner().GetIndex();
		const int area = type.GetArea();
		if ((area == CRebelType::AREA_CULTURE && sameCulture) || (area == CRebelType::AREA_NATION && sameNation) ||
			(area == CRebelType::AREA_NATION_CULTURE && sameCulture && sameNation))
			return &faction;
	}
	return nullptr;
}

void CGameState::GetRebelFactionsFor(const CCountryTag& tag, std::vector<CRebelFaction*>& factions) const
{
	// Adds to the caller's list without emptying it first.
	for (const auto& faction : m_RebelFactions)
	{
		if (faction->ConcernsCountry(tag.GetIndex()))
			factions.push_back(faction.get());
	}
}

// The computer players

void CGameState::AddAIController(int index)
{
	CCountry* country = m_Countries[static_cast<std::size_t>(index)];
	if (country == nullptr)
		return;
	// A country gets one computer player at most, so a repeated call does nothing. Callers must
	// pass an index within the country list.
	const bool present = std::any_of(m_AIControllers.begin(), m_AIControllers.end(),
		[index](const std::unique_ptr<CAIController>& controller) { return controller->GetCountryTag().GetIndex() == index; });
	if (present)
		return;
	m_AIControllers.push_back(std::make_unique<CAIController>(country->GetTag()));
	country->SetAIController(m_AIControllers.back().get());
	m_AIControllers.back()->Start();
	CLog("gamestate", __LINE__, LOG_AI) << "AI takes control or " << country->GetName() << std::endl;
}

bool CGameState::DropAIController(int index)
{
	const auto found = std::find_if(m_AIControllers.begin(), m_AIControllers.end(),
		[index](const std::unique_ptr<CAIController>& controller) { return controller->GetCountryTag().GetIndex() == index; });
	if (found == m_AIControllers.end())
		return false;
	EraseAIController(static_cast<std::size_t>(found - m_AIControllers.begin()), m_Countries[static_cast<std::size_t>(index)]);
	return true;
}

void CGameState::EraseAIController(std::size_t position, CCountry* country)
{
	const auto found = m_AIControllers.begin() + static_cast<std::ptrdiff_t>(position);
	(*found)->Shutdown();
	if (country != nullptr && country->GetAIController() == found->get())
		country->SetAIController(nullptr);
	// If the pass stands at 7 and player 3 goes, the position becomes 6 and still means the same
	// player; erasing player 7 or a later one leaves it.
	m_AIControllers.erase(found);
	// The day's pass goes on with the player it would have run next.
	if (m_AIPassPosition > static_cast<int>(position))
		--m_AIPassPosition;
}

void CGameState::MoveAIControllers(CCountry& continuing, CCountry& other)
{
	std::vector<int> indices;
	for (CCountry* country : {&continuing, &other})
	{
		// Looked up by the country's pointer and not by tag, because the countries have changed
		// their tags while the controllers still carry the old ones. Both are removed before
		// either is made anew; otherwise AddAIController would take an old one for a controller
		// already present.
		const auto found = std::find_if(m_AIControllers.begin(), m_AIControllers.end(),
			[country](const std::unique_ptr<CAIController>& controller) { return controller.get() == country->GetAIController(); });
		if (country->GetAIController() == nullptr || found == m_AIControllers.end())
			continue;
		EraseAIController(static_cast<std::size_t>(found - m_AIControllers.begin()), country);
		indices.push_back(country->GetTag().GetIndex());
	}
	for (int index : indices)
		AddAIController(index);
}

void CGameState::StartAI()
{
	const CSession* session = GetIdler()->GetSession();
	if (session == nullptr || !session->IsHosting())
		return;
	CLog("gamestate", __LINE__, LOG_AI) << "Starting AI" << std::endl;
	const bool outside = IsOutsideExecution();
	SetOutsideExecution(true);
	for (int index = 0; index < GetNumCountries(); ++index)
	{
		const CCountry* country = m_Countries[static_cast<std::size_t>(index)];
		if (country == nullptr)
			continue;
		if (m_Controllers[static_cast<std::size_t>(index)] != CONTROLLER_AI)
			CLog("gamestate", __LINE__, LOG_AI) << "Human takes control or " << country->GetName() << std::endl;
		else
			AddAIController(index);
	}
	m_AIStarted = true;
	// Wars that began before the computer players existed are reported now, once for each pair of
	// opponents: two attackers and three defenders give six notices.
	for (const std::unique_ptr<CWar>& war : m_ActiveWars)
	{
		for (const CCountryTag& attacker : war->GetAttackers())
		{
			for (const CCountryTag& defender : war->GetDefenders())
				CAIEventTable::GetInstance().Notify(CAIEventTable::ROW_WAR_JOINED, &CAIObject::OnWarJoined, attacker, defender);
		}
	}
	SetOutsideExecution(outside);
}

void CGameState::HandOverToAI(const CCountryTag& tag)
{
	const int index = tag.GetIndex();
	if (index < 0 || index >= GetNumCountries())
		return;
	SetController(tag, index, CONTROLLER_AI);
	const CSession* session = GetIdler()->GetSession();
	// SetController adds a computer player only after StartAI and only if the country had a
	// player. This call covers the other cases and does nothing if one is already there.
	if (session != nullptr && session->IsHosting())
		AddAIController(index);
}

bool CGameState::IsAIPassComplete() const
{
	return m_AIControllers.empty() || m_AIPassPosition >= static_cast<int>(m_AIControllers.size());
}

void CGameState::FinishAIPass()
{
	// Ends because each call moves the position on by at least one; a pass still at minus one
	// takes one call more.
	while (!IsAIPassComplete())
		RunAIPass();
}

void CGameState::RunAIPass()
{
	if (m_AIPassPosition < 0)
	{
		m_AIPassPosition = 0;
		return;
	}
	const int count = static_cast<int>(m_AIControllers.size());
	if (m_AIPassPosition >= count)
		return;
	const bool outside = IsOutsideExecution();
	SetOutsideExecution(true);
	// A fifth of the players a frame, and at least one, so that a handful of them also run every day.
	const int share = std::max(count / AI_PASS_FRACTION, 1);
	// Twelve players give a share of 2 and six slices. With 23 the share is 4, and the sixth slice
	// is cut to the last three.
	const int end = std::clamp(m_AIPassPosition + share, 0, count);
	tbb::parallel_for(
		tbb::blocked_range<int>(m_AIPassPosition, end),
		[this](const tbb::blocked_range<int>& range) {
			for (int index = range.begin(); index != range.end(); ++index)
				m_AIControllers[static_cast<std::size_t>(index)]->Update();
		},
		tbb::auto_partitioner());
	// What the players decided reaches the session in their order, whichever thread ran them; their answers to
	// diplomatic requests are made here, on this thread, and follow their own commands.
	if (CSession* session = GetIdler()->GetSession())
	{
		for (int index = m_AIPassPosition; index < end; ++index)
		{
			CAIController& controller = *m_AIControllers[static_cast<std::size_t>(index)];
			controller.AnswerDiplomaticRequests();
			controller.PostOutbox(*session);
		}
	}
	m_AIPassPosition = end;
	SetOutsideExecution(outside);
}

void CGameState::RefreshDerivedState()
{
	// A saved game holds the summed modifiers of its countries and provinces as the running game last rebuilt them,
	// and the loaded game goes on with those. A new game, or a save that lacks them, works them out from what it
	// read, before any unit looks at its morale and before the supply areas built at the start read the provinces'
	// capacity. A province reads its controller's revolt risk and a country sums the provinces it controls: the
	// countries go first, then the provinces, then the countries again with their provinces' parts.
	// The placeholder "---" is no country of the game, and no save keeps it.
	const auto updateCountries = [this] {
		for (std::size_t index = 1; index < m_Countries.size(); ++index)
		{
			if (m_Countries[index] != nullptr && !m_Countries[index]->IsModifierFromSave())
				m_Countries[index]->UpdateModifiers();
		}
	};
	for (CCountry* country : m_Countries)
	{
		if (country != nullptr)
			country->EstimateMonthlyExpenses();
	}
	updateCountries();
	for (CProvince* province : m_Provinces)
	{
		if (province != nullptr && !province->IsModifierFromSave())
			province->UpdateModifiers();
	}
	updateCountries();
	if (CMap* map = CMap::GetInstance())
		map->GetSeasonSettings().Update(m_Date);
	GetIdler()->MarkMapDirtyA();
}

void CGameState::WriteEventState(CScriptWriter& writer) const
{
	// The fired events always, an empty block when none has fired; the candidate events and awaited choices when
	// there are any.
	if (m_FiredEvents.empty())
	{
		// This form is shared by saves and checksums, so the event state goes into the sum exactly
		// as a save would hold it.
		writer.WriteKey(KEYWORD_FIRED_EVENTS);
		writer.BeginBlock(true);
		writer.EndBlock(true);
	}
	else
		writer.WriteIntList(KEYWORD_FIRED_EVENTS, std::vector<int>(m_FiredEvents.begin(), m_FiredEvents.end()), true);
	const CEventManager* events = CEventManager::GetInstanceIfCreated();
	if (events != nullptr && (events->HasCandidates() || !events->GetAwaitedChoices().empty()))
		writer.WriteObject(KEYWORD_EVENTS, CEventCandidates());
}

void CGameState::WriteMembers(CScriptWriter& writer) const
{
	WriteQuotedDate(writer, KEYWORD_DATE, m_Date);
	writer.WriteString(KEYWORD_PLAYER, m_PlayerTag.GetText());
	WriteIdCounters(writer);
	writer.WriteObject(KEYWORD_FLAGS, m_GlobalFlags);
	writer.WriteObject(KEYWORD_GAMEPLAYSETTINGS, m_GameplaySettings);
	WriteQuotedDate(writer, KEYWORD_START_DATE, m_StartDate);
	// The synchronised stream goes on where it stood, so a loaded game draws what the saved one would have.
	writer.WriteInt(KEYWORD_SEED, GetSynchedRandomSeed());
	writer.WriteInt(KEYWORD_COUNT, static_cast<int>(GetSynchedRandomDrawCount()));
	// One slot for each dynamic id type. A slot left at id 0 had no object and is not written; the
	// others let ResumeDynamicIds continue above the ids in use when the save is read.
	std::vector<CIdPair> highest(DYNAMIC_ID_TYPES);
	CollectHighestIds(highest.data(), DYNAMIC_ID_TYPES);
	for (const CIdPair& pair : highest)
	{
		if (pair.id != 0)
			writer.WriteId(KEYWORD_ID, pair);
	}
	for (const auto& faction : m_RebelFactions)
		writer.WriteObject(KEYWORD_REBEL_FACTION, *faction);
	// The key is the plain number, by which ReadProvinceOrCountry tells a province from a country.
	// Slot 0 is left out here and among the countries.
	for (std::size_t id = 1; id < m_Provinces.size(); ++id)
	{
		if (m_Provinces[id] != nullptr)
			writer.WriteNamedObject(std::to_string(id), *m_Provinces[id]);
	}
	for (std::size_t index = 1; index < m_Countries.size(); ++index)
	{
		if (m_Countries[index] != nullptr)
			writer.WriteNamedObject(m_Countries[index]->GetTag().GetText(), *m_Countries[index]);
	}
	writer.WriteObject(KEYWORD_DIPLOMACY, *m_Diplomacy);
	writer.WriteObject(KEYWORD_COMBAT, m_CombatManager);
	WriteEventState(writer);
	WriteWars(writer);
	writer.WriteObject(KEYWORD_INCOME_STATISTICS, m_IncomeStatistics);
	writer.WriteObject(KEYWORD_NATION_SIZE_STATISTICS, m_NationSizeStatistics);
	WriteFallenSubUnits(writer);
	WriteCoalitions(writer);
}

void CGameState::WriteFallenSubUnits(CScriptWriter& writer) const
{
	// Written as one flat run without country headings; on reading, each regiment is sorted back
	// by the country it names itself.
	for (const auto& fallen : m_FallenSubUnits)
	{
		for (const std::unique_ptr<CSubUnit>& subUnit : fallen)
			writer.WriteObject(KEYWORD_SUB_UNIT, *subUnit);
	}
}

void CGameState::ReadFallenSubUnit(CScriptReader& reader)
{
	if (reader.GetValueType() != TOKEN_OPEN_BRACE)
	{
		reader.SkipValue();
		return;
	}
	auto subUnit = std::make_unique<CSubUnit>();
	reader.ReadObject(*subUnit);
	// A regiment nobody remembers is dropped together with its pointer at the end of the function.
	if (IsRemembered(*subUnit))
		m_FallenSubUnits[static_cast<std::size_t>(subUnit->GetCountry().GetIndex())].push_back(std::move(subUnit));
}

void CGameState::WriteIdCounters(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_MONARCH, static_cast<int>(CMonarch::GetNextId()));
	writer.WriteInt(KEYWORD_LEADER, CLeader::GetNextId());
	writer.WriteInt(KEYWORD_REBEL, static_cast<int>(CRebelFaction::PeekNextRebelFactionId()));
	writer.WriteInt(KEYWORD_UNIT, static_cast<int>(GetNextUnitId()));
}

void CGameState::ReadIdCounter(CScriptReader& reader, int keyword)
{
	int next = 1;
	// A value that cannot be read leaves the counter as it was. The last branch below stands for
	// units, the only other key that ReadMember sends here.
	if (!reader.ReadInt(next))
		return;
	if (keyword == KEYWORD_MONARCH)
		CMonarch::SetNextId(static_cast<std::uint32_t>(next));
	else if (keyword == KEYWORD_LEADER)
		CLeader::SetNextId(next);
	else if (keyword == KEYWORD_REBEL)
		CRebelFaction::SetNextRebelFactionId(static_cast<std::uint32_t>(next));
	else
		SetNextUnitId(static_cast<std::uint32_t>(next));
}

void CGameState::ReadMember(CScriptReader& reader, int keyword)
{
	// An error shows up only when the next statement begins, so it is charged to the key before.
	// With A fine and B broken, the call for C records B; later errors do not replace it.
	if (m_Load != nullptr)
	{
		// The first statement that failed names the key the load failed on.
		if (reader.HadError() && m_Load->failedKey.empty())
			m_Load->failedKey = m_Load->key;
		m_Load->key = reader.GetKey().text;
	}
	switch (keyword)
	{
	case KEYWORD_DATE:
		reader.ReadDate(m_Date);
		break;
	case KEYWORD_PLAYER:
		// The local player's country comes from the session's players.
		break;
	case KEYWORD_START_DATE:
		reader.ReadDate(m_StartDate);
		break;
	case KEYWORD_MONARCH:
	case KEYWORD_LEADER:
	case KEYWORD_UNIT:
	case KEYWORD_REBEL:
		ReadIdCounter(reader, keyword);
		break;
	case KEYWORD_REBEL_FACTION:
	{
		auto faction = std::make_unique<CRebelFaction>();
		reader.ReadObject(*faction);
		AddRebelFaction(std::move(faction));
		break;
	}
	case KEYWORD_FLAGS:
		reader.ReadObject(m_GlobalFlags);
		break;
	case KEYWORD_EVENTS:
	{
		CEventCandidates candidates;
		reader.ReadObject(candidates);
		break;
	}
	case KEYWORD_FIRED_EVENTS:
	{
		std::vector<int> ids;
		reader.ReadIntList(ids);
		m_FiredEvents.insert(ids.begin(), ids.end());
		break;
	}
	case KEYWORD_GAMEPLAYSETTINGS:
		reader.ReadObject(m_GameplaySettings);
		break;
	case KEYWORD_SEED:
	{
		// Only noted here. PostRead applies seed and count together when everything has been read,
		// so nothing drawn during the reading can shift the stream.
		int seed = 0;
		if (m_Load != nullptr && reader.ReadInt(seed))
		{
			m_Load->seedRead = true;
			m_Load->seed = seed;
		}
		break;
	}
	case KEYWORD_COUNT:
	{
		int count = 0;
		if (m_Load != nullptr && reader.ReadInt(count))
			m_Load->drawCount = static_cast<uint32_t>(count);
		break;
	}
	case KEYWORD_AI_SEED:
	{
		int seed = 0;
		if (reader.ReadInt(seed))
			m_UnsyncedRandom.Seed(seed);
		break;
	}
	case KEYWORD_ID:
	{
		CIdPair pair;
		if (reader.ReadId(pair))
			ResumeDynamicIds(pair);
		break;
	}
	case KEYWORD_DIPLOMACY:
		reader.ReadObject(*m_Diplomacy);
		break;
	case KEYWORD_COMBAT:
		reader.ReadObject(m_CombatManager);
		break;
	case KEYWORD_ACTIVE_WAR:
	case KEYWORD_PREVIOUS_WAR:
	{
		// The war joins the game's list before it is read, so its contents are filled in at their
		// final place.
		CWar* war = keyword == KEYWORD_ACTIVE_WAR ? AddWar(std::make_unique<CWar>())
			: AddPreviousWar(std::make_unique<CWar>());
		reader.ReadObject(*war);
		break;
	}
	case KEYWORD_COALITIONS:
		ReadCoalitions(reader);
		break;
	case KEYWORD_INCOME_STATISTICS:
		reader.ReadObject(m_IncomeStatistics);
		break;
	case KEYWORD_NATION_SIZE_STATISTICS:
		reader.ReadObject(m_NationSizeStatistics);
		break;
	case KEYWORD_SUB_UNIT:
		ReadFallenSubUnit(reader);
		break;
	default:
		ReadProvinceOrCountry(reader);
		break;
	}
}

void CGameState::WriteWars(CScriptWriter& writer) const
{
	for (const std::unique_ptr<CWar>& war : m_ActiveWars)
		writer.WriteObject(KEYWORD_ACTIVE_WAR, *war);
	for (const std::unique_ptr<CWar>& war : m_PreviousWars)
		writer.WriteObject(KEYWORD_PREVIOUS_WAR, *war);
}

void CGameState::WriteCoalitions(CScriptWriter& writer) const
{
	if (m_Coalitions.empty())
		return;
	writer.WriteKey(KEYWORD_COALITIONS);
	writer.BeginBlock(false);
	for (const std::unique_ptr<CCoalition>& coalition : m_Coalitions)
		writer.WriteObject(KEYWORD_COALITION, *coalition);
	writer.EndBlock(false);
}

void CGameState::ReadCoalitions(CScriptReader& reader)
{
	if (reader.GetValueType() != TOKEN_OPEN_BRACE)
	{
		reader.SkipValue();
		return;
	}
	// Every statement of the block is a "coalition"; the game owns what it reads.
	class CCoalitionList : public CPersistent
	{
	public:
		explicit CCoalitionList(CGameState& state) : m_State(state) {}
		void ReadMember(CScriptReader& listReader, int keyword) override
		{
			if (keyword != KEYWORD_COALITION || listReader.GetValueType() != TOKEN_OPEN_BRACE)
			{
				listReader.SkipValue();
				return;
			}
			CCoalition& coalition = *m_State.AddCoalition(std::make_unique<CCoalition>());
			listReader.ReadObject(coalition);
			// Registered after its block has been read, since before that it has no members to
			// register.
			coalition.Register();
		}

	private:
		CGameState& m_State;
	};
	CCoalitionList list(*this);
	reader.ReadObject(list);
}

void CGameState::ReadProvinceOrCountry(CScriptReader& reader)
{
	const std::string& key = reader.GetKey().text;
	CPersistent* object = nullptr;
	// A number above 0 names a province, any other kind of key a country. Both searches may find
	// nothing, and then the whole value is skipped so that the next statement starts at a key.
	if (reader.GetKeyType() == TOKEN_INT)
	{
		int id = 0;
		if (CToken::ParseInt(key, id) && id > 0)
			object = FindProvince(id);
	}
	else
		object = CSaveGameCheck::FindCountry(key);
	// Any other key is the block of something this game does not keep.
	if (object != nullptr && reader.GetValueType() == TOKEN_OPEN_BRACE)
		reader.ReadObject(*object);
	else
		reader.SkipValue();
}

void CGameState::PostRead()
{
	// A save without a seed leaves the stream where it stands; a draw count alone is not used.
	if (m_Load == nullptr || !m_Load->seedRead)
		return;
	SetSynchedRandomSeed(m_Load->seed);
	SetSynchedRandomDrawCount(m_Load->drawCount);
	RestoreSynchedRandom();
}

void CGameState::ClearForLoad()
{
	// The players and controllers stay, because they belong to the session and not to the save.
	// The id counts start at 1 and are then set by what the save holds.
	Reset();
	ResetWorld();
	// Every leader goes, those of the database's files too: the save holds the leaders of the game.
	CLeaderDatabase::GetInstance()->Clear();
	CMonarch::SetNextId(1);
	SetNextUnitId(1);
}

// Lets a country go on under another tag while the country that had this tag takes the old one.
// Relations, agreements, wars, provinces, possessions and computer players follow in turn. Nothing
// happens if a country is unknown, both tags are the same or one is the placeholder at index 0.
void CGameState::ChangeTag(const CCountryTag& from, const CCountryTag& to)
{
	const int fromIndex = from.GetIndex();
	const int toIndex = to.GetIndex();
	CountryDatabase* database = CountryDatabase::GetInstance();
	CCountry* continuing = database->GetCountry(from);
	CCountry* other = database->GetCountry(to);
	if (continuing == nullptr || other == nullptr || fromIndex == toIndex || fromIndex == 0 || toIndex == 0)
		return;
	// Copied before the swap: the references passed in may belong to the countries themselves and
	// would then change with them halfway through.
	const CCountryTag fromTag = continuing->GetTag();
	const CCountryTag toTag = other->GetTag();
	const bool played = GetController(fromIndex) != CONTROLLER_AI;
	const bool localPlayer = m_PlayerTag.GetIndex() == fromIndex;
	// Each machine checks its own player only. The seat changes when the posted command is
	// executed, while m_PlayerTag is moved at the end of this function.
	if (localPlayer)
	{
		if (CSession* session = GetIdler()->GetSession())
			session->PostCommand(new CSetControllerCommand(toTag, m_PlayerTag, session->GetOwnMachineId()));
	}
	database->SwapCountries(fromTag, toTag);
	// The game's list has to follow the database, since the index of a tag is the position in
	// both.
	if (static_cast<std::size_t>(std::max(fromIndex, toIndex)) < m_Countries.size())
		std::swap(m_Countries[static_cast<std::size_t>(fromIndex)], m_Countries[static_cast<std::size_t>(toIndex)]);
	// The coalition of the country that goes on lists it under its new tag.
	if (CCoalition* coalition = continuing->GetCoalition())
		coalition->ReplaceCountry(fromIndex, toTag);
	MoveRelations(fromTag, toTag);
	m_Diplomacy->MoveAgreements(fromIndex, toTag);
	PassOnIdentity(*continuing, *other);
	for (const std::unique_ptr<CWar>& war : m_ActiveWars)
		war->ReplaceCountry(fromTag, toTag);
	for (CProvince* province : m_Provinces)
	{
		if (province != nullptr)
			province->SwapCountryTags(fromTag, toTag);
	}
	continuing->RetagPossessions(toTag);
	other->RetagPossessions(fromTag);
	MoveAIControllers(*continuing, *other);
	for (const std::vector<int>* cores : {&continuing->GetCoreProvinces(), &other->GetCoreProvinces()})
	{
		// Walks a copy, because RemoveCore may change the list being read. PassOnIdentity has
		// given the other country the same primary culture by now, so the old tag keeps its cores
		// only in provinces of that culture.
		for (const int id : std::vector<int>(*cores))
		{
			CProvince* province = FindProvince(id);
			if (province != nullptr && province->GetCulture() != other->GetPrimaryCulture() && province->IsCoreOf(fromTag))
				province->RemoveCore(fromTag, true);
		}
	}
	auto* entry = new CCountryHistoryEntry(continuing, KEYWORD_CHANGED_TAG_FROM);
	entry->SetTag(fromTag);
	continuing->AddHistoryEntry(entry, m_Date);
	continuing->UpdateOverlord();
	// Countries tied to the new tag by a vassal agreement look up their overlord again, now that
	// the relations have moved.
	for (CCountry* country : m_Countries)
	{
		const CRelation* relation = country != nullptr ? country->GetRelation(toIndex) : nullptr;
		if (relation != nullptr && relation->HasVassalAgreement())
			country->UpdateOverlord();
	}
	continuing->SetCachedDataDirty();
	if (played && localPlayer)
		m_PlayerTag = toTag;
}

void CGameState::MoveRelations(const CCountryTag& from, const CCountryTag& to)
{
	for (CCountry* country : m_Countries)
	{
		// What the relation with the new tag held before is overwritten, and the one with the old
		// tag starts afresh. Loans name their lender by tag and are changed separately.
		CRelation* old = country != nullptr ? country->GetRelation(from.GetIndex()) : nullptr;
		CRelation* taking = country != nullptr ? country->GetRelation(to.GetIndex()) : nullptr;
		if (old == nullptr || taking == nullptr)
			continue;
		*taking = *old;
		*old = CRelation();
		for (const auto& loan : country->GetLoans())
		{
			if (loan->GetLender().GetIndex() == from.GetIndex())
				loan->SetLender(to);
		}
	}
}

void CGameState::PassOnIdentity(CCountry& continuing, CCountry& other)
{
	// History and colours change places, while culture, government and capital are copied: the
	// continuing country keeps its own and the other ends up with the same.
	other.SwapHistory(continuing);
	other.SetPrimaryCulture(continuing.GetPrimaryCulture());
	other.SetGovernment(continuing.GetGovernment());
	other.SetCapital(continuing.GetCapital());
	continuing.SwapColors(other);
}

void CGameState::ValidateHistory() const
{
	const std::string date = m_Date.ToString();
	for (const CProvince* province : m_Provinces)
	{
		if (province == nullptr)
			continue;
		const int id = province->GetId();
		const std::string& name = province->GetName();
		const CCountryTag& owner = province->GetOwner();
		const CCountryTag& controller = province->GetController();
		const CCountry* controllerCountry = controller.IsValid() ? controller.GetCountry() : nullptr;
		// Only an open war explains a province held by someone other than its owner. A missing
		// relation counts as peace, and provinces owned or held by rebels are exempt. All of these
		// checks only write to the log.
		const CRelation* relation = controllerCountry != nullptr ? controllerCountry->GetRelation(owner.GetIndex()) : nullptr;
		if (!(owner == controller) && !owner.IsRebel() && !controller.IsRebel() &&
			(relation == nullptr || relation->GetWar() == nullptr))
			CLog("gamestate", __LINE__, LOG_ERROR) << date << " : Inconsistency in owner/controller for #" << id << " ("
												   << name << " )   (Owner = " << owner.GetText() << " ) (Controller = "
												   << controller.GetText() << " ) when not at war." << std::endl;
		const bool manpower = province->GetManpower() > CFixedPoint();
		const bool tax = province->GetBaseTax() > CFixedPoint();
		if (!province->IsCity())
		{
			if (manpower)
				CLog("gamestate", __LINE__, LOG_ERROR) << id << " - " << name << " is not a city, but has manpower specified." << std::endl;
			if (tax)
				CLog("gamestate", __LINE__, LOG_ERROR) << id << " - " << name << " is not a city, but has basetax specified." << std::endl;
			continue;
		}
		if (!manpower)
			CLog("gamestate", __LINE__, LOG_ERROR) << id << " - " << name << "  has no manpower specified" << std::endl;
		if (!tax)
			CLog("gamestate", __LINE__, LOG_ERROR) << id << " - " << name << " has no basetax specified." << std::endl;
	}
	for (std::size_t index = 1; index < m_Countries.size(); ++index)
		ValidateCountryHistory(*m_Countries[index], date);
}

void CGameState::ValidateCountryHistory(const CCountry& country, const std::string& date) const
{
	const std::string& name = country.GetName();
	if (!country.GetTag().IsRebel())
	{
		if (!country.GetPrimaryCulture()->IsValid())
			CLog("gamestate", __LINE__, LOG_ERROR) << name << " has no primary culture specified." << std::endl;
		if (!country.GetGovernment()->IsReal())
			CLog("gamestate", __LINE__, LOG_ERROR) << name << " has no government type specified." << std::endl;
	}
	// A country without provinces is held to culture and government alone; ruler, wars and
	// alliances matter only for one that exists on the map.
	if (country.GetNumOwnedProvinces() == 0)
		return;
	if (!country.GetMonarch().IsRealMonarch())
		CLog("gamestate", __LINE__, LOG_ERROR) << date << " " << name << " lacks a ruler." << std::endl;
	for (std::size_t index = 1; index < m_Countries.size(); ++index)
	{
		const CCountry& other = *m_Countries[index];
		const CRelation* relation = country.GetRelation(static_cast<int>(index));
		if (&other == &country || relation == nullptr || relation->GetWar() == nullptr)
			continue;
		if (country.IsInSameCoalition(other))
			CLog("gamestate", __LINE__, LOG_ERROR) << date << " " << name << " and " << other.GetName()
												   << " has an alliance when at WAR." << std::endl;
		else if (relation->HasVassalAgreement())
			CLog("gamestate", __LINE__, LOG_ERROR) << date << " " << name << " and " << other.GetName()
												   << " has a vassal-relationship when at WAR." << std::endl;
	}
}

void CGameState::ResetWorld()
{
	// The provinces before and after the countries, whose units leave the provinces as they go.
	ResetProvinces();
	for (CCountry* country : m_Countries)
	{
		if (country != nullptr)
			country->Reset();
	}
	ResetProvinces();
}

void CGameState::ResetProvinces()
{
	for (CProvince* province : m_Provinces)
	{
		if (province != nullptr)
			province->Reset();
	}
}

bool CGameState::ReadSaveText(std::string_view text, const std::string& fileName, bool stoppable, std::string& error)
{
	CScriptReader reader(new CTextLexer(text, fileName), "UNNAMED_SESSION", true);
	if (stoppable)
		reader.EndOnStopRequest();
	SLoad load;
	// Points at a local object, so it must be null again before this function returns.
	m_Load = &load;
	Read(reader);
	m_Load = nullptr;
	if (!reader.HadError() && !reader.IsStopped())
		return true;
	// If the last statement was the one that failed, no later one has recorded it, and the current
	// key is the right one. A load that was stopped without an error is a failure too.
	const std::string key = load.failedKey.empty() ? load.key : load.failedKey;
	error = reader.GetFirstProblem() + " (in the block of \"" + key + "\")";
	return false;
}

CGameState::SRunningState CGameState::TakeRunningState() const
{
	return SRunningState{m_TimeAccumulator, m_TickPosted, m_LoadedFromSave, m_OutOfSyncShown, m_OutOfSync, m_Checksums, m_Speed,
		m_LandDominantTag, m_NavalDominantTag};
}

void CGameState::RestoreRunningState(const SRunningState& state)
{
	m_TimeAccumulator = state.timeAccumulator;
	m_TickPosted = state.tickPosted;
	m_LoadedFromSave = state.loadedFromSave;
	m_OutOfSyncShown = state.outOfSyncShown;
	m_OutOfSync = state.outOfSync;
	m_Checksums = state.checksums;
	m_Speed = state.speed;
	m_LandDominantTag = state.landDominantTag;
	m_NavalDominantTag = state.navalDominantTag;
}

bool CGameState::LoadSaveGame(std::string_view text, const std::string& fileName, std::string& error)
{
	CSaveGameCheck check(static_cast<int>(m_Provinces.size()), GetNumCountries());
	// Size and contents are checked before anything is touched; a file turned down here leaves the
	// running game exactly as it is.
	bool loaded = CSaveGameFiles::CheckSize(fileName, text.size(), error) && check.Check(text, fileName, error);
	if (loaded)
	{
		// What reading in could still find wrong (a value inside a country's block) must not leave half a
		// game: the running game is kept as its own save and read back then, to the end whatever is asked.
		const SRunningState running = TakeRunningState();
		const std::string kept = CSaveGameFiles::WriteText(*this);
		ClearForLoad();
		loaded = ReadSaveText(text, fileName, true, error);
		if (!loaded)
		{
			// Cleared a second time, to get rid of the part that was read before the failure. The
			// running values come last, because the clearing resets them and the kept text does
			// not hold them.
			ClearForLoad();
			std::string ignored;
			ReadSaveText(kept, "the running game", false, ignored);
			RestoreRunningState(running);
		}
	}
	if (!loaded)
	{
		CLog("gamestate", __LINE__, LOG_ERROR) << "Failed to load save file " << error << std::endl;
		return false;
	}
	// Set after the reading, as the clearing before it takes the mark away. Only a successful load
	// works out the derived state.
	m_LoadedFromSave = true;
	RefreshDerivedState();
	return true;
}

bool CGameState::LoadSaveGameFromFile(const std::string& name, std::string& error)
{
	std::string path;
	std::string text;
	if (!CSaveGameFiles::MakePath(name, path, error) || !CSaveGameFiles::ReadWhole(path, text, error))
	{
		CLog("gamestate", __LINE__, LOG_ERROR) << "Failed to load save file " << error << std::endl;
		return false;
	}
	// LoadSaveGame has already logged its own failure, so none is logged here.
	if (!LoadSaveGame(text, path, error))
		return false;
	CSaveGameFiles::LogLoaded(path);
	return true;
}
