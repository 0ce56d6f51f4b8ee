/*
 * Handles a country's dealings with the others: relations, overlord, access, coalition, pending
 * diplomatic actions, travelling diplomats and lifted fog of war, and sums them up as status text.
 * Each country holds one relation per country index, so a dealing between two countries has a side
 * in each of them, and several methods here read or write both. InitRelations must have sized the
 * relations before the rest can find any. What runs out, such as actions, diplomats and fog
 * grants, is measured against today's date.
 */
#include "country/Country.h"

#include "core/Utilities.h"
#include "country/CountryDatabase.h"
#include "country/CountryListText.h"
#include "country/CountryParts.h"
#include "country/DiplomaticActionFactory.h"
#include "diplomacy/Agreement.h"
#include "diplomacy/CallAction.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/DiplomaticAction.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/TextColour.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace
{
// A diplomat is due back seven days after it was sent.
constexpr std::int32_t DIPLOMAT_TRAVEL_HOURS = 7 * CDate::HOURS_PER_DAY;

// How long a computer-run country keeps a diplomatic action that nothing answered.
constexpr std::int32_t DIPLOMATIC_ACTION_LIFETIME_HOURS = 72;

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
		// Landless countries do not use up a place: if the first two wishes own nothing, the list
		// starts at the third and may still reach four.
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

// An empty list adds no line, so callers can pass every list unchecked.
void AddStatusLine(std::vector<std::string>& lines, const char* key, const CList<CCountryTag>& tags)
{
	if (!tags.IsEmpty())
		AddStatusLine(lines, key, FormatTagList(tags));
}
}

void CCountry::EndExpiredAgreements()
{
	for (CRelation& relation : m_Relations)
		relation.MonthlyUpdate();
}

// Works the overlord out anew from the vassal agreements in the relations. Should several
// agreements name this country as vassal, the one with the highest index wins.
void CCountry::UpdateOverlord()
{
	const CCountryTag previous = m_Overlord;
	m_Overlord.SetNone();
	for (const CRelation& relation : m_Relations)
	{
		const CAgreement* vassal = relation.GetVassalAgreement();
		// The first party of the agreement is the overlord and the second the vassal, so an
		// agreement in which this country is the overlord is passed over.
		if (vassal != nullptr && vassal->GetSecond() == m_Tag)
			m_Overlord = vassal->GetFirst();
	}
	// The new overlord is already stored here; only the dominance figures are left alone when
	// nothing changed or the game is not running yet.
	if (previous.GetIndex() == m_Overlord.GetIndex() || !CGameState::GetInstance()->IsGameRunning())
		return;
	// The vassal's holdings count for its overlord, so all three standings move.
	UpdateDominance();
	// Either tag may be none, as when a country first becomes a vassal or is released.
	for (const CCountryTag& overlord : {previous, m_Overlord})
	{
		if (CCountry* country = overlord.IsValid() ? overlord.GetCountry() : nullptr)
			country->UpdateDominance();
	}
}

void CCountry::InitRelations(int count)
{
	// The place in the vector is the other country's index, which GetRelation callers rely on.
	// Calling this again replaces all relations with fresh ones.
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
	// A strategy without a personality leaves the one set earlier in place.
	if (strategy.GetPersonality() != CCountryAI::PERSONALITY_NONE)
		m_AIHardStrategy.SetPersonality(strategy.GetPersonality());
	m_AI.Initialize();
}

// Starts from this side's value and has SetRelation write the sum to both sides: with 20 here and
// a delta of -5, both sides end at 15, whatever the other side held.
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
	// Both sides are changed or neither, so a missing relation cannot leave the two values apart.
	if (towards == nullptr || back == nullptr)
		return;
	towards->SetValue(value);
	back->SetValue(value);
}

// Goes through the grounds for access and stops at the first that holds: own land, our vassal, a
// fellow vassal, a coalition member, a co-belligerent while we are at war, and last the access
// held in our relation, which counts only if the caller allows it.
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
	// Two vassals of the same overlord may pass through each other's land unless they are at war
	// with one another.
	if (overlord.IsValid() && overlord == m_Overlord && (towardsUs == nullptr || towardsUs->GetWar() == nullptr))
		return true;
	if (other->GetCoalition() != nullptr && other->GetCoalition()->IsMember(m_Tag))
		return true;
	if (m_AtWar && towardsUs != nullptr && towardsUs->IsCoBelligerent())
		return true;
	const CRelation* relation = GetRelation(tag.GetIndex());
	return allowAccessLinks && relation != nullptr && relation->HasAccess();
}

// An impassable province stays closed even in war. War with the owner or with its overlord opens
// the province, and so does access to either its controller or its owner.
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
	// A province without a template counts as land, so it is not opened by the rule for water that
	// follows.
	const bool land = provinceTemplate == nullptr || provinceTemplate->IsLand();
	if (atWarWithOverlord || !land)
		return true;
	if (HasAccessTo(province.GetController(), true) || HasAccessTo(owner, true))
		return true;
	// Only land remains here, with neither war nor access: unowned land is open to everyone, owned
	// land only to rebels.
	return owner.IsValid() ? m_Tag.IsRebel() : true;
}

bool CCountry::IsInCoalitionWith(const CCountryTag& tag) const
{
	return m_Coalition != nullptr && m_Coalition->IsMember(tag);
}

bool CCountry::IsInSameCoalition(const CCountry& other) const
{
	// Two countries without a coalition are not in the same one, although their pointers are
	// equal.
	return m_Coalition != nullptr && m_Coalition == other.m_Coalition;
}

// The first member in the list is the leader, so the order of the members carries meaning.
bool CCountry::IsCoalitionLeader() const
{
	return m_Coalition != nullptr && !m_Coalition->GetMembers().empty() &&
		m_Coalition->GetMembers().front().GetIndex() == m_Tag.GetIndex();
}

// Counts the other members: a coalition of four gives 3, and an empty one gives 0, not -1.
int CCountry::GetCoalitionSize() const
{
	return m_Coalition != nullptr ? std::max(m_Coalition->GetNumMembers() - 1, 0) : 0;
}

// Takes ownership in every case: for a country run neither by the computer nor by the local player
// the action is destroyed on return. The date set here starts the lifetime that
// DropStaleDiplomaticActions checks.
void CCountry::AddDiplomaticAction(std::unique_ptr<CDiplomaticAction> action)
{
	const CGameState* state = CGameState::GetInstance();
	if (!state->IsAIControlled(m_Tag.GetIndex()) && !IsLocalPlayerCountry())
		return;
	action->SetLastCommandDate(NCountryParts::TodaysDate());
	m_DiplomaticActions.push_back(std::move(action));
}

// An action that is not allowed is still listed, with its value false. A type the factory does not
// know adds nothing.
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

// Lists what this country could propose to the target. Without a relation on both sides nothing is
// added, so an unknown target leaves the list as it was.
void CCountry::BuildOfferedActions(const CCountryTag& target, std::vector<std::unique_ptr<CDiplomaticAction>>& list) const
{
	const CRelation* towards = GetRelation(target.GetIndex());
	const CCountry* other = target.GetCountry();
	const CRelation* back = other != nullptr ? other->GetRelation(m_Tag.GetIndex()) : nullptr;
	if (towards == nullptr || back == nullptr)
		return;
	AddOfferedAction(towards->GetWar() != nullptr ? KEYWORD_REQUESTPEACE : KEYWORD_DECLAREWAR, target, true, list);
	// True only when m_Coalition is set, which the two conditions below need before they use it.
	const bool partner = IsInCoalitionWith(target);
	// Calling the partner in needs our own war with the coalition's target and a war the partner
	// can be called into. Otherwise, if the partner is fighting that target, joining its war is
	// offered instead.
	if (partner && IsAtWarWith(m_Coalition->GetTarget()) && !GetCallableWars(m_Tag, target, CCountryTag()).empty())
		AddOfferedAction(KEYWORD_CALLACTION, target, true, list);
	else if (partner && other->IsAtWarWith(m_Coalition->GetTarget()))
		AddOfferedAction(KEYWORD_JOIN_WAR_ACTION, target, true, list);
	AddOfferedAction(KEYWORD_ALLIANCEACTION, target, !partner, list);
	if (IsCoalitionLeader() || CCoalition::FindCoalitionTarget(*this).IsValid())
		AddOfferedAction(KEYWORD_COALITION_PROMOTE, target, true, list);
	if (!m_Overlord.IsValid())
		AddOfferedAction(KEYWORD_GUARANTEEACTION, target, true, list);
	// Our relation tells what access we have, the target's relation what access it has with us.
	// Access already in place makes the action listed but not allowed.
	AddOfferedAction(KEYWORD_MILACCESS, target, !towards->HasMilitaryAccess(), list);
	AddOfferedAction(KEYWORD_OFFERMILACCESS, target, !back->HasMilitaryAccess(), list);
	for (int type : {KEYWORD_INCREASE_RELATION_ACTION, KEYWORD_DECREASE_RELATION_ACTION, KEYWORD_INSULTACTION})
		AddOfferedAction(type, target, true, list);
	// A country that receives subsidies is not offered to pay any back; one that already pays sees
	// the action as not allowed.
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
	const int32_t now = NCountryParts::TodaysDate().GetHours();
	std::erase_if(m_DiplomaticActions, [now](const std::unique_ptr<CDiplomaticAction>& action) {
		// The limit itself still counts as fresh: an action 72 hours old stays, one 73 hours old
		// goes. Actions of countries the computer does not run never expire here.
		return now - action->GetLastCommandDate().GetHours() > DIPLOMATIC_ACTION_LIFETIME_HOURS;
	});
}

// With a diplomat sent on day 100 the stored return falls on day 107, so it is away up to and
// including that day and free again on day 108.
bool CCountry::IsDiplomatEnRoute(int index) const
{
	// By whole days: the diplomat still counts as away on the day it comes back.
	const CRelation* relation = GetRelation(index);
	return relation != nullptr &&
		relation->GetLastSendDiplomat().GetHours() / CDate::HOURS_PER_DAY >= NCountryParts::TodaysDate().GetHours() / CDate::HOURS_PER_DAY;
}

// Takes the date of sending and stores the date of return, seven days later.
void CCountry::SetDiplomatReturn(int index, const CDate& date)
{
	if (CRelation* relation = GetRelation(index))
	{
		CDate arrival = date;
		arrival.AddHours(DIPLOMAT_TRAVEL_HOURS);
		relation->SetLastSendDiplomat(arrival);
	}
}

// The pointer leads into m_Relations, so changes through it take effect at once, and it must not
// be kept across InitRelations.
CDate* CCountry::GetDiplomatReturn(int index)
{
	CRelation* relation = GetRelation(index);
	return relation != nullptr ? &relation->GetLastSendDiplomat() : nullptr;
}

// First sorts all land-owning countries into one list per kind of dealing, then turns each list
// that has entries into a line in a fixed order.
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
			// The same war comes up once for each enemy in it; adding it once keeps it to a single
			// line.
			if (war->AreEnemies(m_Tag, other->GetTag()))
				VectorAddOnce(wars, war.get());
		}
		// Read from the other country's overlord, not from m_Vassals, so the text does not depend
		// on when the cached figures were last rebuilt.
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
		// Access we give is recorded in the other country's relation towards us, access we enjoy
		// in our own.
		if (back != nullptr && back->HasMilitaryAccess())
			givesAccess.PushBack(other->GetTag());
		if (relation->HasMilitaryAccess())
			hasAccess.PushBack(other->GetTag());
	}

	std::vector<CList<CCountryTag>> warNames(wars.size());
	CList<CCountryTag> leaders;
	for (std::size_t i = 0; i < wars.size(); ++i)
	{
		// A country not found among the attackers is taken as a defender; it got into this list by
		// having an enemy in the war.
		const bool attacking = NCountryParts::IsOnSide(wars[i]->GetAttackers(), m_Tag);
		const std::vector<CCountryTag>& enemies = attacking ? wars[i]->GetDefenders() : wars[i]->GetAttackers();
		for (const CCountryTag& enemy : enemies)
			warNames[i].PushBack(enemy);
		// The first country on the enemy side stands as its leader. The leaders of all wars are
		// gathered before any line is written, because every war line is formatted with the full
		// list.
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
	// Colours alternate from white at the top, and each line ends in a break; without any dealings
	// the text is empty.
	for (std::size_t i = 0; i < lines.size(); ++i)
		text += (i % 2 == 0 ? COLOUR_WHITE : COLOUR_YELLOW) + lines[i] + "\n";
	return text;
}

bool CCountry::IsFogRemoved(int index) const
{
	const CountryDatabase& countries = *CountryDatabase::GetInstance();
	return std::any_of(m_FogRemovals.begin(), m_FogRemovals.end(), [&countries, index](const CTagDate& grant) {
		// The grant ends as its date is reached: on the end date itself the fog is back.
		return countries.FindTag(grant.m_Tag).GetIndex() == index && NCountryParts::TodaysDate() < grant.m_Date;
	});
}

void CCountry::LiftFogOfWar(const CCountryTag& tag, int months)
{
	CDate end = NCountryParts::TodaysDate();
	end.AddMonths(months);
	for (CTagDate& grant : m_FogRemovals)
	{
		if (grant.m_Tag == tag.GetText())
		{
			// A new grant replaces the old end date even if it is earlier: six months followed at
			// once by a grant of two leaves two.
			grant.m_Date = end;
			return;
		}
	}
	m_FogRemovals.emplace_back();
	m_FogRemovals.back().m_Tag = tag.GetText();
	m_FogRemovals.back().m_Date = end;
}

// Counts from the overlord tags as they are now instead of using the cached m_Vassals.
int CCountry::GetNumVassals() const
{
	const std::vector<CCountry*>& countries = CountryDatabase::GetInstance()->GetCountries();
	return static_cast<int>(std::count_if(countries.begin(), countries.end(), [this](const CCountry* country) {
		const CCountryTag& tag = country->GetTag();
		// This country's own tag must be valid too, so that the placeholder country is not counted
		// as overlord of countries that have none.
		return tag.IsValid() && !tag.IsRebel() && country != this && country->GetNumOwnedProvinces() > 0 &&
			country->GetOverlordTag() == m_Tag && m_Tag.IsValid();
	}));
}
