#include "gamestate/GameState.h"

#include "core/ByteBuffer.h"
#include "core/File.h"
#include "core/IdPair.h"
#include "core/Log.h"
#include "core/MemoryFile.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/Government.h"
#include "country/Loan.h"
#include "country/Monarch.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "gamestate/ClientPingCommand.h"
#include "gamestate/CountryHistoryEntry.h"
#include "gamestate/DailyTickCommand.h"
#include "gamestate/HistoryDatabase.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/PauseGameCommand.h"
#include "gamestate/SaveGameCheck.h"
#include "gamestate/SaveGameFiles.h"
#include "gamestate/SetControllerCommand.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/SeasonSettings.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "network/Session.h"
#include "rules/Culture.h"
#include "rules/LeaderDatabase.h"
#include "rules/Localise.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextLexer.h"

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

// The dynamic id types a save names: one for each machine a session can have.
constexpr int DYNAMIC_ID_TYPES = 4711;

void WriteQuotedDate(CScriptWriter& writer, int keyword, const CDate& date)
{
	writer.WriteString(keyword, date.ToString());
}
}

struct CGameState::SLoad
{
	// The key of the statement being read, and of the first one that failed.
	std::string key;
	std::string failedKey;
	bool seedRead = false;
	int32_t seed = 0;
	uint32_t drawCount = 0;
};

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
	, m_Diplomacy(std::make_unique<CDiplomacy>())
{
	m_UnsyncedRandom.Seed(static_cast<int32_t>(std::time(nullptr)));
}

CGameState::~CGameState()
{
	ClearDiplomacy();
}

void CGameState::ClearDiplomacy()
{
	CHistoryDatabase* history = CHistoryDatabase::GetInstanceIfCreated();
	for (auto* wars : {&m_ActiveWars, &m_PreviousWars})
	{
		// A war can stand in both lists: each is deleted once.
		for (CWar* war : std::vector<CWar*>(*wars))
		{
			if (history != nullptr)
				history->RemoveWar(war);
			std::erase(m_ActiveWars, war);
			std::erase(m_PreviousWars, war);
			delete war;
		}
	}
	for (CCoalition* coalition : m_Coalitions)
		coalition->Unregister();
	m_Coalitions.clear();
	m_OwnedCoalitions.clear();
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
	if (const CMap* map = CMap::GetInstance())
		SetProvinces(map->GetProvinces());
	SetCountries(CountryDatabase::GetInstance()->GetCountries());
	// The history fills the provinces and countries of a new game from their empty state.
	ResetWorld();
	// A country's reset sends its leaders away; the new game starts with those the leader database gives.
	CLeaderDatabase::GetInstance()->AssignLeaders();
	m_GameplaySettings.Load();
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
	m_RebelFactions.clear();
	ClearDiplomacy();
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
	SetNextUnitId(1);
	// Leaders read from an earlier save joined the database: it is read again from its files alone.
	CLeaderDatabase* leaders = CLeaderDatabase::GetInstance();
	leaders->Clear();
	leaders->Load();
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

bool CGameState::IsHostOrPlayerMachine(int32_t machine, int32_t playerMachine) const
{
	return IsHostMachine(machine) || (playerMachine != CPlayerInfo::NO_MACHINE && machine == playerMachine);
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

void CGameState::ClearControllers()
{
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
		writer.WriteObjectValue(m_GameplaySettings);
		WriteIdCounters(writer);
		for (const auto& faction : m_RebelFactions)
			writer.WriteObjectValue(*faction);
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

void CGameState::HandOverToAI(const CCountryTag& tag)
{
	SetController(tag, tag.GetIndex(), CONTROLLER_AI);
	const CSession* session = GetIdler()->GetSession();
	if (session != nullptr && session->IsHosting())
		CLog("gamestate", __LINE__, LOG_AI) << "AI takes control or " << tag.GetName() << std::endl;
}

void CGameState::RefreshDerivedState()
{
	if (CMap* map = CMap::GetInstance())
		map->GetSeasonSettings().Update(m_Date);
	GetIdler()->MarkMapDirtyA();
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
	std::vector<CIdPair> highest(DYNAMIC_ID_TYPES);
	CollectHighestIds(highest.data(), DYNAMIC_ID_TYPES);
	for (const CIdPair& pair : highest)
	{
		if (pair.id != 0)
			writer.WriteId(KEYWORD_ID, pair);
	}
	for (const auto& faction : m_RebelFactions)
		writer.WriteObject(KEYWORD_REBEL_FACTION, *faction);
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
	WriteDiplomacy(writer);
	writer.WriteObject(KEYWORD_INCOME_STATISTICS, m_IncomeStatistics);
	writer.WriteObject(KEYWORD_NATION_SIZE_STATISTICS, m_NationSizeStatistics);
}

void CGameState::WriteIdCounters(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_MONARCH, static_cast<int>(CMonarch::GetNextId()));
	writer.WriteInt(KEYWORD_LEADER, CLeader::GetNextId());
	writer.WriteInt(KEYWORD_UNIT, static_cast<int>(GetNextUnitId()));
}

void CGameState::ReadIdCounter(CScriptReader& reader, int keyword)
{
	int next = 1;
	if (!reader.ReadInt(next))
		return;
	if (keyword == KEYWORD_MONARCH)
		CMonarch::SetNextId(static_cast<std::uint32_t>(next));
	else if (keyword == KEYWORD_LEADER)
		CLeader::SetNextId(next);
	else
		SetNextUnitId(static_cast<std::uint32_t>(next));
}

void CGameState::ReadMember(CScriptReader& reader, int keyword)
{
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
	case KEYWORD_GAMEPLAYSETTINGS:
		reader.ReadObject(m_GameplaySettings);
		break;
	case KEYWORD_SEED:
	{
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
	case KEYWORD_ACTIVE_WAR:
	case KEYWORD_PREVIOUS_WAR:
	{
		auto* war = new CWar();
		(keyword == KEYWORD_ACTIVE_WAR ? m_ActiveWars : m_PreviousWars).push_back(war);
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
	default:
		ReadProvinceOrCountry(reader);
		break;
	}
}

void CGameState::WriteDiplomacy(CScriptWriter& writer) const
{
	if (!m_Diplomacy->IsEmpty())
		writer.WriteObject(KEYWORD_DIPLOMACY, *m_Diplomacy);
	for (const CWar* war : m_ActiveWars)
		writer.WriteObject(KEYWORD_ACTIVE_WAR, *war);
	for (const CWar* war : m_PreviousWars)
		writer.WriteObject(KEYWORD_PREVIOUS_WAR, *war);
	if (m_Coalitions.empty())
		return;
	writer.WriteKey(KEYWORD_COALITIONS);
	writer.BeginBlock(false);
	for (const CCoalition* coalition : m_Coalitions)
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
			m_State.m_OwnedCoalitions.push_back(std::make_unique<CCoalition>());
			CCoalition& coalition = *m_State.m_OwnedCoalitions.back();
			listReader.ReadObject(coalition);
			m_State.m_Coalitions.push_back(&coalition);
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
	if (m_Load == nullptr || !m_Load->seedRead)
		return;
	SetSynchedRandomSeed(m_Load->seed);
	SetSynchedRandomDrawCount(m_Load->drawCount);
	RestoreSynchedRandom();
}

void CGameState::ClearForLoad()
{
	Reset();
	ResetWorld();
	// Every leader goes, those of the database's files too: the save holds the leaders of the game.
	CLeaderDatabase::GetInstance()->Clear();
	CMonarch::SetNextId(1);
	SetNextUnitId(1);
}

void CGameState::ChangeTag(const CCountryTag& from, const CCountryTag& to)
{
	const int fromIndex = from.GetIndex();
	const int toIndex = to.GetIndex();
	CountryDatabase* database = CountryDatabase::GetInstance();
	CCountry* continuing = database->GetCountry(from);
	CCountry* other = database->GetCountry(to);
	if (continuing == nullptr || other == nullptr || fromIndex == toIndex || fromIndex == 0 || toIndex == 0)
		return;
	const CCountryTag fromTag = continuing->GetTag();
	const CCountryTag toTag = other->GetTag();
	const bool played = GetController(fromIndex) != CONTROLLER_AI;
	const bool localPlayer = m_PlayerTag.GetIndex() == fromIndex;
	if (localPlayer)
	{
		if (CSession* session = GetIdler()->GetSession())
			session->PostCommand(new CSetControllerCommand(toTag, m_PlayerTag, session->GetOwnMachineId()));
	}
	database->SwapCountries(fromTag, toTag);
	if (static_cast<std::size_t>(std::max(fromIndex, toIndex)) < m_Countries.size())
		std::swap(m_Countries[static_cast<std::size_t>(fromIndex)], m_Countries[static_cast<std::size_t>(toIndex)]);
	// The coalition of the country that goes on lists it under its new tag.
	if (CCoalition* coalition = continuing->GetCoalition())
		coalition->ReplaceCountry(fromIndex, toTag);
	MoveRelations(fromTag, toTag);
	m_Diplomacy->MoveAgreements(fromIndex, toTag);
	PassOnIdentity(*continuing, *other);
	for (CWar* war : m_ActiveWars)
		war->ReplaceCountry(fromTag, toTag);
	for (CProvince* province : m_Provinces)
	{
		if (province != nullptr)
			province->SwapCountryTags(fromTag, toTag);
	}
	continuing->RetagPossessions(toTag);
	other->RetagPossessions(fromTag);
	for (const std::vector<int>* cores : {&continuing->GetCoreProvinces(), &other->GetCoreProvinces()})
	{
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

bool CGameState::ReadSaveText(const std::string& text, const std::string& fileName, std::string& error)
{
	CByteBuffer bytes(text.data(), text.size());
	auto* file = new CMemoryFile(&bytes, false, FILE_TEXT, false);
	file->SetName(fileName);
	CScriptReader reader(new CTextLexer(file, true), "UNNAMED_SESSION", true);
	SLoad load;
	m_Load = &load;
	Read(reader);
	m_Load = nullptr;
	if (!reader.HadError() && !reader.IsStopped())
		return true;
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

bool CGameState::LoadSaveGame(const std::string& text, const std::string& fileName, std::string& error)
{
	CSaveGameCheck check(static_cast<int>(m_Provinces.size()), GetNumCountries());
	bool loaded = check.Check(text, fileName, error);
	if (loaded)
	{
		// What reading in could still find wrong (a value inside a country's block) must not leave half a
		// game: the running game is kept as its own save and read back then.
		const SRunningState running = TakeRunningState();
		const std::string kept = CSaveGameFiles::WriteText(*this);
		ClearForLoad();
		loaded = ReadSaveText(text, fileName, error);
		if (!loaded)
		{
			ClearForLoad();
			std::string ignored;
			ReadSaveText(kept, "the running game", ignored);
			RestoreRunningState(running);
		}
	}
	if (!loaded)
	{
		CLog("gamestate", __LINE__, LOG_ERROR) << "Failed to load save file " << error << std::endl;
		return false;
	}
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
	return LoadSaveGame(text, path, error);
}
