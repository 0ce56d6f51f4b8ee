#include "country/Country.h"

#include "core/Log.h"
#include "core/StringUtils.h"
#include "core/SynchedRandom.h"
#include "core/Utilities.h"
#include "core/VirtualFileSystem.h"
#include "country/CountryDatabase.h"
#include "country/CountryListText.h"
#include "country/DiplomaticActionFactory.h"
#include "country/Government.h"
#include "country/GovernmentDatabase.h"
#include "country/Idea.h"
#include "country/IdeaDatabase.h"
#include "country/IdeaGroup.h"
#include "country/Loan.h"
#include "country/RebelManager.h"
#include "diplomacy/Agreement.h"
#include "diplomacy/CallAction.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/DiplomaticAction.h"
#include "diplomacy/PeaceTermCost.h"
#include "diplomacy/SubsidiesAgreement.h"
#include "diplomacy/War.h"
#include "effects/ScriptScope.h"
#include "gamestate/CountryHistory.h"
#include "gamestate/CountryHistoryEntry.h"
#include "gamestate/GameState.h"
#include "gamestate/HistoryDateBlock.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "map/Construction.h"
#include "map/Map.h"
#include "map/MilitaryConstruction.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/CombatManager.h"
#include "military/Leader.h"
#include "military/Navy.h"
#include "military/PathSearch.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/Brigade.h"
#include "rules/Building.h"
#include "rules/Culture.h"
#include "rules/GraphicalCultureTypeDatabase.h"
#include "rules/CultureDatabase.h"
#include "rules/DataFile.h"
#include "rules/Defines.h"
#include "rules/DirectorySettings.h"
#include "rules/LeaderDatabase.h"
#include "rules/Localise.h"
#include "rules/ModifierDatabase.h"
#include "rules/OnActionDatabase.h"
#include "rules/Rule.h"
#include "rules/SubUnitDefinition.h"
#include "rules/SubUnitType.h"
#include "rules/TriggeredModifier.h"
#include "rules/TriggeredModifierDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextColour.h"
#include "script/ValueText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace
{
// The colour of a country whose file gives none.
const CColor DEFAULT_COLOR(0.2f, 0.263f, 0.337f, 1.0f);
const char* const DEFAULT_GRAPHICAL_CULTURE = "latingfx";
// Prestige is kept a hundred times finer than it shows.
constexpr CFixedPoint PRESTIGE_PRECISION = CFixedPoint(100);
// Morale never drops below this.
constexpr CFixedPoint MIN_MORALE = CFixedPoint::FromRaw(500);
// A point of "global_manpower" is worth this many men a year.
constexpr CFixedPoint GLOBAL_MANPOWER_FACTOR = CFixedPoint(1000);
constexpr CFixedPoint MONTHS_PER_YEAR = CFixedPoint(12);
// Men lost that the country bears before they weigh on its war exhaustion.
constexpr int WAR_EXHAUSTION_LOSSES = 1000;
// The places in the code that draw from the synchronised stream, as the random log names them.
constexpr int RANDOM_SITE_NEW_MONARCH = 13;
constexpr int RANDOM_SITE_BI_YEARLY_PULSE = 53;
constexpr int RANDOM_SITE_MONTHLY_SCOPES = 69;
// Whole years of peace after which distrust fades, each second January.
constexpr int PEACE_YEARS_FOR_TRUST = 30;
// A neighbour's trust grows each second January up to this.
constexpr int NEIGHBOUR_TRUST_LIMIT = 5;
// The model of the copy that lifts the diplomats to one.
const char* const MINIMUM_DIPLOMATS = "minimum_diplomats";
// A ruler is weak below this skill and strong above the next.
constexpr int WEAK_SKILL = 4;
constexpr int STRONG_SKILL = 5;

// Keys the country knows whose readers belong to the game's later parts (history, the computer player, pending
// diplomatic actions): passed over with their values, without a report.
const char* const LATER_KEYS[] = {"history", "ai", "ai_hard_strategy", "declarewar", "requestpeace",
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

// Fires the on-action for the country in a scope seeded from the synchronised stream.
void FireCountryOnAction(const char* name, const CCountryTag& country)
{
	CScriptScope scope(GetSynchedRandomLogged(RANDOM_SITE_NEW_MONARCH, 0));
	scope.SetCountry(country);
	COnActionDatabase::GetInstance()->Fire(name, scope);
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
	, m_AIHardStrategy(tag)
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
	m_ModifierFromSave = false;
	m_DominanceFromSave = false;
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
	m_OrderOfBattleFile.clear();
	m_History->ClearChildren();
	m_IdeaGroups.clear();
	m_FogRemovals.clear();
	m_TemporaryClaims.clear();
	m_Capital = 0;
	m_Overlord.SetNone();
	if (m_Coalition != nullptr)
		m_Coalition->End(CCoalition::END_RESET);
	m_Coalition = nullptr;
	m_EstimatedMonthlyExpenses = CFixedPoint();
	m_OwnedProvinces.clear();
	m_ControlledProvinces.clear();
	m_CoreProvinces.clear();
	m_RallyPoints.clear();
	for (CRelation& relation : m_Relations)
		relation.Reset();
	m_Enemies.clear();
	m_AtWar = false;
	m_BlockadedPortShare = CFixedPoint();
	m_LandDominance = false;
	m_NavalDominance = false;
	m_LandDominanceShare = CFixedPoint();
	m_NavalDominanceShare = CFixedPoint();
	m_OverallDominanceShare = CFixedPoint();
	m_Outcome = OUTCOME_NONE;
	m_AnnexedBy.SetNone();
	m_CachedDataDirty = false;
	m_RebelThreatDirty = true;
	m_Areas.clear();
	m_AreaGroups.clear();
	m_MilitaryRating = 6;
	m_NeighbourFlags.clear();
	m_BorderShares.clear();
	m_Vassals.clear();
	m_Guarantors.clear();
	m_SubsidyRelations = 0;
	m_HomePorts = 0;
	m_CorePorts = 0;
	m_UnitSpriteLevel = 0;
	m_ThreatenedProvinces.clear();
	m_DiplomaticActions.clear();
}

void CCountry::WriteMembers(CScriptWriter& writer) const
{
	if (!CGameState::GetInstance()->IsAIControlled(m_Tag.GetIndex()) && !m_Tag.IsRebel())
		writer.WriteKeywordValue(KEYWORD_HUMAN, KEYWORD_YES);
	for (const CLeader* leader : m_Leaders)
	{
		// The ruler's own leader is written with the ruler.
		if (!m_Monarch || leader != m_Monarch->GetLeader())
			writer.WriteObject(KEYWORD_LEADER, *leader);
	}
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
	// The month's bound of the pool: what it was when last computed, which a later change of land does not move.
	writer.WriteFixedPoint(KEYWORD_MAX_MANPOWER, m_MaxManpower);
	for (const auto& [group, level] : m_IdeaGroups)
		writer.WriteInt(group->GetKeyword(), level);
	WriteUnits(writer);
	WriteRelations(writer);
	for (const CRallyPoint& point : m_RallyPoints)
		writer.WriteObject(KEYWORD_RALLY_POINT, point);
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
	writer.WriteObject(KEYWORD_AI, m_AI);
	writer.WriteObject(KEYWORD_AI_HARD_STRATEGY, m_AIHardStrategy);
	WriteKeptFigures(writer);
	// The requests waiting for an answer are each machine's own inbox: the host answers for the computer and every
	// machine for its own player, so the machines do not compare them.
	if (!writer.IsForChecksum())
	{
		for (const std::unique_ptr<CDiplomaticAction>& action : m_DiplomaticActions)
			writer.WriteObject(action->GetType(), *action);
	}
}

std::vector<std::pair<const CCountry*, const CRelation*>> CCountry::GetWrittenRelations() const
{
	std::vector<std::pair<const CCountry*, const CRelation*>> written;
	for (const CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		const CRelation* relation = other != nullptr ? GetRelation(other->GetTag().GetIndex()) : nullptr;
		// The rebels are nobody's partner: a relation towards them means nothing.
		if (relation != nullptr && !other->GetTag().IsRebel() && !other->GetOwnedProvinces().empty())
			written.emplace_back(other, relation);
	}
	return written;
}

void CCountry::WriteRelations(CScriptWriter& writer) const
{
	const std::vector<std::pair<const CCountry*, const CRelation*>> written = GetWrittenRelations();
	// Most relations stand still from one day to the next: the checksum takes their sum again while they do.
	std::vector<std::int64_t> values;
	values.reserve(written.size() * 10);
	for (const auto& [other, relation] : written)
	{
		// The key: three letters and their end.
		std::int64_t letters = 0;
		std::memcpy(&letters, other->GetTag().GetLetters(), 4);
		values.push_back(letters);
		relation->AppendWrittenValues(values);
	}
	m_RelationsSum.Write(writer, std::as_bytes(std::span(values)), [&written](CScriptWriter& target) {
		for (const auto& [other, relation] : written)
			target.WriteNamedObject(other->GetTag().GetLetters(), *relation);
	});
}

void CCountry::BookSubsidies()
{
	for (CRelation& relation : m_Relations)
	{
		const auto* subsidies = dynamic_cast<const CSubsidiesAgreement*>(relation.GetSubsidiesAgreement());
		if (subsidies == nullptr)
			continue;
		if (subsidies->GetFirst().GetIndex() == m_Tag.GetIndex())
			AddExpense(EXPENSE_WAR_SUBSIDIES, subsidies->GetAmount());
		else
			AddIncome(INCOME_SUBSIDIES, subsidies->GetAmount());
	}
	CCoalition::BookSubsidies(*this);
}

void CCountry::EndExpiredAgreements()
{
	for (CRelation& relation : m_Relations)
		relation.MonthlyUpdate();
}

void CCountry::WriteEconomy(CScriptWriter& writer) const
{
	writer.WriteFixedPoint(KEYWORD_PRECISE_PRESTIGE, m_PrecisePrestige);
	writer.WriteFixedPoint(KEYWORD_TREASURY, m_Treasury);
	writer.WriteFixedPoint(KEYWORD_ESTIMATED_MONTHLY_INCOME, m_EstimatedMonthlyIncome);
	WriteDate(writer, KEYWORD_LAST_BANKRUPT, m_LastBankrupt);
	writer.WriteFixedPoint(KEYWORD_WAR_EXHAUSTION, m_WarExhaustion);
	// The month's triggered modifiers, as they were found at its start: a loaded game goes on with them.
	for (const CTriggeredModifier* modifier : m_TriggeredModifiers)
		writer.WriteString(KEYWORD_TRIGGER, modifier->GetScriptName());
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
	if (ReadKeptFigure(reader, keyword))
		return;
	// A saved history belongs to the country from now on.
	if (keyword == KEYWORD_HISTORY)
	{
		reader.ReadObject(*m_History);
		return;
	}
	if (std::unique_ptr<CDiplomaticAction> action = CreateOwnedDiplomaticAction(keyword);
		action != nullptr && reader.GetValueType() == TOKEN_OPEN_BRACE)
	{
		reader.ReadObject(*action);
		m_DiplomaticActions.push_back(std::move(action));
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
	case KEYWORD_TRIGGER:
	{
		std::string name;
		reader.ReadString(name);
		const CTriggeredModifier* modifier = CTriggeredModifierDatabase::GetInstance()->GetModifier(name);
		if (modifier != nullptr && std::find(m_TriggeredModifiers.begin(), m_TriggeredModifiers.end(), modifier) ==
									   m_TriggeredModifiers.end())
			m_TriggeredModifiers.push_back(modifier);
		return true;
	}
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
	case KEYWORD_MAX_MANPOWER:
		fixed = &m_MaxManpower;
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
		reader.ReadDate(m_LastBankrupt);
		break;
	case KEYWORD_LAST_ELECTION:
		reader.ReadDate(m_LastElection);
		break;
	case KEYWORD_LAST_REBEL_ACCEPTANCE:
		reader.ReadDate(m_LastRebelAcceptance);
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
		CLeader* leader = monarch->GetLeader();
		SetMonarchValue(std::move(monarch), false);
		if (leader != nullptr && leader->IsEnabled())
			AddLeader(leader, false, false);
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
		ReadGraphicalCulture(reader);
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
	case KEYWORD_AI:
		m_AI.Clear();
		reader.ReadObject(m_AI);
		return true;
	case KEYWORD_AI_HARD_STRATEGY:
		m_AIHardStrategy.Clear();
		reader.ReadObject(m_AIHardStrategy);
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
	case KEYWORD_RALLY_POINT:
		m_RallyPoints.emplace_back();
		reader.ReadObject(m_RallyPoints.back());
		return true;
	case KEYWORD_OOB:
		reader.ReadString(m_OrderOfBattleFile);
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
	// A saved block's relation towards another country. A country file read at start-up has no relation records
	// yet, and such a block is skipped.
	const CCountryTag tag = key.size() == 3 ? CountryDatabase::GetInstance()->FindTag(key) : CCountryTag();
	if (!tag.IsValid() || reader.GetValue().type != TOKEN_OPEN_BRACE)
	{
		CLog("country", __LINE__, LOG_ERROR) << "Unknown tag ==>'" << key << "'<==  in country file " << Where(reader) << std::endl;
		reader.SkipValue();
		return;
	}
	if (CRelation* relation = GetRelation(tag.GetIndex()))
		reader.ReadObject(*relation);
	else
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

void CCountry::ReadGraphicalCulture(CScriptReader& reader)
{
	std::string name;
	if (reader.ReadString(name) && CGraphicalCultureTypeDatabase::GetInstance().GetByName(name) != nullptr)
		m_GraphicalCulture = name;
}

void CCountry::PostRead()
{
	// A saved game reads the provinces' queues before the countries' rally points.
	if (!m_RallyPoints.empty())
		AssignRallyPoints();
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

void CCountry::SetManpower(CFixedPoint manpower)
{
	manpower = std::max(manpower, CFixedPoint());
	m_Ledger.BookManpowerChange(manpower - m_Manpower);
	m_Manpower = manpower;
}

void CCountry::AddOwnedProvince(int province)
{
	VectorAddOnce(m_OwnedProvinces, province);
}

void CCountry::RemoveOwnedProvince(int province)
{
	std::erase(m_OwnedProvinces, province);
}

void CCountry::AddCoreProvince(int province)
{
	VectorAddOnce(m_CoreProvinces, province);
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
	VectorAddOnce(m_Neighbours, tag);
}

void CCountry::AddUnit(CUnit* unit)
{
	AppendUnit(unit);
	unit->SetCountry(m_Tag);
}

void CCountry::AppendUnit(CUnit* unit)
{
	m_Units.InsertById(unit);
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
	ReevaluateAI();
}

const CMonarch& CCountry::GetMonarch() const
{
	return m_Monarch ? *m_Monarch : CMonarch::GetNoRuler();
}

std::string CCountry::GetRulerTitle() const
{
	return m_Government->GetRulerTitle(GetMonarch().IsFemale(), m_PrimaryCulture, m_Overlord.IsValid());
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

// The month's recruits fill the pool up to its maximum; men beyond a maximum that shrank (land lost, or the fallen who
// came back) leave it then.
void CCountry::GainMonthlyManpower()
{
	AddManpower(std::min(m_Manpower + GetMonthlyManpowerGain(), m_MaxManpower) - m_Manpower);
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

// Names of new units

namespace
{
// The text of a numbered name pattern for n, with NUM, ORDER and, when given, HOME bound.
std::string NumberedName(const char* key, int n, const std::string* home)
{
	const std::string number = std::to_string(n);
	const std::string order = Localise(OrdinalSuffixKey(n));
	if (home == nullptr)
		return Localise2(key, "NUM", number, "ORDER", order);
	return Localise3(key, "NUM", number, "ORDER", order, "HOME", *home);
}
}

std::string CCountry::GetNewUnitName(bool navy, const CProvince& province) const
{
	const auto taken = [this](const std::string& name) {
		for (const CUnit* unit : m_Units)
		{
			if (unit->GetName() == name)
				return true;
		}
		return false;
	};
	for (const std::string& entry : navy ? m_FleetNames : m_ArmyNames)
	{
		const std::string name = Localise1Key(entry, "PROVINCE", province.GetName());
		if (!taken(name))
			return name;
	}
	// Every unit holds one name, so at most one more number than there are units is needed.
	for (int n = 1;; ++n)
	{
		const std::string name = NumberedName(navy ? "NAVY_NAME" : "ARMY_NAME", n, nullptr);
		if (!taken(name) || n > m_Units.GetCount())
			return name;
	}
}

std::string CCountry::GetNewRegimentName(const CBrigade& brigade, const CProvince& province, bool rebel) const
{
	std::vector<const CSubUnit*> named;
	for (const CUnit* unit : m_Units)
	{
		if (unit->IsNavy() == brigade.IsNaval())
			named.insert(named.end(), unit->GetSubUnits().begin(), unit->GetSubUnits().end());
	}
	const auto taken = [&named](const std::string& name) {
		return std::any_of(named.begin(), named.end(), [&name](const CSubUnit* subUnit) { return subUnit->GetName() == name; });
	};
	if (brigade.IsNaval())
		return GetNewShipName(brigade, taken);
	if (rebel)
		return Localise2("REBEL_REGIMENT_NAME", "HOME", province.GetName(), "TYPE", brigade.GetLocalisedName());
	for (int n = 1;; ++n)
	{
		const std::string name = NumberedName("REGIMENT_NAME", n, &province.GetName());
		// A pattern the localisation lacks is used as it is rather than numbered for ever.
		if (name == "REGIMENT_NAME" || name.empty() || name == "aa" || !taken(name) ||
			n > static_cast<int>(named.size()))
			return name;
	}
}

std::string CCountry::GetNewShipName(const CBrigade& brigade, const std::function<bool(const std::string&)>& taken) const
{
	const auto count = static_cast<std::uint32_t>(m_ShipNames.size());
	for (std::uint32_t attempt = 0; attempt < std::min<std::uint32_t>(10, count); ++attempt)
	{
		const std::string& pick = m_ShipNames[static_cast<std::uint32_t>(GetSynchedRandom()) % count];
		if (!taken(pick))
			return pick;
	}
	for (const std::string& name : m_ShipNames)
	{
		if (!taken(name))
			return name;
	}
	const CGameState* state = CGameState::GetInstance();
	for (int id : m_OwnedProvinces)
	{
		const CProvince* owned = state->FindProvince(id);
		if (owned != nullptr && !taken(owned->GetName()))
			return owned->GetName();
	}
	return brigade.GetLocalisedName();
}

// The starting forces of a new game

void CCountry::LoadOrderOfBattle()
{
	if (m_OrderOfBattleFile.empty() || (m_OwnedProvinces.empty() && !m_Tag.IsRebel()))
		return;
	std::string path = CDirectorySettings::GetCurrent().GetFilePath(CONTENT_HISTORY, "/oob/" + m_OrderOfBattleFile);
	if (!CVirtualFileSystem::FileExists(path))
	{
		path = m_OrderOfBattleFile;
		if (!CVirtualFileSystem::FileExists(path))
		{
			CLog("country", __LINE__, LOG_ERROR) << "WARNING!!! OOB file doesn't exist: " << path << std::endl;
			return;
		}
	}
	ReadDataFile(path, "country", [this](CScriptReader& reader) { Read(reader); });
	for (CUnit* unit : m_Units)
	{
		for (CSubUnit* subUnit : unit->GetSubUnits())
			subUnit->SetStrength(subUnit->GetMaxStrength());
	}
}

// Rally points

CRallyPoint* CCountry::FindRallyPoint(int province, bool naval)
{
	const auto found = std::find_if(m_RallyPoints.begin(), m_RallyPoints.end(), [province, naval](const CRallyPoint& point) {
		return point.GetProvince() == province && point.IsNaval() == naval;
	});
	return found != m_RallyPoints.end() ? &*found : nullptr;
}

void CCountry::SetRallyPoint(int province, bool naval, bool merge)
{
	if (CRallyPoint* point = FindRallyPoint(province, naval))
		point->SetMerging(merge);
	else
		m_RallyPoints.emplace_back(province, merge, naval);
	AssignRallyPoints();
}

bool CCountry::RemoveRallyPoint(int province, bool naval)
{
	const auto removed = std::erase_if(m_RallyPoints, [province, naval](const CRallyPoint& point) {
		if (point.GetProvince() != province || point.IsNaval() != naval)
			return false;
		point.StopUnitsHeadingHere();
		return true;
	});
	if (removed == 0)
		return false;
	AssignRallyPoints();
	return true;
}

void CCountry::RemoveRallyPointsOfKind(bool naval)
{
	std::erase_if(m_RallyPoints, [naval](const CRallyPoint& point) {
		if (point.IsNaval() != naval)
			return false;
		point.StopUnitsHeadingHere();
		return true;
	});
	AssignRallyPoints();
}

int CCountry::FindRallyPointByRoute(bool naval, const CProvince& province, bool bySea, int& cost,
	std::vector<int>* path) const
{
	const CGameState* state = CGameState::GetInstance();
	int best = -1;
	CFixedPoint bestCost;
	CList<int> bestRoute;
	for (std::size_t i = 0; i < m_RallyPoints.size(); ++i)
	{
		const CRallyPoint& point = m_RallyPoints[i];
		const CProvince* target = state->FindProvince(point.GetProvince());
		if (point.IsNaval() != naval || target == nullptr)
			continue;
		CList<int> route;
		CFixedPoint routeCost;
		const bool found = bySea ? FindSeaPathForCountry(&province, target, route, &routeCost)
								 : FindLandPathForCountry(*this, &province, target, route, false, &routeCost);
		if (!found || (best >= 0 && !(routeCost < bestCost)))
			continue;
		best = static_cast<int>(i);
		bestCost = routeCost;
		bestRoute = std::move(route);
	}
	cost = best >= 0 ? bestCost.GetRaw() : std::numeric_limits<int>::max();
	if (path != nullptr)
	{
		path->clear();
		for (int id : bestRoute)
			path->push_back(id);
	}
	return best;
}

int CCountry::FindNearestRallyPoint(bool naval, const CProvince& province, int& cost) const
{
	return FindRallyPointByRoute(naval, province, false, cost, nullptr);
}

void CCountry::AssignRallyPoint(CConstruction& item) const
{
	auto* military = dynamic_cast<CMilitaryConstruction*>(&item);
	if (military == nullptr || item.GetProvince() == nullptr)
		return;
	int cost = 0;
	std::vector<int> path;
	const int index = FindRallyPointByRoute(military->IsNaval(), *item.GetProvince(), military->IsNaval(), cost, &path);
	military->SetRallyPoint(index);
	if (index >= 0)
		military->SetPath(path, cost);
	else
		military->SetPath({}, 0);
}

void CCountry::AssignRallyPoints()
{
	// A country may recruit in a province it does not own, so every queue is looked at.
	for (const CProvince* province : CGameState::GetInstance()->GetProvinces())
	{
		if (province == nullptr)
			continue;
		for (const auto& item : province->GetConstructions())
		{
			if (item->GetCountry() == m_Tag)
				AssignRallyPoint(*item);
		}
	}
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

void CCountry::UpdateModifiers(bool fromSnapshot)
{
	const CGameState* state = CGameState::GetInstance();
	// A save's sums are taken, or rebuilt, once it is read whole.
	if (state->IsReadingSave())
		return;
	m_ModifierFromSave = false;
	m_Modifier.Clear();
	AddStaticModifier(STATIC_BASE_VALUES);
	m_Modifier.Add(*m_Government);
	AddIdeaModifiers();
	const CFixedPoint blockadeShare = AddProvinceModifiers(fromSnapshot);
	if (IsBankrupt())
		AddStaticModifier(STATIC_BANKRUPTCY);
	AddStaticModifier(m_AtWar ? STATIC_WAR : STATIC_PEACE);
	AddScaledStaticModifier(STATIC_TOTAL_BLOCKADED, m_BlockadeModifier, blockadeShare);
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

CFixedPoint CCountry::AddProvinceModifiers(bool fromSnapshot)
{
	if (!m_Tag.IsValid())
		return CFixedPoint();
	// At war, an own blockaded port weighs twice its base tax against the tax base, in which ports count twice.
	std::int64_t blockaded = 0;
	std::int64_t total = 0;
	const auto add = [this, &blockaded, &total](const CProvince& province) {
		m_Modifier.Add(province.GetModifier());
		if (!m_AtWar)
			return;
		const std::int64_t tax = province.GetBaseTax().GetRaw();
		if (province.IsBlockaded() && province.GetOwner() == m_Tag)
			blockaded += 2 * tax;
		total += province.IsOwnedPort() ? 2 * tax : tax;
	};
	// The snapshot lists the controlled provinces in the order of the walk below.
	if (fromSnapshot && m_SnapshotControlledValid && HasCurrentSnapshot())
	{
		for (const CProvince* province : m_SnapshotControlled)
			add(*province);
	}
	else
	{
		for (const CProvince* province : CGameState::GetInstance()->GetProvinces())
		{
			if (province != nullptr && province->GetController() == m_Tag)
				add(*province);
		}
	}
	if (total == 0)
		return CFixedPoint();
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(blockaded * 1000 / total));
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

int CCountry::GetHistoricalCapital() const
{
	const auto capitalOf = [](const CHistoryEntry* entry) {
		const auto* country = dynamic_cast<const CCountryHistoryEntry*>(entry);
		return country != nullptr && country->GetType() == KEYWORD_CAPITAL ? country->GetInt() : -1;
	};
	for (const CHistoryEntry* entry : m_History->GetChildren())
	{
		if (const int capital = capitalOf(entry); capital >= 0)
			return capital;
		for (const CHistoryEntry* child : entry->GetChildren())
		{
			if (const int capital = capitalOf(child); capital >= 0)
				return capital;
		}
	}
	return m_Capital;
}

void CCountry::ChangeTag(const CCountryTag& tag)
{
	CGameState* state = CGameState::GetInstance();
	for (CUnit* unit : m_Units)
		unit->SetCountry(tag);
	const std::vector<int> owned(m_OwnedProvinces.rbegin(), m_OwnedProvinces.rend());
	for (int id : owned)
	{
		if (CProvince* province = state->FindProvince(id))
			province->SetOwner(tag, province->GetOwnerSince(m_Tag), true, true, true);
	}
	const std::vector<int> controlled = m_ControlledProvinces;
	for (int id : controlled)
	{
		if (CProvince* province = state->FindProvince(id))
			province->SetController(tag, province->GetControllerSince(m_Tag), false);
	}
	const std::vector<int> cores = m_CoreProvinces;
	for (int id : cores)
	{
		if (CProvince* province = state->FindProvince(id))
			province->AddCore(tag, false);
	}
	m_Tag = tag;
}

std::string CCountry::GetGovernmentName() const
{
	return m_Government->GetName(m_PrimaryCulture, m_Overlord.IsValid());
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
	FireCountryOnAction("on_new_term_election", m_Tag);
	m_LastElection = now;
}



void CCountry::SetMonarch(std::unique_ptr<CMonarch> monarch, bool withHistory)
{
	if (!monarch)
	{
		monarch = std::make_unique<CMonarch>(m_Tag);
		monarch->AssignNextId();
		monarch->Randomise(Localise("LOCAL_LEADER"), 0);
	}
	const std::string oldName = GetMonarch().GetName();
	RetireMonarch();
	if (withHistory)
	{
		auto* entry = new CCountryHistoryEntry(this, KEYWORD_MONARCH);
		entry->SetMonarch(std::make_unique<CMonarch>(*monarch));
		RecordHistory(entry);
	}
	SetMonarchValue(std::move(monarch), true);
	AnnounceMonarch(oldName);
	// The rulers the history installs while a game is set up call for no events.
	if (CGameState::GetInstance()->IsGameRunning())
		FireCountryOnAction("on_new_monarch", m_Tag);
	ReevaluateAI();
}

void CCountry::ReevaluateAI()
{
	if (CGameState::GetInstance()->IsGameRunning())
		m_AI.Initialize();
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
	if (!m_Monarch)
		return;
	if (CLeader* leader = m_Monarch->GetLeader())
	{
		// A ruler who steps down no longer leads the armies.
		leader->Detach();
		RemoveLeader(leader);
	}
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
	// The computer's memory of the country is of the country, under whichever tag.
	m_AI.SetCountry(tag);
	m_AIHardStrategy.SetCountry(tag);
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
	const CCountryTag previous = m_Overlord;
	m_Overlord.SetNone();
	for (const CRelation& relation : m_Relations)
	{
		const CAgreement* vassal = relation.GetVassalAgreement();
		if (vassal != nullptr && vassal->GetSecond() == m_Tag)
			m_Overlord = vassal->GetFirst();
	}
	if (previous.GetIndex() == m_Overlord.GetIndex() || !CGameState::GetInstance()->IsGameRunning())
		return;
	// The vassal's holdings count for its overlord, so all three standings move.
	UpdateDominance();
	for (const CCountryTag& overlord : {previous, m_Overlord})
	{
		if (CCountry* country = overlord.IsValid() ? overlord.GetCountry() : nullptr)
			country->UpdateDominance();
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
	if (last != nullptr && last->m_Value->GetDate() == date && last->m_Value->IsDateBlock())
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

void CCountry::ForgetLeader(const CLeader* leader)
{
	RemoveLeader(leader);
	if (m_Monarch && m_Monarch->GetLeader() == leader)
		m_Monarch->SetLeader(nullptr);
	for (const auto& monarch : m_PreviousMonarchs)
	{
		if (monarch->GetLeader() == leader)
			monarch->SetLeader(nullptr);
	}
}

// The country's side of its provinces and relations

namespace
{
const CProvince* FindProvinceIfStarted(int id)
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state != nullptr ? state->FindProvince(id) : nullptr;
}

CProvince* FindMutableProvince(int id)
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state != nullptr ? state->FindProvince(id) : nullptr;
}

const CDate& TodaysDate()
{
	return CGameState::GetInstance()->GetDate();
}

// A diplomat is due back seven days after it was sent.
constexpr std::int32_t DIPLOMAT_TRAVEL_HOURS = 7 * CDate::HOURS_PER_DAY;
// How long a computer-run country keeps a diplomatic action that nothing answered.
constexpr std::int32_t DIPLOMATIC_ACTION_LIFETIME_HOURS = 72;
}

void CCountry::AddArea(CArea* area)
{
	if (std::find(m_Areas.begin(), m_Areas.end(), area) == m_Areas.end())
		m_Areas.push_back(area);
}

void CCountry::RemoveArea(CArea* area)
{
	std::erase(m_Areas, area);
}

void CCountry::AddProvinceMark(CAreaGroup* group)
{
	if (std::find(m_AreaGroups.begin(), m_AreaGroups.end(), group) == m_AreaGroups.end())
		m_AreaGroups.push_back(group);
}

void CCountry::RemoveProvinceMark(CAreaGroup* group)
{
	std::erase(m_AreaGroups, group);
}

void CCountry::AddControlledProvince(int province)
{
	VectorAddOnce(m_ControlledProvinces, province);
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
	VectorAddOnce(m_TemporaryClaims, province);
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
		const CProvince* province = FindProvinceIfStarted(id);
		return province != nullptr && province->IsCity();
	}));
}

int CCountry::GetNumRebelProvinces() const
{
	return static_cast<int>(std::count_if(m_OwnedProvinces.begin(), m_OwnedProvinces.end(), [](int id) {
		const CProvince* province = FindProvinceIfStarted(id);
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
		if (const CProvince* province = FindProvinceIfStarted(id))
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
			province->SetController(tag, TodaysDate(), true);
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
		const CProvince* province = FindProvinceIfStarted(id);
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
		const CProvince* province = FindProvinceIfStarted(id);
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

// Upkeep of the units

CFixedPoint CCountry::GetUpkeep(bool land) const
{
	CFixedPoint upkeep;
	for (const CUnit* unit : m_Units)
	{
		if (unit->IsArmy() != land)
			continue;
		for (const CSubUnit* subUnit : unit->GetSubUnits())
		{
			const int whole = subUnit->GetStrengthInt();
			if (whole <= 0)
				continue;
			const CFixedPoint share = subUnit->GetStrength() / CFixedPoint(whole);
			upkeep += share * GetBrigadeUpkeep(*subUnit->GetTemplate(), true);
		}
	}
	return upkeep;
}

CFixedPoint CCountry::GetLandUpkeep() const
{
	return GetUpkeep(true);
}

CFixedPoint CCountry::GetNavalUpkeep() const
{
	return GetUpkeep(false);
}

CFixedPoint CCountry::GetLandMaintenance() const
{
	return GetLandUpkeep() * (CFixedPoint(1) + m_Modifier.GetValue(MODIFIER_LAND_MAINTENANCE_MODIFIER));
}

CFixedPoint CCountry::GetNavalMaintenance() const
{
	return GetNavalUpkeep() * (CFixedPoint(1) + m_Modifier.GetValue(MODIFIER_NAVAL_MAINTENANCE_MODIFIER));
}

// Relations and wars

void CCountry::InitRelations(int count)
{
	m_Relations.assign(static_cast<std::size_t>(std::max(count, 0)), CRelation());
	for (std::size_t index = 0; index < m_Relations.size(); ++index)
		m_Relations[index].SetOtherIndex(static_cast<int>(index));
	m_AI.InitRecentRequests(count);
	m_AIHardStrategy.InitRecentRequests(count);
}

bool CCountry::IsHistoricalFriend(int index) const
{
	return std::any_of(m_HistoricalFriends.begin(), m_HistoricalFriends.end(),
		[index](const CCountryTag& tag) { return tag.GetIndex() == index; });
}

void CCountry::AddAIStrategy(const CCountryAI& strategy)
{
	m_AIHardStrategy.MergeFrom(strategy);
	if (strategy.GetPersonality() != CCountryAI::PERSONALITY_NONE)
		m_AIHardStrategy.SetPersonality(strategy.GetPersonality());
	m_AI.Initialize();
}

void CCountry::UpdateWarState()
{
	m_AtWar = false;
	m_Enemies.clear();
	const CGameState* state = CGameState::GetInstance();
	const CDate& now = state->GetDate();
	// The wars a save brings keep the dates their relations were saved with.
	const bool stamp = !state->IsReadingSave();
	for (const CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		CRelation* relation = other != nullptr ? GetRelation(other->GetTag().GetIndex()) : nullptr;
		if (relation == nullptr || relation->GetWar() == nullptr)
			continue;
		m_AtWar = true;
		m_Enemies.push_back(other->GetTag());
		if (stamp)
			relation->SetLastWar(now);
	}
	UpdateModifiers();
}

void CCountry::OnPeace()
{
	CGameState::GetInstance()->GetCombatManager().RecheckCountry(*this);
	UpdateWarState();
	ReevaluateAI();
}

void CCountry::Annex(const CCountryTag& tag)
{
	CCountry* annexed = tag.GetCountry();
	if (annexed == nullptr || tag.GetIndex() == m_Tag.GetIndex())
		return;
	CGameState* state = CGameState::GetInstance();
	const CDate now = state->GetDate();
	annexed->DropDistantCores();
	for (int id : std::vector<int>(annexed->m_OwnedProvinces))
	{
		CProvince* province = state->FindProvince(id);
		if (province == nullptr)
			continue;
		const CCountryTag& controller = province->GetController();
		const bool toOccupier = controller.IsValid() && !controller.IsRebel() && !(controller == tag) && province->IsCoreOf(controller);
		province->ChangeOwner(toOccupier ? controller : m_Tag, now, true);
	}
	annexed->m_TimedModifiers.clear();
	// A unit whose own tag names another country would stay listed: the list is emptied after the removals.
	for (CUnit* unit : CUnitList(annexed->m_Units))
		state->RemoveUnit(unit);
	annexed->m_Units.ListClear();
	for (CProvince* province : state->GetProvinces())
	{
		if (province != nullptr && province->GetController() == tag && !(province->GetOwner() == tag))
			province->SetController(province->GetOwner(), now, true);
	}
	if (CCoalition* coalition = annexed->GetCoalition())
		coalition->RemoveMember(tag);
	for (CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		if (other == nullptr || other->GetTag().GetIndex() == tag.GetIndex())
			continue;
		other->ForgetAnnexedCountry(tag);
	}
	annexed->m_Outcome = OUTCOME_ANNEXED;
	annexed->m_AnnexedBy = m_Tag;
}

void CCountry::DropDistantCores()
{
	const CProvince* capital = m_Capital != 0 ? CGameState::GetInstance()->FindProvince(m_Capital) : nullptr;
	const CCultureGroup* group = m_PrimaryCulture != nullptr ? m_PrimaryCulture->GetGroup() : nullptr;
	for (int id : std::vector<int>(m_CoreProvinces))
	{
		CProvince* province = CGameState::GetInstance()->FindProvince(id);
		if (province == nullptr || id == m_Capital)
			continue;
		const bool otherContinent = capital == nullptr || province->GetContinent() != capital->GetContinent();
		const CCulture* culture = province->GetCulture();
		const bool otherGroup = culture == nullptr || culture->GetGroup() != group;
		if (otherContinent || otherGroup)
			province->RemoveCore(m_Tag, true);
	}
}

void CCountry::ForgetAnnexedCountry(const CCountryTag& tag)
{
	CRelation* relation = GetRelation(tag.GetIndex());
	if (relation == nullptr)
		return;
	if (CWar* war = relation->GetWar())
	{
		if (war->IsAttacker(tag))
			war->RemoveAttacker(tag);
		else
			war->RemoveDefender(tag);
	}
	relation->Reset();
	if (!m_Tag.IsRebel() && m_Tag.IsValid() && !m_OwnedProvinces.empty())
	{
		UpdateCachedData();
		UpdateModifiers();
		m_RuleSet.Clear();
	}
}

std::vector<CCountry::SObjectiveHolders> CCountry::GetDominanceObjectiveHolders() const
{
	const std::vector<CCountry*>& countries = CountryDatabase::GetInstance()->GetCountries();
	std::vector<SObjectiveHolders> records(countries.size());
	for (std::size_t index = 0; index < countries.size(); ++index)
	{
		if (countries[index] != nullptr)
			records[index].country = countries[index]->GetTag();
	}
	const CGameState* state = CGameState::GetInstance();
	const auto ownerIndex = [state](int id) {
		const CProvince* province = state->FindProvince(id);
		return province != nullptr ? province->GetOwner().GetIndex() : -1;
	};
	for (const std::vector<int>* objectives : {&m_LandDominanceObjectives, &m_NavalDominanceObjectives})
	{
		for (int id : *objectives)
		{
			const int owner = ownerIndex(id);
			if (owner >= 0 && owner < static_cast<int>(records.size()))
				++records[static_cast<std::size_t>(owner)].ofOurs;
		}
	}
	for (std::size_t index = 0; index < countries.size(); ++index)
	{
		const CCountry* other = countries[index];
		if (other == nullptr || other->m_OwnedProvinces.empty() || other->m_Overlord.IsValid() ||
			other->m_LandDominanceObjectives.empty())
			continue;
		for (const std::vector<int>* objectives : {&other->m_LandDominanceObjectives, &other->m_NavalDominanceObjectives})
		{
			for (int id : *objectives)
			{
				if (ownerIndex(id) == m_Tag.GetIndex())
					++records[index].ofTheirs;
			}
		}
	}
	std::erase_if(records, [this](const SObjectiveHolders& record) {
		return record.country.GetIndex() == m_Tag.GetIndex() || (record.ofOurs == 0 && record.ofTheirs == 0);
	});
	return records;
}

namespace
{
bool HasRealOverlord(const CCountryTag& overlord)
{
	return overlord.IsValid();
}

// The province's controller (or owner) is the country or one of its vassals.
bool HeldBy(const CCountryTag& holder, const CCountryTag& country)
{
	if (holder.GetIndex() == country.GetIndex())
		return true;
	const CCountry* held = holder.IsValid() ? holder.GetCountry() : nullptr;
	return held != nullptr && held->GetOverlordTag().IsValid() && held->GetOverlordTag().GetIndex() == country.GetIndex();
}

// Share of the objectives needed: count / needed, -0.001 when nothing is needed.
CFixedPoint DominanceShare(int count)
{
	const int needed = NMilitary::DOMINANCE_VICTORY_COUNT;
	if (needed == 0)
		return CFixedPoint::FromRaw(-1);
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(std::int64_t{count} * 1000 / needed));
}
}

int CCountry::GetStatus() const
{
	if (HasRealOverlord(m_Overlord))
		return STATUS_SATELLITE;
	return m_LandDominanceObjectives.empty() ? STATUS_MINOR_POWER : STATUS_MAJOR_POWER;
}

std::string CCountry::GetStatusText() const
{
	static const char* const keys[] = {"CS_MAJOR_POWER", "CS_MINOR_POWER", "CS_SATELLITE"};
	return Localise(keys[GetStatus()]);
}

bool CCountry::HasDominanceObjectives() const
{
	return !m_LandDominanceObjectives.empty() && !m_NavalDominanceObjectives.empty();
}

void CCountry::UpdateDominance()
{
	m_DominanceFromSave = false;
	m_LandDominance = false;
	m_NavalDominance = false;
	m_LandDominanceShare = CFixedPoint();
	m_NavalDominanceShare = CFixedPoint();
	m_OverallDominanceShare = CFixedPoint();
	if (HasRealOverlord(m_Overlord) || m_LandDominanceObjectives.empty())
		return;
	CGameState* state = CGameState::GetInstance();
	auto count = [&](const std::vector<int>& objectives) {
		int held = 0;
		for (int id : objectives)
		{
			const CProvince* province = state->FindProvince(id);
			if (province != nullptr && HeldBy(province->GetController(), m_Tag))
				++held;
		}
		return held;
	};
	const int land = count(m_LandDominanceObjectives);
	const int naval = count(m_NavalDominanceObjectives);
	m_LandDominance = land >= NMilitary::DOMINANCE_VICTORY_COUNT;
	m_NavalDominance = naval >= NMilitary::DOMINANCE_VICTORY_COUNT;
	m_LandDominanceShare = DominanceShare(land);
	m_NavalDominanceShare = DominanceShare(naval);
	m_OverallDominanceShare = CFixedPoint::FromRaw(
		(std::min(m_LandDominanceShare.GetRaw(), 1000) + std::min(m_NavalDominanceShare.GetRaw(), 1000)) / 2);
	state->UpdateLandDominantTag();
	state->UpdateNavalDominantTag();
}

CCountry::SObjectiveHolders CCountry::CountDominanceHoldings(const CCountry& other) const
{
	CGameState* state = CGameState::GetInstance();
	SObjectiveHolders record;
	record.country = other.GetTag();
	auto count = [&](const CCountry& listing, const CCountryTag& holder) {
		int held = 0;
		for (const std::vector<int>* objectives : {&listing.m_LandDominanceObjectives, &listing.m_NavalDominanceObjectives})
		{
			for (int id : *objectives)
			{
				const CProvince* province = state->FindProvince(id);
				if (province != nullptr && HeldBy(province->GetOwner(), holder))
					++held;
			}
		}
		return held;
	};
	record.ofTheirs = count(other, m_Tag);
	record.ofOurs = count(*this, other.GetTag());
	return record;
}

void CCountry::SetLandDominance(bool reached, CFixedPoint share)
{
	m_LandDominance = reached;
	m_LandDominanceShare = share;
}

void CCountry::SetNavalDominance(bool reached, CFixedPoint share)
{
	m_NavalDominance = reached;
	m_NavalDominanceShare = share;
}

// Upkeep of the country's map

bool CCountry::CheckCapital()
{
	const CGameState* state = CGameState::GetInstance();
	const CProvince* capital = m_Capital != 0 ? state->FindProvince(m_Capital) : nullptr;
	if (capital != nullptr && capital->GetOwner() == m_Tag)
		return false;
	if (m_Capital == 0 && m_Tag.IsValid() && !m_Tag.IsRebel() && !m_OwnedProvinces.empty())
		CLog("country", __LINE__, LOG_GAME) << m_Tag.GetText() << " has NO capital defined." << std::endl;
	if (m_OwnedProvinces.empty())
		return false;
	const int chosen = PickNewCapital();
	if (chosen == 0)
		return false;
	SetCapital(chosen);
	return true;
}

// The periodic passes

void CCountry::DailyUpdate()
{
	CGameState* state = CGameState::GetInstance();
	const CDate now = state->GetDate();
	CheckCapital();
	ChargeWarExhaustionForLosses();
	for (const CCountryTag& enemy : m_Enemies)
	{
		if (CRelation* relation = GetRelation(enemy.GetIndex()))
			relation->SetLastWar(now);
	}
	HandleDueLoans();
	TakeDatedRulers();
	HoldElection();
	DropStaleDiplomaticActions();
	ExpireFogRemovals();
	CFixedPoint casualties;
	for (CUnit* unit : CUnitList(m_Units))
	{
		unit->DailyUpdate();
		casualties += unit->DailyAttritionAndReinforcement(unit->IsReinforcementAllowed());
	}
	AddTricklebackManpower(casualties.GetRaw() / 1000);
	CRebelManager::GetInstance()->MonthlyCheck(*this);
	// A country without land has nowhere to keep an army, and no pulse.
	if (!m_OwnedProvinces.empty())
		FireBiYearlyPulse();
	else if (!m_Tag.IsRebel())
	{
		for (CUnit* unit : m_Units)
			state->QueueUnitDeletion(*unit);
	}
	ResupplyUnits();
	for (CRallyPoint& point : m_RallyPoints)
		point.DailyUpdate(m_Tag);
	m_LandQuality = CFixedPoint::FromRaw(-1000);
	m_NavalQuality = CFixedPoint::FromRaw(-1000);
	m_AI.UpdateConsolidate();
}

void CCountry::ChargeWarExhaustionForLosses()
{
	if (m_AccumulatedCasualties <= WAR_EXHAUSTION_LOSSES)
		return;
	AddWarExhaustion(CFixedPoint(m_AccumulatedCasualties) * NMilitary::WAR_EXHAUSTION_THOUSANDLOSS / CFixedPoint(1000));
	m_AccumulatedCasualties = 0;
}

void CCountry::FireBiYearlyPulse()
{
	const CDate& now = CGameState::GetInstance()->GetDate();
	const int year = now.GetYear();
	if (year % 2 != 0 || now.GetDayOfYear() % CDate::DAYS_PER_YEAR != (year + m_Tag.GetIndex()) % CDate::DAYS_PER_YEAR)
		return;
	CScriptScope scope(GetSynchedRandomLogged(RANDOM_SITE_BI_YEARLY_PULSE, 0));
	scope.SetCountry(m_Tag);
	COnActionDatabase::GetInstance()->Fire("on_bi_yearly_pulse", scope);
}

void CCountry::ParallelUnitRecovery(SParallelDayResult& result)
{
	const bool computerRun = CGameState::GetInstance()->IsAIControlled(m_Tag.GetIndex());
	for (CUnit* unit : m_Units)
	{
		unit->DailyRecovery();
		if (unit->IsArmy() && unit->GetNumSubUnits() == 0 && computerRun)
			result.unitsToRemove.push_back(unit);
	}
}

void CCountry::ParallelDailyUpdate(SParallelDayResult& result)
{
	result.cachedDataUpdated = RefreshStaleFigures(result.provinceSnapshot);
	if (!m_AI.IsInitialized() && !m_AI.IsStatic() && !CGameState::GetInstance()->IsTutorial())
		m_AI.Initialize();
}

bool CCountry::RefreshStaleFigures(bool fromSnapshot)
{
	if (m_CachedDataDirty)
	{
		RebuildCachedData(fromSnapshot);
		UpdateModifiers(fromSnapshot);
		m_RuleSet.Clear();
		return true;
	}
	if (m_RebelThreatDirty)
		UpdateThreatenedProvinces();
	return false;
}

void CCountry::UpdateCachedData()
{
	RebuildCachedData();
	FinishCachedDataUpdate();
}

void CCountry::FinishCachedDataUpdate()
{
	RefreshStaleAIMemory();
	CheckVictory();
}

void CCountry::RefreshStaleAIMemory()
{
	static constexpr int MEMORY_YEARS = 20;
	const CGameState* state = CGameState::GetInstance();
	const CDate& stamp = m_AI.GetLastEvaluation();
	// A memory never evaluated in this run (a loaded one carries no stamp) waits for its monthly evaluation.
	if (!state->IsGameRunning() || stamp == CDate::InitNull())
		return;
	const auto years = [](const CDate& date) { return (date.GetHours() - CDate::YEAR_ZERO) / CDate::HOURS_PER_YEAR; };
	if (years(state->GetDate()) - years(stamp) >= MEMORY_YEARS)
		m_AI.Initialize();
}

void CCountry::CheckVictory()
{
	if (m_OwnedProvinces.empty() || m_Outcome != OUTCOME_NONE)
		return;
	const CGameState* state = CGameState::GetInstance();
	if (state->GetLandDominantTag() == m_Tag && state->GetNavalDominantTag() == m_Tag && ControlsEveryCore())
	{
		DecideGame(OUTCOME_DOMINANCE_VICTORY, OUTCOME_DOMINANCE_ALLY, OUTCOME_DOMINANCE_DEFEAT);
		return;
	}
	if (state->GetDate() >= NBase::END_DATE && GetPrestigeRank() == 1)
		DecideGame(OUTCOME_PRESTIGE_VICTORY, OUTCOME_PRESTIGE_ALLY, OUTCOME_PRESTIGE_DEFEAT);
}

bool CCountry::ControlsEveryCore() const
{
	return std::all_of(m_CoreProvinces.begin(), m_CoreProvinces.end(), [this](int id) {
		const CProvince* province = CGameState::GetInstance()->FindProvince(id);
		return province != nullptr && province->GetController() == m_Tag;
	});
}

void CCountry::DecideGame(int victory, int ally, int defeat)
{
	m_Outcome = victory;
	for (CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		if (other == nullptr || other == this || other->m_OwnedProvinces.empty())
			continue;
		const bool partner = m_Coalition != nullptr && m_Coalition->IsMember(other->m_Tag);
		other->m_Outcome = partner || other->m_Overlord == m_Tag ? ally : defeat;
	}
}

int CCountry::GetPrestigeRank() const
{
	if (m_Overlord.IsValid() || m_LandDominanceObjectives.empty())
		return 2 * CGameState::GetInstance()->GetNumCountries() + 5;
	int rank = 1;
	for (const CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		if (other != nullptr && !other->m_OwnedProvinces.empty() && !other->m_Overlord.IsValid() &&
			!other->m_LandDominanceObjectives.empty() && other->m_Prestige > m_Prestige)
			++rank;
	}
	return rank;
}

void CCountry::MonthlyUpdate(bool monthPassed)
{
	if (UpdateMonthFigures(monthPassed))
		m_AI.Initialize();
}

bool CCountry::UpdateMonthFigures(bool monthPassed)
{
	UpdateMilitaryRating();
	if (monthPassed)
	{
		UpdateTrust();
		UpdateDominance();
		RecordDominance();
	}
	UpdateTriggeredModifiers();
	UpdateModifiers();
	m_RuleSet.Clear();
	UpdateMaxManpower();
	if (!monthPassed)
		return false;
	BookTaxAndTribute();
	BookSubsidies();
	GainMonthlyManpower();
	SetPrecisePrestige(m_PrecisePrestige + PRESTIGE_PRECISION * m_Modifier.GetValue(MODIFIER_PRESTIGE));
	UpdateMonthlyWarExhaustion();
	ChargeLoanInterest();
	AddExpense(EXPENSE_LAND_MAINTENANCE, GetLandMaintenance());
	AddExpense(EXPENSE_NAVAL_MAINTENANCE, GetNavalMaintenance());
	CloseMonth();
	PostDebtCommand();
	m_EnvoyPools.front().AddValue(m_Modifier.GetValue(MODIFIER_DIPLOMATS));
	if (m_Tag.IsRebel() || m_OwnedProvinces.empty())
		return false;
	// Each seeds a scope of the country that the drift of relations does not read; both are drawn all the same,
	// so that the stream stays where every machine expects it.
	GetSynchedRandomLogged(RANDOM_SITE_MONTHLY_SCOPES, 0);
	GetSynchedRandomLogged(RANDOM_SITE_MONTHLY_SCOPES, 0);
	DriftRelations();
	m_IdeaPoints = std::max(m_IdeaPoints + CFixedPoint(m_Modifier.GetValue(MODIFIER_IDEA_POINTS).ToInt()), CFixedPoint());
	EndExpiredAgreements();
	return true;
}

void CCountry::ExpireFogRemovals()
{
	const CDate& now = CGameState::GetInstance()->GetDate();
	std::erase_if(m_FogRemovals, [&now](const CTagDate& removal) { return removal.m_Date <= now; });
}

void CCountry::UpdateTrust()
{
	const CDate& now = CGameState::GetInstance()->GetDate();
	if (now.GetMonth() != 0)
		return;
	const bool evenYear = now.GetYear() % 2 == 0;
	for (const CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		const CCountryTag tag = other != nullptr ? other->GetTag() : CCountryTag();
		CRelation* relation = GetRelation(tag.GetIndex());
		if (relation == nullptr || !tag.IsValid() || tag.IsRebel())
			continue;
		const bool enemy = tag.GetIndex() != m_Tag.GetIndex() && relation->GetWar() != nullptr;
		if (enemy || m_Tag.IsRebel())
		{
			relation->AddTrust(-1);
			continue;
		}
		if (!evenYear)
			continue;
		if (now.GetYear() - relation->GetLastWar().GetYear() >= PEACE_YEARS_FOR_TRUST)
			relation->AddDistrust(-1);
		const bool neighbour = std::find(m_Neighbours.begin(), m_Neighbours.end(), tag) != m_Neighbours.end();
		if (neighbour && relation->GetTrust() < NEIGHBOUR_TRUST_LIMIT)
			relation->AddTrust(1);
	}
}

void CCountry::RecordDominance()
{
	const CDate& now = CGameState::GetInstance()->GetDate();
	if (now.GetMonth() != 0 && now.GetMonth() != 6)
		return;
	m_Ledger.AddLandDominanceEntry(m_LandDominanceShare, now);
	m_Ledger.AddNavalDominanceEntry(m_NavalDominanceShare, now);
}

void CCountry::BookTaxAndTribute()
{
	const CFixedPoint income = GetProvinceTaxIncome();
	if (m_Overlord.IsValid())
		AddExpense(EXPENSE_VASSALS, income * NDiplomacy::VASSAL_TAX_PENALTY);
	AddIncome(INCOME_PROVINCE_TAX, income);
	for (const CCountry* vassal : CountryDatabase::GetInstance()->GetCountries())
	{
		if (vassal != nullptr && vassal != this && vassal->m_Overlord == m_Tag && m_Tag.IsValid())
			AddIncome(INCOME_VASSALS, vassal->GetProvinceTaxIncome() * NDiplomacy::VASSAL_TAX_PENALTY);
	}
}

void CCountry::UpdateMonthlyWarExhaustion()
{
	const CFixedPoint maximum = m_Modifier.GetValue(MODIFIER_MAX_WAR_EXHAUSTION);
	if (!m_Tag.IsRebel())
	{
		AddWarExhaustion(m_Modifier.GetValue(MODIFIER_WAR_EXHAUSTION));
		return;
	}
	SetPrecisePrestige(CFixedPoint());
	m_WarExhaustion = std::min(CFixedPoint(), maximum);
}

void CCountry::CloseMonth()
{
	m_Ledger.MonthlyUpdate();
	const CLedger::IncomeTable& income = m_Ledger.GetLastMonthIncome();
	const CFixedPoint estimated = income[INCOME_TOTAL] - income[INCOME_AGREEMENTS] - income[INCOME_EVENTS];
	m_EstimatedMonthlyIncome = std::max(estimated, CFixedPoint::FromRaw(1));
	EstimateMonthlyExpenses();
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

void CCountry::AddDiplomaticAction(std::unique_ptr<CDiplomaticAction> action)
{
	const CGameState* state = CGameState::GetInstance();
	if (!state->IsAIControlled(m_Tag.GetIndex()) && !IsLocalPlayerCountry())
		return;
	action->SetLastCommandDate(TodaysDate());
	m_DiplomaticActions.push_back(std::move(action));
}

void CCountry::AddOfferedAction(int type, const CCountryTag& target, bool allowed,
	std::vector<std::unique_ptr<CDiplomaticAction>>& list) const
{
	std::unique_ptr<CDiplomaticAction> action = CreateOwnedDiplomaticAction(type);
	if (action == nullptr)
		return;
	action->SetCountries(m_Tag, target);
	action->SetValue(allowed);
	list.push_back(std::move(action));
}

void CCountry::BuildOfferedActions(const CCountryTag& target, std::vector<std::unique_ptr<CDiplomaticAction>>& list) const
{
	const CRelation* towards = GetRelation(target.GetIndex());
	const CCountry* other = target.GetCountry();
	const CRelation* back = other != nullptr ? other->GetRelation(m_Tag.GetIndex()) : nullptr;
	if (towards == nullptr || back == nullptr)
		return;
	AddOfferedAction(towards->GetWar() != nullptr ? KEYWORD_REQUESTPEACE : KEYWORD_DECLAREWAR, target, true, list);
	const bool partner = IsInCoalitionWith(target);
	if (partner && IsAtWarWith(m_Coalition->GetTarget()) && !GetCallableWars(m_Tag, target, CCountryTag()).empty())
		AddOfferedAction(KEYWORD_CALLACTION, target, true, list);
	else if (partner && other->IsAtWarWith(m_Coalition->GetTarget()))
		AddOfferedAction(KEYWORD_JOIN_WAR_ACTION, target, true, list);
	AddOfferedAction(KEYWORD_ALLIANCEACTION, target, !partner, list);
	if (IsCoalitionLeader() || CCoalition::FindCoalitionTarget(*this).IsValid())
		AddOfferedAction(KEYWORD_COALITION_PROMOTE, target, true, list);
	if (!m_Overlord.IsValid())
		AddOfferedAction(KEYWORD_GUARANTEEACTION, target, true, list);
	AddOfferedAction(KEYWORD_MILACCESS, target, !towards->HasMilitaryAccess(), list);
	AddOfferedAction(KEYWORD_OFFERMILACCESS, target, !back->HasMilitaryAccess(), list);
	for (int type : {KEYWORD_INCREASE_RELATION_ACTION, KEYWORD_DECREASE_RELATION_ACTION, KEYWORD_INSULTACTION})
		AddOfferedAction(type, target, true, list);
	if (!towards->ReceivesSubsidies())
		AddOfferedAction(KEYWORD_WARSUBSIDY, target, !towards->GivesSubsidies(), list);
	for (int type : {KEYWORD_SEND_EXPEDITIONARY_FORCE, KEYWORD_REQUEST_EXPEDITIONARY_FORCE, KEYWORD_RETURN_EXPEDITIONARY_FORCE})
		AddOfferedAction(type, target, true, list);
}

void CCountry::ClearDiplomaticActions()
{
	m_DiplomaticActions.clear();
}

void CCountry::DropStaleDiplomaticActions()
{
	if (!CGameState::GetInstance()->IsAIControlled(m_Tag.GetIndex()))
		return;
	const int32_t now = TodaysDate().GetHours();
	std::erase_if(m_DiplomaticActions, [now](const std::unique_ptr<CDiplomaticAction>& action) {
		return now - action->GetLastCommandDate().GetHours() > DIPLOMATIC_ACTION_LIFETIME_HOURS;
	});
}

bool CCountry::IsDiplomatEnRoute(int index) const
{
	// By whole days: the diplomat still counts as away on the day it comes back.
	const CRelation* relation = GetRelation(index);
	return relation != nullptr &&
		relation->GetLastSendDiplomat().GetHours() / CDate::HOURS_PER_DAY >= TodaysDate().GetHours() / CDate::HOURS_PER_DAY;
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
		const CProvince* province = FindProvinceIfStarted(id);
		if (province == nullptr || !province->IsOwnedPort())
			continue;
		++ports;
		if (province->IsBlockaded() || province->GetController().GetIndex() != m_Tag.GetIndex())
			++blockaded;
	}
	m_BlockadedPortShare = ports > 0 ? CFixedPoint(blockaded) / CFixedPoint(ports) : CFixedPoint();
}

// War capacity, building permission and the country's explanatory texts

namespace
{

// A product of thousandths in 64 bits, truncated toward zero.
std::int64_t Scaled(std::int64_t raw, std::int64_t factor)
{
	return raw * factor / 1000;
}

// Thousandths kept within the range of a value, so that the strength of a great country does not wrap around.
CFixedPoint ClampedValue(std::int64_t raw)
{
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(
		std::clamp<std::int64_t>(raw, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
}

// The tooltip line of a step of the war capacity: the text, then the signed change, green when it is good.
void AddWarCapacityLine(std::string* tooltip, const std::string& text, int change)
{
	if (tooltip != nullptr)
		*tooltip += text + FormatIntSignedColoured(change, true) + "\n";
}

// A whole number from thousandths, the nearest one, ties to the even one.
int RoundHalfToEven(std::int64_t thousandths)
{
	std::int64_t whole = thousandths / 1000;
	std::int64_t rest = thousandths % 1000;
	if (rest < 0)
	{
		--whole;
		rest += 1000;
	}
	if (rest > 500 || (rest == 500 && whole % 2 != 0))
		++whole;
	return static_cast<int>(whole);
}

// The wars the country's relations hold, each once, in the order of the relations.
std::vector<CWar*> GetWarsOf(const std::vector<CRelation>& relations)
{
	std::vector<CWar*> wars;
	for (const CRelation& relation : relations)
	{
		if (relation.GetWar() != nullptr)
			VectorAddOnce(wars, relation.GetWar());
	}
	return wars;
}

bool IsOnSide(const std::vector<CCountryTag>& side, const CCountryTag& tag)
{
	return std::any_of(side.begin(), side.end(), [&tag](const CCountryTag& member) { return member.GetIndex() == tag.GetIndex(); });
}

bool OwnsProvinces(const CCountry* country)
{
	return country != nullptr && country->GetNumOwnedProvinces() > 0;
}

// The first four countries of the wish list that own provinces.
CList<CCountryTag> FirstOwningCountries(const std::vector<CCountryAI::SCountryWish>& wishes)
{
	static constexpr int MAX_LISTED = 4;
	CList<CCountryTag> tags;
	int listed = 0;
	for (const CCountryAI::SCountryWish& wish : wishes)
	{
		if (listed == MAX_LISTED)
			break;
		if (!OwnsProvinces(wish.country.GetCountry()))
			continue;
		tags.PushBack(wish.country);
		++listed;
	}
	return tags;
}

void AddStatusLine(std::vector<std::string>& lines, const char* key, const std::string& list)
{
	lines.push_back(Localise1(key, "LIST", list));
}

void AddStatusLine(std::vector<std::string>& lines, const char* key, const CList<CCountryTag>& tags)
{
	if (!tags.IsEmpty())
		AddStatusLine(lines, key, FormatTagList(tags));
}
}

CFixedPoint CCountry::GetMilitaryStrength() const
{
	int generals = 0;
	for (const CLeader* leader : m_Leaders)
		generals += leader->IsGeneral() ? 1 : 0;
	std::int64_t strength = Scaled(std::int64_t{6} * m_MaxManpower.GetRaw() + m_Manpower.GetRaw(), 20);
	strength += Scaled(m_Units.GetArmyStrength().GetRaw(), 30);
	strength += std::int64_t{m_Units.GetNavalStrength()} * 30000;
	strength = Scaled(strength, 1000 + std::int64_t{50} * GetMonarch().GetMIL());
	strength = Scaled(strength, 1000 + std::min<std::int64_t>(300, std::int64_t{50} * generals));
	return ClampedValue(Scaled(strength, 1000 + std::int64_t{100} * GetIdeaCount()));
}

CFixedPoint CCountry::GetNavalPower() const
{
	int admirals = 0;
	for (const CLeader* leader : m_Leaders)
		admirals += leader->IsAdmiral() ? 1 : 0;
	const std::int64_t power = Scaled(std::int64_t{m_Units.GetNavalStrength()} * 1000, 1000 + std::int64_t{100} * GetMonarch().GetMIL());
	return ClampedValue(Scaled(power, 1000 + std::min<std::int64_t>(300, std::int64_t{100} * admirals)));
}

int CCountry::GetWarCapacity(std::string* tooltip) const
{
	static constexpr int BASE = 100;
	static constexpr int CAPITAL_LOST = 75;
	if (tooltip != nullptr)
		*tooltip += Localise("BASE") + " " + FormatIntSignedColoured(BASE, true) + "\n";
	int result = BASE;
	const CProvince* capital = FindProvinceIfStarted(m_Capital);
	if (capital == nullptr || capital->GetController().GetIndex() != m_Tag.GetIndex())
	{
		result = CAPITAL_LOST;
		AddWarCapacityLine(tooltip, Localise("WC_CAPITAL_LOST"), CAPITAL_LOST - BASE);
	}

	// The supply areas that tell near enemies from those overseas are not kept yet: every enemy counts in full.
	std::int64_t own = 0;
	std::int64_t enemy = 0;
	std::vector<int> counted;
	for (const CWar* war : GetWarsOf(m_Relations))
	{
		const bool attacking = IsOnSide(war->GetAttackers(), m_Tag);
		if (!attacking && !IsOnSide(war->GetDefenders(), m_Tag))
			continue;
		for (const CCountryTag& ally : attacking ? war->GetAttackers() : war->GetDefenders())
		{
			const CCountry* country = ally.GetCountry();
			if (country == nullptr || std::find(counted.begin(), counted.end(), ally.GetIndex()) != counted.end())
				continue;
			counted.push_back(ally.GetIndex());
			const std::int64_t strength = country->GetMilitaryStrength().GetRaw();
			own += country == this ? strength : strength * 1000 / 5000;
		}
		for (const CCountryTag& foe : attacking ? war->GetDefenders() : war->GetAttackers())
		{
			if (const CCountry* country = foe.GetCountry())
				enemy += country->GetMilitaryStrength().GetRaw();
		}
	}

	std::int64_t ratio = (own + 10000) * 1000 / (enemy + 10000);
	if (ratio <= 330)
		ratio = 340;
	else if (ratio > 3000)
		ratio = 3000;
	if (ratio > 1000)
		ratio = 1000 + (ratio - 1000) * 1000 / 2000;
	const int scaled = RoundHalfToEven(result * ratio);
	AddWarCapacityLine(tooltip, Localise("WC_MILITARY_RATIO"), scaled - result);
	result = scaled;

	if (m_ControlledProvinces.empty())
		return 0;
	int rebelHeld = 0;
	for (int id : m_OwnedProvinces)
	{
		const CProvince* province = FindProvinceIfStarted(id);
		if (province != nullptr && province->GetEffectiveController().IsRebel())
			++rebelHeld;
	}
	const int occupation = rebelHeld * 100 / static_cast<int>(m_ControlledProvinces.size());
	result -= occupation;
	if (occupation != 0)
		AddWarCapacityLine(tooltip, Localise("WC_REBEL_OCCUPATION"), -occupation);
	const int exhaustion = (m_WarExhaustion * CFixedPoint(3)).GetRaw() / 1000;
	if (exhaustion > 0)
	{
		result -= exhaustion;
		AddWarCapacityLine(tooltip, Localise("WC_WAR_EXHAUSTION"), -exhaustion);
	}
	return std::clamp(result, 0, BASE);
}

namespace
{
// A building construction of the province that has not reached its end date yet.
bool IsBuildingUnderConstruction(const CProvince& province)
{
	const CDate& today = CGameState::GetInstance()->GetDate();
	for (const std::unique_ptr<CConstruction>& item : province.GetConstructions())
		if (item->IsBuilding() && today < item->GetEndDate())
			return true;
	return false;
}
}

bool CCountry::CanBuildBuilding(const CBuilding& building, const CProvince& province, std::string* tooltip) const
{
	const char* refusal = nullptr;
	if (province.GetController().GetIndex() != province.GetOwner().GetIndex())
		refusal = "BUILD_BUILDING_TIP_NOT_PROVINCE_OWNER";
	else if (IsBuildingUnderConstruction(province))
		refusal = "BUILD_BUILDING_TIP_ALREADY_BUILDING";
	else if (m_RuleSet.IsSet(RULE_CAN_NOT_BUILD_BUILDINGS))
		refusal = "FACTION_CANNOT_BUILD_BUILDINGS";
	if (refusal == nullptr)
		return CanBuildBuildingHere(building, province, tooltip);
	if (tooltip != nullptr)
		*tooltip = Localise(refusal);
	return false;
}

bool CCountry::CanBuildBuildingHere(const CBuilding& building, const CProvince& province, std::string* tooltip) const
{
	const char* refusal = nullptr;
	if (province.HasBuilding(building))
		refusal = "BUILD_BUILDING_TIP_ALREADY_BUILT";
	else if (building.HasRealPrevious() && !province.HasBuilding(*building.GetPrevious()))
		refusal = "BUILD_BUILDING_TIP_PREREQUISITES";
	if (refusal == nullptr)
		return building.IsAllowed(province, tooltip);
	if (tooltip != nullptr)
		*tooltip = Localise(refusal);
	return false;
}

std::string CCountry::GetBlockadedPortsTooltip() const
{
	std::string text = Localise("CV_BLOCKADED_PORTS") + ":\n" + COLOUR_YELLOW;
	int ports = 0;
	int blockaded = 0;
	for (int id : m_OwnedProvinces)
	{
		const CProvince* province = FindProvinceIfStarted(id);
		if (province == nullptr || province->GetPort() == nullptr)
			continue;
		++ports;
		if (province->IsBlockaded() || province->GetController().GetIndex() != province->GetOwner().GetIndex())
		{
			++blockaded;
			text += province->GetName() + "\n";
		}
	}
	return text + COLOUR_END +
		Localise2("PORTS_BLOCKADED", "VALUE", IntToString(blockaded), "MAX", IntToString(ports));
}

std::vector<std::string> CCountry::GetDiplomaticStatusLines() const
{
	std::vector<CWar*> wars;
	CList<CCountryTag> truces, vassals, overlords, guaranteedBy, guaranteeing, pays, receives, givesAccess, hasAccess;
	const int self = m_Tag.GetIndex();
	const CGameState* state = CGameState::GetInstance();
	const std::vector<CCountry*>& countries = state->GetCountries();
	for (int index = 0; index < static_cast<int>(countries.size()); ++index)
	{
		const CCountry* other = countries[static_cast<std::size_t>(index)];
		const CRelation* relation = GetRelation(index);
		if (!OwnsProvinces(other) || relation == nullptr)
			continue;
		const CRelation* back = other->GetRelation(self);
		// A relation holds one war, yet two countries may fight each other in more than one.
		for (const std::unique_ptr<CWar>& war : state->GetActiveWars())
		{
			if (war->AreEnemies(m_Tag, other->GetTag()))
				VectorAddOnce(wars, war.get());
		}
		if (other->GetOverlordTag().IsValid() && other->GetOverlordTag().GetIndex() == self)
			vassals.PushBack(other->GetTag());
		if (m_Overlord.IsValid() && m_Overlord.GetIndex() == index)
			overlords.PushBack(other->GetTag());
		if (relation->IsGuaranteedBy())
			guaranteedBy.PushBack(other->GetTag());
		if (relation->IsGuaranteeing())
			guaranteeing.PushBack(other->GetTag());
		if (relation->HasTruce())
			truces.PushBack(other->GetTag());
		if (relation->GivesSubsidies())
			pays.PushBack(other->GetTag());
		if (relation->ReceivesSubsidies())
			receives.PushBack(other->GetTag());
		if (back != nullptr && back->HasMilitaryAccess())
			givesAccess.PushBack(other->GetTag());
		if (relation->HasMilitaryAccess())
			hasAccess.PushBack(other->GetTag());
	}

	std::vector<CList<CCountryTag>> warNames(wars.size());
	CList<CCountryTag> leaders;
	for (std::size_t i = 0; i < wars.size(); ++i)
	{
		const bool attacking = IsOnSide(wars[i]->GetAttackers(), m_Tag);
		const std::vector<CCountryTag>& enemies = attacking ? wars[i]->GetDefenders() : wars[i]->GetAttackers();
		for (const CCountryTag& enemy : enemies)
			warNames[i].PushBack(enemy);
		if (!enemies.empty())
			leaders.PushBack(enemies.front());
	}

	std::vector<std::string> lines;
	for (const CList<CCountryTag>& names : warNames)
	{
		if (!names.IsEmpty())
			AddStatusLine(lines, "ATWARWITH", FormatTagList(names, leaders));
	}
	AddStatusLine(lines, "TRUCEWITH", truces);
	if (m_Coalition != nullptr)
		AddStatusLine(lines, "ALLIEDWITH", FormatCountryList(m_Coalition->GetMembers()));
	AddStatusLine(lines, "LEADVASSAL", vassals);
	AddStatusLine(lines, "AMVASSAL", overlords);
	AddStatusLine(lines, "GUARANTEED", guaranteedBy);
	AddStatusLine(lines, "GUARANTING", guaranteeing);
	AddStatusLine(lines, "PAYSUB", pays);
	AddStatusLine(lines, "GETSUB", receives);
	AddStatusLine(lines, "CD_GIVESACCESS", givesAccess);
	AddStatusLine(lines, "CD_HASACCESS", hasAccess);
	AddStatusLine(lines, "RIVALSWITH", FirstOwningCountries(m_AI.GetRivals()));
	AddStatusLine(lines, "THREATENEDBY", FirstOwningCountries(m_AI.GetThreatCountries()));
	return lines;
}

std::string CCountry::GetDiplomaticStatusText() const
{
	std::string text;
	const std::vector<std::string> lines = GetDiplomaticStatusLines();
	for (std::size_t i = 0; i < lines.size(); ++i)
		text += (i % 2 == 0 ? COLOUR_WHITE : COLOUR_YELLOW) + lines[i] + "\n";
	return text;
}

bool CCountry::IsFogRemoved(int index) const
{
	const CountryDatabase& countries = *CountryDatabase::GetInstance();
	return std::any_of(m_FogRemovals.begin(), m_FogRemovals.end(), [&countries, index](const CTagDate& grant) {
		return countries.FindTag(grant.m_Tag).GetIndex() == index && TodaysDate() < grant.m_Date;
	});
}

void CCountry::LiftFogOfWar(const CCountryTag& tag, int months)
{
	CDate end = TodaysDate();
	end.AddMonths(months);
	for (CTagDate& grant : m_FogRemovals)
	{
		if (grant.m_Tag == tag.GetText())
		{
			grant.m_Date = end;
			return;
		}
	}
	m_FogRemovals.emplace_back();
	m_FogRemovals.back().m_Tag = tag.GetText();
	m_FogRemovals.back().m_Date = end;
}

void CCountry::AddIdeaPoints(CFixedPoint delta)
{
	m_IdeaPoints = std::max(m_IdeaPoints + delta, CFixedPoint());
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

int CCountry::GetNumTotalPorts() const
{
	return static_cast<int>(std::count_if(m_OwnedProvinces.begin(), m_OwnedProvinces.end(), [](int id) {
		const CProvince* province = FindProvinceIfStarted(id);
		return province != nullptr && province->IsOwnedPort();
	}));
}

int CCountry::GetNumOwnedCores() const
{
	return static_cast<int>(std::count_if(m_OwnedProvinces.begin(), m_OwnedProvinces.end(), [this](int id) {
		const CProvince* province = FindProvinceIfStarted(id);
		return province != nullptr && province->IsCoreOf(m_Tag);
	}));
}

int CCountry::GetNumVassals() const
{
	const std::vector<CCountry*>& countries = CountryDatabase::GetInstance()->GetCountries();
	return static_cast<int>(std::count_if(countries.begin(), countries.end(), [this](const CCountry* country) {
		const CCountryTag& tag = country->GetTag();
		return tag.IsValid() && !tag.IsRebel() && country != this && country->GetNumOwnedProvinces() > 0 &&
			country->GetOverlordTag() == m_Tag && m_Tag.IsValid();
	}));
}

int CCountry::GetNumLeaders(int type) const
{
	return static_cast<int>(
		std::count_if(m_Leaders.begin(), m_Leaders.end(), [type](const CLeader* leader) { return leader->GetLeaderType() == type; }));
}

bool CCountry::CanBeAnnexed(const CCountryTag& receiver) const
{
	if (static_cast<int>(m_OwnedProvinces.size()) > NDiplomacy::MAX_ANNEX_SIZE)
		return false;
	int cities = 0;
	CFixedPoint cost;
	for (int id : m_OwnedProvinces)
	{
		const CProvince* province = FindProvinceIfStarted(id);
		if (province == nullptr)
			continue;
		if (province->IsCity() && cities < 2)
			++cities;
		cost += GetPeaceTermCost(receiver, KEYWORD_PO_DEMAND_PROVINCES, m_Tag, CCountryTag(), 0, id);
	}
	return cities < 2 || cost <= NDiplomacy::MAX_ANNEX_COST;
}
