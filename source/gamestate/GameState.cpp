#include "gamestate/GameState.h"

#include "core/ByteBuffer.h"
#include "core/File.h"
#include "core/Log.h"
#include "core/MemoryFile.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gamestate/ClientPingCommand.h"
#include "gamestate/DailyTickCommand.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/PauseGameCommand.h"
#include "map/Map.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/Combat.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "network/Session.h"
#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"
#include "rules/LeaderDatabase.h"
#include "rules/Localise.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <utility>

namespace
{
CGameState* s_Instance = nullptr;

// The placeholder points the income statistics start with.
const int PLACEHOLDER_POINTS = 100;

// The sum of what the writer is given, in the binary form every machine writes alike.
int32_t SumWritten(const std::function<void(CScriptWriter&)>& write)
{
	CByteBuffer bytes;
	{
		CScriptWriter writer(new CMemoryFile(&bytes, true, FILE_BINARY, false), true);
		write(writer);
	}
	CFile::SChecksum sum;
	sum.Add(bytes.GetData(), bytes.GetSize());
	return static_cast<int32_t>(sum.Value());
}

void WriteObject(CScriptWriter& writer, const CPersistent* object)
{
	if (object != nullptr)
		writer.WriteObjectValue(*object);
}
}

CGameState* CGameState::GetInstance()
{
	if (!s_Instance)
		s_Instance = new CGameState();
	return s_Instance;
}

CGameState* CGameState::GetInstanceIfCreated()
{
	return s_Instance;
}

void CGameState::DestroyInstance()
{
	delete s_Instance;
	s_Instance = nullptr;
}

CGameState::CGameState()
	: m_Checksums(2, 0)
{
	m_UnsyncedRandom.Seed(static_cast<int32_t>(std::time(nullptr)));
}

CGameState::~CGameState() = default;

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
	if (const CMap* map = CMap::GetInstance())
		SetProvinces(map->GetProvinces());
	SetCountries(CountryDatabase::GetInstance()->GetCountries());
	// A country's reset sends its leaders away; the new game starts with those the leader database gives.
	CLeaderDatabase::GetInstance()->AssignLeaders();
}

void CGameState::Reset()
{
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
	m_IncomeStatistics.Clear();
	m_NationSizeStatistics.Clear();
}

CIdPair CGameState::NewUnitId()
{
	return CIdPair(CUnit::ID_TYPE, m_NextUnitId.fetch_add(1));
}

void CGameState::RaiseNextUnitId(const CIdPair& id)
{
	if (id.type != CUnit::ID_TYPE)
		return;
	std::uint32_t next = m_NextUnitId.load();
	while (id.id + 1 > next && !m_NextUnitId.compare_exchange_weak(next, id.id + 1))
	{
	}
}

void CGameState::QueueUnitDeletion(const CUnit& unit)
{
	const std::lock_guard<std::mutex> lock(m_UnitDeletionsMutex);
	m_UnitDeletions.push_back(unit.GetPair());
}

bool CGameState::IsQueuedForDeletion(const CUnit& unit) const
{
	const std::lock_guard<std::mutex> lock(m_UnitDeletionsMutex);
	return std::find(m_UnitDeletions.begin(), m_UnitDeletions.end(), unit.GetPair()) != m_UnitDeletions.end();
}

void CGameState::DeleteQueuedUnits()
{
	std::vector<CIdPair> ids;
	{
		const std::lock_guard<std::mutex> lock(m_UnitDeletionsMutex);
		ids.swap(m_UnitDeletions);
	}
	for (const CIdPair& id : ids)
	{
		if (auto* unit = dynamic_cast<CUnit*>(FindObjectById(id)))
			RemoveUnit(unit);
	}
}

void CGameState::RemoveUnit(CUnit* unit)
{
	if (CCombat* combat = unit->GetCombat())
		combat->RemoveUnit(unit);
	if (CCombat* siege = unit->GetSiege())
		siege->RemoveUnit(unit);
	if (CCountry* country = unit->GetCountry().IsValid() ? unit->GetCountry().GetCountry() : nullptr)
		country->RemoveUnit(unit);
	if (CArmy* army = unit->AsArmy(); army != nullptr && army->IsTransported())
		army->GetTransport()->RemoveArmy(army);
	if (CNavy* navy = unit->AsNavy())
	{
		while (navy->GetArmies().GetHead() != nullptr)
			RemoveUnit(navy->GetArmies().GetHead()->m_Value);
	}
	delete unit;
}

void CGameState::AddFallenSubUnit(CSubUnit* subUnit, int reason)
{
	const int index = subUnit->GetCountry().GetIndex();
	const CBrigade* brigade = subUnit->GetTemplate();
	const bool garrison = brigade == nullptr || !brigade->IsValid() ||
		brigade == CBrigadeDatabase::GetInstance()->GetGarrisonBrigade();
	if (garrison || index < 0 || index >= GetNumCountries())
	{
		delete subUnit;
		return;
	}
	if (m_FallenSubUnits.size() < m_Countries.size())
		m_FallenSubUnits.resize(m_Countries.size());
	subUnit->SetDeathReason(reason);
	subUnit->SetDeathDate(m_Date);
	m_FallenSubUnits[static_cast<std::size_t>(index)].emplace_back(subUnit);
}

void CGameState::AddRebelFaction(std::unique_ptr<CRebelFaction> faction)
{
	m_RebelFactions.push_back(std::move(faction));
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

void CGameState::SetSpeed(int speed)
{
	m_Speed = std::clamp(speed, MIN_SPEED, MAX_SPEED);
}

void CGameState::SetDifficulty(int difficulty)
{
	m_Difficulty = std::clamp(difficulty, MIN_DIFFICULTY, MAX_DIFFICULTY);
}

CIdlerServices* CGameState::GetIdler() const
{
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
	return session != nullptr && session->IsHosting() && machine == session->GetOwnMachineId();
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
	m_Controllers[index] = controller;
	m_PlayersChanged = true;
	if (controller == CONTROLLER_LOCAL_PLAYER)
		m_PlayerTag = tag;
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
	return const_cast<CPlayerInfo*>(std::as_const(*this).FindPlayer(machineId));
}

const CPlayerInfo* CGameState::FindPlayer(int32_t machineId) const
{
	if (machineId == CPlayerInfo::NO_MACHINE)
		return nullptr;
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

void CGameState::MarkPlayerDisconnected(int32_t machineId)
{
	for (CPlayerInfo& player : m_Players)
	{
		if (player.GetMachineId() == machineId)
			player.SetMachineId(CPlayerInfo::NO_MACHINE);
	}
}

void CGameState::ClearPlayers()
{
	m_Players.ListClear();
	std::fill(m_Controllers.begin(), m_Controllers.end(), CONTROLLER_AI);
	m_PlayerTag.SetNone();
	m_PlayersChanged = true;
}

void CGameState::DropAbsentHumanControllers()
{
	for (int index = 0; index < GetNumCountries(); ++index)
	{
		const CCountry* country = m_Countries[index];
		if (country == nullptr || !country->GetTag().IsValid() || m_Controllers[index] == CONTROLLER_AI)
			continue;
		if (m_Players.FindByKey(index, [](const CPlayerInfo& player) { return player.GetTag().GetIndex(); }) != nullptr)
			continue;
		m_Controllers[index] = CONTROLLER_AI;
		m_PlayersChanged = true;
		CLog("gamestate", __LINE__, LOG_ERROR) << "Human controller set for " << LocaliseKey(country->GetTag().GetText())
											   << ", human does not exist. AI takes over" << std::endl;
	}
}

bool CGameState::TakePlayersChanged()
{
	const bool changed = m_PlayersChanged;
	m_PlayersChanged = false;
	return changed;
}

void CGameState::SetCountries(const std::vector<CCountry*>& countries)
{
	m_Countries = countries;
	m_Controllers.assign(countries.size(), CONTROLLER_AI);
}

void CGameState::AdvanceTime(float seconds)
{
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
	m_TimeAccumulator = 0.0f;
	m_TickPosted = true;
	session->PostCommand(new CDailyTickCommand(m_Checksums, false));
}

void CGameState::HourlyTick(const std::vector<int32_t>& hostChecksums, bool repeat)
{
	m_TickPosted = false;
	bool newDay = RunHour(&hostChecksums);
	while (repeat && !newDay)
		newDay = RunHour(nullptr);
}

bool CGameState::RunHour(const std::vector<int32_t>* hostChecksums)
{
	const int day = m_Date.GetDay();
	const int month = m_Date.GetMonth();
	const int year = m_Date.GetYear();
	if (AdvanceHour())
		GetIdler()->OnNewDay();
	if (IsRandomLogEnabled() && !IsOutsideExecution())
		CLog("gamestate", __LINE__, LOG_RANDOM) << "Hourly tick on " << m_Date.ToString() << std::endl;
	if (hostChecksums != nullptr)
	{
		PostClientPing();
		CompareChecksums(*hostChecksums);
		BuildChecksumList(m_Checksums);
	}
	const bool newDay = m_Date.GetDay() != day;
	if (m_Date.GetMonth() != month)
		GetIdler()->OnNewMonth();
	if (m_Date.GetYear() != year)
		GetIdler()->OnNewYear();
	if (newDay && GetIdler()->UpdateFogOfWar())
		GetIdler()->MarkMapDirtyA();
	// What the worker threads of this hour had to tell the player.
	if (CMessageHandler* messages = CMessageHandler::GetInstanceIfCreated())
		messages->DeliverQueuedMessages();
	DeleteQueuedUnits();
	return newDay;
}

bool CGameState::AdvanceHour()
{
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
	const auto writeCountries = [this](CScriptWriter& writer) {
		for (const CCountry* country : m_Countries)
			WriteObject(writer, country);
	};
	const auto writeProvinces = [this](CScriptWriter& writer) {
		for (const CProvince* province : m_Provinces)
			WriteObject(writer, province);
	};
	// Everything else a save holds that is the same on every machine.
	const auto writeRest = [this](CScriptWriter& writer) {
		writer.WriteInt(KEYWORD_DATE, m_Date.GetHours());
		writer.WriteInt(KEYWORD_DATE, m_StartDate.GetHours());
		writer.WriteObjectValue(m_GlobalFlags);
		writer.WriteObjectValue(m_IncomeStatistics);
		writer.WriteObjectValue(m_NationSizeStatistics);
	};
	if (IsRandomLogEnabled())
	{
		for (const CCountry* country : m_Countries)
			list.push_back(SumWritten([country](CScriptWriter& writer) { WriteObject(writer, country); }));
		list.push_back(SumWritten(writeProvinces));
		list.push_back(SumWritten(writeRest));
	}
	else
	{
		list.push_back(SumWritten([&](CScriptWriter& writer) {
			writeCountries(writer);
			writeProvinces(writer);
			writeRest(writer);
		}));
	}
	list.push_back(static_cast<int32_t>(GetSynchedRandomDrawCount()));
	list.push_back(GetSynchedRandomSeed());
}

void CGameState::SetChecksumRandomState()
{
	if (m_Checksums.size() < 2)
		return;
	m_Checksums[m_Checksums.size() - 2] = static_cast<int32_t>(GetSynchedRandomDrawCount());
	m_Checksums.back() = GetSynchedRandomSeed();
}

void CGameState::CompareChecksums(const std::vector<int32_t>& hostChecksums)
{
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
	if (CSession* session = idler->GetSession())
		session->PostCommand(new CPauseGameCommand(GetLocalPlayer(), false, false));
}

CProvince* CGameState::FindProvince(int id) const
{
	if (id < 0 || id >= static_cast<int>(m_Provinces.size()))
		return nullptr;
	return m_Provinces[id];
}
