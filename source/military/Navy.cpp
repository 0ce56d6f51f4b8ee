/*
 * Keeps a fleet's ships, the armies it carries and its daily life at sea. AddArmy and RemoveArmy
 * hold the list of armies and each army's transport pointer in step, and SetLocation carries the
 * armies along. The daily update first counts the days at sea, which GetAttritionRate reads, and
 * then lets an intercepting navy look for prey. That search spans several days: m_InterceptStart
 * remembers the province to return to, and zero means the navy is not out on an interception.
 */
#include "military/Navy.h"

#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "country/Idea.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "military/PathPolicyBasic.h"
#include "military/PathSearch.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/FlankLeaderEntry.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "rules/SubUnitType.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CNavy::~CNavy()
{
	// The armies outlive the navy here and must not keep a pointer to it.
	for (CArmy* army : m_Armies)
		army->SetTransport(nullptr);
}

int CNavy::GetMainType() const
{
	int counts[NUM_SUBUNIT_TYPES] = {};
	for (const CSubUnit* subUnit : m_SubUnits)
	{
		const int type = subUnit->GetType();
		if (type >= 0 && type < NUM_SUBUNIT_TYPES)
			++counts[type];
	}
	// Big ships are the starting answer, so a navy without ships reports them too. Among equal
	// counts the lowest type number wins.
	int main = SUBUNIT_BIG_SHIP;
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
	{
		if (counts[type] > counts[main] || (counts[type] == counts[main] && counts[type] > 0 && type < main))
			main = type;
	}
	return main;
}

void CNavy::AddSubUnits(const std::vector<CSubUnit*>& subUnits)
{
	// Ships go into the centre flank, the one where naval battles are fought.
	InsertSubUnits(subUnits, FLANK_CENTRE);
}

bool CNavy::CanEnter(const CProvince& province) const
{
	if (IsLandProvince(province))
	{
		// Of the land provinces only ports are open, and the port's controller must not be an
		// enemy and must grant access. The base class has its say afterwards, at sea as well.
		const CCountry* country = GetCountry().GetCountry();
		const CCountryTag& controller = province.GetController();
		if (country == nullptr || !province.IsOwnedPort() || country->IsAtWarWith(controller) ||
			!country->HasAccessTo(controller, true))
			return false;
	}
	return CUnit::CanEnter(province);
}

std::string CNavy::GetSizeText() const
{
	return std::to_string(GetTotalStrengthInt());
}

void CNavy::SetLocation(CProvince* province, bool unload)
{
	CUnit::SetLocation(province, unload);
	// Asked after the base class has moved the navy. A navy that only passes through a port is
	// still moving and keeps its armies aboard.
	const bool setAshore = unload && province != nullptr && IsLandProvince(*province) && !IsMoving();
	CList<CArmy*>::Node* next = nullptr;
	for (CList<CArmy*>::Node* node = m_Armies.GetHead(); node != nullptr; node = next)
	{
		// RemoveArmy takes the node out of the list, so the next one is fetched beforehand.
		next = node->m_Next;
		CArmy* army = node->m_Value;
		if (setAshore)
			RemoveArmy(army);
		// Runs for armies just set ashore too, so they end up in the port and not in the last sea
		// zone.
		army->SetLocation(province, true);
	}
}

void CNavy::AddArmy(CArmy* army)
{
	// An army already aboard is not added again, which keeps the list free of duplicates.
	if (army == nullptr || army->GetTransport() == this)
		return;
	// Leaving the old navy comes first, because RemoveArmy clears the transport pointer that is
	// set next.
	if (army->GetTransport() != nullptr)
		army->GetTransport()->RemoveArmy(army);
	army->SetTransport(this);
	m_Armies.PushBack(army);
}

void CNavy::RemoveArmy(CArmy* army)
{
	// The pointer is cleared only when the army was in this list; one aboard another navy keeps
	// its transport.
	if (m_Armies.RemoveValue(army))
		army->SetTransport(nullptr);
}

bool CNavy::CanTransport(const CArmy& army) const
{
	if (army.GetCountry().GetIndex() != GetCountry().GetIndex() || IsInCombat() || IsMoving() || IsRetreating())
		return false;
	// The newcomer is counted with those aboard: at a capacity of 10 with 7 places taken, an army
	// of 3 fits and one of 4 does not.
	int places = army.GetTransportSize();
	for (const CArmy* aboard : m_Armies)
		places += aboard->GetTransportSize();
	return GetTransportCapacity() >= places;
}

void CNavy::WriteMembers(CScriptWriter& writer) const
{
	CUnit::WriteMembers(writer);
	// Armies are written as ids because they are objects of their own; ships are written out in
	// full below.
	for (const CArmy* army : m_Armies)
		writer.WriteId(KEYWORD_ARMY, army->GetPair());
	writer.WriteInt(KEYWORD_AT_SEA, m_DaysAtSea);
	for (const CSubUnit* subUnit : m_SubUnits)
		writer.WriteObject(KEYWORD_SQUADRON, *subUnit);
	if (const CLeader* leader = GetLeader(); leader->IsReal())
		writer.WriteId(KEYWORD_LEADER, leader->GetPair());
	if (m_InterceptStart > 0)
		writer.WriteInt(KEYWORD_INTERCEPT_START, m_InterceptStart);
}

void CNavy::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_LEADER:
		if (CLeader* leader = ReadLeaderValue(reader))
			SetFlankLeader(FLANK_CENTRE, leader);
		break;
	case KEYWORD_ARMY:
	{
		// The country's armies are read, and their ids registered, before its navies.
		CIdPair pair;
		reader.ReadId(pair);
		// An id that leads to no army is passed over. AddArmy also sets the army's transport
		// pointer, so that link is restored from the navy's side.
		if (auto* army = dynamic_cast<CArmy*>(FindObjectById(pair)))
			AddArmy(army);
		break;
	}
	case KEYWORD_AT_SEA:
		m_DaysAtSea = reader.GetValue().ToInt();
		break;
	case KEYWORD_INTERCEPT_START:
		reader.ReadInt(m_InterceptStart);
		break;
	default:
		CUnit::ReadMember(reader, keyword);
		break;
	}
}

CFixedPoint CNavy::GetReinforceRate() const
{
	const CProvince* location = GetLocation();
	return location != nullptr ? location->GetShipRepairRate(GetCountry()) : CFixedPoint();
}

CFixedPoint CNavy::Reinforce(bool allowed)
{
	// A ban or a missing location both end as a zero rate. Otherwise each ship gains the whole
	// rate, not a share of it, and the return value is zero in either case.
	const CFixedPoint rate = allowed ? GetReinforceRate() : CFixedPoint();
	if (rate > CFixedPoint())
	{
		for (CSubUnit* subUnit : m_SubUnits)
			subUnit->SetStrength(subUnit->GetStrength() + rate);
	}
	return CFixedPoint();
}

CProvince* CNavy::GetSeaProvince() const
{
	CProvince* location = GetLocation();
	if (location == nullptr || !IsLandProvince(*location))
		return location;
	// In port the navy's waters are the zone the port opens on; a zone id of zero or less means
	// there is none.
	const int seaZone = location->GetTemplate()->GetPortSeaZone();
	return seaZone > 0 ? CGameState::GetInstance()->FindProvince(seaZone) : nullptr;
}

void CNavy::DailyUpdate()
{
	CUnit::DailyUpdate();
	UpdateDaysAtSea();
	if (IsIntercepting())
		Intercept();
}

void CNavy::UpdateDaysAtSea()
{
	const CProvince* location = GetLocation();
	const CCountry* country = GetCountry().GetCountry();
	// Land or supply range resets the count, and open sea adds a day. On a coast out of range it
	// stands still, so twelve days remain twelve, unless the idea for repairs at sea clears them.
	if (location == nullptr || IsLandProvince(*location) ||
		(country != nullptr && country->IsInNavalRange(*location, NMilitary::NAVAL_SUPPLY_RANGE)))
		m_DaysAtSea = 0;
	else if (location->GetTemplate()->TouchesLand())
	{
		if (country != nullptr && country->HasIdeaAbility(IDEA_SEA_REPAIR))
			m_DaysAtSea = 0;
	}
	else
		++m_DaysAtSea;
}

void CNavy::Intercept()
{
	if (IsInCombat() || IsMoving())
	{
		// A navy caught in battle on its way drops the rest of its path, unless it is retreating,
		// when the path is its escape.
		if (IsInCombat() && IsMoving() && !IsRetreating())
			StopMovement();
		return;
	}
	CGameState* state = CGameState::GetInstance();
	CProvince* location = GetLocation();
	if (m_InterceptStart >= 1)
	{
		// Already out: the navy stays as long as there is something to intercept here, then sails
		// home. The start is cleared before that, so the next search begins anew.
		if (location != nullptr && CanInterceptAt(*location))
			return;
		const CProvince* start = state->FindProvince(m_InterceptStart);
		m_InterceptStart = 0;
		if (start != nullptr)
			SailTo(*start);
		return;
	}
	// Only a navy with more than half its morale and three quarters of its strength goes out; the
	// return trip above has no such condition.
	if (GetNavyMoraleRatio() <= FIXED_0_5 || GetNavyStrengthRatio() <= FIXED_0_75)
		return;
	CProvince* sea = GetSeaProvince();
	if (sea == nullptr || sea->GetTemplate() == nullptr)
		return;
	CProvince* target = nullptr;
	// From port the navy looks at the waters outside first, then at their neighbours in order of
	// adjacency, and takes the first that fits.
	if (location != sea && CanInterceptAt(*sea))
		target = sea;
	for (auto border = sea->GetTemplate()->GetAdjacencies().begin();
		 target == nullptr && border != sea->GetTemplate()->GetAdjacencies().end(); ++border)
	{
		CProvince* neighbour = state->FindProvince(border->neighbour);
		if (neighbour != nullptr && CanInterceptAt(*neighbour))
			target = neighbour;
	}
	if (target == nullptr)
		return;
	// The location exists here, as GetSeaProvince gives null without one.
	m_InterceptStart = location->GetId();
	// A percentage: speed 24 and maneuver 3 make 2 + 12 = 14. Draws below that put the navy in the
	// target zone at once; otherwise it sails there by the normal route.
	const CFixedPoint chance = GetCurrentSpeed(location) / CFixedPoint(12) + CFixedPoint(GetLeader()->GetManeuver() * 4);
	if (GetSynchedRandom() % 100 < chance.GetRaw() / 1000)
	{
		CMessageHandler::ShowMapText(*location, Localise("INTERCEPT_MAP_TEXT"));
		SetLocation(target, true);
	}
	else
		SailTo(*target);
}

void CNavy::SailTo(const CProvince& province)
{
	CList<int> route;
	// Without a route the navy keeps the path it has.
	if (FindPath(CPathPolicyBasic(), this, GetLocation(), &province, route))
		SetPath(route, true);
}

CFixedPoint CNavy::GetFightingStrength() const
{
	CFixedPoint strength;
	for (const CSubUnit* subUnit : m_SubUnits)
		strength += subUnit->GetEffectiveStrength(true);
	return strength;
}

bool CNavy::CanInterceptAt(const CProvince& province) const
{
	if (IsLandProvince(province))
		return false;
	CFixedPoint enemies;
	bool found = false;
	for (const CUnit* unit : province.GetUnits())
	{
		if (const CNavy* navy = unit->AsNavy(); navy != nullptr && AreEnemies(GetCountry(), unit->GetCountry()))
		{
			enemies += navy->GetFightingStrength();
			found = true;
		}
	}
	// Enemy fleets present settle the matter: against a strength of 100 the navy needs more than
	// 75. If they are too strong, the strait is not considered.
	if (found)
		return enemies * FIXED_0_75 < GetFightingStrength();
	const CProvince* sea = GetSeaProvince();
	if (sea == nullptr || sea->GetTemplate() == nullptr)
		return false;
	// A strait through these waters: an enemy about to cross it from a side next to the navy's waters.
	const CGameState* state = CGameState::GetInstance();
	for (const CProvince* side : state->GetProvinces())
	{
		// Only provinces next to the navy's own waters count as starting sides, even when the
		// strait lies in a neighbouring zone.
		if (side == nullptr || side->GetTemplate() == nullptr || !sea->GetTemplate()->IsAdjacentTo(side->GetId()))
			continue;
		for (const CAdjacency& border : side->GetTemplate()->GetAdjacencies())
		{
			if (border.kind != CAdjacency::KIND_SEA_CROSSING || border.through != province.GetId())
				continue;
			for (const CUnit* unit : side->GetUnits())
			{
				const CProvince* next = unit->GetNextProvince();
				// Only the unit's next step matters; a crossing later on its path is no reason to
				// go.
				if (next != nullptr && next->GetId() == border.neighbour && AreEnemies(GetCountry(), unit->GetCountry()))
					return true;
			}
		}
	}
	return false;
}

void CNavy::CheckTransportOverload()
{
	const auto placesNeeded = [this] {
		int places = 0;
		for (const CArmy* army : m_Armies)
			places += army->GetTransportSize();
		return places;
	};
	// One regiment is lost per pass and the need is counted again, so no more are lost than the
	// missing places demand.
	while (placesNeeded() > GetTransportCapacity())
	{
		CArmy* army = nullptr;
		for (CArmy* carried : m_Armies)
		{
			if (carried->GetNumSubUnits() > 0)
			{
				army = carried;
				break;
			}
		}
		// With no regiments left to lose, the loop must end even if the count is still too high.
		if (army == nullptr)
			return;
		CSubUnit* lost = army->GetSubUnits().front();
		army->RemoveSubUnit(lost);
		CGameState::GetInstance()->AddFallenSubUnit(lost, CSubUnit::DEATH_LOST_AT_SEA);
		// An emptied army is only queued for deletion, so it can still be in the list; the search
		// above passes it by.
		if (army->GetNumSubUnits() == 0)
			CGameState::GetInstance()->QueueUnitDeletion(*army);
	}
}

CFixedPoint CNavy::GetAttritionRate() const
{
	const CProvince* location = GetLocation();
	const CCountry* country = GetCountry().GetCountry();
	// Navies run by the AI are spared before anything else is looked at.
	if (CGameState::GetInstance()->IsAIControlled(GetCountry().GetIndex()))
	{
		if (IsRandomLogEnabled())
			CLog("navy", __LINE__, LOG_RANDOM) << "AI Ship" << std::endl;
		return CFixedPoint();
	}
	if (location == nullptr || IsLandProvince(*location))
		return CFixedPoint();
	if (location->HasNeighbourControlledBy(GetCountry()))
	{
		if (IsRandomLogEnabled())
			CLog("navy", __LINE__, LOG_RANDOM) << "Adjacent to controlled" << std::endl;
		return CFixedPoint();
	}
	if (country == nullptr || country->IsInNavalRange(*location, NMilitary::NAVAL_SUPPLY_RANGE))
		return CFixedPoint();
	// With ten days and a multiplier of 0.1 the rate is 2, and open sea makes it 7. An admiral's
	// relief of 3 leaves 4, and a country modifier of -0.25 brings it to 3.
	CFixedPoint attrition = CFixedPoint(m_DaysAtSea) * NMilitary::DAYS_AT_SEA_ATTRITION_MULTIPLIER + CFixedPoint(1);
	if (!location->GetTemplate()->TouchesLand())
		attrition += CFixedPoint(5);
	attrition -= GetLeaderAttritionRelief();
	attrition = attrition * (CFixedPoint(1) + country->GetModifier().GetValue(MODIFIER_NAVAL_ATTRITION));
	// Relief can exceed the attrition; without this floor the rate would turn negative.
	attrition = std::max(attrition, CFixedPoint());
	if (IsRandomLogEnabled())
		CLog("navy", __LINE__, LOG_RANDOM) << GetPair().id << " " << attrition.ToFloat() << std::endl;
	return attrition;
}

CFixedPoint CNavy::GetLeaderAttritionRelief() const
{
	const CLeader* leader = GetLeader();
	if (!leader->IsReal())
		return CFixedPoint();
	// Maneuver 4 relieves 4 points by itself, and 5 with a leader modifier of 0.25.
	return CFixedPoint(leader->GetManeuver()) * (CFixedPoint(1) + leader->GetModifier().GetValue(MODIFIER_NAVAL_ATTRITION));
}
