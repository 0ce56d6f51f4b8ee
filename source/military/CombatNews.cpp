// The news of a combat's start, the names of the countries on a side, and the armies that march to the sound
// of the guns into a land battle next door.
#include "military/Combat.h"

#include "country/Country.h"
#include "country/CountryListText.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "map/Adjacency.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/CombatSide.h"
#include "military/LandCombat.h"
#include "military/Unit.h"
#include "rules/Localise.h"
#include "rules/RebelFaction.h"

#include <algorithm>

namespace
{
bool Lists(const std::vector<CCountryTag>& tags, const CCountryTag& tag)
{
	return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// The first country of the list that gives the unit's country access; "---" when none does.
CCountryTag FirstGrantingAccess(const std::vector<CCountryTag>& tags, const CCountryTag& unitCountry)
{
	// List order decides when several countries would give access. A tag without a country is
	// passed over.
	for (const CCountryTag& tag : tags)
	{
		const CCountry* country = tag.GetCountry();
		if (country != nullptr && country->HasAccessTo(unitCountry, true))
			return tag;
	}
	return CCountryTag();
}

// Looks for a war between the unit's country and another country of the list. The country's own
// tag is skipped, and a tag without a country counts as no war. Unlike the test for defenders
// below, it makes no exception for rebels.
bool AnyAtWarWith(const std::vector<CCountryTag>& tags, const CCountryTag& unitCountry)
{
	return std::any_of(tags.begin(), tags.end(), [&unitCountry](const CCountryTag& tag) {
		const CCountry* country = tag.GetCountry();
		return tag != unitCountry && country != nullptr && country->IsAtWarWith(unitCountry);
	});
}

// A defender with a war against the unit's country in its relation, or either of them the rebels.
bool AnyDefenderFighting(const std::vector<CCountryTag>& tags, const CCountryTag& unitCountry)
{
	return std::any_of(tags.begin(), tags.end(), [&unitCountry](const CCountryTag& tag) {
		if (tag == unitCountry)
			return false;
		if (tag.IsRebel() || unitCountry.IsRebel())
			return true;
		const CCountry* country = tag.GetCountry();
		// No country or no relation counts as not fighting.
		const CRelation* relation = country != nullptr ? country->GetRelation(unitCountry.GetIndex()) : nullptr;
		return relation != nullptr && relation->GetWar() != nullptr;
	});
}
}

std::string CCombatSide::GetCountryNames() const
{
	const CGameState* state = CGameState::GetInstance();
	std::vector<std::string> names;
	for (const CUnit* unit : m_Units)
	{
		std::string name = unit->GetCountry().GetName();
		if (unit->GetCountry().IsRebel())
		{
			if (const CRebelFaction* faction = state->GetRebelFactionOfUnit(*unit))
				name = faction->GetName();
		}
		// Each name appears once, in the order of the first unit that bears it: units of A, B and
		// A give A, B. Two rebel factions stay apart because the faction's name replaces the
		// rebels' common one.
		if (std::find(names.begin(), names.end(), name) == names.end())
			names.push_back(name);
	}
	return JoinListText(names);
}

void CCombat::PostStartNews()
{
	if (m_Location == nullptr)
		return;
	// The link is set before the player is looked up, so it holds even when no player country
	// exists and no news is shown.
	if (IsSiege())
		m_Location->SetSiege(this);
	else
		m_Location->SetBattle(this);

	CGameState* state = CGameState::GetInstance();
	const CCountryTag player = state->GetPlayerTag();
	CCountry* playerCountry = player.IsValid() ? player.GetCountry() : nullptr;
	if (playerCountry == nullptr)
		return;
	const CCountryTag controller = m_Location->GetController();
	const char* type = nullptr;
	// In each branch below, first is the attacking country and second the defending one, with the
	// player in whichever place is his.
	CCountryTag first;
	CCountryTag second;
	CIdPair faction;
	if (IsSiege())
	{
		if (Lists(m_Attackers, player))
		{
			type = "SIEGETHEM";
			first = player;
			second = controller;
			// Only a player who besieges a province held by rebels gets a faction with the
			// message; otherwise the pair stays as constructed.
			if (const CRebelFaction* holder = state->GetRebelFactionInProvince(*m_Location))
				faction = holder->GetPair();
		}
		else if (controller == player)
		{
			type = "SIEGEUS";
			first = GetMainAttacker();
			second = player;
		}
	}
	else
	{
		const bool naval = m_Kind == KIND_NAVAL;
		if (Lists(m_Attackers, player))
		{
			type = naval ? "NAVALATTACKTHEM" : "ATTACKTHEM";
			first = player;
			second = GetMainDefender();
		}
		else if (Lists(m_Defenders, player))
		{
			type = naval ? "NAVALATTACKUS" : "ATTACKUS";
			first = GetMainAttacker();
			second = player;
		}
	}
	// The player is on neither side, so the fight makes no news for him.
	if (type == nullptr)
		return;

	CMessageParameterList parameters = playerCountry->GetMessageParameters();
	parameters.Add("MESSENGER", Localise("MESSAGE_HEAD_MARS"));
	parameters.Add("ATTACKER", m_AttackerSide->GetCountryNames());
	parameters.Add("PROV", m_Location->GetName());
	// A siege names the province's controller as defender, whatever units stand on the defending
	// side.
	parameters.Add("DEFENDER", IsSiege() ? controller.GetName() : m_DefenderSide->GetCountryNames());
	CMessageHandler* handler = CMessageHandler::GetInstance();
	const CMessageValue message(handler->GetMessageType(type), parameters, first, 0, m_Location, second, 0, std::string(), faction);
	handler->DisplayMessage(message, GotoMessageLocation);
}

// The unit needs both a friend and an enemy in this battle. If an attacker gives its country
// access and it is at war with a defender, it may come. If no attacker is either friend or enemy,
// the answer is no before the defenders are looked at.
bool CCombat::CanMarchToSoundOfGuns(const CUnit& unit) const
{
	if (!unit.IsMarchingToGuns() || unit.GetCombat() != nullptr || unit.IsMoving() || unit.IsGarrison() || m_Location == nullptr)
		return false;
	const CCountryTag& country = unit.GetCountry();
	bool isFriend = FirstGrantingAccess(m_Attackers, country).IsValid();
	bool isEnemy = AnyAtWarWith(m_Attackers, country);
	if (!isFriend && !isEnemy)
		return false;
	isFriend = isFriend || FirstGrantingAccess(m_Defenders, country).IsValid();
	isEnemy = isEnemy || AnyDefenderFighting(m_Defenders, country);
	// The unit has the last word, given the place and the round.
	return isFriend && isEnemy && unit.CanMarchToGuns(*m_Location, m_Round);
}

// Expects a unit that CanMarchToSoundOfGuns has accepted: only then is it certain that one side
// gives access. Otherwise the unit would be moved here and join neither side.
void CCombat::MarchToSoundOfGuns(CUnit* unit)
{
	// Shown before the move, while the unit's location is still the province it leaves.
	if (CProvince* from = unit->GetLocation())
		CGameState::GetInstance()->GetIdler()->ShowMessageMapText(*from, Localise("MARCH_TO_SOUND_OF_GUNS_MAP_TEXT"));
	unit->SetLocation(m_Location, false);
	if (CCombat* siege = unit->GetSiege())
		siege->RemoveUnit(unit);
	const CCountryTag& country = unit->GetCountry();
	// When both sides give access, the attackers get the unit.
	if (FirstGrantingAccess(m_Attackers, country).IsValid())
		AddAttackingUnit(unit);
	else if (FirstGrantingAccess(m_Defenders, country).IsValid())
		AddDefendingUnit(unit);
}

void CLandCombat::CheckMarchToSoundOfGuns()
{
	CProvince* location = GetLocation();
	if (location == nullptr || location->GetTemplate() == nullptr)
		return;
	CGameState* state = CGameState::GetInstance();
	// Only direct neighbours are searched, and only land provinces across a border that can be
	// passed.
	for (const CAdjacency& adjacency : location->GetTemplate()->GetAdjacencies())
	{
		if (adjacency.kind == CAdjacency::KIND_IMPASSABLE)
			continue;
		CProvince* neighbour = state->FindProvince(adjacency.neighbour);
		if (neighbour == nullptr || !neighbour->IsLand())
			continue;
		// A unit that marches leaves the list: the walk takes a copy.
		std::vector<CUnit*> units;
		for (CUnit* unit : neighbour->GetUnits())
			units.push_back(unit);
		for (CUnit* unit : units)
		{
			if (CanMarchToSoundOfGuns(*unit))
				MarchToSoundOfGuns(unit);
		}
	}
}
