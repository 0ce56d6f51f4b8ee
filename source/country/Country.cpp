#include "country/Country.h"

#include "core/Log.h"
#include "country/CountryDatabase.h"
#include "country/Government.h"
#include "country/GovernmentDatabase.h"
#include "country/Idea.h"
#include "country/IdeaDatabase.h"
#include "country/IdeaGroup.h"
#include "country/Loan.h"
#include "diplomacy/Agreement.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/War.h"
#include "gamestate/CountryHistory.h"
#include "gamestate/CountryHistoryEntry.h"
#include "gamestate/GameState.h"
#include "gamestate/HistoryDateBlock.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/Leader.h"
#include "military/Navy.h"
#include "rules/Brigade.h"
#include "rules/Building.h"
#include "rules/CultureDatabase.h"
#include "rules/DataFile.h"
#include "rules/Defines.h"
#include "rules/LeaderDatabase.h"
#include "rules/Localise.h"
#include "rules/ModifierDatabase.h"
#include "rules/SubUnitDefinition.h"
#include "rules/SubUnitType.h"
#include "rules/TriggeredModifierDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace
{
// Appends the value unless the list holds it already.
template <class T>
void AddOnce(std::vector<T>& list, const T& value)
{
	if (std::find(list.begin(), list.end(), value) == list.end())
		list.push_back(value);
}

// The colour of a country whose file gives none.
const CColor DEFAULT_COLOR(0.2f, 0.263f, 0.337f, 1.0f);
const char* const DEFAULT_GRAPHICAL_CULTURE = "latingfx";
// Prestige is kept a hundred times finer than it shows.
constexpr CFixedPoint PRESTIGE_PRECISION = CFixedPoint(100);
// A bankrupt country's treasury starts again from this.
constexpr CFixedPoint BANKRUPT_TREASURY = CFixedPoint(5);
// Every new bank loan costs this much yearly interest in percent, with the "interest" modifier added.
constexpr CFixedPoint BASE_LOAN_INTEREST = CFixedPoint(4);
constexpr CFixedPoint MIN_LOAN_INTEREST = CFixedPoint(1);
// Morale never drops below this.
constexpr CFixedPoint MIN_MORALE = CFixedPoint::FromRaw(500);
// A point of "global_manpower" is worth this many men a year.
constexpr CFixedPoint GLOBAL_MANPOWER_FACTOR = CFixedPoint(1000);
constexpr CFixedPoint MONTHS_PER_YEAR = CFixedPoint(12);
// The model of the copy that lifts the diplomats to one.
const char* const MINIMUM_DIPLOMATS = "minimum_diplomats";
// A ruler is weak below this skill and strong above the next.
constexpr int WEAK_SKILL = 4;
constexpr int STRONG_SKILL = 5;

// Keys the country knows whose readers belong to the game's later parts (history, the computer player, pending
// diplomatic actions): passed over with their values, without a report.
const char* const LATER_KEYS[] = {"history", "rally_point", "ai", "ai_hard_strategy", "declarewar", "requestpeace",
	"allianceaction", "guaranteeaction", "milaccess", "offermilaccess", "insultaction", "callaction", "warsubsidy",
	"sellprov", "increase_relation_action", "decrease_relation_action", "coalition_promote"};

// Keys a country file may carry that mean nothing to the game.
const int IGNORED_KEYWORDS[] = {KEYWORD_STATUS, KEYWORD_REGION, KEYWORD_HUMAN, KEYWORD_FULL_NAME};

// The verdict of the news of a new ruler on the ruler's three skills.
std::string MonarchVerdict(const CMonarch& monarch)
{
	const int adm = monarch.GetADM();
	const int mil = monarch.GetMIL();
	const int dip = monarch.GetDIP();
	if (adm < WEAK_SKILL && mil < WEAK_SKILL && dip < WEAK_SKILL)
		return Localise("NEWMON_INFERIOR");
	const char* key = nullptr;
	if (adm > STRONG_SKILL && mil > STRONG_SKILL && dip > STRONG_SKILL)
		key = "NEWMON_SUPERIOR";
	else if (mil > STRONG_SKILL && mil >= adm && mil >= dip)
		key = "NEWMON_GOODMIL";
	else if (adm > STRONG_SKILL && adm >= mil && adm >= dip)
		key = "NEWMON_GOODADM";
	else if (dip > STRONG_SKILL && dip >= adm && dip >= mil)
		key = "NEWMON_GOODDIP";
	else
		return Localise("NEWMON_AVARAGE");
	return Localise1(key, "MONARCHNAME", monarch.GetName());
}

// The amount in money units as a raw fixed-point value, in 64 bits.
std::int64_t RawAmount(int amount)
{
	return std::int64_t{amount} * 1000;
}

// The size a brigade's cost counts: thousands of men for a land brigade, ships for a naval one.
CFixedPoint BrigadeSize(const CBrigade& brigade)
{
	return brigade.IsNaval() ? CFixedPoint(brigade.GetCount()) : CFixedPoint::FromRaw(brigade.GetCount());
}

bool IsLaterKey(const std::string& key)
{
	return std::any_of(std::begin(LATER_KEYS), std::end(LATER_KEYS), [&key](const char* later) { return key == later; });
}

std::string Where(const CScriptReader& reader)
{
	return reader.GetFileName() + " # " + std::to_string(reader.GetLine());
}

void ReadDate(CScriptReader& reader, CDate& date)
{
	date.SetFromString(reader.GetValue().text);
}

void WriteDate(CScriptWriter& writer, int keyword, const CDate& date)
{
	writer.WriteString(keyword, date.ToString());
}

// Reads a block of words into the list; anything but a block is reported.
void ReadWords(CScriptReader& reader, std::vector<std::string>& words)
{
	if (reader.GetValue().type == TOKEN_OPEN_BRACE)
		reader.ReadStringList(words);
	else
		reader.SkipUnexpected();
}
}

CCountry::CCountry(const CCountryTag& tag)
	: m_Tag(tag)
	, m_AI(tag)
	, m_MinimumDiplomatsModifier(MINIMUM_DIPLOMATS)
	, m_PrimaryCulture(CultureDatabase::GetNoCulture())
	, m_CultureGroupUnion(CultureDatabase::GetDefaultGroup())
	, m_Government(GovernmentDatabase::GetNoGovernment())
	, m_History(std::make_unique<CountryHistory>(this, false))
	, m_Color(DEFAULT_COLOR)
	, m_UnitGraphics(NGraphics::N_UNIT_SPRITE_LEVELS)
{
	m_EnvoyPools.emplace_back(KEYWORD_DIPLOMATS, CFixedPoint());
	m_Ledger.SetOwner(this);
	Reset();
}

CCountry::~CCountry()
{
	DeleteUnits();
}

void CCountry::DeleteUnits()
{
	for (CUnit* unit : CUnitList(m_Units))
		delete unit;
	m_Units.ListClear();
}

void CCountry::Reset()
{
	// The units go first: they let go of their leaders while those are still in the list.
	DeleteUnits();
	m_Ledger.Reset();
	m_Ledger.ClearHistory();
	m_Flags.Clear();
	m_HiddenFlags.Clear();
	m_Variables.Clear();
	m_Treasury = CFixedPoint();
	m_EstimatedMonthlyIncome = CFixedPoint();
	m_LoanSize = DEFAULT_LOAN_SIZE;
	m_Loans.clear();
	m_CancelledLoans = 0;
	m_LastBankrupt = CDate::InitNull();
	m_PrecisePrestige = CFixedPoint();
	m_Prestige = CFixedPoint();
	m_WarExhaustion = CFixedPoint();
	m_IdeaPoints = CFixedPoint();
	m_Convert = false;
	m_LastElection = CDate::InitNull();
	m_LastRebelAcceptance = CDate::InitNull();
	for (CEnvoyPool& pool : m_EnvoyPools)
		pool.SetValue(CFixedPoint());
	m_TimedModifiers.clear();
	m_Manpower = CFixedPoint();
	m_MaxManpower = CFixedPoint();
	m_ManpowerSpent = CFixedPoint();
	m_AccumulatedCasualties = 0;
	// The sum goes first: its sources include the rulers.
	m_Modifier.Clear();
	m_RuleSet.Clear();
	m_IdeaAbilities = 0;
	m_TriggeredModifiers.clear();
	m_Leaders.clear();
	m_PrimaryCulture = CultureDatabase::GetNoCulture();
	m_AcceptedCultures.clear();
	m_CultureGroupUnion = CultureDatabase::GetDefaultGroup();
	m_BuildingCounts.clear();
	m_BuildingConstructionCounts.clear();
	m_Government = GovernmentDatabase::GetNoGovernment();
	m_Monarch.reset();
	m_PreviousMonarchs.clear();
	m_HistoryDecisions.clear();
	m_OOBFileName.clear();
	m_History->ClearChildren();
	m_IdeaGroups.clear();
	m_FogRemovals.clear();
	m_TemporaryClaims.clear();
	m_Capital = 0;
	m_Overlord.SetNone();
	m_Coalition = nullptr;
	m_AtWar = false;
	m_OwnedProvinces.clear();
	m_ControlledProvinces.clear();
	m_CoreProvinces.clear();
	for (CRelation& relation : m_Relations)
		relation = CRelation();
	m_BlockadedPortShare = CFixedPoint();
	m_CachedDataDirty = false;
	m_RebelThreatDirty = true;
}

void CCountry::WriteMembers(CScriptWriter& writer) const
{
	if (!CGameState::GetInstance()->IsAIControlled(m_Tag.GetIndex()) && !m_Tag.IsRebel())
		writer.WriteKeywordValue(KEYWORD_HUMAN, KEYWORD_YES);
	for (const CLeader* leader : m_Leaders)
		writer.WriteObject(KEYWORD_LEADER, *leader);
	writer.WriteObject(KEYWORD_FLAGS, m_Flags);
	writer.WriteObject(KEYWORD_HIDDEN_FLAGS, m_HiddenFlags);
	writer.WriteObject(KEYWORD_VARIABLES, m_Variables);
	writer.WriteInt(KEYWORD_CAPITAL, m_Capital);
	WriteCultures(writer);
	WriteDate(writer, KEYWORD_LAST_ELECTION, m_LastElection);
	for (const CTagDate& removal : m_FogRemovals)
		writer.WriteObject(KEYWORD_REMOVE_FOW, removal);
	if (m_LastRebelAcceptance.GetYear() >= 2)
		WriteDate(writer, KEYWORD_LAST_REBEL_ACCEPTANCE, m_LastRebelAcceptance);
	WriteEconomy(writer);
	if (m_Government->IsReal())
		writer.WriteKeywordValue(KEYWORD_GOVERNMENT, m_Government->GetKeyword());
	for (const CEnvoyPool& pool : m_EnvoyPools)
		writer.WriteFixedPoint(pool.GetKeyword(), pool.GetValue());
	for (const CTimedModifier& modifier : m_TimedModifiers)
		writer.WriteObject(KEYWORD_MODIFIER, modifier);
	writer.WriteFixedPoint(KEYWORD_MANPOWER, m_Manpower);
	for (const auto& [group, level] : m_IdeaGroups)
		writer.WriteInt(group->GetKeyword(), level);
	WriteUnits(writer);
	if (GetMonarch().IsRealMonarch())
		writer.WriteObject(KEYWORD_MONARCH, *m_Monarch);
	for (const auto& monarch : m_PreviousMonarchs)
	{
		if (monarch->IsRealMonarch())
			writer.WriteObject(KEYWORD_PREVIOUS_MONARCH, *monarch);
	}
	std::vector<std::string> friends;
	for (const CCountryTag& tag : m_HistoricalFriends)
		friends.push_back(tag.GetText());
	writer.WriteStringList(KEYWORD_HISTORICAL_FRIENDS, friends, true);
	if (!m_History->GetChildren().IsEmpty())
		writer.WriteObject(KEYWORD_HISTORY, *m_History);
}

void CCountry::WriteEconomy(CScriptWriter& writer) const
{
	writer.WriteFixedPoint(KEYWORD_PRECISE_PRESTIGE, m_PrecisePrestige);
	writer.WriteFixedPoint(KEYWORD_TREASURY, m_Treasury);
	writer.WriteFixedPoint(KEYWORD_ESTIMATED_MONTHLY_INCOME, m_EstimatedMonthlyIncome);
	WriteDate(writer, KEYWORD_LAST_BANKRUPT, m_LastBankrupt);
	writer.WriteFixedPoint(KEYWORD_WAR_EXHAUSTION, m_WarExhaustion);
	writer.WriteFixedPoint(KEYWORD_IDEA_POINTS, m_IdeaPoints);
	writer.WriteIntList(KEYWORD_TEMP_CLAIM, m_TemporaryClaims, true);
	writer.WriteObject(KEYWORD_LEDGER, m_Ledger);
	writer.WriteInt(KEYWORD_CANCELLED_LOANS, m_CancelledLoans);
	writer.WriteInt(KEYWORD_LOAN_SIZE, m_LoanSize);
	for (const auto& loan : m_Loans)
		writer.WriteObject(KEYWORD_LOAN, *loan);
}

void CCountry::ReadMember(CScriptReader& reader, int keyword)
{
	// A saved history belongs to the country from now on.
	if (keyword == KEYWORD_HISTORY)
	{
		reader.ReadObject(*m_History);
		return;
	}
	if (ReadEconomyMember(reader, keyword) || ReadRulerMember(reader, keyword) || ReadMapMember(reader, keyword) ||
		ReadListMember(reader, keyword) || ReadCultureMember(reader, keyword) || ReadMilitaryMember(reader, keyword))
		return;
	const bool ignored = std::find(std::begin(IGNORED_KEYWORDS), std::end(IGNORED_KEYWORDS), keyword) != std::end(IGNORED_KEYWORDS);
	if (ignored || IsLaterKey(reader.GetKey().text))
	{
		reader.SkipValue();
		return;
	}
	ReadOtherMember(reader);
}

bool CCountry::ReadEconomyMember(CScriptReader& reader, int keyword)
{
	CFixedPoint* fixed = nullptr;
	switch (keyword)
	{
	case KEYWORD_LEDGER:
		reader.ReadObject(m_Ledger);
		return true;
	case KEYWORD_FLAGS:
		reader.ReadObject(m_Flags);
		return true;
	case KEYWORD_HIDDEN_FLAGS:
		reader.ReadObject(m_HiddenFlags);
		return true;
	case KEYWORD_VARIABLES:
		reader.ReadObject(m_Variables);
		return true;
	case KEYWORD_LOAN:
		m_Loans.push_back(std::make_unique<CLoan>());
		reader.ReadObject(*m_Loans.back());
		return true;
	case KEYWORD_MODIFIER:
	{
		CTimedModifier modifier;
		reader.ReadObject(modifier);
		if (modifier.GetModifier() != nullptr)
			m_TimedModifiers.push_back(modifier);
		return true;
	}
	case KEYWORD_TREASURY:
		fixed = &m_Treasury;
		break;
	case KEYWORD_MANPOWER:
		fixed = &m_Manpower;
		break;
	case KEYWORD_WAR_EXHAUSTION:
		fixed = &m_WarExhaustion;
		break;
	case KEYWORD_ESTIMATED_MONTHLY_INCOME:
		fixed = &m_EstimatedMonthlyIncome;
		break;
	case KEYWORD_IDEA_POINTS:
		fixed = &m_IdeaPoints;
		break;
	case KEYWORD_PRESTIGE:
	case KEYWORD_PRECISE_PRESTIGE:
	case KEYWORD_DIPLOMATS:
	case KEYWORD_CANCELLED_LOANS:
	case KEYWORD_LOAN_SIZE:
	case KEYWORD_LAST_BANKRUPT:
	case KEYWORD_LAST_ELECTION:
	case KEYWORD_LAST_REBEL_ACCEPTANCE:
	case KEYWORD_CONVERT:
		break;
	default:
		return false;
	}
	if (SkipBlockValue(reader))
		return true;
	if (fixed != nullptr)
	{
		reader.ReadFixedPoint(*fixed);
		return true;
	}
	CFixedPoint value;
	switch (keyword)
	{
	case KEYWORD_PRESTIGE:
		if (reader.ReadFixedPoint(value))
		{
			m_Prestige = value;
			m_PrecisePrestige = value * PRESTIGE_PRECISION;
		}
		break;
	case KEYWORD_PRECISE_PRESTIGE:
		if (reader.ReadFixedPoint(value))
		{
			m_PrecisePrestige = value;
			m_Prestige = value / PRESTIGE_PRECISION;
		}
		break;
	case KEYWORD_DIPLOMATS:
		if (reader.ReadFixedPoint(value))
			m_EnvoyPools.front().SetValue(value);
		break;
	case KEYWORD_CANCELLED_LOANS:
		reader.ReadInt(m_CancelledLoans);
		break;
	case KEYWORD_LOAN_SIZE:
		if (reader.ReadInt(m_LoanSize) && (m_LoanSize < 1 || m_LoanSize > MAX_LOAN_SIZE))
			m_LoanSize = 1;
		break;
	case KEYWORD_LAST_BANKRUPT:
		ReadDate(reader, m_LastBankrupt);
		break;
	case KEYWORD_LAST_ELECTION:
		ReadDate(reader, m_LastElection);
		break;
	case KEYWORD_LAST_REBEL_ACCEPTANCE:
		ReadDate(reader, m_LastRebelAcceptance);
		break;
	default:
		if (reader.GetValue().type == KEYWORD_YES)
			m_Convert = true;
		break;
	}
	return true;
}

bool CCountry::ReadRulerMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_GOVERNMENT:
		if (!SkipBlockValue(reader))
		{
			if (const CGovernment* government = GovernmentDatabase::GetInstance()->GetGovernment(reader.GetValue().text))
				m_Government = government;
		}
		return true;
	case KEYWORD_MONARCH:
	{
		auto monarch = std::make_unique<CMonarch>(m_Tag);
		reader.ReadObject(*monarch);
		SetMonarchValue(std::move(monarch), false);
		return true;
	}
	case KEYWORD_PREVIOUS_MONARCH:
		m_PreviousMonarchs.push_back(std::make_unique<CMonarch>(m_Tag));
		reader.ReadObject(*m_PreviousMonarchs.back());
		return true;
	default:
		return false;
	}
}

bool CCountry::ReadMapMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_COLOR:
		if (ReadColor(reader, m_Color))
		{
			m_ColorSlots[0] = m_Color;
			m_HasColor = true;
		}
		return true;
	case KEYWORD_COLOR2:
		ReadColor(reader, m_ColorSlots[1]);
		return true;
	case KEYWORD_TEMP_CLAIM:
		if (reader.GetValue().type == TOKEN_OPEN_BRACE)
			reader.ReadIntList(m_TemporaryClaims);
		else
			reader.SkipUnexpected();
		return true;
	case KEYWORD_REMOVE_FOW:
		m_FogRemovals.emplace_back();
		reader.ReadObject(m_FogRemovals.back());
		return true;
	case KEYWORD_CAPITAL:
	case KEYWORD_GRAPHICAL_CULTURE:
	case KEYWORD_LAND_DOMINANCE:
	case KEYWORD_NAVAL_DOMINANCE:
		break;
	default:
		return false;
	}
	if (SkipBlockValue(reader))
		return true;
	int province = 0;
	switch (keyword)
	{
	case KEYWORD_CAPITAL:
		reader.ReadInt(m_Capital);
		break;
	case KEYWORD_GRAPHICAL_CULTURE:
		reader.ReadString(m_GraphicalCulture);
		break;
	case KEYWORD_LAND_DOMINANCE:
		if (reader.ReadInt(province))
			m_LandDominanceObjectives.push_back(province);
		break;
	default:
		if (reader.ReadInt(province))
			m_NavalDominanceObjectives.push_back(province);
		break;
	}
	return true;
}

bool CCountry::ReadListMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_ARMY_NAMES:
		ReadWords(reader, m_ArmyNames);
		return true;
	case KEYWORD_FLEET_NAMES:
		ReadWords(reader, m_FleetNames);
		return true;
	case KEYWORD_SHIP_NAMES:
	case KEYWORD_FRIGATE_NAMES:
	case KEYWORD_SOL_NAMES:
	case KEYWORD_LIGHTSHIP_NAMES:
		ReadWords(reader, m_ShipNames);
		return true;
	case KEYWORD_HISTORICAL_IDEAS:
		ReadHistoricalIdeas(reader);
		return true;
	case KEYWORD_HISTORICAL_FRIENDS:
		ReadHistoricalFriends(reader);
		return true;
	default:
		return false;
	}
}

bool CCountry::ReadMilitaryMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_ARMY:
	case KEYWORD_NAVY:
	case KEYWORD_GARRISON_UNIT:
		ReadUnit(reader, keyword);
		return true;
	case KEYWORD_LEADER:
	{
		// Every leader read joins the leader database, filed under the name it read; an enabled one serves the
		// country.
		auto read = std::make_unique<CLeader>();
		reader.ReadObject(*read);
		CLeader* leader = CLeaderDatabase::GetInstance()->AddLeader(std::move(read));
		if (leader->IsEnabled())
			AddLeader(leader, false, false);
		return true;
	}
	default:
		return false;
	}
}

void CCountry::ReadUnit(CScriptReader& reader, int keyword)
{
	CUnit* unit = keyword == KEYWORD_NAVY ? static_cast<CUnit*>(new CNavy()) : new CArmy();
	unit->SetCountry(m_Tag);
	reader.ReadObject(*unit);
	// A unit that stands nowhere known is dropped.
	const CProvince* location = unit->GetLocation();
	if (location == nullptr || location->GetId() == 0)
	{
		delete unit;
		return;
	}
	if (keyword == KEYWORD_GARRISON_UNIT)
	{
		unit->AsArmy()->SetGarrison(true);
		unit->AsArmy()->SetHidden(true);
	}
	AppendUnit(unit);
}

void CCountry::WriteUnits(CScriptWriter& writer) const
{
	for (const CUnit* unit : m_Units)
	{
		if (unit->IsArmy())
			writer.WriteObject(unit->IsGarrison() ? KEYWORD_GARRISON_UNIT : KEYWORD_ARMY, *unit);
	}
	for (const CUnit* unit : m_Units)
	{
		if (unit->IsNavy())
			writer.WriteObject(KEYWORD_NAVY, *unit);
	}
}

bool CCountry::ReadCultureMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_PRIMARY_CULTURE && keyword != KEYWORD_ACCEPTED_CULTURE && keyword != KEYWORD_CULTURE_GROUP_UNION)
		return false;
	if (SkipBlockValue(reader))
		return true;
	const CultureDatabase& cultures = *CultureDatabase::GetInstance();
	const std::string& name = reader.GetValue().text;
	if (keyword == KEYWORD_CULTURE_GROUP_UNION)
	{
		m_CultureGroupUnion = cultures.GetCultureGroup(name);
		return true;
	}
	// Names the culture database does not know are passed over.
	const CCulture* culture = cultures.GetCulture(name);
	if (culture == nullptr)
		return true;
	if (keyword == KEYWORD_PRIMARY_CULTURE)
		SetPrimaryCulture(culture);
	else
		AddAcceptedCulture(culture);
	return true;
}

void CCountry::WriteCultures(CScriptWriter& writer) const
{
	if (m_PrimaryCulture->IsValid())
		writer.WriteKeywordValue(KEYWORD_PRIMARY_CULTURE, m_PrimaryCulture->GetNameId());
	for (const CCulture* culture : m_AcceptedCultures)
		writer.WriteKeywordValue(KEYWORD_ACCEPTED_CULTURE, culture->GetNameId());
	if (m_CultureGroupUnion->IsValid())
		writer.WriteKeywordValue(KEYWORD_CULTURE_GROUP_UNION, m_CultureGroupUnion->GetNameId());
}

bool CCountry::IsAcceptedCulture(const CCulture* culture) const
{
	return std::find(m_AcceptedCultures.begin(), m_AcceptedCultures.end(), culture) != m_AcceptedCultures.end();
}

void CCountry::RecordHistory(CCountryHistoryEntry* entry)
{
	AddHistoryEntry(entry, CGameState::GetInstance()->GetDate());
}

void CCountry::SetPrimaryCulture(const CCulture* culture, bool withHistory)
{
	m_PrimaryCulture = culture != nullptr ? culture : CultureDatabase::GetNoCulture();
	if (withHistory)
	{
		auto* entry = new CCountryHistoryEntry(this, KEYWORD_PRIMARY_CULTURE);
		entry->SetCulture(m_PrimaryCulture);
		RecordHistory(entry);
	}
}

void CCountry::AddAcceptedCulture(const CCulture* culture, bool withHistory)
{
	if (withHistory && culture != nullptr)
	{
		auto* entry = new CCountryHistoryEntry(this, KEYWORD_ADD_ACCEPTED_CULTURE);
		entry->SetCulture(culture);
		RecordHistory(entry);
	}
	// Listed twice, a culture would be written twice and read back once.
	if (culture != nullptr && culture->IsValid() && !IsAcceptedCulture(culture))
		m_AcceptedCultures.push_back(culture);
}

void CCountry::RemoveAcceptedCulture(const CCulture* culture, bool withHistory)
{
	if (withHistory && culture != nullptr)
	{
		auto* entry = new CCountryHistoryEntry(this, KEYWORD_REMOVE_ACCEPTED_CULTURE);
		entry->SetCulture(culture);
		RecordHistory(entry);
	}
	std::erase(m_AcceptedCultures, culture);
}

void CCountry::ReadHistoricalIdeas(CScriptReader& reader)
{
	std::vector<std::string> names;
	ReadWords(reader, names);
	for (const std::string& name : names)
		m_PendingHistoricalIdeas.emplace_back(name, reader.GetFileName());
	// Country files are read before the ideas; their names wait until the ideas are there.
	if (IdeaDatabase::GetInstance()->GetIdeas().size() > 1)
		ResolveHistoricalIdeas();
}

void CCountry::ResolveHistoricalIdeas()
{
	for (const auto& [name, file] : m_PendingHistoricalIdeas)
	{
		const CIdea* idea = IdeaDatabase::GetInstance()->GetIdea(name);
		if (idea != nullptr && idea->IsReal())
			m_HistoricalIdeas.push_back(idea);
		else
			CLog("country", __LINE__, LOG_ERROR) << "Unknown idea-type ==>'" << name << "'<== for historical ideas in country file "
												 << file << std::endl;
	}
	m_PendingHistoricalIdeas.clear();
}

void CCountry::ReadHistoricalFriends(CScriptReader& reader)
{
	m_HistoricalFriendNames.clear();
	ReadWords(reader, m_HistoricalFriendNames);
	ResolveHistoricalFriends();
}

void CCountry::ResolveHistoricalFriends()
{
	m_HistoricalFriends.clear();
	for (const std::string& name : m_HistoricalFriendNames)
		m_HistoricalFriends.push_back(CountryDatabase::GetInstance()->FindValidTag(name));
}

void CCountry::ReadOtherMember(CScriptReader& reader)
{
	const std::string& key = reader.GetKey().text;
	if (const CIdeaGroup* group = IdeaDatabase::GetInstance()->GetIdeaGroup(key))
	{
		ReadIdeaGroupLevel(reader, *group);
		return;
	}
	// A saved block's relation towards another country: its records are read with the game's diplomacy.
	const bool relation = key.size() == 3 && CountryDatabase::GetInstance()->FindTag(key).IsValid();
	if (!relation || reader.GetValue().type != TOKEN_OPEN_BRACE)
		CLog("country", __LINE__, LOG_ERROR) << "Unknown tag ==>'" << key << "'<==  in country file " << Where(reader) << std::endl;
	reader.SkipValue();
}

void CCountry::ReadIdeaGroupLevel(CScriptReader& reader, const CIdeaGroup& group)
{
	int level = 0;
	if (SkipBlockValue(reader) || !reader.ReadInt(level))
		return;
	const int clamped = std::clamp(level, 0, group.GetIdeaCount());
	if (clamped != level)
		CLog("country", __LINE__, LOG_ERROR) << "Level " << level << " of idea group " << group.GetName() << " set to "
											 << clamped << " in country file " << Where(reader) << std::endl;
	m_IdeaGroups.emplace_back(&group, clamped);
}

void CCountry::PostRead()
{
	if (!m_GraphicalCulture.empty())
		return;
	m_GraphicalCulture = DEFAULT_GRAPHICAL_CULTURE;
	CLog("country", __LINE__, LOG_ERROR) << "No gfxculturetype set for " << m_Tag.GetText() << std::endl;
}

bool CCountry::ReadColor(CScriptReader& reader, CColor& out)
{
	if (reader.GetValue().type != TOKEN_OPEN_BRACE)
	{
		reader.SkipUnexpected();
		return false;
	}
	const std::size_t errors = reader.GetErrors().size();
	CColor color;
	color.Read(reader);
	if (reader.GetErrors().size() != errors)
		return false;
	out = color;
	return true;
}

void CCountry::AddIncome(int category, CFixedPoint amount)
{
	if (amount == CFixedPoint())
		return;
	m_Treasury += amount;
	m_Ledger.AddIncome(category, amount);
}

void CCountry::AddExpense(int category, CFixedPoint amount)
{
	if (amount == CFixedPoint())
		return;
	m_Ledger.AddExpense(category, amount);
	m_Treasury -= amount;
}

void CCountry::AddLoan(std::unique_ptr<CLoan> loan)
{
	m_Loans.push_back(std::move(loan));
}

void CCountry::SetManpower(CFixedPoint manpower)
{
	manpower = std::max(manpower, CFixedPoint());
	m_Ledger.BookManpowerChange(manpower - m_Manpower);
	m_Manpower = manpower;
}

void CCountry::AddOwnedProvince(int province)
{
	AddOnce(m_OwnedProvinces, province);
}

void CCountry::RemoveOwnedProvince(int province)
{
	std::erase(m_OwnedProvinces, province);
}

void CCountry::AddCoreProvince(int province)
{
	AddOnce(m_CoreProvinces, province);
}

namespace
{
// The count of a building in a vector by building index; 0 outside it.
int CountOf(const std::vector<int>& counts, const CBuilding& building)
{
	const int index = building.GetIndex();
	if (!building.IsValid() || index >= static_cast<int>(counts.size()))
		return 0;
	return counts[static_cast<std::size_t>(index)];
}

void ChangeCount(std::vector<int>& counts, const CBuilding& building, int change)
{
	const auto index = static_cast<std::size_t>(building.GetIndex());
	if (counts.size() <= index)
		counts.resize(index + 1, 0);
	counts[index] += change;
}
}

int CCountry::GetNumProvincesWithBuilding(const CBuilding& building) const
{
	return CountOf(m_BuildingCounts, building);
}

int CCountry::GetNumBuildingsUnderConstruction(const CBuilding& building) const
{
	return CountOf(m_BuildingConstructionCounts, building);
}

void CCountry::AddBuildingCount(const CBuilding& building)
{
	ChangeCount(m_BuildingCounts, building, 1);
}

void CCountry::RemoveBuildingCount(const CBuilding& building)
{
	ChangeCount(m_BuildingCounts, building, -1);
}

void CCountry::AddBuildingConstructionCount(const CBuilding& building)
{
	ChangeCount(m_BuildingConstructionCounts, building, 1);
}

void CCountry::RemoveBuildingConstructionCount(const CBuilding& building)
{
	ChangeCount(m_BuildingConstructionCounts, building, -1);
}

void CCountry::AddNeighbour(const CCountryTag& tag)
{
	AddOnce(m_Neighbours, tag);
}

void CCountry::AddUnit(CUnit* unit)
{
	AppendUnit(unit);
	unit->SetCountry(m_Tag);
}

void CCountry::AppendUnit(CUnit* unit)
{
	m_Units.PushBack(unit);
}

void CCountry::RemoveUnit(CUnit* unit)
{
	m_Units.RemoveValue(unit);
}

bool CCountry::IsBankrupt() const
{
	// In 64 bits: a define of many years must not wrap the date round.
	const std::int64_t years = NBase::BANKRUPCY_YEARS;
	const std::int64_t end = std::int64_t{m_LastBankrupt.GetHours()} + years * CDate::HOURS_PER_YEAR;
	return end >= CGameState::GetInstance()->GetDate().GetHours();
}

void CCountry::SetGovernment(const CGovernment* government, bool withHistory)
{
	m_Government = government != nullptr ? government : GovernmentDatabase::GetNoGovernment();
	if (withHistory)
	{
		auto* entry = new CCountryHistoryEntry(this, KEYWORD_GOVERNMENT);
		entry->SetGovernment(m_Government);
		RecordHistory(entry);
	}
}

const CMonarch& CCountry::GetMonarch() const
{
	return m_Monarch ? *m_Monarch : CMonarch::GetNoRuler();
}

std::string CCountry::GetRulerTitle() const
{
	return m_Government->GetRulerTitle(GetMonarch().IsFemale(), false);
}

int CCountry::GetIdeaCount() const
{
	int count = 0;
	for (const auto& entry : m_IdeaGroups)
		count += entry.second;
	return count;
}

void CCountry::BuildUnitGraphics(const CUnitGraphics::EntityTypeLookup& entityTypes)
{
	m_UnitGraphics.Build(m_Tag.GetText(), m_GraphicalCulture, entityTypes);
}

const CMessageParameterList& CCountry::GetMessageParameters()
{
	const std::string& name = GetMonarch().GetName();
	const std::string title = GetRulerTitle();
	m_MessageParameters.Clear();
	m_MessageParameters.Add("MONARCHNAME", name);
	m_MessageParameters.Add("FULLMONARCHNAME", name);
	m_MessageParameters.Add("COUNTRY", m_Tag.GetName());
	m_MessageParameters.Add("MONARCHTITLE", Localise("MY") + " " + title);
	m_MessageParameters.Add("ACTUALMONARCHTITLE", title);
	return m_MessageParameters;
}

bool CCountry::GotoMessageCountryCapital(const CMessageValue&) const
{
	// News of a new ruler comes from no country: the capital is always this country's own.
	const CProvince* capital = CMessageValue::FindCapital(m_Tag);
	if (capital != nullptr)
		CGameState::GetInstance()->GetIdler()->CenterMapOn(*capital);
	return true;
}

bool CCountry::IsLocalPlayerCountry() const
{
	return m_Tag.IsValid() && CGameState::GetInstance()->GetPlayerTag() == m_Tag;
}

void CCountry::DisplayCountryMessage(const char* type, const CMessageParameterList& parameters, const CMessageAction& action) const
{
	CMessageHandler* handler = CMessageHandler::GetInstance();
	const CMessageValue message(handler->GetMessageType(type), parameters, CCountryTag(), 0, nullptr, m_Tag, 0, std::string());
	handler->DisplayMessage(message, action);
}

// Money and prestige

CFixedPoint CCountry::SetTreasury(CFixedPoint treasury)
{
	const CFixedPoint change = treasury - m_Treasury;
	m_Treasury = treasury;
	return change;
}

CFixedPoint CCountry::GetMonthlyBalance() const
{
	const CLedger::IncomeTable& income = m_Ledger.GetLastMonthIncome();
	const CLedger::ExpenseTable& expense = m_Ledger.GetLastMonthExpense();
	return income[INCOME_PROVINCE_TAX] + income[INCOME_VASSALS] + income[INCOME_SUBSIDIES] + income[INCOME_HARBOUR_FEES] -
		   expense[EXPENSE_LAND_MAINTENANCE] - expense[EXPENSE_NAVAL_MAINTENANCE] - expense[EXPENSE_INTEREST] -
		   expense[EXPENSE_WAR_SUBSIDIES];
}

void CCountry::AddPrestige(CFixedPoint value)
{
	SetPrecisePrestige(m_PrecisePrestige + value * PRESTIGE_PRECISION);
}

void CCountry::SetPrecisePrestige(CFixedPoint value)
{
	m_PrecisePrestige = value;
	m_Prestige = value / PRESTIGE_PRECISION;
}

void CCountry::AddWarExhaustion(CFixedPoint delta)
{
	const CFixedPoint raised = std::max(m_WarExhaustion + delta, CFixedPoint());
	m_WarExhaustion = std::min(raised, m_Modifier.GetValue(MODIFIER_MAX_WAR_EXHAUSTION));
}

// Loans and bankruptcy

CFixedPoint CCountry::GetLoanInterest() const
{
	return std::max(MIN_LOAN_INTEREST, BASE_LOAN_INTEREST + m_Modifier.GetValue(MODIFIER_INTEREST));
}

int CCountry::GetLoanAmount() const
{
	const std::int64_t amount = std::int64_t{m_LoanSize} * m_EstimatedMonthlyIncome.GetRaw() / 1000;
	return static_cast<int>(std::clamp<std::int64_t>(amount, 1, std::numeric_limits<std::int32_t>::max()));
}

int CCountry::GetMaxLoans() const
{
	// The monthly interest of a new loan, (amount x interest / 100) / 12 in fixed point: the amount is whole
	// money units, so amount x interest is the raw interest times the amount.
	const std::int64_t monthlyInterest = std::int64_t{GetLoanAmount()} * GetLoanInterest().GetRaw() / 100 / 12;
	if (monthlyInterest == 0)
		return MIN_MAX_LOANS;
	const std::int64_t loansPaid = std::int64_t{m_EstimatedMonthlyIncome.GetRaw()} * 1000 / monthlyInterest;
	const std::int64_t limit = std::max<std::int64_t>(loansPaid, 0) / 1000 + 1;
	return static_cast<int>(std::clamp<std::int64_t>(limit, MIN_MAX_LOANS, std::numeric_limits<std::int32_t>::max()));
}

int CCountry::GetNumActiveLoans() const
{
	return static_cast<int>(std::count_if(m_Loans.begin(), m_Loans.end(), [](const auto& loan) { return loan->IsBankLoan(); }));
}

void CCountry::RemoveLoansFrom(int lenderIndex)
{
	std::erase_if(m_Loans, [lenderIndex](const auto& loan) { return loan->GetLender().GetIndex() == lenderIndex; });
}

void CCountry::ChargeLoanInterest()
{
	for (const auto& loan : m_Loans)
	{
		if (loan->IsBankLoan())
			loan->SetInterest(GetLoanInterest());
		const CFixedPoint payment = loan->GetMonthlyInterest();
		AddExpense(EXPENSE_INTEREST, payment);
		if (loan->IsBankLoan())
			continue;
		if (CCountry* lender = loan->GetLender().GetCountry())
			lender->AddIncome(INCOME_AGREEMENTS, payment);
	}
}

std::vector<CLoan*> CCountry::MarkDueLoans()
{
	const CDate& now = CGameState::GetInstance()->GetDate();
	std::vector<CLoan*> due;
	for (const auto& loan : m_Loans)
	{
		if (loan->IsDue() || now < loan->GetExpiryDate())
			continue;
		loan->SetDue(true);
		due.push_back(loan.get());
	}
	return due;
}

bool CCountry::ShouldRepayDueLoan(const CLoan& loan) const
{
	// The bank is owed no goodwill; a lending country, without relations to weigh, counts as not liked.
	const std::int64_t needed = loan.IsBankLoan() ? RawAmount(loan.GetAmount()) : 2 * RawAmount(loan.GetAmount());
	return m_Treasury.GetRaw() >= needed;
}

CCountry::EDebtAction CCountry::GetDebtAction() const
{
	if (m_Tag.IsRebel() || m_OwnedProvinces.empty() || m_Treasury >= CFixedPoint())
		return DEBT_NONE;
	return CanTakeLoan() ? DEBT_TAKE_BANK_LOAN : DEBT_GO_BANKRUPT;
}

void CCountry::GoBankrupt()
{
	m_LastBankrupt = CGameState::GetInstance()->GetDate();
	AddPrestige(CFixedPoint(NBase::BANKRUPCY_PRESTIGE_COST));
	m_Loans.clear();
	m_RuleSet.Clear();
	UpdateModifiers();
	TakeCapitalCultureIfAlone();
	SetTreasury(BANKRUPT_TREASURY);
	DisplayCountryMessage(IsLocalPlayerCountry() ? "BANKRUPT" : "BANKRUPT_OTHER", GetMessageParameters(), CMessageAction());
	UpdateMaxManpower();
}

void CCountry::TakeCapitalCultureIfAlone()
{
	// Capital 0 is no capital.
	const CProvince* capital = m_Capital != 0 ? CGameState::GetInstance()->FindProvince(m_Capital) : nullptr;
	if (m_OwnedProvinces.size() == 1 && capital != nullptr && capital->GetCulture() != m_PrimaryCulture)
		SetPrimaryCulture(capital->GetCulture());
}

// Manpower

void CCountry::AddManpower(CFixedPoint delta)
{
	m_Ledger.BookManpowerChange(delta);
	m_Manpower += delta;
}

void CCountry::SpendManpower(CFixedPoint amount)
{
	m_ManpowerSpent += amount;
	m_Ledger.BookManpowerChange(-amount);
	m_Manpower -= amount;
}

void CCountry::AddTricklebackManpower(int casualties)
{
	const CFixedPoint returning = CFixedPoint(casualties) * m_Modifier.GetValue(MODIFIER_CASUALTY_TRICKLEBACK);
	m_Ledger.BookManpowerChange(returning);
	m_Manpower += returning;
	m_AccumulatedCasualties += casualties;
}

std::vector<const CProvince*> CCountry::GetOwnedControlledProvinces() const
{
	const CGameState* state = CGameState::GetInstance();
	std::vector<const CProvince*> provinces;
	for (int id : m_OwnedProvinces)
	{
		const CProvince* province = state->FindProvince(id);
		if (province != nullptr && province->GetController() == m_Tag)
			provinces.push_back(province);
	}
	return provinces;
}

CFixedPoint CCountry::GetYearlyManpower() const
{
	CFixedPoint manpower = m_Modifier.GetValue(MODIFIER_GLOBAL_MANPOWER) * GLOBAL_MANPOWER_FACTOR;
	for (const CProvince* province : GetOwnedControlledProvinces())
		manpower += province->GetTotalManpower();
	return manpower;
}

void CCountry::UpdateMaxManpower()
{
	m_MaxManpower = std::max(GetYearlyManpower(), CFixedPoint(1));
}

CFixedPoint CCountry::GetMonthlyManpowerGain() const
{
	return GetYearlyManpower() / MONTHS_PER_YEAR;
}

int CCountry::GetOwnedControlledManpower() const
{
	std::int64_t raw = 0;
	for (const CProvince* province : GetOwnedControlledProvinces())
		raw += province->GetManpower().GetRaw();
	return static_cast<int>(raw / 1000);
}

// Units and their costs

CFixedPoint CCountry::GetBrigadeCost(const CBrigade& brigade, const CProvince* province, bool withModifiers) const
{
	const CSubUnitDefinition& definition = brigade.GetDefinition();
	const bool naval = brigade.IsNaval();
	CFixedPoint divider = naval ? NMilitary::BUILD_COST_DIVIDER_NAVAL_UNIT : NMilitary::BUILD_COST_DIVIDER_LAND_UNIT;
	if (divider <= CFixedPoint())
		divider = CFixedPoint(1);
	CFixedPoint cost = definition.GetBuildCost() * BrigadeSize(brigade) / divider;
	if (withModifiers)
	{
		cost = cost * GetBrigadeFactor(naval ? MODIFIER_GLOBAL_SHIP_COST : MODIFIER_GLOBAL_REGIMENT_COST,
						  GetBuildCostModifierKey(definition.GetType()), province,
						  naval ? MODIFIER_LOCAL_SHIP_COST : MODIFIER_LOCAL_REGIMENT_COST);
	}
	return std::max(cost, CFixedPoint(1));
}

CFixedPoint CCountry::GetBrigadeFactor(int globalKey, int typeKey, const CProvince* province, int localKey) const
{
	CFixedPoint factor = CFixedPoint(1) + m_Modifier.GetValue(globalKey);
	if (typeKey != NO_MODIFIER_KEY)
		factor += m_Modifier.GetValue(typeKey);
	if (province != nullptr)
		factor += province->GetModifier().GetValue(localKey);
	return factor;
}

CFixedPoint CCountry::GetBrigadeUpkeep(const CBrigade& brigade, bool withModifiers) const
{
	const CFixedPoint factor = brigade.IsNaval() ? NMilitary::NAVAL_MAINTENANCE_FACTOR : NMilitary::LAND_MAINTENANCE_FACTOR;
	return GetBrigadeCost(brigade, nullptr, withModifiers) * brigade.GetDefinition().GetMaintenance() * factor;
}

CFixedPoint CCountry::GetBrigadeManpowerCost(const CBrigade& brigade) const
{
	return brigade.GetDefinition().GetManpowerCost() * CFixedPoint(brigade.GetCount());
}

int CCountry::GetBrigadeBuildTime(const CBrigade& brigade, const CProvince* province, bool withModifiers) const
{
	const CSubUnitDefinition& definition = brigade.GetDefinition();
	CFixedPoint days = definition.GetBuildTime();
	if (withModifiers)
	{
		const bool naval = brigade.IsNaval();
		days = days * GetBrigadeFactor(naval ? MODIFIER_GLOBAL_SHIP_RECRUIT_SPEED : MODIFIER_GLOBAL_REGIMENT_RECRUIT_SPEED,
						  GetBuildTimeModifierKey(definition.GetType()), province,
						  naval ? MODIFIER_SHIP_RECRUIT_SPEED : MODIFIER_REGIMENT_RECRUIT_SPEED);
	}
	return std::max(1, days.GetRaw() / 1000);
}

bool CCountry::CanBuildBrigade(const CProvince& province, const CBrigade& brigade) const
{
	if (!m_Tag.IsValid() || !(province.GetOwner() == m_Tag) || !(province.GetController() == m_Tag))
		return false;
	if (m_Manpower < GetBrigadeManpowerCost(brigade) || m_Treasury < GetBrigadeCost(brigade, &province, true))
		return false;
	if (province.GetBattle() != nullptr)
		return false;
	return !brigade.IsNaval() || province.GetHarborLevel() != 0;
}

CFixedPoint CCountry::GetBuildingCost(const CBuilding& building) const
{
	return std::max(CFixedPoint(), building.GetCost() * (CFixedPoint(1) + m_Modifier.GetValue(MODIFIER_BUILD_COST)));
}

int CCountry::GetBuildingTime(const CBuilding& building) const
{
	return building.GetTime();
}

CFixedPoint CCountry::GetLandMorale() const
{
	return std::max(m_Modifier.GetValue(MODIFIER_LAND_MORALE), MIN_MORALE);
}

CFixedPoint CCountry::GetNavalMorale() const
{
	return std::max(m_Modifier.GetValue(MODIFIER_NAVAL_MORALE), MIN_MORALE);
}

std::string CCountry::GetLandMoraleText() const
{
	return m_Modifier.GetKeyBreakdownText(MODIFIER_LAND_MORALE, CFixedPoint(1), 2, -1, false);
}

std::string CCountry::GetNavalMoraleText() const
{
	return m_Modifier.GetKeyBreakdownText(MODIFIER_NAVAL_MORALE, CFixedPoint(1), 2, -1, false);
}

CFixedPoint CCountry::GetNavalRangeFactor() const
{
	return CFixedPoint(1) + m_Modifier.GetValue(MODIFIER_RANGE);
}

// Tax

CFixedPoint CCountry::GetTaxIncome() const
{
	const CGameState* state = CGameState::GetInstance();
	const CFixedPoint global = CFixedPoint(1) + m_Modifier.GetValue(MODIFIER_GLOBAL_TAX_MODIFIER);
	CFixedPoint income;
	for (int id : m_OwnedProvinces)
	{
		if (const CProvince* province = state->FindProvince(id))
			income += province->GetBaseTax() * (global + province->GetModifier().GetValue(MODIFIER_LOCAL_TAX_MODIFIER));
	}
	return income;
}

CFixedPoint CCountry::GetTaxBase() const
{
	std::vector<int> counted;
	return GetTaxBase(counted);
}

CFixedPoint CCountry::GetTaxBase(std::vector<int>& counted) const
{
	counted.push_back(m_Tag.GetIndex());
	CFixedPoint base;
	for (const CProvince* province : GetOwnedControlledProvinces())
		base += province->GetBaseTax() + province->GetModifier().GetValue(MODIFIER_TAX_INCOME);
	if (!m_Tag.IsValid())
		return base;
	for (const CCountry* vassal : CountryDatabase::GetInstance()->GetCountries())
	{
		if (vassal == nullptr || !(vassal->GetOverlordTag() == m_Tag))
			continue;
		if (std::find(counted.begin(), counted.end(), vassal->GetTag().GetIndex()) == counted.end())
			base += vassal->GetTaxBase(counted) / CFixedPoint(2);
	}
	return base;
}

CFixedPoint CCountry::GetProvinceTaxIncome() const
{
	CFixedPoint income;
	for (const CProvince* province : GetOwnedControlledProvinces())
		income += province->GetTaxIncome();
	return income;
}

// Modifiers

void CCountry::UpdateModifiers()
{
	const CGameState* state = CGameState::GetInstance();
	m_Modifier.Clear();
	AddStaticModifier(STATIC_BASE_VALUES);
	m_Modifier.Add(*m_Government);
	AddIdeaModifiers();
	AddProvinceModifiers();
	if (IsBankrupt())
		AddStaticModifier(STATIC_BANKRUPTCY);
	AddStaticModifier(m_AtWar ? STATIC_WAR : STATIC_PEACE);
	AddScaledStaticModifier(STATIC_WAR_EXHAUSTION, m_WarExhaustionModifier, m_WarExhaustion);
	AddScaledStaticModifier(STATIC_BANK_LOAN, m_BankLoanModifier, CFixedPoint(GetNumActiveLoans()));
	AddScaledStaticModifier(STATIC_CANCELLED_LOAN, m_CancelledLoanModifier, CFixedPoint(m_CancelledLoans));
	AddTimedModifiers();
	for (const CTriggeredModifier* modifier : m_TriggeredModifiers)
		m_Modifier.Add(*modifier);
	AddMinimumDiplomats();
	AddDifficultyModifier();
	if (m_Tag.IsValid() && state->GetLandDominantTag() == m_Tag)
		AddStaticModifier(STATIC_LAND_DOMINANT);
	if (m_Tag.IsValid() && state->GetNavalDominantTag() == m_Tag)
		AddStaticModifier(STATIC_NAVAL_DOMINANT);
	if (m_Monarch)
	{
		m_Monarch->UpdateModifier(m_Modifier.GetValue(MODIFIER_DIPLOMATIC_SKILL));
		m_Modifier.Add(m_Monarch->GetModifier());
	}
}

void CCountry::AddStaticModifier(int role)
{
	if (const CNamedModifier* modifier = CModifierDatabase::GetInstance()->GetStaticModifier(static_cast<EStaticModifier>(role)))
		m_Modifier.Add(*modifier);
}

void CCountry::AddScaledStaticModifier(int role, CNamedModifier& copy, CFixedPoint factor)
{
	const CNamedModifier* model = CModifierDatabase::GetInstance()->GetStaticModifier(static_cast<EStaticModifier>(role));
	if (model == nullptr)
		return;
	copy.CopyScaled(*model, factor);
	m_Modifier.Add(copy);
}

void CCountry::AddIdeaModifiers()
{
	m_IdeaAbilities = 0;
	for (const auto& [group, level] : m_IdeaGroups)
	{
		const std::vector<const CIdea*>& ideas = group->GetIdeas();
		const std::size_t adopted = std::min(static_cast<std::size_t>(std::max(level, 0)), ideas.size());
		for (std::size_t i = 0; i < adopted; ++i)
		{
			ideas[i]->AddAbilities(m_IdeaAbilities);
			m_Modifier.Add(*ideas[i]);
		}
	}
}

void CCountry::AddProvinceModifiers()
{
	if (!m_Tag.IsValid())
		return;
	for (const CProvince* province : CGameState::GetInstance()->GetProvinces())
	{
		if (province != nullptr && province->GetController() == m_Tag)
			m_Modifier.Add(province->GetModifier());
	}
}

void CCountry::AddTimedModifiers()
{
	const bool local = IsLocalPlayerCountry();
	const CDate& now = CGameState::GetInstance()->GetDate();
	CTimedModifier::AddRunning(m_TimedModifiers, now, m_Modifier, [this, local](const CTimedModifier& expired) {
		if (!local || expired.GetModifier() == nullptr)
			return;
		CMessageParameterList parameters;
		parameters.Assign(GetMessageParameters());
		parameters.Add("MOD", expired.GetModifier()->GetName());
		parameters.Add("DESC", expired.GetModifier()->GetDescriptionText());
		DisplayCountryMessage("COUNTRYMODEXP", parameters, CMessageAction());
	});
}

void CCountry::AddMinimumDiplomats()
{
	const CFixedPoint diplomats = m_Modifier.GetValue(MODIFIER_DIPLOMATS);
	if (diplomats >= CFixedPoint(1))
		return;
	m_MinimumDiplomatsModifier.SetValue(MODIFIER_DIPLOMATS, CFixedPoint(1) - diplomats);
	m_MinimumDiplomatsModifier.MarkNotEmpty();
	m_Modifier.Add(m_MinimumDiplomatsModifier);
}

void CCountry::AddDifficultyModifier()
{
	// By difficulty from very easy to very hard; normal adds nothing.
	static constexpr int AI_MODIFIERS[] = {STATIC_VERY_EASY_AI, STATIC_EASY_AI, -1, STATIC_HARD_AI, STATIC_VERY_HARD_AI};
	static constexpr int PLAYER_MODIFIERS[] = {
		STATIC_VERY_EASY_PLAYER, STATIC_EASY_PLAYER, -1, STATIC_HARD_PLAYER, STATIC_VERY_HARD_PLAYER};
	const CGameState* state = CGameState::GetInstance();
	const int difficulty = state->GetDifficulty();
	const int role = state->IsAIControlled(m_Tag.GetIndex()) ? AI_MODIFIERS[difficulty] : PLAYER_MODIFIERS[difficulty];
	if (role >= 0)
		AddStaticModifier(role);
}

void CCountry::UpdateTriggeredModifiers()
{
	if (!m_Tag.IsValid())
		return;
	const bool local = IsLocalPlayerCountry();
	for (const CTriggeredModifier* modifier : CTriggeredModifierDatabase::GetInstance()->GetModifiers())
	{
		const bool listed =
			std::find(m_TriggeredModifiers.begin(), m_TriggeredModifiers.end(), modifier) != m_TriggeredModifiers.end();
		if (listed || !modifier->IsActive(m_Tag))
			continue;
		if (local)
			AnnounceTriggeredModifier("TRIGMOD", *modifier, true);
		m_TriggeredModifiers.push_back(modifier);
	}
	std::vector<const CTriggeredModifier*> kept;
	for (const CTriggeredModifier* modifier : m_TriggeredModifiers)
	{
		if (modifier->IsActive(m_Tag))
			kept.push_back(modifier);
		else if (local)
			AnnounceTriggeredModifier("TRIGMODLOST", *modifier, false);
	}
	m_TriggeredModifiers.swap(kept);
}

void CCountry::AnnounceTriggeredModifier(const char* type, const CTriggeredModifier& modifier, bool withExplanation)
{
	CMessageParameterList parameters;
	parameters.Assign(GetMessageParameters());
	parameters.Add("MESSENGER", Localise("MESSAGE_HEAD_GOV"));
	parameters.Add("NAME", modifier.GetName());
	parameters.Add("EFFECT", modifier.GetDescription(2));
	if (withExplanation)
		parameters.Add("EXPLANATION", modifier.GetExplanation());
	DisplayCountryMessage(type, parameters, CMessageAction());
}

void CCountry::AddCountryModifier(const std::string& name, int days)
{
	const CDate& now = CGameState::GetInstance()->GetDate();
	if (const CNamedModifier* modifier = CModifierDatabase::GetInstance()->GetModifier(name))
		m_TimedModifiers.emplace_back(modifier, CTimedModifier::GetExpiryAfterDays(now, days));
	else
		CLog("country", __LINE__, LOG_ERROR) << "Unknown country modifier ==>'" << name << "'<== for " << m_Tag.GetText()
											 << std::endl;
	m_RuleSet.Clear();
	UpdateModifiers();
	UpdateMaxManpower();
}

void CCountry::RemoveCountryModifier(const CNamedModifier* modifier)
{
	std::erase_if(m_TimedModifiers, [modifier](const CTimedModifier& entry) { return entry.GetModifier() == modifier; });
	UpdateModifiers();
	m_RuleSet.Clear();
	UpdateMaxManpower();
}

bool CCountry::HasCountryModifier(const CNamedModifier* modifier) const
{
	return std::any_of(m_TimedModifiers.begin(), m_TimedModifiers.end(),
		[modifier](const CTimedModifier& entry) { return entry.GetModifier() == modifier; });
}

void CCountry::AddIdea(const CIdea* idea, bool withHistory)
{
	if (idea == nullptr || !idea->IsReal() || idea->GetGroup() == nullptr)
		return;
	if (withHistory)
	{
		auto* entry = new CCountryHistoryEntry(this, KEYWORD_IDEA);
		entry->SetIdea(idea, true);
		RecordHistory(entry);
	}
	const CIdeaGroup* group = idea->GetGroup();
	auto entry = std::find_if(m_IdeaGroups.begin(), m_IdeaGroups.end(), [group](const auto& pair) { return pair.first == group; });
	if (entry == m_IdeaGroups.end())
	{
		m_IdeaGroups.emplace_back(group, 0);
		entry = std::prev(m_IdeaGroups.end());
	}
	const std::vector<const CIdea*>& ideas = group->GetIdeas();
	int& level = entry->second;
	if (level >= 0 && level < group->GetIdeaCount() && ideas[static_cast<std::size_t>(level)] == idea)
		++level;
}

// Government, rulers and leaders

void CCountry::SetCapital(int province, bool withHistory)
{
	m_Capital = CGameState::GetInstance()->FindProvince(province) != nullptr ? province : 0;
	if (withHistory)
	{
		auto* entry = new CCountryHistoryEntry(this, KEYWORD_CAPITAL);
		entry->SetInt(m_Capital);
		RecordHistory(entry);
	}
}

std::string CCountry::GetGovernmentName() const
{
	return m_Government->GetName(false);
}

void CCountry::HoldElection()
{
	const int term = m_Government->GetDuration();
	if (m_OwnedProvinces.empty() || term == 0)
		return;
	const CDate& now = CGameState::GetInstance()->GetDate();
	const std::int64_t due = std::int64_t{m_LastElection.GetHours()} + std::int64_t{term} * CDate::HOURS_PER_YEAR;
	if (now.GetHours() < due)
		return;
	m_LastElection = now;
}

void CCountry::SetMonarch(std::unique_ptr<CMonarch> monarch)
{
	if (!monarch)
	{
		monarch = std::make_unique<CMonarch>(m_Tag);
		monarch->AssignNextId();
		monarch->Randomise(Localise("LOCAL_LEADER"), 0);
	}
	const std::string oldName = GetMonarch().GetName();
	RetireMonarch();
	SetMonarchValue(std::move(monarch), true);
	AnnounceMonarch(oldName);
}

void CCountry::SetMonarchValue(std::unique_ptr<CMonarch> monarch, bool clearConvert)
{
	ForgetMonarch(std::move(m_Monarch));
	m_Monarch = std::move(monarch);
	if (clearConvert)
		m_Convert = false;
}

void CCountry::RetireMonarch()
{
	if (m_Monarch)
		AddPreviousMonarch(std::move(m_Monarch));
}

void CCountry::AddPreviousMonarch(std::unique_ptr<CMonarch> monarch)
{
	if (!monarch)
		return;
	const CIdPair& id = monarch->GetPair();
	const bool present = !id.IsNull() && std::any_of(m_PreviousMonarchs.begin(), m_PreviousMonarchs.end(),
											 [&id](const auto& previous) { return previous->GetPair() == id; });
	if (present)
		ForgetMonarch(std::move(monarch));
	else
		m_PreviousMonarchs.push_back(std::move(monarch));
}

void CCountry::DropLastPreviousMonarch()
{
	if (m_PreviousMonarchs.empty())
		return;
	std::unique_ptr<CMonarch> last = std::move(m_PreviousMonarchs.back());
	m_PreviousMonarchs.pop_back();
	ForgetMonarch(std::move(last));
}

void CCountry::RetagPossessions(const CCountryTag& tag)
{
	m_Tag = tag;
	for (CUnit* unit : m_Units)
		unit->SetCountry(tag);
}

void CCountry::SwapColors(CCountry& other)
{
	std::swap(m_Color, other.m_Color);
	std::swap(m_HasColor, other.m_HasColor);
	std::swap(m_ColorSlots, other.m_ColorSlots);
}

void CCountry::UpdateOverlord()
{
	m_Overlord.SetNone();
	for (const CRelation& relation : m_Relations)
	{
		const CAgreement* vassal = relation.GetVassalAgreement();
		if (vassal != nullptr && vassal->GetSecond() == m_Tag)
			m_Overlord = vassal->GetFirst();
	}
}

void CCountry::RemoveHistoricalFriend(const CCountryTag& tag)
{
	const auto found = std::find(m_HistoricalFriends.begin(), m_HistoricalFriends.end(), tag);
	if (found != m_HistoricalFriends.end())
		m_HistoricalFriends.erase(found);
}

void CCountry::RemoveHistoryDecision(const std::string& name)
{
	const auto found = std::find(m_HistoryDecisions.begin(), m_HistoryDecisions.end(), name);
	if (found != m_HistoryDecisions.end())
		m_HistoryDecisions.erase(found);
}

void CCountry::SetIdeaPoints(CFixedPoint points)
{
	m_IdeaPoints = std::max(points, CFixedPoint());
}

void CCountry::AddHistoryEntry(CHistoryEntry* entry, const CDate& date)
{
	m_History->SetOwnDate(date);
	const auto* last = m_History->GetChildren().GetTail();
	if (last != nullptr && last->m_Value->GetDate() == date && dynamic_cast<CHistoryDateBlock*>(last->m_Value) != nullptr)
	{
		last->m_Value->TakeEntry(entry);
		return;
	}
	auto* block = new CHistoryDateBlock(CHistoryEntry::FAMILY_COUNTRY, KEYWORD_COUNTRY, *m_History);
	block->SetDate(date);
	block->TakeEntry(entry);
	m_History->TakeEntry(block);
	block->SetDate(date);
}

void CCountry::ClearPreviousMonarchs()
{
	for (auto& monarch : m_PreviousMonarchs)
		ForgetMonarch(std::move(monarch));
	m_PreviousMonarchs.clear();
}

void CCountry::ForgetMonarch(std::unique_ptr<CMonarch> monarch)
{
	if (!monarch)
		return;
	const CModifier& source = monarch->GetModifier();
	for (const CModifier* counted : m_Modifier.GetContributors())
	{
		if (counted == &source)
		{
			m_Modifier.Subtract(source);
			return;
		}
	}
}

void CCountry::AnnounceMonarch(const std::string& oldName)
{
	CMessageParameterList parameters;
	parameters.Assign(GetMessageParameters());
	parameters.Add("TITLE", GetRulerTitle());
	if (m_Government->HasRepublicanName())
	{
		parameters.Add("RISE", Localise("MONARCH_HOW_PRES"));
		parameters.Add("ACTION", Localise("MONARCH_ACTION_PRES"));
		parameters.Add("MOURN", std::string());
	}
	else
	{
		parameters.Add("RISE", Localise("MONARCH_HOW_KING"));
		parameters.Add("ACTION", Localise("MONARCH_ACTION_KING"));
		parameters.Add("MOURN", Localise1("NEWMON_MOURN", "OLD", oldName));
	}
	const char* type = "NEWMONOTHER";
	if (IsLocalPlayerCountry())
	{
		const CMonarch& monarch = GetMonarch();
		parameters.Add("ADM", std::to_string(monarch.GetADM()));
		parameters.Add("MIL", std::to_string(monarch.GetMIL()));
		parameters.Add("DIP", std::to_string(monarch.GetDIP()));
		parameters.Add("STAT", MonarchVerdict(monarch));
		type = "NEWMON";
	}
	DisplayCountryMessage(type, parameters, [this](const CMessageValue& message) { return GotoMessageCountryCapital(message); });
}

void CCountry::AddLeader(CLeader* leader, bool record, bool announce)
{
	if (leader == nullptr || std::find(m_Leaders.begin(), m_Leaders.end(), leader) != m_Leaders.end())
		return;
	leader->SetCountry(m_Tag);
	m_Leaders.push_back(leader);
	if (record || !announce || !CGameState::GetInstance()->IsGameRunning() || !IsLocalPlayerCountry())
		return;
	CMessageParameterList parameters;
	parameters.Add("LEADERNAME", leader->GetName());
	DisplayCountryMessage("LEADER_ARRIVED", parameters, CMessageAction());
}

void CCountry::RemoveLeader(const CLeader* leader)
{
	std::erase(m_Leaders, leader);
}

// The country's side of its provinces and relations

namespace
{
const CProvince* FindProvince(int id)
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state != nullptr ? state->FindProvince(id) : nullptr;
}

CProvince* FindMutableProvince(int id)
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state != nullptr ? state->FindProvince(id) : nullptr;
}

const CDate& Today()
{
	return CGameState::GetInstance()->GetDate();
}

// A diplomat is due back seven days after it was sent.
constexpr std::int32_t DIPLOMAT_TRAVEL_HOURS = 7 * CDate::HOURS_PER_DAY;
}

void CCountry::AddControlledProvince(int province)
{
	AddOnce(m_ControlledProvinces, province);
}

void CCountry::RemoveControlledProvince(int province)
{
	std::erase(m_ControlledProvinces, province);
}

void CCountry::RemoveCoreProvince(int province)
{
	std::erase(m_CoreProvinces, province);
}

void CCountry::AddTempClaim(int province)
{
	AddOnce(m_TemporaryClaims, province);
}

void CCountry::RemoveTempClaim(int province)
{
	std::erase(m_TemporaryClaims, province);
}

bool CCountry::HasTempClaim(int province) const
{
	return std::find(m_TemporaryClaims.begin(), m_TemporaryClaims.end(), province) != m_TemporaryClaims.end();
}

int CCountry::GetNumCities() const
{
	return static_cast<int>(std::count_if(m_OwnedProvinces.begin(), m_OwnedProvinces.end(), [](int id) {
		const CProvince* province = FindProvince(id);
		return province != nullptr && province->IsCity();
	}));
}

int CCountry::GetNumRebelProvinces() const
{
	return static_cast<int>(std::count_if(m_OwnedProvinces.begin(), m_OwnedProvinces.end(), [](int id) {
		const CProvince* province = FindProvince(id);
		return province != nullptr && province->GetController().IsRebel();
	}));
}

CFixedPoint CCountry::GetSizeFactor() const
{
	return CFixedPoint(2) + CFixedPoint(2) * CFixedPoint(GetNumCities());
}

int CCountry::GetProvinceValueSum() const
{
	int sum = 0;
	for (int id : m_OwnedProvinces)
	{
		if (const CProvince* province = FindProvince(id))
			sum += province->GetValue();
	}
	return sum;
}

void CCountry::ReturnOccupiedProvinces(const CCountryTag& tag)
{
	// The list shrinks as the provinces go back.
	const std::vector<int> controlled = m_ControlledProvinces;
	for (int id : controlled)
	{
		CProvince* province = FindMutableProvince(id);
		if (province != nullptr && province->GetOwner().GetIndex() == tag.GetIndex())
			province->SetController(tag, Today(), true);
	}
}

void CCountry::RecheckAfterDiplomaticChange()
{
	CProvince::RecomputeOwnedBlockades(m_Tag);
}

int CCountry::PickNewCapital() const
{
	int best = 0;
	std::int64_t bestScore = -1;
	for (int id : m_OwnedProvinces)
	{
		const CProvince* province = FindProvince(id);
		if (province == nullptr)
			continue;
		std::int64_t score = province->GetBaseTax().GetRaw() / 1000 + 1;
		if (province->IsCoreOf(m_Tag))
			score *= 100;
		if (score > bestScore)
		{
			bestScore = score;
			best = id;
		}
	}
	return best;
}

std::vector<std::pair<CCountry*, int>> CCountry::GetReleasableCountries() const
{
	std::vector<std::pair<CCountry*, int>> releasable;
	for (int id : m_OwnedProvinces)
	{
		const CProvince* province = FindProvince(id);
		if (province == nullptr || id == m_Capital)
			continue;
		for (const CCountryTag& core : province->GetCores())
		{
			CCountry* country = core.GetCountry();
			if (country == nullptr || country == this || country->GetNumOwnedProvinces() > 0 ||
				country->GetPrimaryCulture() != province->GetCulture())
				continue;
			const auto listed = [country](const std::pair<CCountry*, int>& entry) { return entry.first == country; };
			if (std::none_of(releasable.begin(), releasable.end(), listed))
				releasable.emplace_back(country, core.GetIndex());
		}
	}
	return releasable;
}

CFixedPoint CCountry::GetDistanceTo(const CCountry& other) const
{
	const CMap* map = CMap::GetInstance();
	return map != nullptr ? map->GetDistance(m_Capital, other.m_Capital) : CFixedPoint();
}

void CCountry::InitRelations(int count)
{
	m_Relations.assign(static_cast<std::size_t>(std::max(count, 0)), CRelation());
}

CRelation* CCountry::GetRelation(int index)
{
	return const_cast<CRelation*>(std::as_const(*this).GetRelation(index));
}

const CRelation* CCountry::GetRelation(int index) const
{
	if (index < 0 || index >= static_cast<int>(m_Relations.size()))
		return nullptr;
	return &m_Relations[static_cast<std::size_t>(index)];
}

CWar* CCountry::GetWarWith(const CCountryTag& tag) const
{
	const CRelation* relation = GetRelation(tag.GetIndex());
	return relation != nullptr ? relation->GetWar() : nullptr;
}

bool CCountry::IsAtWarWith(const CCountryTag& tag) const
{
	if (tag.GetIndex() == m_Tag.GetIndex())
		return false;
	return m_Tag.IsRebel() || tag.IsRebel() || GetWarWith(tag) != nullptr;
}

void CCountry::UpdateAtWar()
{
	m_AtWar = std::any_of(m_Relations.begin(), m_Relations.end(), [](const CRelation& relation) { return relation.GetWar() != nullptr; });
}

void CCountry::ChangeRelation(const CCountryTag& tag, CFixedPoint delta)
{
	const CRelation* relation = GetRelation(tag.GetIndex());
	if (relation != nullptr)
		SetRelation(tag, relation->GetValue() + delta);
}

void CCountry::SetRelation(const CCountryTag& tag, CFixedPoint value)
{
	CCountry* other = tag.GetCountry();
	CRelation* towards = GetRelation(tag.GetIndex());
	CRelation* back = other != nullptr ? other->GetRelation(m_Tag.GetIndex()) : nullptr;
	if (towards == nullptr || back == nullptr)
		return;
	towards->SetValue(value);
	back->SetValue(value);
}

bool CCountry::HasAccessTo(const CCountryTag& tag, bool allowAccessLinks) const
{
	if (tag.GetIndex() == m_Tag.GetIndex())
		return true;
	const CCountry* other = tag.GetCountry();
	if (other == nullptr)
		return false;
	const CCountryTag& overlord = other->GetOverlordTag();
	if (overlord.IsValid() && overlord.GetIndex() == m_Tag.GetIndex())
		return true;
	const CRelation* towardsUs = other->GetRelation(m_Tag.GetIndex());
	if (overlord.IsValid() && overlord == m_Overlord && (towardsUs == nullptr || towardsUs->GetWar() == nullptr))
		return true;
	if (other->GetCoalition() != nullptr && other->GetCoalition()->IsMember(m_Tag))
		return true;
	if (m_AtWar && towardsUs != nullptr && towardsUs->IsCoBelligerent())
		return true;
	const CRelation* relation = GetRelation(tag.GetIndex());
	return allowAccessLinks && relation != nullptr && relation->HasAccess();
}

bool CCountry::CanEnterProvince(const CProvince& province) const
{
	const CProvinceTemplate* provinceTemplate = province.GetTemplate();
	if (provinceTemplate != nullptr && provinceTemplate->IsImpassable())
		return false;
	const CCountryTag& owner = province.GetOwner();
	if (GetWarWith(owner) != nullptr)
		return true;
	// Without an overlord this is the relation towards no country, which never holds a war.
	const CCountry* ownerCountry = owner.GetCountry();
	const bool atWarWithOverlord = ownerCountry != nullptr && GetWarWith(ownerCountry->GetOverlordTag()) != nullptr;
	const bool land = provinceTemplate == nullptr || provinceTemplate->IsLand();
	if (atWarWithOverlord || !land)
		return true;
	if (HasAccessTo(province.GetController(), true) || HasAccessTo(owner, true))
		return true;
	return owner.IsValid() ? m_Tag.IsRebel() : true;
}

bool CCountry::IsInCoalitionWith(const CCountryTag& tag) const
{
	return m_Coalition != nullptr && m_Coalition->IsMember(tag);
}

bool CCountry::IsInSameCoalition(const CCountry& other) const
{
	return m_Coalition != nullptr && m_Coalition == other.m_Coalition;
}

bool CCountry::IsCoalitionLeader() const
{
	return m_Coalition != nullptr && !m_Coalition->GetMembers().empty() &&
		m_Coalition->GetMembers().front().GetIndex() == m_Tag.GetIndex();
}

int CCountry::GetCoalitionSize() const
{
	return m_Coalition != nullptr ? std::max(m_Coalition->GetNumMembers() - 1, 0) : 0;
}

bool CCountry::IsDiplomatEnRoute(int index) const
{
	// By whole days: the diplomat still counts as away on the day it comes back.
	const CRelation* relation = GetRelation(index);
	return relation != nullptr &&
		relation->GetLastSendDiplomat().GetHours() / CDate::HOURS_PER_DAY >= Today().GetHours() / CDate::HOURS_PER_DAY;
}

void CCountry::SetDiplomatReturn(int index, const CDate& date)
{
	if (CRelation* relation = GetRelation(index))
	{
		CDate arrival = date;
		arrival.AddHours(DIPLOMAT_TRAVEL_HOURS);
		relation->SetLastSendDiplomat(arrival);
	}
}

CDate* CCountry::GetDiplomatReturn(int index)
{
	CRelation* relation = GetRelation(index);
	return relation != nullptr ? &relation->GetLastSendDiplomat() : nullptr;
}

void CCountry::UpdateBlockadedPortShare()
{
	int ports = 0;
	int blockaded = 0;
	for (int id : m_OwnedProvinces)
	{
		const CProvince* province = FindProvince(id);
		if (province == nullptr || !province->IsOwnedPort())
			continue;
		++ports;
		if (province->IsBlockaded() || province->GetController().GetIndex() != m_Tag.GetIndex())
			++blockaded;
	}
	m_BlockadedPortShare = ports > 0 ? CFixedPoint(blockaded) / CFixedPoint(ports) : CFixedPoint();
}

bool CCountry::IsFogRemoved(int index) const
{
	const CountryDatabase& countries = *CountryDatabase::GetInstance();
	return std::any_of(m_FogRemovals.begin(), m_FogRemovals.end(), [&countries, index](const CTagDate& grant) {
		return countries.FindTag(grant.m_Tag).GetIndex() == index && Today() < grant.m_Date;
	});
}

CFixedPoint CCountry::GetEnvoys(int pool) const
{
	if (pool < 0 || pool >= static_cast<int>(m_EnvoyPools.size()))
		return CFixedPoint();
	return m_EnvoyPools[static_cast<std::size_t>(pool)].GetValue();
}

void CCountry::UseEnvoy(int pool)
{
	AddEnvoys(pool, CFixedPoint(-1));
}

void CCountry::AddEnvoys(int pool, CFixedPoint value)
{
	if (pool >= 0 && pool < static_cast<int>(m_EnvoyPools.size()))
		m_EnvoyPools[static_cast<std::size_t>(pool)].AddValue(value);
}

bool CCountry::HasIdea(const CIdea& idea) const
{
	for (const auto& [group, level] : m_IdeaGroups)
	{
		const std::vector<const CIdea*>& ideas = group->GetIdeas();
		const auto end = ideas.begin() + std::min(level, static_cast<int>(ideas.size()));
		if (std::find(ideas.begin(), end, &idea) != end)
			return true;
	}
	return false;
}

void CCountry::LowerIdea(const CIdea& idea)
{
	for (auto& [group, level] : m_IdeaGroups)
	{
		const std::vector<const CIdea*>& ideas = group->GetIdeas();
		if (level > 0 && level <= static_cast<int>(ideas.size()) && ideas[static_cast<std::size_t>(level - 1)] == &idea)
		{
			--level;
			return;
		}
	}
}

bool CCountry::IsDominanceObjective(int province) const
{
	return IsLandDominanceObjective(province) ||
		std::find(m_NavalDominanceObjectives.begin(), m_NavalDominanceObjectives.end(), province) != m_NavalDominanceObjectives.end();
}

bool CCountry::IsLandDominanceObjective(int province) const
{
	return std::find(m_LandDominanceObjectives.begin(), m_LandDominanceObjectives.end(), province) != m_LandDominanceObjectives.end();
}
