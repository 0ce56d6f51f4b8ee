// A country's preparation for play when a new game starts from history.
#include "country/Country.h"

#include "core/Log.h"
#include "country/CountryDatabase.h"
#include "country/Government.h"
#include "country/IdeaDatabase.h"
#include "country/IdeaGroup.h"
#include "country/Monarch.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "effects/Decision.h"
#include "effects/DecisionDatabase.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "gamestate/ProvinceHistoryEntry.h"
#include "map/Area.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/Culture.h"
#include "rules/Defines.h"
#include "rules/ModifierKey.h"
#include "script/Keywords.h"

#include <algorithm>

namespace
{
// The starting treasury: at least this, or two months of tax.
constexpr CFixedPoint MIN_START_TREASURY = CFixedPoint(50);
// A relation below this counts as not yet given by the history, and only then does
// SetRelationsAtStart write its own value.
constexpr CFixedPoint UNSET_RELATION_LIMIT = CFixedPoint(-200);
constexpr CFixedPoint MAX_START_RELATION = CFixedPoint(150);

// Only the difference of two such numbers has a meaning, as a count of months; days are ignored.
int MonthNumber(const CDate& date)
{
	return date.GetYear() * 12 + date.GetMonth();
}

bool IsPartOf(const CWar& war, const CCountryTag& tag)
{
	return war.IsParticipant(tag);
}

// A province the country holds by no core and without a dated change to it in the history becomes its own from
// today on.
void RecordOwnershipAtStart(const CCountryTag& tag, const std::vector<int>& owned, const CDate& now)
{
	CGameState* state = CGameState::GetInstance();
	for (int id : owned)
	{
		CProvince* province = state->FindProvince(id);
		if (province == nullptr || province->IsCoreOf(tag) || province->GetOwnerSince(tag).GetYear() > 1)
			continue;
		auto* entry = new CProvinceHistoryEntry(province, KEYWORD_OWNER);
		entry->SetValue(tag.GetText());
		province->AddHistoryEntry(entry, now);
	}
}
}

// The order matters. The history's decisions run first, so that the later steps see their effects.
// The truces are set before the relations that are judged by them, and the manpower is filled only
// once its maximum has been worked out.
void CCountry::SetupAtGameStart()
{
	const CDate now = CGameState::GetInstance()->GetDate();
	RecordOwnershipAtStart(m_Tag, m_OwnedProvinces, now);
	RunHistoryDecisions();
	OpenIdeaGroupsAtStart();
	SetTrucesAtStart(now);
	SetWarExhaustionAtStart(now);
	SetTreasury(CFixedPoint());
	SetTreasury(std::max(MIN_START_TREASURY, GetProvinceTaxIncome() * CFixedPoint(2)));
	SetRelationsAtStart();
	if (!m_EnvoyPools.empty())
		m_EnvoyPools.front().AddValue(m_Modifier.GetValue(MODIFIER_DIPLOMATS));
	UpdateModifiers();
	m_RuleSet.Clear();
	UpdateMaxManpower();
	// Adds just the difference, so the manpower ends at its maximum whatever it was before: with a
	// maximum of 20 and 5 present, 15 are added. A negative maximum counts as zero.
	AddManpower(std::max(CFixedPoint(), m_MaxManpower) - m_Manpower);
	m_LastElection = now;
	if (!m_OwnedProvinces.empty() && m_Tag.IsValid() && !m_Tag.IsRebel() && !GetMonarch().IsRealMonarch())
		SetMonarch(nullptr);
	FillSupplyAtStart();
}

void CCountry::RunHistoryDecisions()
{
	// A decision's effects may take a decision from the list: run over a copy.
	const std::vector<std::string> names = m_HistoryDecisions;
	for (const std::string& name : names)
	{
		CDecision* decision = CDecisionDatabase::GetInstance()->GetCountryDecision(name);
		// An unknown name is logged and passed over, and the remaining decisions still run.
		if (decision == nullptr)
		{
			CLog("country", __LINE__, LOG_ERROR) << m_Tag.GetText() << " has unknown decision '" << name << "'" << std::endl;
			continue;
		}
		// Each decision gets a fresh scope set to this country, so nothing carries over from the
		// one before.
		CScriptScope scope(0);
		scope.SetCountry(m_Tag);
		decision->Execute(scope);
	}
}

// Adds each real group the country is allowed at level 0. Groups already open keep their place and
// level, and the new ones follow in the reverse of the database's order.
void CCountry::OpenIdeaGroupsAtStart()
{
	const std::vector<const CIdeaGroup*>& groups = IdeaDatabase::GetInstance()->GetIdeaGroups();
	for (auto it = groups.rbegin(); it != groups.rend(); ++it)
	{
		const CIdeaGroup* group = *it;
		if (group == nullptr || !group->IsReal() || !group->IsAllowed(m_Tag))
			continue;
		const bool open = std::any_of(m_IdeaGroups.begin(), m_IdeaGroups.end(),
			[group](const std::pair<const CIdeaGroup*, int>& entry) { return entry.first == group; });
		if (!open)
			m_IdeaGroups.emplace_back(group, 0);
	}
}

// First clears last-war dates that lie after today, which a start earlier than the history's later
// wars can leave behind. Then every enemy in a running war gets today as its last war.
void CCountry::SetTrucesAtStart(const CDate& now)
{
	for (CRelation& relation : m_Relations)
	{
		if (relation.GetLastWar() > now)
			relation.SetLastWar(CDate::InitNull());
	}
	for (const std::unique_ptr<CWar>& war : CGameState::GetInstance()->GetActiveWars())
	{
		if (!IsPartOf(*war, m_Tag))
			continue;
		const bool attacker = war->IsAttacker(m_Tag);
		for (const CCountryTag& enemy : attacker ? war->GetDefenders() : war->GetAttackers())
		{
			if (CRelation* relation = GetRelation(enemy.GetIndex()))
				relation->SetLastWar(now);
		}
	}
}

// Exhaustion follows the running wars or, only if there are none, the time since the last war
// ended. Overlapping wars are not added up; the earliest start counts for all of them.
void CCountry::SetWarExhaustionAtStart(const CDate& now)
{
	const CGameState* state = CGameState::GetInstance();
	bool atWar = false;
	CDate start = now;
	for (const std::unique_ptr<CWar>& war : state->GetActiveWars())
	{
		if (!IsPartOf(*war, m_Tag))
			continue;
		// A war whose history gives no start counts from today.
		const CDate warStart = war->GetStartDate().GetYear() > 1 ? war->GetStartDate() : now;
		start = atWar ? std::min(start, warStart) : warStart;
		atWar = true;
	}
	if (atWar)
	{
		// With wars begun in month 3 of 1450 and in 1452, and today in month 5 of 1453, the count
		// is 38 months.
		AddWarExhaustion(CFixedPoint(MonthNumber(now) - MonthNumber(start)) * NMilitary::WAR_EXHAUSTION_SETUP_CHANGEPERMONTH_WAR);
		return;
	}
	// A country that never fought keeps this null date, so its months of peace are counted from
	// there.
	CDate end = CDate::InitNull();
	bool fought = false;
	for (const std::unique_ptr<CWar>& war : state->GetPreviousWars())
	{
		if (!IsPartOf(*war, m_Tag))
			continue;
		end = fought ? std::max(end, war->GetEndDate()) : war->GetEndDate();
		fought = true;
	}
	AddWarExhaustion(CFixedPoint(MonthNumber(now) - MonthNumber(end)) * NMilitary::WAR_EXHAUSTION_SETUP_CHANGEPERMONTH_PEACE);
}

// Works out trust, distrust and a value for each relation from how the two countries stand today.
// The value is written only where the history gave none, but trust and distrust are added in every
// case. Another country without land just gets the value 25.
void CCountry::SetRelationsAtStart()
{
	for (const CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		CRelation* relation = other != nullptr ? GetRelation(other->GetTag().GetIndex()) : nullptr;
		if (relation == nullptr)
			continue;
		int trust = 0;
		int distrust = 0;
		CFixedPoint value(25);
		if (other->GetNumOwnedProvinces() > 0)
		{
			const CRelation* back = other->GetRelation(m_Tag.GetIndex());
			// The agreement may be held on either side's relation, so both are looked at.
			const bool vassal =
				relation->GetVassalAgreement() != nullptr || (back != nullptr && back->GetVassalAgreement() != nullptr);
			const bool allied = m_Coalition != nullptr && m_Coalition == other->GetCoalition();
			if (vassal || allied)
			{
				trust = 3;
				value = CFixedPoint(125);
			}
			// Each ally may be in any war here; it need not be the same one. Such allies reach
			// trust 9 and value 150, so further bonuses are cut off by the limit below.
			if (allied && m_AtWar && other->IsAtWar())
			{
				trust += 6;
				value += CFixedPoint(25);
			}
			else if (allied)
				trust += 5;
			if (relation->HasCoreOn())
			{
				distrust = 2;
				value -= CFixedPoint(50);
			}
			// War and truce exclude each other, so an enemy never takes both penalties.
			if (IsAtWarWith(other->GetTag()))
			{
				distrust += 5;
				value -= CFixedPoint(200);
			}
			else if (relation->HasTruce())
			{
				distrust += 3;
				value -= CFixedPoint(100);
			}
			const CCulture* culture = other->GetPrimaryCulture();
			if (culture != nullptr && culture == m_PrimaryCulture)
				value += CFixedPoint(50);
			else if (culture != nullptr && m_PrimaryCulture != nullptr && culture->GetGroup() == m_PrimaryCulture->GetGroup())
				value += CFixedPoint(25);
			const CGovernment* government = other->GetGovernment();
			if (government != nullptr && m_Government != nullptr &&
				(government == m_Government || government->IsRepublic() == m_Government->IsRepublic()))
			{
				trust += 1;
				value += CFixedPoint(10);
			}
			// Keeps allies on good terms whatever else weighs on them: 125, less 50 for a core and
			// 100 for a truce, would be -25 and becomes 10.
			if (allied)
				value = std::max(value, CFixedPoint(10));
		}
		value = std::min(value, MAX_START_RELATION);
		if (relation->GetValue() < UNSET_RELATION_LIMIT)
			relation->SetValue(value);
		relation->AddTrust(trust);
		relation->AddDistrust(distrust);
	}
}

void CCountry::FillSupplyAtStart()
{
	for (CUnit* unit : m_Units)
	{
		// Only armies are filled here; fleets are left as they are.
		if (!unit->IsArmy())
			continue;
		unit->RecomputeSupplyNeeds();
		unit->AddSupply(unit->GetSupplyCapacity());
	}
	for (CArea* area : m_Areas)
	{
		area->RecomputePool();
		area->AddToPool(area->GetCapacity());
	}
	CGameState* state = CGameState::GetInstance();
	for (int id : m_OwnedProvinces)
	{
		// Provinces store whole supply, so the capacity loses its fraction: 7.5 becomes 7.
		if (CProvince* province = state->FindProvince(id))
			province->SetSupply(province->GetSupplyCapacity().GetRaw() / 1000);
	}
}
