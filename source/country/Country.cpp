#include "country/Country.h"

#include "core/Log.h"
#include "country/CountryDatabase.h"
#include "country/Government.h"
#include "country/GovernmentDatabase.h"
#include "country/Idea.h"
#include "country/IdeaDatabase.h"
#include "country/IdeaGroup.h"
#include "country/Loan.h"
#include "diplomacy/Coalition.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageValue.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/Leader.h"
#include "military/Navy.h"
#include "rules/DataFile.h"
#include "rules/Defines.h"
#include "rules/LeaderDatabase.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace
{
// The least morale of regiments and ships, whatever the modifiers.
constexpr CFixedPoint MIN_MORALE = CFixedPoint::FromRaw(500);

// The colour of a country whose file gives none.
const CColor DEFAULT_COLOR(0.2f, 0.263f, 0.337f, 1.0f);
const char* const DEFAULT_GRAPHICAL_CULTURE = "latingfx";
// Prestige is kept a hundred times finer than it shows.
constexpr CFixedPoint PRESTIGE_PRECISION = CFixedPoint(100);

// Keys the country knows whose readers belong to the game's later parts (history, cultures, units, leaders,
// the computer player, pending diplomatic actions): passed over with their values, without a report.
const char* const LATER_KEYS[] = {"history", "primary_culture", "accepted_culture", "culture_group_union", "rally_point",
	"ai", "ai_hard_strategy", "declarewar", "requestpeace", "allianceaction",
	"guaranteeaction", "milaccess", "offermilaccess", "insultaction", "callaction", "warsubsidy", "sellprov",
	"increase_relation_action", "decrease_relation_action", "coalition_promote"};

// Keys a country file may carry that mean nothing to the game.
const int IGNORED_KEYWORDS[] = {KEYWORD_STATUS, KEYWORD_REGION, KEYWORD_HUMAN, KEYWORD_FULL_NAME};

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
	, m_Government(GovernmentDatabase::GetNoGovernment())
	, m_Color(DEFAULT_COLOR)
	, m_UnitGraphics(NGraphics::N_UNIT_SPRITE_LEVELS)
{
	m_EnvoyPools.emplace_back(KEYWORD_DIPLOMATS, CFixedPoint());
	m_Ledger.SetOwner(this);
	Reset();
}

CCountry::~CCountry()
{
	for (CUnit* unit : CUnitList(m_Units))
		delete unit;
}

void CCountry::Reset()
{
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
	m_Government = GovernmentDatabase::GetNoGovernment();
	m_Monarch.reset();
	m_PreviousMonarchs.clear();
	m_IdeaGroups.clear();
	m_FogRemovals.clear();
	m_TemporaryClaims.clear();
	m_Capital = 0;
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
	if (ReadEconomyMember(reader, keyword) || ReadRulerMember(reader, keyword) || ReadMapMember(reader, keyword) ||
		ReadListMember(reader, keyword) || ReadMilitaryMember(reader, keyword))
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
		SetMonarch(std::move(monarch));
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
		// Every leader read joins the leader database; an enabled one serves the country.
		CLeader* leader = CLeaderDatabase::GetInstance()->AddLeader(std::make_unique<CLeader>());
		reader.ReadObject(*leader);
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
	m_Ledger.BookManpowerChange(manpower - m_Manpower);
	m_Manpower = manpower;
}

void CCountry::AddOwnedProvince(int province)
{
	if (std::find(m_OwnedProvinces.begin(), m_OwnedProvinces.end(), province) == m_OwnedProvinces.end())
		m_OwnedProvinces.push_back(province);
}

void CCountry::RemoveOwnedProvince(int province)
{
	std::erase(m_OwnedProvinces, province);
}

void CCountry::AddCoreProvince(int province)
{
	if (std::find(m_CoreProvinces.begin(), m_CoreProvinces.end(), province) == m_CoreProvinces.end())
		m_CoreProvinces.push_back(province);
}

void CCountry::AddNeighbour(const CCountryTag& tag)
{
	if (std::find(m_Neighbours.begin(), m_Neighbours.end(), tag) == m_Neighbours.end())
		m_Neighbours.push_back(tag);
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

void CCountry::AddLeader(CLeader* leader, bool, bool)
{
	if (leader == nullptr || std::find(m_Leaders.begin(), m_Leaders.end(), leader) != m_Leaders.end())
		return;
	leader->SetCountry(m_Tag);
	m_Leaders.push_back(leader);
}

void CCountry::RemoveLeader(const CLeader* leader)
{
	std::erase(m_Leaders, leader);
}

CFixedPoint CCountry::GetLandMorale() const
{
	return std::max(m_Modifier.GetValue(MODIFIER_LAND_MORALE), MIN_MORALE);
}

CFixedPoint CCountry::GetNavalMorale() const
{
	return std::max(m_Modifier.GetValue(MODIFIER_NAVAL_MORALE), MIN_MORALE);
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

bool CCountry::HasWarWith(int index) const
{
	const CRelation* relation = GetRelation(index);
	return relation != nullptr && relation->GetWar() != nullptr;
}

bool CCountry::IsAtWarWith(const CCountryTag& tag) const
{
	if (tag.GetIndex() == m_Tag.GetIndex())
		return false;
	return m_Tag.IsRebel() || tag.IsRebel() || HasWarWith(tag.GetIndex());
}

bool CCountry::HasAccessTo(const CCountryTag& tag, bool allowAccessLinks) const
{
	if (tag.GetIndex() == m_Tag.GetIndex())
		return true;
	const CCountry* other = tag.GetCountry();
	if (other == nullptr)
		return false;
	const CCountryTag& overlord = other->GetOverlordTag();
	if (overlord.GetIndex() == m_Tag.GetIndex() && overlord.IsValid())
		return true;
	if (overlord.IsValid() && overlord == m_Overlord && !other->HasWarWith(m_Tag.GetIndex()))
		return true;
	if (other->GetCoalition() != nullptr && other->GetCoalition()->IsMember(m_Tag))
		return true;
	const CRelation* relation = GetRelation(tag.GetIndex());
	return allowAccessLinks && relation != nullptr && relation->HasMilitaryAccess();
}

bool CCountry::CanEnterProvince(const CProvince& province) const
{
	const CProvinceTemplate* provinceTemplate = province.GetTemplate();
	if (provinceTemplate != nullptr && provinceTemplate->IsImpassable())
		return false;
	const CCountryTag& owner = province.GetOwner();
	if (HasWarWith(owner.GetIndex()))
		return true;
	// Without an overlord this is the relation towards no country, which never holds a war.
	const CCountry* ownerCountry = owner.GetCountry();
	const bool land = provinceTemplate == nullptr || provinceTemplate->IsLand();
	if ((ownerCountry != nullptr && HasWarWith(ownerCountry->GetOverlordTag().GetIndex())) || !land)
		return true;
	if (HasAccessTo(province.GetController(), true) || HasAccessTo(owner, true))
		return true;
	return owner.IsValid() ? m_Tag.IsRebel() : true;
}

bool CCountry::IsBankrupt() const
{
	// In 64 bits: a define of many years must not wrap the date round.
	const std::int64_t years = NBase::BANKRUPCY_YEARS;
	const std::int64_t end = std::int64_t{m_LastBankrupt.GetHours()} + years * CDate::HOURS_PER_YEAR;
	return end >= CGameState::GetInstance()->GetDate().GetHours();
}

void CCountry::SetGovernment(const CGovernment* government)
{
	m_Government = government != nullptr ? government : GovernmentDatabase::GetNoGovernment();
}

const CMonarch& CCountry::GetMonarch() const
{
	return m_Monarch ? *m_Monarch : CMonarch::GetNoRuler();
}

void CCountry::SetMonarch(std::unique_ptr<CMonarch> monarch)
{
	m_Monarch = std::move(monarch);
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
