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
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageValue.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "rules/Building.h"
#include "rules/CultureDatabase.h"
#include "rules/DataFile.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The colour of a country whose file gives none.
const CColor DEFAULT_COLOR(0.2f, 0.263f, 0.337f, 1.0f);
const char* const DEFAULT_GRAPHICAL_CULTURE = "latingfx";
// Prestige is kept a hundred times finer than it shows.
constexpr CFixedPoint PRESTIGE_PRECISION = CFixedPoint(100);

// Keys the country knows whose readers belong to the game's later parts (history, cultures, units, leaders,
// the computer player, pending diplomatic actions): passed over with their values, without a report.
const char* const LATER_KEYS[] = {"history", "leader", "army",
	"navy", "garrison_unit", "rally_point", "ai", "ai_hard_strategy", "declarewar", "requestpeace", "allianceaction",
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
	, m_PrimaryCulture(CultureDatabase::GetNoCulture())
	, m_CultureGroupUnion(CultureDatabase::GetDefaultGroup())
	, m_Government(GovernmentDatabase::GetNoGovernment())
	, m_Color(DEFAULT_COLOR)
	, m_UnitGraphics(NGraphics::N_UNIT_SPRITE_LEVELS)
{
	m_EnvoyPools.emplace_back(KEYWORD_DIPLOMATS, CFixedPoint());
	m_Ledger.SetOwner(this);
	Reset();
}

CCountry::~CCountry() = default;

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
	m_PrimaryCulture = CultureDatabase::GetNoCulture();
	m_AcceptedCultures.clear();
	m_CultureGroupUnion = CultureDatabase::GetDefaultGroup();
	m_BuildingCounts.clear();
	m_BuildingConstructionCounts.clear();
	m_Government = GovernmentDatabase::GetNoGovernment();
	m_Monarch.reset();
	m_PreviousMonarchs.clear();
	m_IdeaGroups.clear();
	m_FogRemovals.clear();
	m_TemporaryClaims.clear();
	m_Capital = 0;
	m_OwnedProvinces.clear();
	m_ControlledProvinces.clear();
	m_CoreProvinces.clear();
	m_Modifier.Clear();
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
		ReadListMember(reader, keyword) || ReadCultureMember(reader, keyword))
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
		m_PrimaryCulture = culture;
	else if (!IsAcceptedCulture(culture))
		m_AcceptedCultures.push_back(culture);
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
	if (std::find(m_Neighbours.begin(), m_Neighbours.end(), tag) == m_Neighbours.end())
		m_Neighbours.push_back(tag);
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

// The country's side of its provinces and relations

namespace
{
void AddOnce(std::vector<int>& provinces, int province)
{
	if (std::find(provinces.begin(), provinces.end(), province) == provinces.end())
		provinces.push_back(province);
}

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

bool CCountry::HasIdeaAbility(int ability) const
{
	int mask = 0;
	for (const auto& [group, level] : m_IdeaGroups)
	{
		const std::vector<const CIdea*>& ideas = group->GetIdeas();
		for (int i = 0; i < level && i < static_cast<int>(ideas.size()); ++i)
			ideas[static_cast<std::size_t>(i)]->AddAbilities(mask);
	}
	return (mask & ability) != 0;
}

void CCountry::AddPrestige(CFixedPoint value)
{
	m_PrecisePrestige = m_PrecisePrestige + value * PRESTIGE_PRECISION;
	m_Prestige = m_PrecisePrestige / PRESTIGE_PRECISION;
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
