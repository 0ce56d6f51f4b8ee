/*
 * Keeps one country's weighted wishes (provinces to take, buildings to raise, countries to fear,
 * oppose, befriend or ask for passage) and answers questions about army, navy and building needs
 * from them. Initialising clears the lists, sets the building flags, picks a personality and then
 * evaluates. The evaluation steps build on each other: conquest wishes feed antagonism, and
 * threats and antagonism feed friendship. Those lists are kept sorted by one shared insert, so the
 * front entry is the largest and normalising can rely on it, while vassals and war targets stay in
 * order of arrival. Loading rebuilds the sorted lists through the same insert, but without size
 * limits.
 */
#include "ai/CountryAI.h"

#include "core/Log.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/Government.h"
#include "country/Monarch.h"
#include "diplomacy/PeaceOffer.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "gamestate/GameplaySettings.h"
#include "map/Adjacency.h"
#include "map/Area.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/UnitList.h"
#include "rules/Building.h"
#include "rules/Culture.h"
#include "rules/CultureDatabase.h"
#include "rules/Defines.h"
#include "rules/ModifierKey.h"
#include "rules/BuildingDatabase.h"
#include "rules/DataFile.h"
#include "rules/KeyValueRecords.h"
#include "script/KeywordRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <limits>

namespace
{
using Wishes = std::vector<CCountryAI::SCountryWish>;

// No list can grow past this size, so the trimming in AddSorted does not take place.
constexpr std::size_t NO_LIMIT = std::numeric_limits<std::size_t>::max();

// The unit type weights as the save writes them, with their place in the weight array.
struct SUnitTypeKey
{
	int keyword;
	int type;
};
// The order matters for writing only, as reading looks the keyword up. The type numbers index
// m_UnitWeights without a range check, so each must stay below NUM_UNIT_TYPES.
constexpr SUnitTypeKey UNIT_TYPE_KEYS[] = {{KEYWORD_MILITIA, 2}, {KEYWORD_GUARD, 0}, {KEYWORD_INFANTRY, 1},
	{KEYWORD_LIGHT_INFANTRY, 3}, {KEYWORD_CAVALRY, 4}, {KEYWORD_ARTILLERY, 5}, {KEYWORD_SERVICE, 6},
	{KEYWORD_BIG_SHIP, 7}, {KEYWORD_LIGHT_SHIP, 8}, {KEYWORD_GALLEY, 9}, {KEYWORD_TRANSPORT, 10}};

// The recent-request keys, in the order the save writes them, with their array.
struct SRecentKey
{
	int keyword;
	CCountryAI::ERecentRequest kind;
};
// The kind indexes m_Recent, and both WriteMembers and ReadMember go through this table, so a new
// kind of request needs an entry here to be saved at all.
constexpr SRecentKey RECENT_KEYS[] = {{KEYWORD_RECENT_ALLIANCEACTION, CCountryAI::RECENT_ALLIANCE},
	{KEYWORD_RECENT_MILACCESS, CCountryAI::RECENT_ACCESS}, {KEYWORD_RECENT_REQUESTPEACE, CCountryAI::RECENT_PEACE},
	{KEYWORD_RECENT_PROMOTE, CCountryAI::RECENT_PROMOTION}};

// Searches from the front and answers 0 when the country has no entry. In the vassal and war
// target lists an entry may itself hold 0, so there the answer does not tell the two cases apart.
int ValueOf(const Wishes& list, const CCountryTag& country)
{
	for (const CCountryAI::SCountryWish& wish : list)
	{
		if (wish.country == country)
			return wish.value;
	}
	return 0;
}

// Adds the value to the entry the match finds: a new entry only for a positive value, removed at 0 or below,
// kept after the entries of equal value, the smallest dropped beyond the limit.
template <class Wish, class Match>
void AddSorted(std::vector<Wish>& list, Wish wish, Match match, std::size_t limit)
{
	// The old entry is taken out before the sum is placed, so it can move up or down. With A 50, B
	// 30, C 30 and 20 more for C, the list becomes A 50, C 50, B 30.
	auto found = std::find_if(list.begin(), list.end(), match);
	if (found != list.end())
	{
		wish.value += found->value;
		list.erase(found);
	}
	// This comes after the erase: a negative addition that brings the sum to 0 or below thereby
	// removes the entry for good.
	if (wish.value <= 0)
		return;
	// The strict comparison finds the first smaller entry, so the new one lands behind its equals.
	// This also lets a saved list come back in the same order.
	auto place = std::find_if(list.begin(), list.end(), [&](const Wish& other) { return other.value < wish.value; });
	list.insert(place, wish);
	// In a full list a new entry smaller than all others is inserted at the end and cut off again
	// right here.
	if (list.size() > limit)
		list.resize(limit);
}

// Writes one object per wish under the same repeated keyword, front to back, which is the order
// ReadCountryWish receives them in.
void WriteCountryWishes(CScriptWriter& writer, int keyword, const Wishes& list)
{
	for (const CCountryAI::SCountryWish& wish : list)
	{
		CTagValue record;
		record.m_Tag = wish.country.GetText();
		record.m_Value = wish.value;
		writer.WriteObject(keyword, record);
	}
}

// PersonalityOf turns these words back into numbers, so the two must change together. A
// personality outside the three named ones is written as balanced and comes back as balanced.
const char* PersonalityWord(int personality)
{
	switch (personality)
	{
	case CCountryAI::PERSONALITY_MILITARY:
		return "military";
	case CCountryAI::PERSONALITY_CAPITAL:
		return "capital";
	case CCountryAI::PERSONALITY_DIPLOMACY:
		return "diplomacy";
	default:
		return "balanced";
	}
}

int PersonalityOf(const std::string& word)
{
	if (word == "military")
		return CCountryAI::PERSONALITY_MILITARY;
	if (word == "capital")
		return CCountryAI::PERSONALITY_CAPITAL;
	if (word == "diplomacy")
		return CCountryAI::PERSONALITY_DIPLOMACY;
	return CCountryAI::PERSONALITY_BALANCED;
}
}

// Wishes

void CCountryAI::AddWish(Wishes& list, const CCountryTag& country, int value, std::size_t limit) const
{
	// A country holds no wish about itself. Negative values do pass, since they are the way to
	// lower or remove an existing entry.
	if (value == 0 || country == m_Country)
		return;
	AddSorted(list, SCountryWish{country, value}, [&](const SCountryWish& wish) { return wish.country == country; },
		limit);
}

void CCountryAI::AddRival(const CCountryTag& country, int value)
{
	AddWish(m_Rivals, country, value, MAX_RIVALS);
}

void CCountryAI::AddThreat(const CCountryTag& country, int value)
{
	// Threats have no size limit, because EvaluateFriends walks the whole list to find whom a
	// possible friend could help against.
	AddWish(m_Threats, country, value, NO_LIMIT);
}

void CCountryAI::AddAntagonize(const CCountryTag& country, int value)
{
	AddWish(m_Antagonize, country, value, MAX_ANTAGONIZE);
}

void CCountryAI::AddBefriend(const CCountryTag& country, int value)
{
	// The limit follows the personality held at the time of the call, so the personality has to be
	// settled before friends are evaluated. Adding under the smaller limit also trims a list that
	// had grown under the larger one.
	AddWish(m_Befriend, country, value, IsDiplomatic() ? MAX_BEFRIEND_DIPLOMATIC : MAX_BEFRIEND);
}

void CCountryAI::AddMilitaryAccess(const CCountryTag& country, int value)
{
	AddWish(m_MilitaryAccess, country, value, MAX_MILITARY_ACCESS);
}

int CCountryAI::GetRival(const CCountryTag& country) const
{
	return ValueOf(m_Rivals, country);
}

int CCountryAI::GetThreat(const CCountryTag& country) const
{
	return ValueOf(m_Threats, country);
}

int CCountryAI::GetAntagonize(const CCountryTag& country) const
{
	return ValueOf(m_Antagonize, country);
}

int CCountryAI::GetBefriend(const CCountryTag& country) const
{
	return ValueOf(m_Befriend, country);
}

int CCountryAI::GetMilitaryAccessWish(const CCountryTag& country) const
{
	return ValueOf(m_MilitaryAccess, country);
}

void CCountryAI::AddVassalWish(const CCountryTag& country, int value)
{
	// Unlike AddWish this keeps no order, no limit and no lower bound: a sum of 0 or below stays
	// in the list as an entry.
	if (value == 0 || country == m_Country)
		return;
	for (SCountryWish& wish : m_Vassals)
	{
		if (wish.country == country)
		{
			wish.value += value;
			return;
		}
	}
	m_Vassals.push_back({country, value});
}

int CCountryAI::GetVassalWish(const CCountryTag& country) const
{
	return ValueOf(m_Vassals, country);
}

int CCountryAI::GetWarTargetWish(const CCountryTag& country) const
{
	return ValueOf(m_WarTargets, country);
}

void CCountryAI::AddConquerWish(int province, int value)
{
	// Without a game state, or with an unknown province, ownership can't be checked and the wish
	// is accepted. Only a province known to belong to this country is refused.
	const CGameState* state = CGameState::GetInstanceIfCreated();
	const CProvince* found = state ? state->FindProvince(province) : nullptr;
	if (value == 0 || (found != nullptr && found->GetOwner() == m_Country && m_Country.IsValid()))
		return;
	// A military country keeps its own, separate limit. The check runs on each addition, so the
	// lowest wishes fall off as better ones arrive.
	const std::size_t limit = IsMilitary() ? MAX_CONQUER_MILITARY : MAX_CONQUER;
	AddSorted(m_Conquer, SProvinceWish{province, value},
		[&](const SProvinceWish& wish) { return wish.province == province; }, limit);
}

int CCountryAI::GetConquerWish(int province) const
{
	for (const SProvinceWish& wish : m_Conquer)
	{
		if (wish.province == province)
			return wish.value;
	}
	return 0;
}

void CCountryAI::AddBuildingWish(const std::string& building, int province, int value)
{
	if (value == 0)
		return;
	// A wish is identified by building and province together, so the same building in two
	// provinces makes two entries.
	AddSorted(m_Buildings, SBuildingWish{building, province, value},
		[&](const SBuildingWish& wish) { return wish.province == province && wish.building == building; }, NO_LIMIT);
	// The cost is added on every call with a value other than 0, also when the call only changes
	// an existing entry. Loading therefore has to bypass this method, or the saved m_Treasury
	// would grow once more.
	const CCountry* country = GetOwnCountry();
	const BuildingDatabase* buildings = BuildingDatabase::GetInstanceIfCreated();
	if (country != nullptr && buildings != nullptr)
		m_Treasury += country->GetBuildingCost(*buildings->GetBuilding(building)).ToInt();
}

int CCountryAI::GetBuildingWish(const std::string& building, int province) const
{
	for (const SBuildingWish& wish : m_Buildings)
	{
		if (wish.province == province && wish.building == building)
			return wish.value;
	}
	return 0;
}

void CCountryAI::Normalize(Wishes& list, int limit)
{
	// Reading only the front is enough because the list is sorted with the largest first. Lists
	// already within the limit are left as they are, never stretched up to it.
	if (list.empty() || list.front().value <= limit)
		return;
	// A copy is needed, as the loop below overwrites the front entry first and the other entries
	// must still be divided by the old maximum. With limit 400, the values 800, 300 and 1 become
	// 400, 150 and 0.
	const std::int64_t largest = list.front().value;
	// The product is formed in 64 bits because value times limit can exceed an int. Truncation
	// keeps the order, so the list needs no new sort.
	for (SCountryWish& wish : list)
		wish.value = static_cast<int>(std::int64_t{wish.value} * limit / largest);
	// Small entries can truncate to 0, and the sorted lists hold positive values only, so those
	// entries go.
	std::erase_if(list, [](const SCountryWish& wish) { return wish.value <= 0; });
}

int CCountryAI::GetUnitTypeWeight(int type) const
{
	// A type outside the array reads as weight 0, and SetUnitTypeWeight ignores such a type in the
	// same way.
	return type >= 0 && type < NUM_UNIT_TYPES ? m_UnitWeights[static_cast<std::size_t>(type)] : 0;
}

void CCountryAI::SetUnitTypeWeight(int type, int weight)
{
	if (type >= 0 && type < NUM_UNIT_TYPES)
		m_UnitWeights[static_cast<std::size_t>(type)] = weight;
}

// These words are not the save's keywords. The result points into m_Recent, so the caller changes
// this object directly, and it is null for any other word.
CCountryAI::RecentRequests* CCountryAI::GetRecentRequests(const std::string& keyword)
{
	if (keyword == "requestpeace")
		return &m_Recent[RECENT_PEACE];
	if (keyword == "allianceaction")
		return &m_Recent[RECENT_ALLIANCE];
	if (keyword == "milaccess")
		return &m_Recent[RECENT_ACCESS];
	if (keyword == "promote_leader")
		return &m_Recent[RECENT_PROMOTION];
	return nullptr;
}

// One pair per country index. This has to run before a save is read, because ReadRecent refuses an
// index beyond the size set here. A negative count gives empty lists.
void CCountryAI::InitRecentRequests(int count)
{
	for (RecentRequests& requests : m_Recent)
		requests.assign(static_cast<std::size_t>(std::max(count, 0)), {0, 0});
}

CCountry* CCountryAI::GetOwnCountry() const
{
	// Null when the database doesn't exist or the tag's index is 0 or below. The evaluation steps
	// that use the result unchecked rely on BeginInitialize having tested it.
	const CountryDatabase* countries = CountryDatabase::GetInstanceIfCreated();
	return countries != nullptr && m_Country.GetIndex() > 0 ? countries->GetCountry(m_Country) : nullptr;
}

// Life cycle

void CCountryAI::Clear()
{
	// Personality, the static and consolidate settings and the two building flags are not reset
	// here; they outlive a new initialisation until something sets them again.
	m_Conquer.clear();
	m_WarTargets.clear();
	m_Vassals.clear();
	m_Threats.clear();
	m_Antagonize.clear();
	m_Befriend.clear();
	m_MilitaryAccess.clear();
	m_Buildings.clear();
	m_Rivals.clear();
	m_Treasury = 0;
	m_Army = 0;
	m_Navy = 0;
	m_UnitWeights.fill(0);
	m_BuildableCount = 0;
	// The pairs are set to 0 but not removed, because the length given by InitRecentRequests must
	// stay and the position is the country index.
	for (RecentRequests& requests : m_Recent)
		std::fill(requests.begin(), requests.end(), std::pair<int, int>{0, 0});
	m_Initialized = false;
}

void CCountryAI::MergeFrom(const CCountryAI& other)
{
	// Everything goes through the Add methods, so values are added to what is already here, the
	// limits of this country apply, and building wishes raise the treasury. War targets, unit
	// weights and army and navy sizes are not taken over.
	for (const SProvinceWish& wish : other.m_Conquer)
		AddConquerWish(wish.province, wish.value);
	for (const SBuildingWish& wish : other.m_Buildings)
		AddBuildingWish(wish.building, wish.province, wish.value);
	for (const SCountryWish& wish : other.m_Threats)
		AddThreat(wish.country, wish.value);
	for (const SCountryWish& wish : other.m_Antagonize)
		AddAntagonize(wish.country, wish.value);
	for (const SCountryWish& wish : other.m_Befriend)
		AddBefriend(wish.country, wish.value);
	for (const SCountryWish& wish : other.m_Rivals)
		AddRival(wish.country, wish.value);
	for (const SCountryWish& wish : other.m_Vassals)
		AddVassalWish(wish.country, wish.value);
	for (const SCountryWish& wish : other.m_MilitaryAccess)
		AddMilitaryAccess(wish.country, wish.value);
}

void CCountryAI::Initialize()
{
	// The work is split in two so that a caller can begin, gather the earlier strengths and then
	// finish. Here none are given, and the current strength of each country counts.
	if (BeginInitialize())
		FinishInitialize(nullptr);
}

bool CCountryAI::BeginInitialize()
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	const CCountry* country = GetOwnCountry();
	// All refusals come before Clear, so a country that can't be initialised keeps the wishes it
	// had.
	if (state == nullptr || state->IsTutorial() || country == nullptr || !m_Country.IsValid() || m_Country.IsRebel() ||
		country->GetOwnedProvinces().empty())
		return false;
	// The capital and its area are demanded up front because the search for passage starts from
	// that area.
	const CProvince* capital = state->FindProvince(country->GetCapital());
	if (capital == nullptr || capital->GetArea() == nullptr)
		return false;
	// Clear has to precede the flags, since it sets m_BuildableCount to 0 and UpdateBuildingFlags
	// counts it anew.
	Clear();
	UpdateBuildingFlags();
	m_LastEvaluation = state->GetDate();
	// The personality must be known before FinishInitialize, because it decides list limits and
	// several scores of the evaluation.
	ChoosePersonality();
	return true;
}

void CCountryAI::FinishInitialize(const StrengthsBeforeMonth* before)
{
	// Call this only after BeginInitialize returned true: the evaluation uses the own country
	// without a null test and adds onto lists it expects to have been cleared.
	Evaluate(before);
	m_Initialized = true;
}

// Saving

void CCountryAI::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteBool(KEYWORD_INITIALIZED, m_Initialized);
	writer.WriteBool(KEYWORD_CONSOLIDATE, m_Consolidate);
	writer.WriteBool(KEYWORD_STATIC, m_Static);
	// Saved as a keyword and not as a number, so the values of the enumeration can change without
	// harm to old saves.
	writer.WriteKeywordValue(KEYWORD_PERSONALITY, FindKeyword(PersonalityWord(m_Personality)));
	// Amounts of 0 or below are left out, and a missing key leaves the member untouched on
	// reading.
	const std::pair<int, int> amounts[] = {{KEYWORD_TREASURY, m_Treasury}, {KEYWORD_ARMY, m_Army}, {KEYWORD_NAVY, m_Navy}};
	for (const auto& [keyword, value] : amounts)
	{
		if (value > 0)
			writer.WriteInt(keyword, value);
	}
	for (const SProvinceWish& wish : m_Conquer)
	{
		CIdValue record;
		record.m_Id = wish.province;
		record.m_Value = wish.value;
		writer.WriteObject(KEYWORD_CONQUER_PROV, record);
	}
	for (const SBuildingWish& wish : m_Buildings)
	{
		// The building is saved by its key, while the province is saved by number.
		CKeyedIdValue record;
		record.m_Key = wish.building;
		record.m_Id = wish.province;
		record.m_Value = wish.value;
		writer.WriteObject(KEYWORD_BUILDING_PROV, record);
	}
	WriteCountryWishes(writer, KEYWORD_THREAT, m_Threats);
	WriteCountryWishes(writer, KEYWORD_ANTAGONIZE, m_Antagonize);
	WriteCountryWishes(writer, KEYWORD_BEFRIEND, m_Befriend);
	WriteCountryWishes(writer, KEYWORD_RIVAL, m_Rivals);
	WriteCountryWishes(writer, KEYWORD_VASSAL, m_Vassals);
	WriteCountryWishes(writer, KEYWORD_WAR_TARGET, m_WarTargets);
	WriteCountryWishes(writer, KEYWORD_MILITARY_ACCESS, m_MilitaryAccess);
	for (const SUnitTypeKey& key : UNIT_TYPE_KEYS)
	{
		// The saved key comes from the table and the weight from the slot the table names, so the
		// order in the save is independent of the order in the array.
		const int weight = m_UnitWeights[static_cast<std::size_t>(key.type)];
		if (weight > 0)
			writer.WriteInt(key.keyword, weight);
	}
	for (const SRecentKey& key : RECENT_KEYS)
	{
		const RecentRequests& requests = m_Recent[key.kind];
		for (std::size_t index = 0; index < requests.size(); ++index)
		{
			// Only pairs whose first number isn't 0 are written, so the index goes along to tell
			// ReadRecent which slot to fill.
			if (requests[index].first != 0)
				writer.WriteIntList(key.keyword, {static_cast<int>(index), requests[index].first, requests[index].second}, true);
		}
	}
}

void CCountryAI::ReadMember(CScriptReader& reader, int keyword)
{
	// The keys are tried in groups, those whose value is a block first. They must be handled
	// before the call to SkipBlockValue below, which would otherwise get to see them.
	switch (keyword)
	{
	case KEYWORD_CONQUER_PROV:
	case KEYWORD_BUILDING_PROV:
		ReadProvinceWish(reader, keyword);
		return;
	case KEYWORD_THREAT:
	case KEYWORD_ANTAGONIZE:
	case KEYWORD_BEFRIEND:
	case KEYWORD_RIVAL:
	case KEYWORD_VASSAL:
	case KEYWORD_WAR_TARGET:
	case KEYWORD_MILITARY_ACCESS:
		ReadCountryWish(reader, keyword);
		return;
	default:
		break;
	}
	for (const SRecentKey& key : RECENT_KEYS)
	{
		if (key.keyword == keyword)
		{
			ReadRecent(reader, key.kind);
			return;
		}
	}
	// From here on a single value is expected. When this call reports that it dealt with a block,
	// there is nothing left to read for the key.
	if (SkipBlockValue(reader))
		return;
	for (const SUnitTypeKey& key : UNIT_TYPE_KEYS)
	{
		if (key.keyword == keyword)
		{
			reader.ReadInt(m_UnitWeights[static_cast<std::size_t>(key.type)]);
			return;
		}
	}
	switch (keyword)
	{
	case KEYWORD_INITIALIZED:
		reader.ReadBool(m_Initialized);
		break;
	case KEYWORD_CONSOLIDATE:
		reader.ReadBool(m_Consolidate);
		break;
	case KEYWORD_STATIC:
		reader.ReadBool(m_Static);
		break;
	case KEYWORD_PERSONALITY:
		// The value is compared as text, so a word that PersonalityOf doesn't know loads as
		// balanced.
		m_Personality = PersonalityOf(reader.GetValue().text);
		break;
	case KEYWORD_TREASURY:
		reader.ReadInt(m_Treasury);
		break;
	case KEYWORD_ARMY:
		reader.ReadInt(m_Army);
		break;
	case KEYWORD_NAVY:
		reader.ReadInt(m_Navy);
		break;
	// Keys that none of the groups claims go to the base class.
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}

void CCountryAI::ReadProvinceWish(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_CONQUER_PROV)
	{
		CIdValue record;
		reader.ReadObject(record);
		// A saved wish is taken as it stands: the province may have changed hands since it was written.
		if (record.m_Value > 0)
			AddSorted(m_Conquer, SProvinceWish{record.m_Id, record.m_Value},
				[&](const SProvinceWish& wish) { return wish.province == record.m_Id; }, NO_LIMIT);
		return;
	}
	// The entry goes straight into the list and not through AddBuildingWish, because the treasury
	// in the save already contains the cost.
	CKeyedIdValue record;
	reader.ReadObject(record);
	if (record.m_Value > 0)
		AddSorted(m_Buildings, SBuildingWish{record.m_Key, record.m_Id, record.m_Value},
			[&](const SBuildingWish& wish) { return wish.province == record.m_Id && wish.building == record.m_Key; },
			NO_LIMIT);
}

void CCountryAI::ReadCountryWish(CScriptReader& reader, int keyword)
{
	CTagValue record;
	reader.ReadObject(record);
	const CountryDatabase* countries = CountryDatabase::GetInstanceIfCreated();
	// The tag is looked up by its text, since the save doesn't hold an index. Without a database
	// it stays a default tag.
	const CCountryTag tag = countries != nullptr ? countries->FindTag(record.m_Tag) : CCountryTag();
	switch (keyword)
	{
	// No test for a positive value is needed in these cases, as AddSorted doesn't keep a new entry
	// of 0 or below. Two saved entries of one country are summed.
	case KEYWORD_THREAT:
		AddSorted(m_Threats, SCountryWish{tag, record.m_Value}, [&](const SCountryWish& w) { return w.country == tag; }, NO_LIMIT);
		break;
	case KEYWORD_ANTAGONIZE:
		AddSorted(m_Antagonize, SCountryWish{tag, record.m_Value}, [&](const SCountryWish& w) { return w.country == tag; }, NO_LIMIT);
		break;
	case KEYWORD_BEFRIEND:
		AddSorted(m_Befriend, SCountryWish{tag, record.m_Value}, [&](const SCountryWish& w) { return w.country == tag; }, NO_LIMIT);
		break;
	case KEYWORD_RIVAL:
		AddSorted(m_Rivals, SCountryWish{tag, record.m_Value}, [&](const SCountryWish& w) { return w.country == tag; }, NO_LIMIT);
		break;
	case KEYWORD_MILITARY_ACCESS:
		AddSorted(m_MilitaryAccess, SCountryWish{tag, record.m_Value}, [&](const SCountryWish& w) { return w.country == tag; },
			NO_LIMIT);
		break;
	// Vassals and war targets are appended as they are, because 0 is a legitimate value in both
	// lists and their order is that of arrival.
	case KEYWORD_VASSAL:
		m_Vassals.push_back({tag, record.m_Value});
		break;
	// The caller passes only the seven country keywords, so what remains here is the war target.
	default:
		m_WarTargets.push_back({tag, record.m_Value});
		break;
	}
}

void CCountryAI::ReadRecent(CScriptReader& reader, ERecentRequest kind)
{
	std::vector<int> values;
	reader.ReadIntList(values);
	RecentRequests& requests = m_Recent[kind];
	// The three numbers are the country index and the two numbers of its pair. The whole list has
	// been read before this test, so after a refusal the reader stands behind it and loading goes
	// on.
	if (values.size() < 3 || values[0] < 0 || values[0] >= static_cast<int>(requests.size()))
	{
		CLog("ai", __LINE__, LOG_ERROR) << reader.GetFileName() << " # " << reader.GetLine() << ": recent request of "
										<< m_Country.GetText() << " for a country index outside the countries, ignored"
										<< std::endl;
		return;
	}
	requests[static_cast<std::size_t>(values[0])] = {values[1], values[2]};
}

void CCountryAI::PostRead()
{
	// The building flags and the buildable count are not saved, so they are worked out again from
	// the loaded country.
	UpdateBuildingFlags();
}

// Evaluation

namespace
{
bool IsRealCountry(const CCountry& country)
{
	return country.GetTag().IsValid() && !country.GetTag().IsRebel();
}

// Counts the regiments held under the country's own tag. Callers that divide by this add 1 first,
// since a country may have none.
CFixedPoint Regiments(const CCountry& country)
{
	return CFixedPoint(country.GetUnits().GetNumRegiments(country.GetTag()));
}

// (regiments + strength + 1) / 2.
CFixedPoint Force(const CCountry& country, CFixedPoint strength)
{
	return (Regiments(country) + strength + CFixedPoint(1)) / CFixedPoint(2);
}

CFixedPoint Provinces(const CCountry& country)
{
	// Used as a divisor in many scores. That works because ForEachOtherCountry skips countries
	// without land and the callers test their own count first.
	return CFixedPoint(country.GetNumOwnedProvinces());
}

bool IsNeighbourOf(const CCountry& country, const CCountryTag& other)
{
	const std::vector<CCountryTag>& neighbours = country.GetNeighbours();
	return std::find(neighbours.begin(), neighbours.end(), other) != neighbours.end();
}

const CProvince* CapitalOf(const CCountry& country)
{
	// Null without a game state, and possibly for a country whose capital isn't found, so callers
	// have to test the result.
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state != nullptr ? state->FindProvince(country.GetCapital()) : nullptr;
}

// The adjacencies between the country's provinces and the other's.
int BorderCount(const CCountry& country, const CCountryTag& other)
{
	const CGameState* state = CGameState::GetInstance();
	int count = 0;
	for (int id : country.GetOwnedProvinces())
	{
		const CProvince* province = state->FindProvince(id);
		if (province == nullptr || province->GetTemplate() == nullptr)
			continue;
		// Pairs of touching provinces are counted, not provinces: one own province that touches
		// three of the other's counts 3. CountBorderProvinces, in contrast, counts each own
		// province once.
		for (const CAdjacency& border : province->GetTemplate()->GetAdjacencies())
		{
			const CProvince* neighbour = state->FindProvince(border.neighbour);
			if (border.kind != CAdjacency::KIND_IMPASSABLE && neighbour != nullptr && neighbour->GetOwner() == other)
				++count;
		}
	}
	return count;
}

// The factor once when the other holds a province of the capital's area, and once more when the capital borders it.
CFixedPoint CapitalFactor(const CCountry& country, const CCountryTag& other, CFixedPoint factor)
{
	CFixedPoint result(1);
	const CProvince* capital = CapitalOf(country);
	if (capital == nullptr)
		return result;
	// The area test goes by who controls a province, so an occupier counts as well as an owner.
	// With a factor of 2 the result is 1, 2 or 4.
	if (const CArea* area = capital->GetArea())
	{
		const std::vector<CProvince*>& members = area->GetProvinces();
		if (std::any_of(members.begin(), members.end(), [&](const CProvince* p) { return p->GetController() == other; }))
			result = result * factor;
	}
	if (capital->BordersCountry(other))
		result = result * factor;
	return result;
}

// A player who fought the country within a hundred years is remembered the more, the more recent the war.
CFixedPoint WarMemory(const CCountry& country, const CCountry& other, CFixedPoint score)
{
	const CGameState* state = CGameState::GetInstance();
	const CRelation* relation = other.GetRelation(country.GetTag().GetIndex());
	// Only a country that the AI doesn't control is remembered; for the others the score comes
	// back unchanged.
	if (state->IsAIControlled(other.GetTag().GetIndex()) || relation == nullptr)
		return score;
	const int years = state->GetDate().GetYear() - relation->GetLastWar().GetYear();
	if (years >= 100)
		return score;
	// A war 20 years ago gives 1 + 80 / 100 = 1.8, so a score of 100 becomes 180. A war this year
	// doubles it, and after 100 years nothing is added.
	return score * (CFixedPoint(1) + CFixedPoint(100 - years) / CFixedPoint(100));
}

bool HasCoreOn(const CCountry& country, const CCountryTag& other)
{
	const CRelation* relation = country.GetRelation(other.GetIndex());
	return relation != nullptr && relation->HasCoreOn();
}

// Whole manpower of the provinces the country owns and controls.
int HeldManpower(const CCountry& country)
{
	const CGameState* state = CGameState::GetInstance();
	int total = 0;
	for (int id : country.GetOwnedProvinces())
	{
		const CProvince* province = state->FindProvince(id);
		if (province != nullptr && province->GetController() == country.GetTag())
			total += province->GetManpower().ToInt();
	}
	return total;
}

// The held manpower of every country with land, by index, for the manpower ranks of one evaluation.
class CManpowerRanks
{
public:
	// The sums are taken once here because ranking compares a country with all others, and adding
	// up every province again for each comparison would be costly.
	CManpowerRanks()
	{
		for (const CCountry* country : CountryDatabase::GetInstance()->GetCountries())
		{
			const bool counted = country != nullptr && !country->GetOwnedProvinces().empty();
			// A missing or landless country still gets a slot, so that the position remains the
			// country index. The -1 marks it, and GetRank leaves it out of the total.
			m_Held.push_back(counted ? HeldManpower(*country) : -1);
		}
	}

	// Relies on the database listing countries by index, since m_Held is filled in that order.
	int GetHeld(const CCountry& country) const { return m_Held[static_cast<std::size_t>(country.GetTag().GetIndex())]; }

	// 6 for the strongest countries in held manpower down to 1 for the weakest.
	int GetRank(const CCountry& country) const
	{
		const int own = GetHeld(country);
		int counted = 0;
		int above = 0;
		for (int held : m_Held)
		{
			if (held < 0)
				continue;
			++counted;
			// Only strictly stronger countries count, so equals share a rank.
			if (held > own)
				++above;
		}
		// With 3 stronger countries among 40 this gives 300 / 40 = 7 percent and so rank 5. Among
		// 10 countries the second already stands at 10 percent and gets rank 4.
		const int percent = counted > 0 ? above * 100 / counted : 0;
		if (percent < 5)
			return 6;
		if (percent < 10)
			return 5;
		if (percent < 20)
			return 4;
		if (percent < 50)
			return 3;
		return percent < 70 ? 2 : 1;
	}

private:
	std::vector<int> m_Held;
};

// A real primary culture: the placeholder of a country without one is shared by nobody.
const CCulture* CultureOf(const CCountry& country)
{
	const CCulture* culture = country.GetPrimaryCulture();
	return culture != CultureDatabase::GetNoCulture() ? culture : nullptr;
}

bool SameCulture(const CCountry& first, const CCountry& second)
{
	return CultureOf(first) != nullptr && CultureOf(first) == CultureOf(second);
}

bool InSameCultureGroup(const CCountry& first, const CCountry& second)
{
	// Two countries of the same culture that has a group pass this test too, so the threat score
	// gives them 50 + 25 = 75.
	const CCulture* a = CultureOf(first);
	const CCulture* b = CultureOf(second);
	return a != nullptr && b != nullptr && a->GetGroup() != nullptr && a->GetGroup() == b->GetGroup();
}

bool HasMercantileDiplomacy(const CCountry& country)
{
	return country.GetGovernment() != nullptr && country.GetGovernment()->HasMercantileDiplomacy();
}

CFixedPoint CapitalDistance(const CCountry& country, const CCountry& other)
{
	const CProvince* capital = CapitalOf(country);
	const CProvince* otherCapital = CapitalOf(other);
	// Far beyond the largest reach of 300 used by the callers, so a country without a capital
	// counts as out of reach.
	if (capital == nullptr || otherCapital == nullptr)
		return CFixedPoint(1000000);
	return capital->GetDistanceTo(*otherCapital);
}

// The countries the threat, antagonism and friend steps weigh: real, owning land, not the country itself.
template <class Visit>
void ForEachOtherCountry(const CCountry& country, bool skipVassals, Visit visit)
{
	const std::vector<CCountry*>& countries = CountryDatabase::GetInstance()->GetCountries();
	for (CCountry* other : countries)
	{
		// Callbacks may divide by the other's number of provinces because countries without land
		// are stopped here.
		if (other == nullptr || !IsRealCountry(*other) || other == &country || other->GetOwnedProvinces().empty())
			continue;
		const CRelation* relation = country.GetRelation(other->GetTag().GetIndex());
		// A vassal is skipped only when the relation says so and its overlord is this country;
		// vassals of others are still visited.
		if (skipVassals && relation != nullptr && relation->IsVassal() && other->GetOverlordTag() == country.GetTag())
			continue;
		visit(*other);
	}
}
}

void CCountryAI::Evaluate(const StrengthsBeforeMonth* before)
{
	// The hard strategy goes in first, so its wishes take part in the later steps: its conquest
	// wishes, for example, count towards antagonism.
	if (const CCountry* country = GetOwnCountry())
		MergeFrom(country->GetAIHardStrategy());
	// Stands before the static test, so a static country gets its hard strategy and wishes for
	// passage, but nothing from the steps below.
	EvaluateMilitaryAccess();
	if (m_Static)
		return;
	EvaluateWarTargets();
	EvaluateConquest();
	EvaluateThreats(before);
	// Threats are scaled before EvaluateFriends multiplies by them, and antagonism before it is
	// compared there with fixed bounds of 100. Scaling later would change who qualifies as a
	// friend.
	Normalize(m_Threats, 400);
	EvaluateAntagonism();
	Normalize(m_Antagonize, 400);
	// Rivals are scaled here because EvaluateAntagonism fills both lists in one pass.
	Normalize(m_Rivals, 400);
	EvaluateFriends();
	Normalize(m_Befriend, 400);
}

void CCountryAI::ChoosePersonality()
{
	const CCountry* country = GetOwnCountry();
	const int hard = country != nullptr ? country->GetAIHardStrategy().GetPersonality() : PERSONALITY_NONE;
	// This is the final answer only for a static country or when the country isn't found. For the
	// rest, the scores below replace it.
	m_Personality = hard != PERSONALITY_NONE ? hard : PERSONALITY_BALANCED;
	if (m_Static || country == nullptr)
		return;
	const CMonarch& monarch = country->GetMonarch();
	const bool realMonarch = monarch.IsRealMonarch();
	CFixedPoint military(realMonarch ? monarch.GetMIL() * 2 : 0);
	// Border provinces count 1 each but at most 15, so a large country isn't pushed to military by
	// its size alone.
	military += CFixedPoint(std::min(CountBorderProvinces(), 15));
	for (const CCountryTag& tag : country->GetNeighbours())
	{
		const CRelation* relation = country->GetRelation(tag.GetIndex());
		// Only bad relations add to the score: a value of -60 with one neighbour gives 3 points.
		if (relation != nullptr && relation->GetValue() < CFixedPoint())
			military += (CFixedPoint() - relation->GetValue()) / CFixedPoint(20);
	}
	// A country of one province would lose everything in a lost war, and its military score counts
	// half.
	if (country->GetNumOwnedProvinces() == 1)
		military = military / CFixedPoint(2);
	const CFixedPoint diplomacy = CFixedPoint(realMonarch ? monarch.GetDIP() * 2 : 0) +
		CFixedPoint(2) * country->GetModifier().GetValue(MODIFIER_DIPLOMATIC_SKILL) +
		country->GetModifier().GetValue(MODIFIER_DIPLOMATS);
	const CFixedPoint capital =
		CFixedPoint(realMonarch ? monarch.GetADM() * 3 : 0) + CFixedPoint(HasMercantileDiplomacy(*country) ? 200 : 0);
	// At least 1, so a country without any points doesn't cause a division by 0.
	const CFixedPoint total = std::max(military + diplomacy + capital, CFixedPoint(1));
	const CFixedPoint share = CFixedPoint::FromRaw(400);
	// The tests run in this order, so when two shares reach the bound, military wins over
	// diplomacy and diplomacy over capital.
	if (military / total >= share)
		m_Personality = PERSONALITY_MILITARY;
	else if (diplomacy / total >= share)
		m_Personality = PERSONALITY_DIPLOMACY;
	else if (capital / total >= share)
		m_Personality = PERSONALITY_CAPITAL;
	else
		m_Personality = PERSONALITY_BALANCED;
}

int CCountryAI::CountBorderProvinces() const
{
	const CCountry* country = GetOwnCountry();
	const CGameState* state = CGameState::GetInstanceIfCreated();
	if (country == nullptr || state == nullptr)
		return 0;
	int count = 0;
	for (int id : country->GetOwnedProvinces())
	{
		const CProvince* province = state->FindProvince(id);
		if (province == nullptr || province->GetTemplate() == nullptr)
			continue;
		const std::vector<CAdjacency>& borders = province->GetTemplate()->GetAdjacencies();
		// One suitable neighbour is enough. It has to be land with a valid owner other than this
		// country, so sea and unowned land make no border.
		const bool border = std::any_of(borders.begin(), borders.end(), [&](const CAdjacency& adjacency) {
			const CProvince* neighbour = state->FindProvince(adjacency.neighbour);
			return adjacency.kind != CAdjacency::KIND_IMPASSABLE && neighbour != nullptr && neighbour->IsLand() &&
				neighbour->GetOwner().IsValid() && !(neighbour->GetOwner() == m_Country);
		});
		if (border)
			++count;
	}
	return count;
}

void CCountryAI::EvaluateMilitaryAccess()
{
	const CCountry* country = GetOwnCountry();
	const CProvince* capital = country != nullptr ? CapitalOf(*country) : nullptr;
	CArea* capitalArea = capital != nullptr ? capital->GetArea() : nullptr;
	if (capitalArea == nullptr)
		return;
	// The neighbours' areas are added to a copy of the own ones. An area that appears more than
	// once is handled each time, and its wishes add up.
	std::vector<CArea*> candidates = country->GetAreas();
	for (const CCountryTag& tag : country->GetNeighbours())
	{
		if (const CCountry* neighbour = tag.GetCountry())
			candidates.insert(candidates.end(), neighbour->GetAreas().begin(), neighbour->GetAreas().end());
	}
	const auto stepCost = [](const CArea*, const void*) { return 1; };
	// Each step costs 1, so the paths favour few areas over short distances. The result has one
	// path per candidate in the same order, which the loop below depends on.
	const std::vector<std::vector<CArea*>> paths = FindAreaPaths(capitalArea, candidates, stepCost, nullptr);
	for (std::size_t i = 0; i < candidates.size(); ++i)
	{
		CArea* candidate = candidates[i];
		const std::vector<CArea*>& path = paths[i];
		// An empty path means there is nothing to cross for this candidate.
		if (path.empty())
			continue;
		// One port at either end is enough to count as coastal. Without any, only paths of fewer
		// than three areas are followed.
		const bool coastal = !capitalArea->HasNoPort() || !candidate->HasNoPort();
		if (path.size() >= 3 && !coastal)
			continue;
		// Every area along the way adds its own wish, so a country that many paths cross ends up
		// high in the list.
		for (const CArea* area : path)
			AddAccessWish(*country, *area, coastal ? 200 : 0);
	}
}

void CCountryAI::AddAccessWish(const CCountry& country, const CArea& area, int bonus)
{
	const CCountryTag controller = area.GetController();
	if (!controller.IsValid() || controller.IsRebel() || controller == m_Country || area.GetProvinces().empty())
		return;
	// The first province speaks for the whole area. If it is occupied, or units can already enter
	// it, no passage is asked for.
	const CProvince* first = area.GetProvinces().front();
	if (!(first->GetController() == first->GetOwner()) || country.CanEnterProvince(*first))
		return;
	const CCountry* holder = controller.GetCountry();
	// For a vassal the request goes to its overlord, so the wishes for several vassals of one
	// overlord gather under a single tag.
	const CCountryTag target = holder != nullptr && holder->GetOverlordTag().IsValid() ? holder->GetOverlordTag() : controller;
	// The higher base of 150 holds only for the first wish towards the target. With area value 20
	// and bonus 200 that is 370, and a second such area adds 100 + 20 + 200 = 320, giving 690.
	const bool neighbour = IsNeighbourOf(country, controller) && GetMilitaryAccessWish(target) == 0;
	AddMilitaryAccess(target, (neighbour ? 150 : 100) + area.GetValue() + bonus);
}

std::pair<int, int> CCountryAI::GetObjectiveWeights() const
{
	const CCountry* country = GetOwnCountry();
	// The number of objectives counts as at least 100, so few objectives weigh 101 each and 250
	// weigh 251. With dominance these fall to 11 and 26. The added 1 keeps the weight above 0.
	const auto weight = [](std::size_t count, bool dominant) {
		int value = std::max(static_cast<int>(count), 100);
		if (dominant)
			value /= 10;
		return value + 1;
	};
	return {weight(country->GetLandDominanceObjectives().size(), country->HasLandDominance()),
		weight(country->GetNavalDominanceObjectives().size(), country->HasNavalDominance())};
}

void CCountryAI::EvaluateWarTargets()
{
	// This list is rebuilt from nothing each time, as the values end up scaled to 100 and adding
	// to scaled values would mix two measures.
	m_WarTargets.clear();
	const CCountry* country = GetOwnCountry();
	const CGameState* state = CGameState::GetInstance();
	const auto [land, naval] = GetObjectiveWeights();
	const auto addTarget = [this](const CCountryTag& tag, int value) {
		for (SCountryWish& wish : m_WarTargets)
		{
			if (wish.country == tag)
			{
				wish.value += value;
				return;
			}
		}
		m_WarTargets.push_back({tag, value});
	};
	// Writes to the list directly, because AddVassalWish ignores a value of 0 and could not set an
	// entry to 0.
	const auto setVassal = [this](const CCountryTag& tag, int value, bool add) {
		for (SCountryWish& wish : m_Vassals)
		{
			if (wish.country == tag)
			{
				wish.value = add ? wish.value + value : value;
				return;
			}
		}
		m_Vassals.push_back({tag, value});
	};
	const std::pair<const std::vector<int>*, int> objectives[] = {
		{&country->GetLandDominanceObjectives(), land}, {&country->GetNavalDominanceObjectives(), naval}};
	for (const auto& [provinces, weight] : objectives)
	{
		// Every objective province held by another country adds to its owner, so an owner of two
		// such provinces gets twice the weight.
		for (int id : *provinces)
		{
			const CProvince* province = state->FindProvince(id);
			if (province == nullptr || !province->GetOwner().IsValid() || province->GetOwner() == m_Country)
				continue;
			addTarget(province->GetOwner(), weight);
			setVassal(province->GetOwner(), 1, true);
		}
	}
	for (int id : country->GetCoreProvinces())
	{
		const CProvince* province = state->FindProvince(id);
		if (province == nullptr || !province->GetOwner().IsValid() || province->GetOwner() == m_Country)
			continue;
		addTarget(province->GetOwner(), 100);
		// Whoever holds a core is not wanted as a vassal. This has to follow the objectives, since
		// it wipes out the points they gave.
		setVassal(province->GetOwner(), 0, false);
	}
	const std::pair<bool, const CCountryTag*> dominance[] = {
		{country->HasLandDominance(), &state->GetLandDominantTag()},
		{country->HasNavalDominance(), &state->GetNavalDominantTag()}};
	for (const auto& [holds, dominant] : dominance)
	{
		// Far above the weight of single provinces, so this target normally leads the list. If one
		// country is dominant in both ways, it gets 10000 twice.
		if (holds && dominant->IsValid() && !(*dominant == m_Country))
			addTarget(*dominant, country->HasLandDominance() && country->HasNavalDominance() ? 10000 : 2000);
	}
	// The list isn't sorted, so the largest value must be searched for.
	int largest = 0;
	for (const SCountryWish& wish : m_WarTargets)
		largest = std::max(largest, wish.value);
	if (largest <= 0)
		return;
	// The largest becomes 100 even if it was smaller before, unlike in Normalize. The values 2000,
	// 202 and 11 become 100, 10 and 0, and the last stays in the list.
	for (SCountryWish& wish : m_WarTargets)
		wish.value = static_cast<int>(std::int64_t{wish.value} * 100 / largest);
}

void CCountryAI::EvaluateConquest()
{
	const CCountry* country = GetOwnCountry();
	const CGameState* state = CGameState::GetInstance();
	const auto [land, naval] = GetObjectiveWeights();
	// Provinces without a valid owner are passed over, so this step adds no wish for unclaimed
	// land.
	const auto ownedByOther = [&](int id) {
		const CProvince* province = state->FindProvince(id);
		return province != nullptr && province->GetOwner().IsValid() && !(province->GetOwner() == m_Country);
	};
	for (int id : country->GetLandDominanceObjectives())
	{
		if (ownedByOther(id))
			AddConquerWish(id, land);
	}
	for (int id : country->GetNavalDominanceObjectives())
	{
		if (ownedByOther(id))
			AddConquerWish(id, naval);
	}
	// The weights add up: a province that is both a land objective and a core gets 101 + 100
	// without dominance.
	for (int id : country->GetCoreProvinces())
	{
		if (ownedByOther(id))
			AddConquerWish(id, 100);
	}
	// A copy is walked because AddConquerWish takes entries out and puts them back elsewhere in
	// m_Conquer during the loop.
	const std::vector<SProvinceWish> current = m_Conquer;
	for (const SProvinceWish& wish : current)
	{
		const CProvince* province = state->FindProvince(wish.province);
		const int tax = province != nullptr ? province->GetBaseTax().GetWhole() : 0;
		// Every wish gets this, also those from the hard strategy, so richer provinces move ahead.
		// A core with base tax 8 ends at 100 + 83 = 183.
		AddConquerWish(wish.province, 75 + tax);
	}
}

void CCountryAI::EvaluateThreats(const StrengthsBeforeMonth* before)
{
	const CCountry* country = GetOwnCountry();
	const CFixedPoint force = Force(*country, country->GetMilitaryStrength());
	const CFixedPoint provinces = Provinces(*country);
	if (provinces <= CFixedPoint())
		return;
	const auto forceOf = [&](const CCountry& other) {
		const int index = other.GetTag().GetIndex();
		// Only countries with an index above this one's are taken from the earlier strengths. The
		// others, and those beyond the end of that list, count with their current strength.
		const bool later = before != nullptr && index > m_Country.GetIndex() && index < static_cast<int>(before->size());
		return Force(other, later ? (*before)[static_cast<std::size_t>(index)] : other.GetMilitaryStrength());
	};
	ForEachOtherCountry(*country, true, [&](const CCountry& other) {
		const CFixedPoint otherForce = forceOf(other);
		// The lower bound keeps the division valid for a country without any force.
		const CFixedPoint ratio = otherForce / std::max(force, CFixedPoint::FromRaw(1));
		// A country is no threat when this one has more than three times its provinces and it is
		// also weak in force. Either condition alone doesn't exclude it.
		if (provinces / Provinces(other) > CFixedPoint(3) && ratio < CFixedPoint::FromRaw(500))
			return;
		CFixedPoint score;
		if (HasCoreOn(other, m_Country))
			score += CFixedPoint(100);
		if (SameCulture(*country, other))
			score += CFixedPoint(50);
		if (InSameCultureGroup(*country, other))
			score += CFixedPoint(25);
		// Applied before the border points are added, so an old war multiplies only the points for
		// cores and culture.
		score = WarMemory(*country, other, score);
		const bool neighbour = IsNeighbourOf(*country, other.GetTag());
		// Three touching pairs of provinces give 100 + 75 = 175 before the capital factor.
		if (neighbour)
			score += CFixedPoint(100 + 25 * BorderCount(*country, other.GetTag())) *
				CapitalFactor(*country, other.GetTag(), CFixedPoint::FromRaw(1500));
		// Strength scales the whole score, but more than four times this country's force makes no
		// further difference.
		score = score * std::min(ratio, CFixedPoint(4));
		if (!neighbour)
		{
			// The reach grows by 7 per province up to 300: with 20 provinces it is 140, and a
			// capital 70 away leaves half the score.
			const CFixedPoint reach = std::min(CFixedPoint(7) * provinces, CFixedPoint(300));
			const CFixedPoint distance = CapitalDistance(*country, other);
			// A distant country threatens only if it has both more provinces and more force.
			// Otherwise its score drops to 0.
			if (distance <= reach && provinces < Provinces(other) && force < otherForce)
				score = score * (reach - distance) / reach;
			else
				score = CFixedPoint();
		}
		if (score > CFixedPoint(1))
			AddThreat(other.GetTag(), score.GetWhole());
	});
}

void CCountryAI::EvaluateAntagonism()
{
	const CCountry* country = GetOwnCountry();
	const CGameState* state = CGameState::GetInstance();
	// The added 1 keeps the ratio below defined for a country without regiments.
	const CFixedPoint armies = Regiments(*country) + CFixedPoint(1);
	const CFixedPoint provinces = Provinces(*country);
	if (provinces <= CFixedPoint())
		return;
	const CManpowerRanks ranks;
	const int ownRank = ranks.GetRank(*country);
	const int ownManpower = ranks.GetHeld(*country);
	ForEachOtherCountry(*country, true, [&](const CCountry& other) {
		const CCountryTag& tag = other.GetTag();
		// Counts how many wanted provinces the other owns, so EvaluateConquest has to run first.
		const int theirs = static_cast<int>(std::count_if(m_Conquer.begin(), m_Conquer.end(), [&](const SProvinceWish& wish) {
			const CProvince* province = state->FindProvince(wish.province);
			return province != nullptr && province->GetOwner() == tag;
		}));
		// Makes up for small countries having few provinces to want: with 2 provinces q is 3, so
		// two wanted provinces give 5 * 2 * 3 = 30.
		const CFixedPoint q = other.GetNumOwnedProvinces() < 6 ? CFixedPoint(6) / Provinces(other) : CFixedPoint(1);
		CFixedPoint a = std::min(CFixedPoint(5 * theirs) * q, CFixedPoint(800));
		// The mean of the army ratio and the province ratio, above 1 when the other is stronger.
		// With 9 regiments against 19 and equal land it is (0.5 + 1) / 2 = 0.75.
		const CFixedPoint ratio = ((Regiments(other) + CFixedPoint(1)) / armies + Provinces(other) / provinces) / CFixedPoint(2);
		const bool bothMercantile = HasMercantileDiplomacy(*country) && HasMercantileDiplomacy(other);
		// Decides only about rivalry: a country far stronger or far weaker is no match, unless
		// both have mercantile diplomacy.
		const bool candidate = !((ratio > CFixedPoint(3) || ratio <= CFixedPoint::FromRaw(330)) && !bothMercantile);
		const bool neighbour = IsNeighbourOf(*country, tag);
		const bool friendly = country->IsHistoricalFriend(tag.GetIndex());
		// Borders weigh more here than in the threat score: three touching pairs give 325 before
		// the capital factor. Diplomatic countries leave this part out altogether.
		if (neighbour && !IsDiplomatic() && !friendly)
			a += CFixedPoint(25 + 100 * BorderCount(*country, tag)) * CapitalFactor(*country, tag, CFixedPoint::FromRaw(1250));
		const bool core = HasCoreOn(*country, tag);
		if (core)
			a += CFixedPoint(50);
		// The weaker a vassal finds its overlord, the more it adds. The bound of 2 keeps the
		// difference positive.
		if (country->GetOverlordTag() == tag && !friendly && ratio < CFixedPoint(2))
			a += (CFixedPoint::FromRaw(2100) - ratio) * CFixedPoint(300);
		// The reductions for trust and old friendship stand in the other branch, so they don't
		// soften the view of a country of the highest rank.
		if (ranks.GetRank(other) == 6)
			a += CFixedPoint(ownRank >= 5 && ranks.GetHeld(other) >= ownManpower ? 100 : 50);
		else
		{
			const CRelation* relation = country->GetRelation(tag.GetIndex());
			if (country->IsInCoalitionWith(tag) && relation != nullptr)
				a -= CFixedPoint(10 * relation->GetNetTrust());
			if (friendly && !core)
				a -= CFixedPoint(120);
		}
		if (a > CFixedPoint())
		{
			// Smaller countries are easier prey: with 5 provinces against 20, a military country
			// adds 0.75 * 100 = 75, other personalities less.
			if (Provinces(other) / provinces < CFixedPoint(1))
			{
				const CFixedPoint factor = IsMilitary() ? CFixedPoint(1)
					: m_Personality == PERSONALITY_BALANCED ? CFixedPoint::FromRaw(750)
															: CFixedPoint::FromRaw(500);
				a += (CFixedPoint(1) - Provinces(other) / provinces) * CFixedPoint(100) * factor;
			}
			a = WarMemory(*country, other, a);
			if (a >= CFixedPoint(1))
				AddAntagonize(tag, a.GetWhole());
		}
		// Rivalry is scored apart from antagonism, so it is reached even when that score was 0 or
		// below.
		if (!candidate)
			return;
		CFixedPoint r;
		if (neighbour)
			r = CFixedPoint(100);
		else
		{
			// With 20 provinces the reach is 140, and a capital at distance 40 gives 50. A
			// neighbour gets 100 whatever the distance.
			const CFixedPoint reach = std::min(CFixedPoint(7) * provinces, CFixedPoint(300));
			const CFixedPoint distance = CapitalDistance(*country, other);
			if (distance < reach)
				r = (reach - distance) / CFixedPoint(2);
		}
		if (SameCulture(*country, other))
			r += CFixedPoint(25);
		if (InSameCultureGroup(*country, other))
			r += CFixedPoint(25);
		if (bothMercantile)
			r += CFixedPoint(300);
		// Some closeness is required first: being at war or wanting a core can raise a rivalry,
		// but not start one.
		if (r <= CFixedPoint())
			return;
		if (country->IsAtWarWith(tag))
			r += CFixedPoint(50);
		if (core)
			r += CFixedPoint(50);
		r += CFixedPoint(25);
		// Equals make the best rivals. A ratio of 2 and a ratio of one half both halve the score,
		// so 150 becomes 75.
		const CFixedPoint m = std::clamp(ratio, CFixedPoint::FromRaw(330), CFixedPoint(3));
		r = ratio >= CFixedPoint(1) ? r / m : r * m;
		if (r >= CFixedPoint(1))
			AddRival(tag, r.GetWhole());
	});
}

void CCountryAI::EvaluateFriends()
{
	const CCountry* country = GetOwnCountry();
	const CGameState* state = CGameState::GetInstance();
	const CManpowerRanks ranks;
	const int ownRank = ranks.GetRank(*country);
	const int ownManpower = ranks.GetHeld(*country);
	// Own vassals are included here, in contrast to the threat and antagonism steps.
	ForEachOtherCountry(*country, false, [&](const CCountry& other) {
		const CCountryTag& tag = other.GetTag();
		const bool ourVassal = other.GetOverlordTag() == m_Country;
		// The vassal of another country can't be won over on its own, so it is left out.
		if (other.GetOverlordTag().IsValid() && !ourVassal)
			return;
		const bool core = HasCoreOn(*country, tag);
		if (IsNeighbourOf(*country, tag) && (core || GetAntagonize(tag) > 100))
		{
			const bool wanted = std::any_of(m_Conquer.begin(), m_Conquer.end(), [&](const SProvinceWish& wish) {
				const CProvince* province = state->FindProvince(wish.province);
				return province != nullptr && province->GetOwner() == tag;
			});
			// A neighbour whose land is wanted is no friend, except for a diplomatic country or
			// when it is the own vassal.
			if (wanted && !ourVassal && !IsDiplomatic())
				return;
		}
		// Countries of the highest rank are not courted. If this country has rank 5 or 6 itself,
		// only those with less held manpower qualify.
		if (!ourVassal && !(ranks.GetRank(other) != 6 && (ownRank < 5 || ranks.GetHeld(other) < ownManpower)))
			return;
		const int threat = GetThreat(tag);
		CFixedPoint f;
		for (const SCountryWish& entry : m_Threats)
		{
			const CCountry* feared = entry.country.GetCountry();
			// A friend is useful against a feared country that borders it and is at least as
			// threatening as the friend itself. Feared countries without land are skipped, as
			// their provinces are a divisor below.
			if (entry.country == tag || feared == nullptr || feared->GetOwnedProvinces().empty() ||
				!IsNeighbourOf(other, entry.country) || entry.value < threat)
				continue;
			const CFixedPoint share = ((Regiments(other) + CFixedPoint(1)) / (Regiments(*feared) + CFixedPoint(1)) +
										  Provinces(other) / Provinces(*feared)) *
				CFixedPoint::FromRaw(500);
			// The friend's strength relative to the feared country, capped at 4, is weighed by how
			// much that country is feared. Help against several threats adds up.
			f += std::min(share, CFixedPoint(4)) * CFixedPoint(entry.value);
		}
		// A diplomatic country also tries to calm the threat itself, with half its value.
		if (IsDiplomatic())
			f += CFixedPoint(threat / 2);
		if (country->IsHistoricalFriend(tag.GetIndex()) && GetAntagonize(tag) < 100 && !core)
			f += CFixedPoint(400);
		if (f >= CFixedPoint(1))
			AddBefriend(tag, f.GetWhole());
	});
}

int CCountryAI::CountBuildableBuildings() const
{
	const CCountry* country = GetOwnCountry();
	const BuildingDatabase* buildings = BuildingDatabase::GetInstanceIfCreated();
	const CGameState* state = CGameState::GetInstanceIfCreated();
	if (country == nullptr || buildings == nullptr || state == nullptr)
		return 0;
	int count = 0;
	for (const CBuilding* building : buildings->GetBuildings())
	{
		// Buildings that cost 200 or more and those allowed once per country stay out, since this
		// measures everyday work.
		if (building == nullptr || !building->IsValid() || building->GetCost() >= CFixedPoint(200) || building->IsOnePerCountry())
			continue;
		for (int id : country->GetOwnedProvinces())
		{
			const CProvince* province = state->FindProvince(id);
			if (province != nullptr && province->GetController() == m_Country && country->CanBuildBuilding(*building, *province))
				++count;
		}
	}
	return count;
}

void CCountryAI::UpdateBuildingFlags()
{
	const CCountry* country = GetOwnCountry();
	if (country == nullptr)
		return;
	// Counted in war as well, because UpdateConsolidate uses the number apart from the flags.
	m_BuildableCount = CountBuildableBuildings();
	if (country->IsAtWar())
	{
		// The early returns here and below leave m_SpecialBuilding as it was; it is searched for
		// only in peace with few buildings to raise.
		m_ManyBuildings = false;
		return;
	}
	// With 10 provinces a military country needs 30 possible buildings to reach the mark, the
	// others 20.
	m_ManyBuildings = m_BuildableCount >= (IsMilitary() ? 3 : 2) * country->GetNumOwnedProvinces();
	if (m_ManyBuildings)
		return;
	m_SpecialBuilding = false;
	const BuildingDatabase* buildings = BuildingDatabase::GetInstanceIfCreated();
	const CGameState* state = CGameState::GetInstanceIfCreated();
	if (buildings == nullptr || state == nullptr)
		return;
	// A fortress is the special kind: it counts even when it costs too much for the buildable count.
	for (const CBuilding* building : buildings->GetBuildings())
	{
		if (building == nullptr || !building->IsValid() || !building->IsFort() || building->IsOnePerCountry())
			continue;
		for (int id : country->GetOwnedProvinces())
		{
			const CProvince* province = state->FindProvince(id);
			if (province != nullptr && country->CanBuildBuilding(*building, *province))
			{
				m_SpecialBuilding = true;
				return;
			}
		}
	}
}

void CCountryAI::UpdateConsolidate()
{
	const CCountry* country = GetOwnCountry();
	if (country == nullptr || !m_Country.IsValid() || m_Country.IsRebel() || country->GetOwnedProvinces().empty())
		return;
	// The flags are refreshed before the test for AI control, so countries of players have them up
	// to date too.
	UpdateBuildingFlags();
	const CGameState* state = CGameState::GetInstance();
	const CProvince* capital = CapitalOf(*country);
	if (!state->IsAIControlled(m_Country.GetIndex()) || capital == nullptr || capital->GetArea() == nullptr)
		return;
	if (country->IsAtWar())
	{
		m_Consolidate = false;
		return;
	}
	const bool aggressive = state->GetGameplaySettings().GetSecond() == 1;
	const int owned = country->GetNumOwnedProvinces();
	int unrest = 0;
	for (int id : country->GetOwnedProvinces())
	{
		const CProvince* province = state->FindProvince(id);
		if (province == nullptr)
			continue;
		// A province held by rebels counts double, and it can count a third time for its revolt
		// risk.
		if (province->GetController().IsRebel())
			unrest += 2;
		if (aggressive && province->GetRevoltRisk() > CFixedPoint::FromRaw(3500))
			++unrest;
	}
	// Unrest of 4 in 12 provinces gives 50, each point of war exhaustion 10 and an empty manpower
	// pool 100. The maximum is kept at 1 or more to avoid dividing by 0.
	CFixedPoint score = CFixedPoint(150 * unrest) / CFixedPoint(owned) + CFixedPoint(10) * country->GetWarExhaustion() +
		CFixedPoint(100) * (CFixedPoint(1) - country->GetManpower() / std::max(country->GetMaxManpower(), CFixedPoint(1)));
	// One more than the bound of 50, so a possible fortress is enough by itself.
	if (m_SpecialBuilding)
		score += CFixedPoint(51);
	if (aggressive)
	{
		const int weight = m_Personality == PERSONALITY_CAPITAL ? 10 : IsMilitary() ? 4 : 7;
		// At most 5 possible buildings per province count. Even with weight 10 this gives 50,
		// which alone doesn't pass the bound.
		score += std::min(CFixedPoint(m_BuildableCount) / CFixedPoint(owned), CFixedPoint(5)) * CFixedPoint(weight);
	}
	m_Consolidate = score > CFixedPoint(50);
}

int CCountryAI::GetWantedArmySize() const
{
	const CCountry* country = GetOwnCountry();
	if (country == nullptr)
		return 1;
	const CFixedPoint estimate = NMilitary::LAND_MAINTENANCE_ESTIMATE;
	int wanted = 0;
	if (estimate > CFixedPoint())
	{
		// Half the monthly income is set against the upkeep estimate: income 20 and estimate 0.5
		// give 20 regiments, or 25 with status 0.
		const float regiments = country->GetEstimatedMonthlyIncome().ToFloat() / 2.0f / estimate.ToFloat();
		wanted = static_cast<int>(regiments * (country->GetStatus() == 0 ? 1.25f : 1.0f));
	}
	// The saved army size acts as a lower bound, and the result is at least 1, so NeedsArmy can
	// divide by it.
	return std::max({wanted, m_Army, 1});
}

int CCountryAI::GetWantedNavySize() const
{
	const CCountry* country = GetOwnCountry();
	if (country == nullptr)
		return m_Navy;
	const CGameState* state = CGameState::GetInstance();
	const int ports = static_cast<int>(std::count_if(country->GetOwnedProvinces().begin(), country->GetOwnedProvinces().end(),
		[state](int id) {
			const CProvince* province = state->FindProvince(id);
			return province != nullptr && province->IsOwnedPort();
		}));
	// Four ships per port up to 14: two ports give 8, and four ports already reach the cap.
	int wanted = std::min(4 * ports, 14);
	// Without a port the rivals' fleets don't matter, and only the saved m_Navy can ask for ships.
	if (ports > 0)
		wanted = std::max(wanted, GetRivalNavySize(*country));
	return std::max(wanted, m_Navy);
}

int CCountryAI::GetRivalNavySize(const CCountry& country) const
{
	// The same cap of 14 as for the ports, so one huge fleet doesn't drive the wish without end.
	const auto navyOf = [](const CCountry& other) { return std::min(other.GetUnits().GetWarshipCount(), 14); };
	int wanted = 0;
	// The feared and the hated that only the sea leads to.
	for (const Wishes* list : {&m_Threats, &m_Antagonize})
	{
		for (std::size_t index = 0; index < list->size(); ++index)
		{
			const SCountryWish& wish = (*list)[index];
			const CCountry* other = wish.country.GetCountry();
			// The front entry counts whatever its value, as the lists are sorted and it is the
			// most feared or most hated country.
			if (other != nullptr && (wish.value > 200 || index == 0) && !IsNeighbourOf(country, wish.country))
				wanted = std::max(wanted, navyOf(*other));
		}
	}
	if (country.GetStatus() == 0)
		return wanted;
	const CCountry* largest = nullptr;
	for (const CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		// For a country whose status isn't 0, the largest country of status 0 outside its
		// coalitions also sets a mark.
		if (other == nullptr || other == &country || other->GetStatus() != 0 || country.IsInCoalitionWith(other->GetTag()))
			continue;
		if (largest == nullptr || other->GetNumOwnedProvinces() > largest->GetNumOwnedProvinces())
			largest = other;
	}
	return largest != nullptr ? std::max(wanted, navyOf(*largest)) : wanted;
}

int CCountryAI::GetHalfArmyCount() const
{
	const CCountry* country = GetOwnCountry();
	// At least 1, also without any transports, so the comparison in HasEnoughTransports asks for
	// at least one ship.
	return country != nullptr ? std::max(country->GetUnits().GetTransportSize() / 2, 1) : 1;
}

bool CCountryAI::HasEnoughTransports() const
{
	const CCountry* country = GetOwnCountry();
	// A transport size of 12 gives a half count of 6, which three ships satisfy. Without building
	// work the answer is no, whatever the fleet.
	return country != nullptr && HasBuildingWork() &&
		country->GetUnits().GetTransportShipCount() * 2 >= std::max(1, GetHalfArmyCount());
}

CCountryTag CCountryAI::FirstAntagonizeNeighbour(bool atWarOnly) const
{
	const CCountry* country = GetOwnCountry();
	if (country == nullptr)
		return CCountryTag();
	// The list runs from the most to the least hated, so the first match is the strongest one.
	for (const SCountryWish& wish : m_Antagonize)
	{
		if (IsNeighbourOf(*country, wish.country) && (!atWarOnly || country->IsAtWarWith(wish.country)))
			return wish.country;
	}
	return CCountryTag();
}

bool CCountryAI::NeedsArmy() const
{
	const CCountry* country = GetOwnCountry();
	if (country == nullptr)
		return false;
	const int current = country->GetUnits().GetNumRegiments(m_Country);
	const int wanted = GetWantedArmySize();
	if (current == 0 && wanted > 0)
		return true;
	// The smaller the army is against the wanted size, the sooner it falls below the heartland
	// loss; this can ask for troops even when the threshold further down would not.
	if (wanted > 0 && CFixedPoint(current) / CFixedPoint(wanted) < country->GetHeartlandLoss())
		return true;
	const bool pressed = country->IsAtWar() && IsEnemyNextToCapitalArea(*country);
	// With an enemy beside the capital's area, more than the wanted size is built up; otherwise
	// the demand ends somewhat below it.
	const CFixedPoint threshold = CFixedPoint::FromRaw(pressed ? 1250 : 750);
	return CFixedPoint(current) < threshold * CFixedPoint(wanted);
}

bool CCountryAI::IsEnemyNextToCapitalArea(const CCountry& country)
{
	const CProvince* capital = CapitalOf(country);
	const CArea* capitalArea = capital != nullptr ? capital->GetArea() : nullptr;
	if (capitalArea == nullptr)
		return false;
	// Goes by who controls the linked area, so an enemy that has occupied it counts although it
	// isn't the owner.
	return std::any_of(capitalArea->GetLinks().begin(), capitalArea->GetLinks().end(), [&country](const CArea::SLink& link) {
		return country.IsAtWarWith(link.area->GetController());
	});
}

bool CCountryAI::NeedsNavy() const
{
	const CCountry* country = GetOwnCountry();
	if (country == nullptr)
		return false;
	const CGameState* state = CGameState::GetInstance();
	const bool ownsCore = std::any_of(country->GetCoreProvinces().begin(), country->GetCoreProvinces().end(), [&](int id) {
		const CProvince* province = state->FindProvince(id);
		return province != nullptr && province->GetOwner() == m_Country;
	});
	// A country that owns none of its core provinces builds no fleet.
	if (!ownsCore)
		return false;
	// The aim is three quarters of the wanted size, rounded down: 14 gives 10, and ships are still
	// wanted at exactly 10. A wish for one ship rounds to 0 and asks for none.
	const int wanted = GetWantedNavySize() * 3 / 4;
	return wanted > 0 && country->GetUnits().GetWarshipCount() <= wanted;
}

bool CCountryAI::WantsBuildingsNotArmy() const
{
	const CCountry* country = GetOwnCountry();
	// War rules buildings out here, whereas WantsBuildingsNotNavy has no such test of its own.
	return country != nullptr && !country->IsAtWar() && !NeedsArmy() && HasBuildingWork();
}

bool CCountryAI::WantsBuildingsNotNavy() const
{
	return !NeedsNavy() && HasBuildingWork();
}

int CCountryAI::SumConquerWishes(const CCountryTag& owner, bool heldOnly, bool countCapital) const
{
	const CCountry* country = owner.GetCountry();
	const CCountry* self = GetOwnCountry();
	if (country == nullptr || self == nullptr)
		return 0;
	const CGameState* state = CGameState::GetInstance();
	bool capitalCounts = countCapital;
	if (!capitalCounts)
	{
		const CProvince* capital = state->FindProvince(country->GetCapital());
		const CRelation* relation = self->GetRelation(owner.GetIndex());
		const CWar* war = relation != nullptr ? relation->GetWar() : nullptr;
		// The capital joins the sum only if it can be demanded, the whole country can be annexed,
		// or the war between the two is revolutionary.
		capitalCounts = (capital != nullptr && IsCapitalDemandable(*capital)) || country->CanBeAnnexed(CCountryTag()) ||
			(war != nullptr && war->IsRevolutionary());
	}
	int sum = 0;
	for (int id : country->GetOwnedProvinces())
	{
		const CProvince* province = state->FindProvince(id);
		if (province == nullptr || (id == country->GetCapital() && !capitalCounts))
			continue;
		const CCountryTag& controller = province->GetController();
		const bool byUs = controller == m_Country;
		const bool byOwner = controller == owner;
		// Land held by a third country is left out, since neither side of this pair controls it.
		if (!byUs && !byOwner)
			continue;
		// With heldOnly, a province still in its owner's hands counts only if it is a core of this
		// country.
		if (heldOnly && !byUs && !province->IsCoreOf(m_Country))
			continue;
		sum += GetConquerWish(id);
	}
	return sum;
}
