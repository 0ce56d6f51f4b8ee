/*
 * Owns every running fight in m_Combats, while provinces, units and sides reach the same fights
 * through plain pointers. A unit comes in through CheckUnit, which offers it to the province's
 * fights, then lets PickFight look for an enemy or a siege, and last tries Occupy. PickFight
 * settles the kind of fight, and StartCombat builds it, links it to the province and offers it the
 * other units there. EndCombat deletes a fight and sends the province's units through CheckUnit
 * again, so one ending can start or end other fights. The update loops therefore walk copied
 * pointer lists and ask HasCombat before touching an entry.
 */
#include "military/CombatManager.h"

#include "core/Log.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/Combat.h"
#include "military/CombatSide.h"
#include "military/LandCombat.h"
#include "military/NavalCombat.h"
#include "military/Navy.h"
#include "military/Siege.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/SubUnitTypeCounts.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
// The map's text slots of an evader that escaped moving and standing.
constexpr int EVADE_MOVING_TEXT_SLOT = 8;
constexpr int EVADE_STANDING_TEXT_SLOT = 7;

CLog RandomLog(int line)
{
	return CLog("combatmanager", line, LOG_RANDOM);
}

// An unlisted kind yields null, which StartCombat hands on as "no fight started".
std::unique_ptr<CCombat> NewCombat(int kind)
{
	switch (kind)
	{
	case CCombat::KIND_LAND:
		return std::make_unique<CLandCombat>();
	case CCombat::KIND_NAVAL:
		return std::make_unique<CNavalCombat>();
	case CCombat::KIND_SIEGE:
		return std::make_unique<CSiege>();
	default:
		return nullptr;
	}
}

bool IsFortress(const CProvince& province)
{
	return province.GetFortLevel() > 0;
}

// The province's controller lets the unit's country in as a friend.
bool GrantsAccess(const CProvince& province, const CUnit& unit)
{
	const CCountry* controller = province.GetController().GetCountry();
	return controller != nullptr && controller->HasAccessTo(unit.GetCountry(), true);
}

// Null for a navy as well as for an army that is not hiding in a fortress. IsHiddenArmy asks a
// different flag, which PickFight sets on a hiding army it passes over.
CArmy* AsHidingArmy(CUnit& unit)
{
	CArmy* army = unit.AsArmy();
	return army != nullptr && army->IsHidingInFortress() ? army : nullptr;
}

bool IsHiddenArmy(const CUnit& unit)
{
	const CArmy* army = unit.AsArmy();
	return army != nullptr && army->IsHidden();
}

// The units of the list, in order, for walks in which fights start and end.
std::vector<CUnit*> Snapshot(const CUnitList& units)
{
	// The copy protects a walk against changes of the list, not against the destruction of a unit
	// in it.
	std::vector<CUnit*> snapshot;
	for (CUnit* unit : units)
		snapshot.push_back(unit);
	return snapshot;
}
}

CCombatManager::CCombatManager() = default;

CCombatManager::~CCombatManager() = default;

void CCombatManager::WriteMembers(CScriptWriter& writer) const
{
	for (const std::unique_ptr<CCombat>& combat : m_Combats)
		writer.WriteObject(combat->GetType(), *combat);
}

void CCombatManager::ReadMember(CScriptReader& reader, int keyword)
{
	// An unknown key gives null. That case and a value that is no block are both skipped whole, so
	// the reader stands at the next key.
	std::unique_ptr<CCombat> combat = CCombat::CreateForLoading(keyword);
	if (combat == nullptr || reader.GetValueType() != TOKEN_OPEN_BRACE)
	{
		reader.SkipValue();
		return;
	}
	// The list takes ownership first. The local pointer is empty after the move, so the read goes
	// through back().
	m_Combats.push_back(std::move(combat));
	reader.ReadObject(*m_Combats.back());
}

void CCombatManager::HourlyUpdate(CIdlerServices&, int hour)
{
	const int passes = NMilitary::BATTLE_ROUNDSPERHOUR;
	for (int round = 0; round < passes; ++round)
	{
		// Gathered anew in each pass: a battle that starts when another one ends in pass 0 already
		// fights in pass 1.
		std::vector<CCombat*> battles;
		for (const std::unique_ptr<CCombat>& combat : m_Combats)
		{
			if (combat->IsBattle())
				battles.push_back(combat.get());
		}
		for (CCombat* battle : battles)
		{
			// An earlier battle's end can close a battle of this pass.
			if (HasCombat(battle) && battle->DoRound(round + 1 == passes, hour))
				EndCombat(battle, true);
		}
	}
}

void CCombatManager::DailyUpdate(CIdlerServices&)
{
	std::vector<CCombat*> sieges;
	for (const std::unique_ptr<CCombat>& combat : m_Combats)
	{
		if (combat->IsSiege())
			sieges.push_back(combat.get());
	}
	// Ending a siege rechecks its province and can remove other fights. HasCombat compares
	// addresses without following them, so it can be asked about a siege that is gone.
	for (CCombat* siege : sieges)
	{
		if (HasCombat(siege) && siege->DailyCheck())
			EndCombat(siege, true);
	}
	for (CProvince* province : CGameState::GetInstance()->GetProvinces())
	{
		if (province == nullptr || province->GetBattle() != nullptr)
			continue;
		for (auto* node = province->GetUnits().GetHead(); node != nullptr;)
		{
			CUnit& unit = *node->m_Value;
			// The next node is taken before the unit is handled, so this node is not read again
			// after a fight has begun.
			node = node->m_Next;
			if (unit.IsRetreating() || unit.IsEvading() || unit.IsInCombat())
				continue;
			// The province had no battle when the walk began, but PickFight for an earlier unit
			// may have started one, so the battle is looked up again for each unit. The siege gets
			// its offer here only when a battle has refused the unit.
			if (CCombat* battle = province->GetBattle(); battle != nullptr && !battle->TryJoin(&unit))
			{
				if (CCombat* siege = province->GetSiege())
					siege->TryJoin(&unit);
			}
			if (!unit.IsInCombat())
				PickFight(*province, unit, false);
		}
	}
}

void CCombatManager::CheckUnit(CUnit& unit, CProvince* province)
{
	if (const CArmy* army = unit.AsArmy(); army != nullptr && army->IsTransported() && army->GetTransport()->IsMoving())
		return;
	if (province == nullptr || province->GetId() == 0)
		return;
	// This comes before the test for being in combat, so a unit that has left its siege can be
	// offered a fight again below.
	if (CCombat* combat = unit.GetCombat(); combat != nullptr && combat->IsSiege())
		combat->RemoveUnit(&unit);
	if (!unit.IsInCombat() && TryJoinExisting(*province, unit) == 0)
		PickFight(*province, unit, false);
	// Reached after a fight was found too; Occupy itself turns away a unit that is in combat.
	Occupy(unit, *province);
}

void CCombatManager::Occupy(CUnit& unit, CProvince& province)
{
	if (unit.IsInCombat() || unit.IsLeaving() || unit.IsRetreating() || !unit.IsArmy())
		return;
	// Nobody takes a province while a battle is fought in it: the battle decides who holds the field.
	if (!province.IsLand() || IsFortress(province) || !province.GetOwner().IsValid() || province.GetBattle() != nullptr)
		return;
	// An army with a valid friend tag captures for that friend, otherwise for its own country.
	const CCountryTag& side = unit.GetFriend().IsValid() ? unit.GetFriend() : unit.GetCountry();
	// A capture costs the unit time: a movement delay of 2 becomes 3.
	if (province.ResolveCapture(side))
		unit.SetMovementDelay(unit.GetMovementDelay() + 1);
}

int CCombatManager::TryJoinExisting(CProvince& province, CUnit& unit)
{
	// The battle is asked before the siege, so a unit that both would take goes to the battle.
	for (CCombat* combat : {province.GetBattle(), province.GetSiege()})
	{
		if (combat != nullptr && combat->TryJoin(&unit))
			return combat->GetKind();
	}
	return 0;
}

bool CCombatManager::Evades(const CUnit& evader, const CUnit& pursuer)
{
	if (!evader.IsEvading() || evader.IsInSiege())
		return false;
	// A tie goes to the pursuer: evasion 3 against catching 3 is caught, and anything above 3
	// escapes.
	if (evader.GetEvasionValue() <= CFixedPoint(pursuer.GetCatchingValue()))
		return false;
	CIdlerServices* idler = CGameState::GetInstance()->GetIdler();
	if (idler != nullptr && pursuer.GetLocation() != nullptr)
	{
		idler->ShowCombatMapText(*pursuer.GetLocation(), evader.IsMoving() ? EVADE_MOVING_TEXT_SLOT : EVADE_STANDING_TEXT_SLOT,
			Localise("EVADE_MAP_TEXT"));
	}
	return true;
}

int CCombatManager::PickFight(CProvince& province, CUnit& unit, bool assault)
{
	const bool log = IsRandomLogEnabled();
	if (log)
	{
		RandomLog(__LINE__) << "Unit " << unit.GetPair().id << " " << unit.GetPair().type << " pick fight" << std::endl;
		RandomLog(__LINE__) << "Has subunits " << unit.GetNumSubUnits() << std::endl;
		RandomLog(__LINE__) << "Str " << FixedPointToString(unit.GetTotalStrength(), 3) << std::endl;
	}
	if (unit.IsInCombat())
		return 0;
	// Outside an assault, a hidden army in a fortress province seeks no fight. A hiding army with
	// access also stays out when it has come from another province and no siege runs there.
	if (!assault && unit.IsArmy() && IsFortress(province))
	{
		if (IsHiddenArmy(unit))
			return 0;
		if (AsHidingArmy(unit) != nullptr && GrantsAccess(province, unit) && unit.GetPreviousProvince() != unit.GetLocation() &&
			!province.HasSiege())
			return 0;
	}
	int result = 0;
	CUnit* opponent = nullptr;
	// An evading unit looks for no opponent, yet it can still reach the siege check below.
	if (assault || !unit.IsEvading())
	{
		// The walk does not stop at the first match: each valid opponent replaces the one before,
		// so the last in list order is chosen.
		for (auto* node = province.GetUnits().GetHead(); node != nullptr; node = node->m_Next)
		{
			CUnit& other = *node->m_Value;
			if (!assault && IsHiddenArmy(other))
				continue;
			// Hostility is tested first because Evades has a side effect: it shows the map text
			// whenever the other unit escapes.
			if (!unit.IsHostileTo(other) || Evades(other, unit))
				continue;
			if (log)
			{
				RandomLog(__LINE__) << "Valid opponent " << other.GetPair().id << " " << other.GetPair().type << std::endl;
				RandomLog(__LINE__) << "Has subunits " << unit.GetNumSubUnits() << std::endl;
			}
			// A hostile army that hides in a fortress whose controller gives it access slips
			// inside instead of becoming the opponent.
			if (!assault && IsFortress(province) && AsHidingArmy(other) != nullptr && GrantsAccess(province, other))
			{
				AsHidingArmy(other)->SetHidden(true);
				continue;
			}
			opponent = &other;
			result = province.IsLand() ? CCombat::KIND_LAND : CCombat::KIND_NAVAL;
			if (log)
				RandomLog(__LINE__) << (result == CCombat::KIND_NAVAL ? "Naval Intercept" : "Land Intercept") << std::endl;
		}
	}
	// A siege is considered only when no enemy unit was found.
	if (result == 0 && !unit.IsInSiege())
		result = CheckSiegeStart(province, unit);
	// Storming a garrison overrides whatever the walk found. There is no opposing unit to name,
	// since StartCombat makes the defender from the province's garrison figure.
	if (assault && unit.IsInSiege() && IsFortress(province) && province.GetGarrison() > CFixedPoint())
	{
		result = CCombat::KIND_LAND;
		opponent = nullptr;
	}
	if (result == 0)
		return 0;
	if (log)
		RandomLog(__LINE__) << "COMBAT" << std::endl;
	// The kind is returned even though nothing is started, so a result other than 0 does not prove
	// that this unit is fighting.
	if (province.GetBattle() != nullptr)
		return result;
	if (log)
		RandomLog(__LINE__) << "Create COMBAT" << std::endl;
	StartCombat(province, result, &unit, opponent, assault);
	return result;
}

int CCombatManager::CheckSiegeStart(CProvince& province, CUnit& unit)
{
	if (province.GetBattle() != nullptr || !unit.IsArmy() || unit.IsLeaving() || unit.IsMoving() || !unit.CanSiege())
		return 0;
	if (province.GetFortLevel() < 1 || unit.GetCountry() == province.GetController() || !unit.IsEnemyProvince(province))
		return 0;
	if (IsRandomLogEnabled())
		RandomLog(__LINE__) << "Siege it is" << std::endl;
	return CCombat::KIND_SIEGE;
}

// The defender may be null, as in a siege or the storming of a garrison. Null is also the result
// for an unknown kind, and nothing is linked then.
CCombat* CCombatManager::StartCombat(CProvince& province, int kind, CUnit* attacker, CUnit* defender, bool assault)
{
	std::unique_ptr<CCombat> created = NewCombat(kind);
	if (created == nullptr)
		return nullptr;
	CCombat* combat = created.get();
	if (assault)
		combat->SetAssault(true, province.HasSiege() && province.GetBreach() > 0);
	else if (attacker != nullptr && attacker->GetLocation() != nullptr && attacker->GetPreviousProvince() != nullptr &&
		attacker->GetLocation()->GetTemplate() != nullptr)
	{
		const CProvinceTemplate& location = *attacker->GetLocation()->GetTemplate();
		// The crossing is the border between the province the attacker came from and the one it
		// stands in. Only a sea crossing or a river is passed on to the combat.
		const int index = location.FindAdjacency(attacker->GetPreviousProvince()->GetId());
		if (index >= 0)
		{
			const int type = location.GetAdjacency(index).kind;
			if (type == CAdjacency::KIND_SEA_CROSSING || type == CAdjacency::KIND_RIVER)
				combat->SetCrossingForUnit(*attacker, type);
		}
	}
	// The plain pointer taken above stays valid: the list may move its owning pointers, but the
	// combat itself keeps its address.
	m_Combats.push_back(std::move(created));
	combat->SetLocation(&province);
	// Siege and battle have separate links in the province, so an assault can run beside the siege
	// it belongs to.
	if (combat->IsSiege())
		province.SetSiege(combat);
	else
		province.SetBattle(combat);
	combat->CreateSides();
	combat->AddAttackingUnit(attacker);
	combat->AddDefendingUnit(defender);
	// Raw values count thousandths, so a garrison of raw 2500 becomes a unit of 2; the fraction is
	// dropped.
	if (assault)
		combat->GetDefender()->CreateGarrison(province.GetGarrison().GetRaw() / 1000);
	for (CUnit* other : Snapshot(province.GetUnits()))
	{
		if (other != attacker && other != defender && !other->IsInCombat())
			combat->TryJoin(other);
	}
	combat->PostStartNews();
	return combat;
}

void CCombatManager::EndCombat(CCombat* combat, bool endSiege)
{
	if (!HasCombat(combat))
		return;
	// Read before the deletion, because the recheck at the end needs the province after the combat
	// is gone.
	CProvince* province = combat->GetLocation();
	if (combat->IsAssault() && province != nullptr && province->HasSiege() && province->GetSiege() != combat)
	{
		CCombat* siege = province->GetSiege();
		CSubUnitTypeCounts defender;
		CSubUnitTypeCounts attacker;
		combat->GetDefender()->GetTypeCounts(defender);
		combat->GetAttacker()->GetTypeCounts(attacker);
		// The assault has won when the defender has no strength in front or no land troops left,
		// and the attacker still has some. The siege's first attacker then takes the province.
		if ((combat->GetDefender()->HasNoFrontStrength() || defender.GetLandTotal() < 1) && attacker.GetLandTotal() > 0)
		{
			siege->CheckEnd();
			if (!siege->GetAttackers().empty())
				province->ResolveCapture(siege->GetAttackers().front());
		}
		// This goes one level deep at most: for the siege itself, the province's siege is the
		// combat being ended, so the block above is skipped.
		if (endSiege)
			EndCombat(siege, true);
	}
	// Ending the siege has already rechecked the units, so this combat may be gone by now.
	// DeleteCombat then does nothing.
	DeleteCombat(combat);
	if (province != nullptr)
		RecheckProvince(*province);
}

void CCombatManager::RecheckProvince(CProvince& province)
{
	// CheckUnit can change the province's list, so each turn searches again from the head for a
	// unit not yet handled. The handled pointers are only compared, not followed.
	std::vector<const CUnit*> handled;
	while (static_cast<int>(handled.size()) < province.GetUnits().GetCount())
	{
		CUnit* next = nullptr;
		for (CUnit* unit : province.GetUnits())
		{
			if (std::find(handled.begin(), handled.end(), unit) == handled.end())
			{
				next = unit;
				break;
			}
		}
		if (next == nullptr)
			return;
		handled.push_back(next);
		CheckUnit(*next, &province);
	}
}

std::unique_ptr<CCombat> CCombatManager::Release(const CCombat* combat)
{
	auto found = std::find_if(m_Combats.begin(), m_Combats.end(),
		[combat](const std::unique_ptr<CCombat>& listed) { return listed.get() == combat; });
	if (found == m_Combats.end())
		return nullptr;
	std::unique_ptr<CCombat> released = std::move(*found);
	m_Combats.erase(found);
	return released;
}

void CCombatManager::DeleteCombat(CCombat* combat)
{
	// The combat leaves the list before Close, so HasCombat already denies it while Close runs. It
	// is destroyed when this function returns.
	std::unique_ptr<CCombat> released = Release(combat);
	if (released != nullptr)
		released->Close();
}

void CCombatManager::RecheckCountry(CCountry& country)
{
	// Collected first and ended afterwards, because ending a fight changes the lists walked here.
	// A siege can be met through a unit and through a province, so duplicates are dropped.
	std::vector<CCombat*> invalid;
	auto collect = [&invalid](CCombat* combat) {
		if (combat != nullptr && !combat->IsValid() && std::find(invalid.begin(), invalid.end(), combat) == invalid.end())
			invalid.push_back(combat);
	};
	for (CUnit* unit : country.GetUnits())
	{
		collect(unit->GetCombat());
		collect(unit->GetSiege());
	}
	CGameState* state = CGameState::GetInstance();
	// The provinces add sieges in which the country has no unit of its own.
	for (const std::vector<int>* provinces : {&country.GetControlledProvinces(), &country.GetOwnedProvinces()})
	{
		for (int id : *provinces)
		{
			if (id > 0 && id < static_cast<int>(state->GetProvinces().size()) && state->GetProvince(id) != nullptr)
				collect(state->GetProvince(id)->GetSiege());
		}
	}
	for (CCombat* combat : invalid)
	{
		// An earlier ending may have removed this fight or made it valid again, so both are tested
		// anew. With false, a broken assault leaves its siege running.
		if (HasCombat(combat) && !combat->IsValid())
			EndCombat(combat, false);
	}
	for (auto* node = country.GetUnits().GetHead(); node != nullptr;)
	{
		CUnit& unit = *node->m_Value;
		node = node->m_Next;
		if (!unit.IsInCombat() && !unit.IsRetreating())
			CheckUnit(unit, unit.GetLocation());
	}
}

bool CCombatManager::HasCombat(const CCombat* combat) const
{
	return std::any_of(m_Combats.begin(), m_Combats.end(),
		[combat](const std::unique_ptr<CCombat>& listed) { return listed.get() == combat; });
}

void CCombatManager::Clear()
{
	// DeleteCombat rather than EndCombat: a recheck of the provinces would start new fights while
	// the list is being emptied.
	while (!m_Combats.empty())
		DeleteCombat(m_Combats.back().get());
}
