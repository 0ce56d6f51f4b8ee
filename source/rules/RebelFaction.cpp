/*
 * Runs one rebel movement from its rising to its end. SpawnRebels raises armies under the rebel
 * country, DailyUpdate drops lost armies and provinces and marches the rest, OnSiegeWon adds
 * conquered provinces, and Dissolve gives everything back. Armies are kept as ids and provinces as
 * numbers, so each use looks the object up and must allow for its being gone. The rebel type
 * supplies most rules: area, friend country, government, brigades and scripted effects. After
 * loading, PostRead has to run to repair unknown names and move the id counter on.
 */
#include "rules/RebelFaction.h"

#include "core/Log.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/Government.h"
#include "country/GovernmentDatabase.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "map/Area.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/CombatManager.h"
#include "military/Leader.h"
#include "military/PathPolicyBasic.h"
#include "military/PathSearch.h"
#include "military/SubUnit.h"
#include "military/UnitList.h"
#include "rules/Culture.h"
#include "rules/Brigade.h"
#include "rules/CultureDatabase.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"
#include "rules/RebelType.h"
#include "rules/RebelTypeDatabase.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <atomic>

namespace
{
// The next free movement id, shared by all movements; PostRead raises it past the ids found in a
// save.
std::atomic<std::uint32_t> s_NextId{1};

// A march into a province that does not border the army's own is worth less: a little in the army's area, half
// beyond it.
constexpr CFixedPoint FAR_FACTOR_IN_AREA = CFixedPoint::FromRaw(900);
// Raw values are thousandths: a target worth 10 counts as 5 with this factor, and as 9 with the
// one for the army's own area.
constexpr CFixedPoint FAR_FACTOR_BEYOND = CFixedPoint::FromRaw(500);
// A smart type with this much reinforcing keeps its armies in place while they are weaker than this share.
constexpr CFixedPoint REINFORCING_THRESHOLD = CFixedPoint::FromRaw(200);
// 0.66 of full strength: an army with 1900 of 3000 men stands at 0.633 and waits.
constexpr CFixedPoint WEAK_ARMY_SHARE = CFixedPoint::FromRaw(660);

// The movement's army of the id, while it exists.
CUnit* FindArmy(const CIdPair& id)
{
	// The cast gives null both for an id without an object and for an object that isn't a unit, so
	// callers have one test to make.
	return dynamic_cast<CUnit*>(FindObjectById(id));
}

// The two areas that depend on the type's friend country: such a movement ends when that country
// has no land left.
bool IsNational(int area)
{
	return area == CRebelType::AREA_NATION || area == CRebelType::AREA_NATION_CULTURE;
}

// The country under whose tag the rebel armies are kept; its land morale is also the measure for
// new and waiting armies.
CCountry* RebelCountry()
{
	return CountryDatabase::GetInstance()->GetCountry(CountryDatabase::GetInstance()->FindTag("REB"));
}
}

// For loading: type, culture, government and home province stay unset until ReadMember fills them.
CRebelFaction::CRebelFaction()
	: m_Tag(CountryDatabase::GetInstance()->FindTag("REB"))
{
}

CRebelFaction::CRebelFaction(CProvince& province, const CRebelType& type)
	: m_Type(&type)
	, m_Province(&province)
	, m_Culture(province.GetCulture())
	, m_Tag(CountryDatabase::GetInstance()->FindTag("REB"))
{
	if (const CCountry* owner = province.GetOwner().GetCountry())
		m_Government = owner->GetGovernment();
	// The name text can contain the government, so the government has to be settled before
	// FormatText runs.
	ChooseGovernment();
	m_Name = FormatText(type.GetNameKey());
}

CRebelFaction::~CRebelFaction() = default;

std::uint32_t CRebelFaction::GetNextRebelFactionId()
{
	// Gives the current number and advances the counter in one atomic step, so two callers can't
	// get the same id.
	return s_NextId++;
}

std::uint32_t CRebelFaction::PeekNextRebelFactionId()
{
	return s_NextId;
}

void CRebelFaction::SetNextRebelFactionId(std::uint32_t next)
{
	s_NextId = next;
}

const CCountry* CRebelFaction::GetFriendCountry() const
{
	const CCountryTag tag = m_Type != nullptr ? m_Type->GetFriend() : CCountryTag();
	return CountryDatabase::GetInstance()->GetCountry(tag);
}

// Government

namespace
{
// Tells whether a government is of the kind the rebel type wants; a kind not listed accepts any.
bool Suits(int wanted, const CGovernment& candidate, const CGovernment* friendGovernment)
{
	switch (wanted)
	{
	case CRebelType::GOVERNMENT_REPUBLIC:
		return candidate.IsRepublic();
	case CRebelType::GOVERNMENT_MONARCHY:
		return candidate.IsMonarchy();
	case CRebelType::GOVERNMENT_ANTI:
	{
		// "Anti" means the opposite of the friend country's form: against a monarchy it wants a
		// republic, and in every other case, also without a friend country, a monarchy.
		const bool friendMonarchy = friendGovernment != nullptr && friendGovernment->IsMonarchy();
		return friendMonarchy ? candidate.IsRepublic() : candidate.IsMonarchy();
	}
	default:
		return true;
	}
}
}

// Scores each usable government and keeps the best. If none suits, it takes a valid one that
// doesn't, and failing that the government of the home province's owner. It reads the type and the
// home province, so both must be set before the call.
void CRebelFaction::ChooseGovernment()
{
	const CCountry* friendCountry = GetFriendCountry();
	const CGovernment* friendGovernment = friendCountry != nullptr ? friendCountry->GetGovernment() : nullptr;
	const CCountryTag friendTag = friendCountry != nullptr ? friendCountry->GetTag() : CCountryTag();
	const int wanted = m_Type != nullptr ? m_Type->GetGovernment() : CRebelType::GOVERNMENT_ANY;
	// Starts from the friend country's government. Each better find replaces it, and the
	// conversion test in the loop is made against whichever stands at that moment.
	m_Government = friendGovernment;
	// Starts at zero: an unsuitable candidate scores -1 and can't win, while a suitable one scores
	// at least 1 and can.
	CFixedPoint best;
	const CGovernment* fallback = nullptr;
	bool found = false;
	const GovernmentDatabase* database = GovernmentDatabase::GetInstance();
	for (int index = 0; index < database->GetCount(); ++index)
	{
		const CGovernment* candidate = database->GetGovernment(index);
		if (candidate == nullptr || !candidate->IsReal())
			continue;
		// Keeping the government is no change, whatever the change table says.
		if (m_Government != nullptr && m_Government != candidate &&
			m_Government->GetConversionValue(*candidate) == CFixedPoint())
			continue;
		if (!candidate->IsValidForNewCountry())
			continue;
		// Noted before the suitability test, so this ends up as the last valid government other
		// than the friend's, whether or not it is of the wanted kind.
		if (candidate != friendGovernment)
			fallback = candidate;
		CFixedPoint score(-1);
		if (Suits(wanted, *candidate, friendGovernment))
		{
			// A cost of 30 scores 70; a cost of 120 would give -20 and is raised to 1. The friend
			// country's own government gets 50 more, so at cost 30 it reaches 120. On equal scores
			// the earlier candidate stays.
			score = std::max(CFixedPoint(100) - candidate->GetCost(friendTag), CFixedPoint(1));
			if (candidate == friendGovernment)
				score += CFixedPoint(50);
		}
		if (score > best)
		{
			best = score;
			m_Government = candidate;
			found = true;
		}
	}
	if (!found && fallback != nullptr)
		m_Government = fallback;
	// Last resort, when neither the search nor the friend country gave a real government.
	if (m_Government == nullptr || !m_Government->IsReal())
	{
		const CCountry* owner = m_Province != nullptr ? m_Province->GetOwner().GetCountry() : nullptr;
		m_Government = owner != nullptr ? owner->GetGovernment() : nullptr;
	}
	// The failure is just logged, so m_Government can still be null; FormatText and WriteMembers
	// test for that.
	if (m_Government == nullptr || !m_Government->IsReal())
		CLog("rebelfaction", __LINE__, LOG_ERROR)
			<< "Rebel Faction type '" << (m_Type != nullptr ? m_Type->GetTitle() : std::string()) << "' in "
			<< (friendCountry != nullptr ? friendCountry->GetName() : std::string())
			<< " could not find a valid Government type." << std::endl;
}

// Texts

std::string CRebelFaction::FormatText(const std::string& key) const
{
	const std::string country = m_Type != nullptr ? m_Type->GetFriend().GetAdjective() : std::string();
	// The theocratic word also covers a movement without any government.
	const char* government = "THEOCRATS";
	if (m_Government != nullptr && m_Government->IsRepublic())
		government = "REPUBLICANS";
	else if (m_Government != nullptr && m_Government->IsMonarchy())
		government = "MONARCHISTS";
	const std::string culture = m_Culture != nullptr ? m_Culture->GetLocalisedName() : std::string();
	return Localise3(key.c_str(), "COUNTRY", country, "GOVERNMENT", Localise(government), "CULTURE", culture);
}

std::string CRebelFaction::GetDescription() const
{
	return m_Type != nullptr ? FormatText(m_Type->GetDescriptionKey()) : std::string();
}

std::string CRebelFaction::GetArmyName() const
{
	return m_Type != nullptr ? FormatText(m_Type->GetArmyNameKey()) : std::string();
}

// Counts up from 1 to the first ordinal that no living army of the movement bears. With a 1st and
// a 3rd army in the field, the new one becomes the 2nd.
std::string CRebelFaction::GetNewArmyName() const
{
	const std::string armyName = GetArmyName();
	for (int i = 1;; ++i)
	{
		const std::string name = std::to_string(i) + Localise(OrdinalSuffixKey(i)) + " " + armyName;
		if (!HasArmyNamed(name))
			return name;
	}
}

bool CRebelFaction::HasArmyNamed(const std::string& name) const
{
	return std::any_of(m_Armies.begin(), m_Armies.end(), [&name](const CIdPair& id) {
		// An army that no longer exists gives its name free, even while its id is still in the
		// list.
		const CUnit* army = FindArmy(id);
		return army != nullptr && army->GetName() == name;
	});
}

// Armies and provinces

void CRebelFaction::AddArmy(const CIdPair& army)
{
	// Keeps each id in the list once, also when a save names it twice.
	if (!HasArmy(army))
		m_Armies.push_back(army);
}

bool CRebelFaction::HasArmy(const CIdPair& army) const
{
	return std::find(m_Armies.begin(), m_Armies.end(), army) != m_Armies.end();
}

// Appends to the list it is given and passes over ids whose army is gone.
void CRebelFaction::GetArmies(CUnitList& units) const
{
	for (const CIdPair& id : m_Armies)
	{
		if (CUnit* army = FindArmy(id))
			units.PushBack(army);
	}
}

// Takes the army off the movement's list but leaves the unit itself in the game; DisbandArmy does
// both.
void CRebelFaction::RemoveArmy(const CUnit& unit)
{
	std::erase(m_Armies, unit.GetPair());
}

bool CRebelFaction::HoldsProvince(int id) const
{
	return std::find(m_Provinces.begin(), m_Provinces.end(), id) != m_Provinces.end();
}

void CRebelFaction::RemoveProvince(int id)
{
	std::erase(m_Provinces, id);
}

// Wider than HoldsProvince: a province where one of the armies merely stands counts too.
bool CRebelFaction::HasProvince(int id) const
{
	if (HoldsProvince(id))
		return true;
	return std::any_of(m_Armies.begin(), m_Armies.end(), [id](const CIdPair& army) {
		const CUnit* unit = FindArmy(army);
		return unit != nullptr && unit->GetLocation() != nullptr && unit->GetLocation()->GetId() == id;
	});
}

bool CRebelFaction::IsProvinceInArea(const CProvince& province) const
{
	if (m_Type == nullptr)
		return true;
	const CCountryTag& friendTag = m_Type->GetFriend();
	// A valid friend country decides alone, whatever area the type names: its own provinces are in
	// the area and others are not.
	if (friendTag.IsValid())
		return province.GetOwner().GetIndex() == friendTag.GetIndex();
	const bool sameCulture = province.GetCulture() == m_Culture;
	const bool sameNation = province.GetOwner().GetIndex() == friendTag.GetIndex();
	switch (m_Type->GetArea())
	{
	case CRebelType::AREA_CULTURE:
		return sameCulture;
	case CRebelType::AREA_NATION:
		return sameNation;
	case CRebelType::AREA_NATION_CULTURE:
		return sameCulture && sameNation;
	default:
		return true;
	}
}

bool CRebelFaction::IsFriend(int countryIndex) const
{
	return m_Type != nullptr && m_Type->GetFriend().GetIndex() == countryIndex;
}

// Adds to the ids already in the list, without clearing it first.
void CRebelFaction::GetProvincesOwnedBy(int countryIndex, std::vector<int>& ids) const
{
	const CGameState* state = CGameState::GetInstance();
	for (int id : m_Provinces)
	{
		const CProvince* province = state->FindProvince(id);
		if (province != nullptr && province->GetOwner().GetIndex() == countryIndex)
			ids.push_back(id);
	}
}

// A running movement concerns a country in three ways: it is a national movement of that country,
// one of its armies stands on that country's land in its area, or it holds a province the country
// owns.
bool CRebelFaction::ConcernsCountry(int index) const
{
	if (m_Finished)
		return false;
	const int area = m_Type != nullptr ? m_Type->GetArea() : CRebelType::AREA_ALL;
	// A missing type counts as AREA_ALL, which isn't national, so m_Type can be used without a
	// test behind IsNational.
	if (IsNational(area) && m_Type->GetFriend().GetIndex() == index)
		return true;
	const CGameState* state = CGameState::GetInstance();
	const std::vector<CCountry*>& countries = state->GetCountries();
	const CCountry* country =
		index >= 0 && index < static_cast<int>(countries.size()) ? countries[static_cast<std::size_t>(index)] : nullptr;
	// Worked out once, before the armies. For a cultural movement it's enough that the country
	// owns one province of the culture.
	const bool inArea = area == CRebelType::AREA_ALL || (area == CRebelType::AREA_CULTURE && country != nullptr &&
		std::any_of(country->GetOwnedProvinces().begin(), country->GetOwnedProvinces().end(), [this, state](int id) {
			const CProvince* province = state->FindProvince(id);
			return province != nullptr && province->GetCulture() == m_Culture;
		}));
	for (const CIdPair& army : m_Armies)
	{
		const CUnit* unit = FindArmy(army);
		const CProvince* location = unit != nullptr ? unit->GetLocation() : nullptr;
		if (location == nullptr || location->GetOwner().GetIndex() != index)
			continue;
		const CCountryTag& controller = location->GetController();
		// The army counts while the owner or rebels control the province; under a third country's
		// occupation it doesn't.
		if ((controller.GetIndex() == index || controller.IsRebel()) && inArea)
			return true;
	}
	std::vector<int> owned;
	GetProvincesOwnedBy(index, owned);
	return !owned.empty();
}

// The first case that fits sets the factor, from 5 for a province held or stood in, down to 2 for
// a besieged one and 1 otherwise. With a supply modifier of 2, a held province gives (2 + 1) * 5 *
// 5000 = 75000.
CFixedPoint CRebelFaction::GetSupplyLimit(const CProvince& province) const
{
	const int area = m_Type != nullptr ? m_Type->GetArea() : CRebelType::AREA_ALL;
	const int friendIndex = m_Type != nullptr ? m_Type->GetFriend().GetIndex() : 0;
	int factor = 1;
	if (HasProvince(province.GetId()))
		factor = 5;
	else if ((area == CRebelType::AREA_CULTURE || area == CRebelType::AREA_NATION_CULTURE) &&
		province.GetCulture() == m_Culture)
		factor = 4;
	else if (area == CRebelType::AREA_ALL ||
		(area == CRebelType::AREA_NATION && province.GetOwner().GetIndex() == friendIndex))
		factor = 3;
	else if (province.HasSiege())
		factor = 2;
	// The 1 added gives a province without any supply modifier a base to multiply: 1 * 1 * 5000 =
	// 5000 at the lowest factor.
	const CFixedPoint base = province.GetModifier().GetValue(MODIFIER_SUPPLY_LIMIT) + CFixedPoint(1);
	return base * CFixedPoint(factor) * CFixedPoint(5000);
}

void CRebelFaction::OnSiegeWon(int id)
{
	CGameState* state = CGameState::GetInstance();
	CProvince* province = state->FindProvince(id);
	if (m_Type != nullptr && province != nullptr)
	{
		CScriptScope scope(GetSynchedRandomLogged(1931, 0));
		scope.SetRebelFaction(GetPair());
		scope.SetProvinceId(id);
		// The message and the effect both depend on this trigger; the province is recorded further
		// down in any case.
		if (m_Type->IsSiegeWonTriggerTrue(scope))
		{
			CCountry* owner = province->GetOwner().GetCountry();
			if (owner != nullptr && province->GetOwner() == state->GetPlayerTag())
			{
				// Reset here and again before the effect runs, so that the text and the effect
				// begin from the same state of the scope's random numbers.
				scope.ResetRandom();
				const std::string effect = m_Type->GetSiegeWonEffectText(scope);
				// A text of at most one character counts as no effect, and the player gets no
				// message.
				if (effect.size() > 1)
				{
					CMessageParameterList parameters;
					parameters.Assign(owner->GetMessageParameters());
					parameters.Add("MESSENGER", Localise("MESSAGE_HEAD_MARS"));
					parameters.Add("REBELS", m_Name);
					parameters.Add("EFFECT", effect);
					parameters.Add("PROV", province->GetName());
					CMessageHandler* handler = CMessageHandler::GetInstance();
					const CMessageValue message(handler->GetMessageType("REVOLTSIEGE"), parameters, owner->GetTag(), 0,
						province, CCountryTag(), 0, std::string());
					handler->DisplayMessage(message, GotoMessageLocation);
				}
			}
			scope.ResetRandom();
			m_Type->ExecuteSiegeWonEffect(scope);
		}
	}
	// Runs even without a type or with a failed trigger, and keeps the province from being listed
	// twice.
	if (!HoldsProvince(id))
		m_Provinces.push_back(id);
}

// Raising and marching

CIdPair CRebelFaction::SpawnRebels(CProvince& province, int size, const std::string&, const CCountryTag& friendTag)
{
	// A size of 0 raises nothing and gives a null id; a negative size is lifted to 1 below.
	if (size == 0 || m_Type == nullptr)
		return CIdPair();
	size = std::max(size, 1);
	CGameState* state = CGameState::GetInstance();
	CCountry* rebels = RebelCountry();
	if (rebels == nullptr)
		return CIdPair();
	const std::string name = GetNewArmyName();
	auto* army = new CArmy();
	// The army needs its id before it can be listed, since the movement keeps ids and not
	// pointers.
	army->Create(state->NewUnitId());
	army->SetName(name);
	m_Armies.push_back(army->GetPair());
	// The friend passed in takes precedence; the type's own serves when the caller gives none.
	army->SetFriend(friendTag.IsValid() ? friendTag : m_Type->GetFriend());
	rebels->AddUnit(army);
	army->SetLocation(&province, false);
	const CCountry* friendCountry = GetFriendCountry();
	for (int i = 0; i < size; ++i)
	{
		const int random = GetSynchedRandom();
		// Even places take a main brigade and odd ones a secondary: a size of 5 gives three main
		// and two secondary. One random number is used per regiment in either case, which keeps
		// the count taken from the synchronised stream the same.
		const CBrigade* brigade = i % 2 == 0 ? m_Type->PickBrigade(random) : m_Type->PickSecondaryBrigade(random);
		auto* regiment = new CSubUnit();
		regiment->SetTemplate(brigade);
		regiment->Create(state->NewUnitId());
		regiment->SetName(friendCountry != nullptr ? friendCountry->GetNewRegimentName(*brigade, province, true)
												   : brigade->GetName());
		regiment->SetCountry(rebels->GetTag());
		regiment->SetMorale(rebels->GetLandMorale());
		army->AddSubUnits({regiment});
	}
	if (m_Type->HasGeneral())
	{
		// The number is drawn even when the leader then proves not to be real and the army goes
		// without one.
		CLeader* leader = m_Type->PickLeader(GetSynchedRandom());
		// In the commander's place, which a save keeps.
		if (leader->IsReal())
			army->SetFlankLeader(CUnit::SLOT_COMMANDER, leader);
	}
	// Waits until the regiments are in, as the needs depend on them.
	army->RecomputeSupplyNeeds();
	if (IsRandomLogEnabled())
	{
		const CCountry* owner = province.GetOwner().GetCountry();
		CLog("rebelfaction", __LINE__, LOG_RANDOM)
			<< m_Name << " revolt in " << province.GetName() << ", " << (owner != nullptr ? owner->GetName() : std::string())
			<< " " << army->GetPair().id << " " << army->GetPair().type << " size: " << army->GetNumSubUnits() << std::endl;
	}
	// The id is copied before CheckUnit, which can start a fight or a siege; from there on the
	// army itself isn't touched.
	const CIdPair id = army->GetPair();
	// The news goes to the player who held the province when the rising began: the rebels may take it at once.
	const CCountryTag holder = province.GetController();
	state->GetCombatManager().CheckUnit(*army, &province);
	CCountry* controller = holder.GetCountry();
	if (controller != nullptr && holder == state->GetPlayerTag())
	{
		CMessageParameterList parameters;
		parameters.Assign(controller->GetMessageParameters());
		parameters.Add("MESSENGER", Localise("MESSAGE_HEAD_MARS"));
		parameters.Add("REBELS", m_Name);
		parameters.Add("REBELDESC", GetDescription());
		parameters.Add("PROV", province.GetName());
		CMessageHandler* handler = CMessageHandler::GetInstance();
		const CMessageValue message(handler->GetMessageType("REVOLT"), parameters, m_Tag, 0, &province, CCountryTag(), 0,
			std::string());
		handler->DisplayMessage(message, GotoMessageLocation);
	}
	return id;
}

// Picks the province worth most to the movement's type, or null when the army should stay. A smart
// type stays to reinforce or to build up a garrison, and any army stays while its morale is below
// the rebel country's.
CProvince* CRebelFaction::ChooseMoveTarget(const CUnit* army) const
{
	if (army == nullptr || m_Type == nullptr || army->GetLocation() == nullptr)
		return nullptr;
	const CProvince& location = *army->GetLocation();
	if (m_Type->GetReinforcing() > REINFORCING_THRESHOLD && m_Type->IsSmart())
	{
		CFixedPoint maximum;
		for (const CSubUnit* regiment : army->GetSubUnits())
			maximum += regiment->GetMaxStrength();
		// Without any maximum strength the share is -1, which counts as weak and avoids a division
		// by zero.
		const CFixedPoint share = maximum > CFixedPoint() ? army->GetTotalStrength() / maximum : CFixedPoint::FromRaw(-1);
		if (share < WEAK_ARMY_SHARE)
			return nullptr;
	}
	// In a rebel-held province with at most half its garrison, a smart army stays.
	if (m_Type->IsSmart() && location.GetController().IsRebel() && location.GetGarrisonRatio() <= CFixedPoint::FromRaw(500))
		return nullptr;
	const CCountry* rebels = RebelCountry();
	if (rebels != nullptr && army->GetMorale() < rebels->GetLandMorale())
		return nullptr;
	// Taken from the synchronised stream after the tests above: moving it before them would change
	// how many numbers the stream gives out.
	CScriptScope scope(GetSynchedRandomLogged(1911, 0));
	scope.SetRebelFaction(GetPair());
	const CArea* area = location.GetArea();
	if (area == nullptr)
		return nullptr;
	CProvince* result = nullptr;
	// Starts at zero, so a province valued at zero or below isn't chosen. On equal values the
	// first one seen stays, which is why the order of the walk matters.
	CFixedPoint best;
	// Provinces by id, the army's own area first, then the areas around it: an area's own order depends on how it
	// grew, which a save does not keep.
	const auto consider = [&](std::vector<CProvince*> candidates, CFixedPoint farFactor) {
		// Sorts its own copy, since the candidates are passed by value, and leaves the area's list
		// as it was.
		std::sort(candidates.begin(), candidates.end(),
			[](const CProvince* a, const CProvince* b) { return a->GetId() < b->GetId(); });
		for (CProvince* province : candidates)
		{
			if (!IsProvinceInArea(*province))
				continue;
			scope.SetProvinceId(province->GetId());
			CFixedPoint value = m_Type->GetMovementEvaluation(scope);
			if (location.GetTemplate() == nullptr || !location.GetTemplate()->IsAdjacentTo(province->GetId()))
				value = value * farFactor;
			if (value > best)
			{
				best = value;
				result = province;
			}
		}
	};
	consider(area->GetProvinces(), FAR_FACTOR_IN_AREA);
	std::vector<CProvince*> around;
	for (const CArea::SLink& link : area->GetLinks())
	{
		if (link.area != nullptr)
			around.insert(around.end(), link.area->GetProvinces().begin(), link.area->GetProvinces().end());
	}
	consider(around, FAR_FACTOR_BEYOND);
	return result;
}

// Ends the movement when its nation has no land, tidies both lists, ends it when both are empty,
// and then marches the armies left. The tidying comes first so that lost armies and provinces
// can't keep the movement going.
void CRebelFaction::DailyUpdate()
{
	if (m_Type != nullptr && IsNational(m_Type->GetArea()))
	{
		const CCountry* friendCountry = GetFriendCountry();
		if (friendCountry == nullptr || friendCountry->GetNumOwnedProvinces() == 0)
		{
			// Ends by the flag alone: armies and provinces stay listed, and giving them back is
			// the task of Dissolve.
			m_Finished = true;
			return;
		}
	}
	CGameState* state = CGameState::GetInstance();
	const CCountry* friendCountry = GetFriendCountry();
	std::erase_if(m_Provinces, [state, friendCountry](int id) {
		CProvince* province = state->FindProvince(id);
		if (province == nullptr || !province->GetController().IsRebel() || !province->GetOwner().IsValid())
			return true;
		// A province of the friend country goes back to it at once but stays listed for now; the
		// next update finds it no longer under rebel control and drops it.
		if (friendCountry != nullptr && province->GetOwner().GetIndex() == friendCountry->GetTag().GetIndex())
			province->SetController(province->GetOwner(), state->GetDate(), true);
		return false;
	});
	std::erase_if(m_Armies, [this](const CIdPair& id) {
		const CUnit* army = FindArmy(id);
		// An army that has passed to another country is no longer the movement's, even though it
		// still exists.
		return army == nullptr || !(army->GetCountry() == m_Tag);
	});
	if (m_Armies.empty() && m_Provinces.empty())
	{
		m_Finished = true;
		return;
	}
	// A march can delete an army: the walk goes over a copy.
	const std::vector<CIdPair> armies = m_Armies;
	for (const CIdPair& id : armies)
	{
		// Looked up afresh each time, because an earlier march in this loop may have removed it.
		if (CUnit* army = FindArmy(id))
			MarchArmy(*army);
	}
}

// Gives an idle army its next march. One without a target stays if it is at home; outside the area
// it heads for the home province, or disbands if the friend country controls that.
void CRebelFaction::MarchArmy(CUnit& army)
{
	if (army.IsMoving() || army.IsRetreating() || army.IsInCombat() || army.GetLocation() == nullptr)
		return;
	CProvince& location = *army.GetLocation();
	const bool home = IsProvinceInArea(location);
	// A siege holds the army just inside the movement's area; elsewhere it may leave one to march
	// on.
	if (home && army.IsInSiege())
		return;
	const CCountry* friendCountry = GetFriendCountry();
	const int friendIndex = friendCountry != nullptr ? friendCountry->GetTag().GetIndex() : -1;
	CProvince* target = ChooseMoveTarget(&army);
	if (target == nullptr)
	{
		if (home)
			return;
		// The home province serves as the way back while it lies in the area itself.
		if (m_Province != nullptr && IsProvinceInArea(*m_Province))
			target = m_Province;
		else if (m_Province != nullptr && m_Province->GetController().GetIndex() == friendIndex)
		{
			DisbandArmy(army);
			return;
		}
		else
			return;
	}
	CList<int> path;
	if (FindPath(CPathPolicyBasic(), &army, &location, target, path) && !path.IsEmpty())
	{
		// The march ends where the movement is at home first, or after one step when it never is.
		CList<int> cut;
		for (int id : path)
		{
			cut.PushBack(id);
			const CProvince* step = CGameState::GetInstance()->FindProvince(id);
			if (step != nullptr && IsProvinceInArea(*step))
				break;
		}
		// True when the walk found no home province up to and including the target. For a path 12,
		// 15, 20 with 15 at home, the army gets 12, 15; with none at home it gets just 12 and
		// chooses again later.
		if (cut.GetCount() == path.GetCount() && !IsProvinceInArea(*target))
		{
			cut.ListClear();
			cut.PushBack(path.GetHead()->m_Value);
		}
		army.SetPath(cut, true);
	}
	else if (path.IsEmpty() && location.GetController().GetIndex() == friendIndex)
		DisbandArmy(army);
}

void CRebelFaction::DisbandArmy(CUnit& army)
{
	// Comes first because it reads the id from the army, which must not be used once RemoveUnit
	// has taken it out of the game.
	RemoveArmy(army);
	CGameState::GetInstance()->RemoveUnit(&army);
}

// Removes the armies from the game and returns each held province to its owner's control. Both
// lists are emptied at the end, so a second call does nothing.
void CRebelFaction::Dissolve()
{
	CGameState* state = CGameState::GetInstance();
	for (const CIdPair& id : m_Armies)
	{
		if (CUnit* army = FindArmy(id))
			state->RemoveUnit(army);
	}
	for (int id : m_Provinces)
	{
		if (CProvince* province = state->FindProvince(id))
			province->SetController(province->GetOwner(), state->GetDate(), false);
	}
	m_Armies.clear();
	m_Provinces.clear();
}

// Saving

void CRebelFaction::WriteMembers(CScriptWriter& writer) const
{
	// The id comes first. Members that are null are left out, and ReadMember then leaves them at
	// their defaults.
	CId::WriteMembers(writer);
	if (m_Type != nullptr)
		writer.WriteString(KEYWORD_TYPE, m_Type->GetName());
	writer.WriteString(KEYWORD_NAME, m_Name);
	if (m_Culture != nullptr)
		writer.WriteString(KEYWORD_CULTURE, m_Culture->GetName());
	if (m_Government != nullptr)
		writer.WriteString(KEYWORD_GOVERNMENT, m_Government->GetScriptName());
	if (m_Province != nullptr)
		writer.WriteInt(KEYWORD_PROVINCE, m_Province->GetId());
	// One statement per army, where the provinces go out as a single list; ReadMember takes them
	// back in the same two forms.
	for (const CIdPair& army : m_Armies)
		writer.WriteId(KEYWORD_ARMY, army);
	if (!m_Provinces.empty())
		writer.WriteIntList(KEYWORD_PROVINCES, m_Provinces, true);
}

void CRebelFaction::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_TYPE:
		m_Type = CRebelTypeDatabase::GetInstance()->GetRebelType(std::string(reader.GetValueText()));
		break;
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_CULTURE:
		// The name is kept until the lookup succeeds, so a name still there in PostRead marks a
		// culture the data doesn't have. The government below works the same way.
		m_UnknownCulture = reader.GetValueText();
		m_Culture = CultureDatabase::GetInstance()->GetCulture(m_UnknownCulture);
		if (m_Culture != nullptr)
			m_UnknownCulture.clear();
		break;
	case KEYWORD_GOVERNMENT:
		m_UnknownGovernment = reader.GetValueText();
		m_Government = GovernmentDatabase::GetInstance()->GetGovernment(m_UnknownGovernment);
		if (m_Government != nullptr)
			m_UnknownGovernment.clear();
		break;
	case KEYWORD_PROVINCE:
	{
		int id = 0;
		if (reader.ReadInt(id))
			m_Province = CGameState::GetInstance()->FindProvince(id);
		break;
	}
	case KEYWORD_ARMY:
	{
		CIdPair army;
		if (reader.ReadId(army))
			AddArmy(army);
		break;
	}
	case KEYWORD_PROVINCES:
		if (reader.GetValueType() == TOKEN_OPEN_BRACE)
			reader.ReadIntList(m_Provinces);
		else
			reader.SkipUnexpected();
		break;
	case KEYWORD_LEADER:
		// An old reference to a leader, no longer kept.
		reader.SkipValue();
		break;
	default:
		CId::ReadMember(reader, keyword);
		break;
	}
}

// Repairs what needs the whole movement: the home province and the type may follow the culture and
// government in the save, so the replacements have to wait until each member is read.
void CRebelFaction::PostRead()
{
	if (!m_UnknownCulture.empty())
	{
		m_Culture = m_Province != nullptr ? m_Province->GetCulture() : nullptr;
		CLog("rebelfaction", __LINE__, LOG_ERROR) << "Rebel faction '" << m_Name << "' has unknown culture '"
												  << m_UnknownCulture << "': it takes its home province's" << std::endl;
		m_UnknownCulture.clear();
	}
	if (!m_UnknownGovernment.empty())
	{
		// The name is logged after the choice and cleared last, as the message still needs it.
		ChooseGovernment();
		CLog("rebelfaction", __LINE__, LOG_ERROR) << "Rebel faction '" << m_Name << "' has unknown government '"
												  << m_UnknownGovernment << "': it chooses one anew" << std::endl;
		m_UnknownGovernment.clear();
	}
	if (!GetPair().IsNull())
		Create(GetPair());
	// Keeps new ids clear of loaded ones: with the counter at 1, a loaded id of 40 moves it to 41,
	// and a later 12 leaves it there.
	if (GetPair().type == ID_TYPE && GetPair().id >= PeekNextRebelFactionId())
		SetNextRebelFactionId(GetPair().id + 1);
}
