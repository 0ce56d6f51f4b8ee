/*
 * Holds the terms of a peace deal as flags, a gold sum and four lists, then prices, weighs,
 * filters and describes them for two countries at war. SetParticipants comes first: it works out
 * from the war who gives and who receives, and the cost, prestige and cession methods read those
 * two side lists, whose front entry acts as leader. While the sides are empty, those methods fall
 * back to neutral results instead of failing. The methods that list legal choices set the sides
 * themselves, so calling one replaces the sides held before. Sides are not saved, so an offer that
 * has been read back needs them set again.
 */
#include "diplomacy/PeaceOffer.h"

#include "core/Utilities.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/CountryListText.h"
#include "diplomacy/PeaceTermCost.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "map/CityConnectionDatabase.h"
#include "map/Province.h"
#include "map/ProvinceGroup.h"
#include "map/ProvinceTemplate.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
// Erases each match and keeps the order of the rest; a tag that is not in the list changes
// nothing.
void Remove(std::vector<CCountryTag>& tags, const CCountryTag& tag)
{
	tags.erase(std::remove(tags.begin(), tags.end(), tag), tags.end());
}

// Null for an id without a province, so callers test the result before using it.
CProvince* OfferedProvince(int id)
{
	return CGameState::GetInstance()->FindProvince(id);
}

// Goes through the first country's relation towards the second. Null covers an unknown first
// country, no relation between the two and a relation without a war, so callers need only one
// test.
const CWar* FindWar(const CCountryTag& first, const CCountryTag& second)
{
	const CCountry* country = NCommandFields::FindCountry(first);
	const CRelation* relation = country != nullptr ? country->GetRelation(second.GetIndex()) : nullptr;
	return relation != nullptr ? relation->GetWar() : nullptr;
}

// The overlord tag has to name a real country, since a country without an overlord still has a tag
// to return.
bool HasOverlord(const CCountry& country)
{
	return NCommandFields::IsRealCountry(country.GetOverlordTag());
}

// Walks the owner's provinces, not the core holder's. GetPeaceTermPrestige multiplies by this
// count, so releasing a nation that has no core in the owner's land is worth no prestige.
int CountCoresOwnedBy(const CCountryTag& coreHolder, const CCountryTag& owner)
{
	const CCountry* country = NCommandFields::FindCountry(owner);
	if (country == nullptr)
		return 0;
	int count = 0;
	for (int id : country->GetOwnedProvinces())
	{
		const CProvince* province = OfferedProvince(id);
		if (province != nullptr && province->IsCoreOf(coreHolder))
			++count;
	}
	return count;
}

// The trailing space lets GetDescription append sentence after sentence, so its finished text also
// ends in a space.
std::string Sentence(const std::string& text)
{
	return text + " ";
}
}

// Saving and reading

void CPeaceOffer::WriteMembers(CScriptWriter& writer) const
{
	// Provinces have to be written before the released countries: ReadMember passes each country
	// to AddReleasedCountry, which strips that nation's cores from the provinces read so far.
	// Neither the sides nor the well-formed mark is written.
	writer.WriteBool(KEYWORD_DEMAND, m_Demand);
	writer.WriteBool(KEYWORD_ANNEX, m_Annex);
	writer.WriteBool(KEYWORD_VASSAL, m_Vassal);
	writer.WriteBool(KEYWORD_PO_INDEPENDENCE, m_Independence);
	writer.WriteBool(KEYWORD_VASSALIZATION_DISCOUNT, m_VassalizationDiscount);
	writer.WriteBool(KEYWORD_CONCEDE, m_Concede);
	writer.WriteInt(KEYWORD_TREASURY, m_Treasury);
	for (int province : m_Provinces)
		writer.WriteInt(KEYWORD_PROVINCE, province);
	for (const CCountryTag& tag : m_ReleasedVassals)
		writer.WriteString(KEYWORD_RELEASEVASSAL, tag.GetText());
	for (const CCountryTag& tag : m_ReleasedCountries)
		writer.WriteString(KEYWORD_COUNTRY, tag.GetText());
	for (const CCountryTag& tag : m_AnnulledTreaties)
		writer.WriteString(KEYWORD_ANNUL, tag.GetText());
}

// Called before the new entry is added, so a size equal to the cap already means one too many:
// with a cap of 3, the fourth entry marks the offer malformed. The mark is never set back to true
// here.
void CPeaceOffer::CheckReadCap(std::size_t size, std::size_t cap)
{
	if (size >= cap)
		m_WellFormed = false;
}

// Handles one keyword per call. A bad entry does not stop the reading; it clears m_WellFormed, and
// from then on list entries are consumed but no longer stored.
void CPeaceOffer::ReadMember(CScriptReader& reader, int keyword)
{
	const std::size_t countries = static_cast<std::size_t>(CountryDatabase::GetInstance()->GetCount());
	// Pairs each keyword with a pointer to the member it fills, so one loop serves all the flags.
	// A new flag needs an entry here as well as a line in WriteMembers.
	const std::pair<int, bool CPeaceOffer::*> flags[] = {{KEYWORD_DEMAND, &CPeaceOffer::m_Demand},
		{KEYWORD_ANNEX, &CPeaceOffer::m_Annex}, {KEYWORD_VASSAL, &CPeaceOffer::m_Vassal},
		{KEYWORD_PO_INDEPENDENCE, &CPeaceOffer::m_Independence},
		{KEYWORD_VASSALIZATION_DISCOUNT, &CPeaceOffer::m_VassalizationDiscount}, {KEYWORD_CONCEDE, &CPeaceOffer::m_Concede}};
	for (const auto& [key, flag] : flags)
	{
		if (key == keyword)
		{
			// Anything but "yes" leaves the flag off.
			this->*flag = false;
			reader.ReadBool(this->*flag);
			return;
		}
	}
	switch (keyword)
	{
	// Read straight into the field, past the clamp in SetTreasury, so it may be negative. The code
	// that uses the sum therefore tests for more than zero instead of for nonzero.
	case KEYWORD_TREASURY:
		reader.ReadInt(m_Treasury);
		return;
	case KEYWORD_PROVINCE:
	{
		int id = -1;
		reader.ReadInt(id);
		// The value has been consumed by now, so a refused entry leaves the reader at the next
		// one. A repeated id counts as malformed too, unlike AddProvince, which just ignores it.
		CheckReadCap(m_Provinces.size(), CGameState::GetInstance()->GetProvinces().size());
		if (OfferedProvince(id) == nullptr || HasProvince(id))
			m_WellFormed = false;
		else if (m_WellFormed)
			m_Provinces.push_back(id);
		return;
	}
	default:
		break;
	}
	// Picks the list the keyword belongs to, so the three kinds of country entry share the checks
	// below. Null means the keyword is none of this class's own and goes to the base class.
	std::vector<CCountryTag>* list = keyword == KEYWORD_RELEASEVASSAL ? &m_ReleasedVassals
		: keyword == KEYWORD_COUNTRY                                  ? &m_ReleasedCountries
		: keyword == KEYWORD_ANNUL                                    ? &m_AnnulledTreaties
																	  : nullptr;
	if (list == nullptr)
	{
		CPersistent::ReadMember(reader, keyword);
		return;
	}
	const CCountryTag tag = NCommandFields::ReadCountry(reader);
	CheckReadCap(list->size(), countries);
	// Released countries take the longer way through AddReleasedCountry so that their cores leave
	// the provinces; the other two lists have no such side effect.
	if (!NCommandFields::IsRealCountry(tag) || VectorContains(*list, tag))
		m_WellFormed = false;
	else if (m_WellFormed && list == &m_ReleasedCountries)
		AddReleasedCountry(tag);
	else if (m_WellFormed)
		list->push_back(tag);
}

// Terms

void CPeaceOffer::Clear()
{
	// The flags, the treasury and the well-formed mark keep their values. A caller that wants an
	// offer without terms has to reset those separately.
	m_Provinces.clear();
	m_ReleasedVassals.clear();
	m_ReleasedCountries.clear();
	m_AnnulledTreaties.clear();
	m_GivingSide.clear();
	m_ReceivingSide.clear();
}

// The provinces are copied before the released countries are added, because AddReleasedCountry
// removes cores from m_Provinces; the other way round, the copied list would bring them back. A
// malformed source makes this offer malformed as well.
void CPeaceOffer::Assign(const CPeaceOffer& other)
{
	m_Demand = other.m_Demand;
	m_Annex = other.m_Annex;
	m_Vassal = other.m_Vassal;
	m_VassalizationDiscount = other.m_VassalizationDiscount;
	m_Independence = other.m_Independence;
	m_Concede = other.m_Concede;
	m_Treasury = other.m_Treasury;
	m_WellFormed = other.m_WellFormed;
	m_Provinces = other.m_Provinces;
	m_ReleasedVassals = other.m_ReleasedVassals;
	m_AnnulledTreaties = other.m_AnnulledTreaties;
	m_ReleasedCountries.clear();
	for (const CCountryTag& tag : other.m_ReleasedCountries)
		AddReleasedCountry(tag);
}

void CPeaceOffer::AddProvince(int province)
{
	if (!HasProvince(province))
		m_Provinces.push_back(province);
}

void CPeaceOffer::RemoveProvince(int province)
{
	m_Provinces.erase(std::remove(m_Provinces.begin(), m_Provinces.end(), province), m_Provinces.end());
}

bool CPeaceOffer::HasProvince(int province) const
{
	return std::find(m_Provinces.begin(), m_Provinces.end(), province) != m_Provinces.end();
}

void CPeaceOffer::AddReleasedVassal(const CCountryTag& tag)
{
	VectorAddOnce(m_ReleasedVassals, tag);
}

void CPeaceOffer::RemoveReleasedVassal(const CCountryTag& tag)
{
	Remove(m_ReleasedVassals, tag);
}

bool CPeaceOffer::IsReleasedVassal(const CCountryTag& tag) const
{
	return VectorContains(m_ReleasedVassals, tag);
}

void CPeaceOffer::AddAnnulledTreaty(const CCountryTag& tag)
{
	VectorAddOnce(m_AnnulledTreaties, tag);
}

void CPeaceOffer::RemoveAnnulledTreaty(const CCountryTag& tag)
{
	Remove(m_AnnulledTreaties, tag);
}

bool CPeaceOffer::IsAnnulledTreaty(const CCountryTag& tag) const
{
	return VectorContains(m_AnnulledTreaties, tag);
}

// A core of the released nation goes to that nation, so it cannot also be handed to a receiver.
// The provinces are filtered even when the tag was already listed. An id without a province stays
// in the list.
void CPeaceOffer::AddReleasedCountry(const CCountryTag& tag)
{
	VectorAddOnce(m_ReleasedCountries, tag);
	m_Provinces.erase(std::remove_if(m_Provinces.begin(), m_Provinces.end(),
						  [&tag](int id) {
							  const CProvince* province = OfferedProvince(id);
							  return province != nullptr && province->IsCoreOf(tag);
						  }),
		m_Provinces.end());
}

// The provinces that AddReleasedCountry took out do not come back; they have to be added again.
void CPeaceOffer::RemoveReleasedCountry(const CCountryTag& tag)
{
	Remove(m_ReleasedCountries, tag);
}

bool CPeaceOffer::IsReleasedCountry(const CCountryTag& tag) const
{
	return VectorContains(m_ReleasedCountries, tag);
}

// Sides

void CPeaceOffer::SetParticipants(const CCountryTag& actor, const CCountryTag& recipient)
{
	// Cleared before the war is looked up, so a pair that is not at war leaves no sides from an
	// earlier call behind.
	m_GivingSide.clear();
	m_ReceivingSide.clear();
	// m_Demand decides who is who, so it must be set before this call. If A demands from B, A
	// receives and B gives; if A offers to B, B receives and A gives.
	const CCountryTag& receiver = m_Demand ? actor : recipient;
	const CCountryTag& giver = m_Demand ? recipient : actor;
	const CWar* war = FindWar(receiver, giver);
	if (war == nullptr)
		return;
	const bool receiverAttacks = war->IsAttacker(receiver);
	const std::vector<CCountryTag>& receiverSide = receiverAttacks ? war->GetAttackers() : war->GetDefenders();
	const std::vector<CCountryTag>& giverSide = receiverAttacks ? war->GetDefenders() : war->GetAttackers();
	// The front of a war side is its leader. A leader makes peace for its whole side, anyone else
	// only for itself.
	if (!receiverSide.empty() && receiverSide.front() == receiver)
		m_ReceivingSide = receiverSide;
	else
		m_ReceivingSide.push_back(receiver);
	if (!giverSide.empty() && giverSide.front() == giver)
	{
		m_GivingSide = giverSide;
		return;
	}
	// The giver goes in first because GetGivingLeader and the costs read the front entry. For a
	// side of X, G and V, where G gives and is V's overlord, the result is G, V; X stays out.
	m_GivingSide.push_back(giver);
	for (const CCountryTag& member : giverSide)
	{
		const CCountry* country = NCommandFields::FindCountry(member);
		if (country != nullptr && country->GetOverlordTag() == giver && !(member == giver))
			m_GivingSide.push_back(member);
	}
}

const CCountry* CPeaceOffer::GetReceivingLeader() const
{
	return m_ReceivingSide.empty() ? nullptr : NCommandFields::FindCountry(m_ReceivingSide.front());
}

const CCountry* CPeaceOffer::GetGivingLeader() const
{
	return m_GivingSide.empty() ? nullptr : NCommandFields::FindCountry(m_GivingSide.front());
}

bool CPeaceOffer::IsWhitePeace(bool ignoreConcede) const
{
	// A malformed negative treasury counts as no gold here, in line with the cost and the
	// description.
	return m_Treasury <= 0 && !m_Vassal && !m_Independence && m_Provinces.empty() && m_ReleasedCountries.empty() &&
		m_ReleasedVassals.empty() && m_AnnulledTreaties.empty() && !m_Annex && (ignoreConcede || !m_Concede);
}

// Price and prestige

std::vector<CFixedPoint> CPeaceOffer::GetTermCosts(bool skipAnnulled) const
{
	// A term that is not set adds no entry, so the length varies with the offer. Annexation adds
	// no entry of its own.
	std::vector<CFixedPoint> costs;
	if (m_GivingSide.empty() || m_ReceivingSide.empty())
		return costs;
	const CCountryTag& receiver = m_ReceivingSide.front();
	const CCountryTag& giver = m_GivingSide.front();
	// An empty tag, a zero sum and province -1 fill the arguments that a kind of term does not
	// use.
	const CCountryTag none;
	if (m_Vassal)
		costs.push_back(GetPeaceTermCost(receiver, KEYWORD_PO_BECOME_VASSAL, giver, none, 0, -1));
	if (m_Independence)
		costs.push_back(GetPeaceTermCost(receiver, KEYWORD_PO_INDEPENDENCE, none, none, 0, -1));
	if (m_Concede)
		costs.push_back(GetPeaceTermCost(receiver, KEYWORD_PO_CONCEDE_DEFEAT, none, none, 0, -1));
	for (int province : m_Provinces)
		costs.push_back(GetPeaceTermCost(receiver, KEYWORD_PO_DEMAND_PROVINCES, none, none, 0, province));
	for (const CCountryTag& vassal : m_ReleasedVassals)
		costs.push_back(GetPeaceTermCost(receiver, KEYWORD_PO_RELEASE_VASSALS, none, vassal, 0, -1));
	if (!skipAnnulled)
	{
		for (const CCountryTag& treaty : m_AnnulledTreaties)
			costs.push_back(GetPeaceTermCost(receiver, KEYWORD_PO_ANNUL_TREATIES, giver, treaty, 0, -1));
	}
	for (const CCountryTag& released : m_ReleasedCountries)
		costs.push_back(GetPeaceTermCost(receiver, KEYWORD_PO_RELEASE_ANNEXED, giver, released, 0, -1));
	if (m_Treasury > 0)
		costs.push_back(GetPeaceTermCost(receiver, KEYWORD_PO_GOLD, m_Demand ? giver : receiver, none, m_Treasury, -1));
	return costs;
}

int CPeaceOffer::GetTotalCost(bool skipAnnulled) const
{
	// Without this, the empty cost list would add up to 0 and an offer without sides would look
	// free.
	if (m_GivingSide.empty() || m_ReceivingSide.empty())
		return 100;
	CFixedPoint sum;
	for (const CFixedPoint& cost : GetTermCosts(skipAnnulled))
		sum += cost;
	// Raw values are thousandths, and half a point is added away from zero before the division
	// cuts off the rest: 12499 gives 12, 12500 gives 13 and -12500 gives -13. Rounding the sum
	// once keeps small fractions of single terms from being lost.
	return (sum.GetRaw() + (sum.GetRaw() >= 0 ? 500 : -500)) / 1000;
}

CFixedPoint CPeaceOffer::GetProvincePrestige(const CCountry& country, const CCountry& other, bool gains) const
{
	const std::vector<int>& owned = other.GetOwnedProvinces();
	const std::vector<int>& considered = m_Annex ? owned : m_Provinces;
	const bool whole = m_Annex ||
		std::all_of(owned.begin(), owned.end(), [this](int id) { return HasProvince(id); });
	const CFixedPoint each = GetPeaceTermPrestige(whole ? KEYWORD_PO_ANNEX : KEYWORD_PO_DEMAND_PROVINCES);
	CFixedPoint part;
	for (int id : considered)
	{
		const CProvince* province = OfferedProvince(id);
		if (gains)
			part += each;
		else if (province != nullptr && province->GetOwner() == country.GetTag())
			part -= each;
	}
	// Taking a whole country is worth at least an annexation to the taker; the one taken gains nothing by it.
	if (whole && gains)
		part = std::max(part, NDiplomacy::PEACE_ANNEX_PRESTIGE);
	return part;
}

void CPeaceOffer::GetPrestigeChange(const CCountryTag& country, const CCountryTag& other, CFixedPoint& accumulator) const
{
	const CCountry* self = NCommandFields::FindCountry(country);
	const CCountry* opponent = NCommandFields::FindCountry(other);
	// Leaves the accumulator untouched when the sides are not set, a country is unknown or the two
	// are not at war.
	if (m_GivingSide.empty() || m_ReceivingSide.empty() || self == nullptr || opponent == nullptr ||
		FindWar(country, other) == nullptr)
		return;
	// Being on the receiving side is the whole test; any other country is weighed as a loser.
	const bool gains = VectorContains(m_ReceivingSide, country);
	// The terms below are computed as gains and multiplied by this sign. The province part is left
	// out of that because GetProvincePrestige already returns it signed.
	const CFixedPoint sign(gains ? 1 : -1);
	CFixedPoint change = GetProvincePrestige(*self, *opponent, gains);
	change += GetPeaceTermPrestige(KEYWORD_PO_RELEASE_VASSALS) * CFixedPoint(static_cast<int>(m_ReleasedVassals.size())) * sign;
	change += GetPeaceTermPrestige(KEYWORD_PO_ANNUL_TREATIES) * CFixedPoint(static_cast<int>(m_AnnulledTreaties.size())) * sign;
	// Counts the nation's cores in the giving leader's own land, so with 4 such cores the release
	// is worth four times the base value.
	for (const CCountryTag& released : m_ReleasedCountries)
		change += GetPeaceTermPrestige(KEYWORD_PO_RELEASE_ANNEXED, released, m_GivingSide.front()) * sign;
	if (m_Treasury > 0)
	{
		const CCountry& payer = gains ? *opponent : *self;
		// Gold weighs by how much it hurts the payer: 50 gold from a tax base of 25 counts twice
		// the base prestige, from a tax base of 100 half of it. The lower bound of 0.1 keeps the
		// division away from zero.
		const CFixedPoint taxBase = std::clamp(payer.GetTaxBase(), CFixedPoint::FromRaw(100), CFixedPoint(100));
		change += NDiplomacy::PEACE_GOLD_PRESTIGE * CFixedPoint(m_Treasury) / taxBase * sign;
	}
	if (m_Vassal)
		change += NDiplomacy::PEACE_BECOME_VASSAL_PRESTIGE * sign;
	if (m_Independence)
		change += GetPeaceTermPrestige(KEYWORD_PO_INDEPENDENCE) * sign;
	if (m_Concede)
		change += NDiplomacy::PEACE_CONCEDE_DEFEAT_PRESTIGE * sign;
	accumulator += change;
}

CFixedPoint CPeaceOffer::GetPrestigeChange(const CCountryTag& country, const CCountryTag& other) const
{
	CFixedPoint change;
	GetPrestigeChange(country, other, change);
	return change;
}

CCountryTag CPeaceOffer::GetProvinceReceiver(const CProvince& province) const
{
	if (m_ReceivingSide.empty())
		return CCountryTag();
	// Occupation beats cores: a receiver that controls the province gets it even where its leader
	// has a core.
	if (VectorContains(m_ReceivingSide, province.GetController()))
		return province.GetController();
	const CCountryTag& first = m_ReceivingSide.front();
	if (province.IsCoreOf(first))
		return first;
	for (const CCountryTag& receiver : m_ReceivingSide)
	{
		if (province.IsCoreOf(receiver))
			return receiver;
	}
	// No receiver controls the province or has a core on it, so it falls to the leader.
	return first;
}

// What changes hands

bool CPeaceOffer::IsGiving(const CCountryTag& owner) const
{
	return VectorContains(m_GivingSide, owner);
}

std::vector<int> CPeaceOffer::GetProvincesGoingWith(int demanded) const
{
	std::vector<int> going;
	const CCityConnectionDatabase* connections = CCityConnectionDatabase::GetInstance();
	// The group is found through the city the province belongs to. Without a connection database
	// or a group, the province goes alone.
	const CProvinceGroup* group = connections != nullptr ? connections->FindGroup(connections->GetCityOf(demanded)) : nullptr;
	if (group == nullptr)
		return going;
	for (int member : group->GetMembers())
	{
		const CProvince* province = OfferedProvince(member);
		// Ownership is checked for each member, so a city shared with an outsider is split: only
		// the givers' part goes along.
		if (member != demanded && province != nullptr && IsGiving(province->GetOwner()))
			going.push_back(member);
	}
	return going;
}

std::vector<int> CPeaceOffer::GetCededProvinces() const
{
	std::vector<int> ceded;
	for (int id : m_Provinces)
	{
		if (OfferedProvince(id) == nullptr)
			continue;
		// Two demanded provinces of one city bring each other along, so duplicates must be
		// dropped. With 10 and 11 demanded from the group 10, 11, 12, all owned by givers, 10
		// yields 10, 11, 12 and 11 adds nothing.
		VectorAddOnce(ceded, id);
		for (int member : GetProvincesGoingWith(id))
			VectorAddOnce(ceded, member);
	}
	return ceded;
}

std::vector<int> CPeaceOffer::RemoveProvincesNotGiven()
{
	std::vector<int> removed;
	// With no giving side, IsGiving is false for every owner and the whole list would be thrown
	// out.
	if (m_GivingSide.empty())
		return removed;
	std::vector<int> kept;
	for (int id : m_Provinces)
	{
		// Ownership can change while an offer stands, so it is tested anew here. An id without a
		// province counts as not given.
		const CProvince* province = OfferedProvince(id);
		(province != nullptr && IsGiving(province->GetOwner()) ? kept : removed).push_back(id);
	}
	m_Provinces = std::move(kept);
	return removed;
}

// Legal choices

void CPeaceOffer::GetDemandableProvinces(const CCountryTag& actor, const CCountryTag& recipient, std::vector<int>& out)
{
	SetParticipants(actor, recipient);
	for (const CCountryTag& giver : m_GivingSide)
	{
		const CCountry* country = NCommandFields::FindCountry(giver);
		if (country == nullptr)
			continue;
		for (int id : country->GetOwnedProvinces())
		{
			const CProvince* province = OfferedProvince(id);
			// Only cities can be chosen; the other provinces of a city's group follow through
			// GetProvincesGoingWith.
			if (province == nullptr || !province->IsCity())
				continue;
			if (country->GetCapital() == id && !IsCapitalDemandable(*province))
				continue;
			// Mirrors AddReleasedCountry: the recipient's land with a core of a released nation is
			// not offered, as it leaves with that nation. Such land owned by another giver can
			// still be demanded.
			const bool releasedCore = std::any_of(m_ReleasedCountries.begin(), m_ReleasedCountries.end(),
				[province](const CCountryTag& released) { return province->IsCoreOf(released); });
			if (releasedCore && province->GetOwner() == recipient)
				continue;
			const CCountryTag& controller = province->GetController();
			const bool coreOfReceiver = std::any_of(m_ReceivingSide.begin(), m_ReceivingSide.end(),
				[province](const CCountryTag& receiver) { return province->IsCoreOf(receiver); });
			// Land that the receiving side occupies can be taken outright. A receiver's core can
			// also be taken unoccupied, while its owner or rebels hold it, but not while a country
			// outside the receiving side occupies it.
			if (VectorContains(m_ReceivingSide, controller) ||
				(coreOfReceiver && (controller == province->GetOwner() || controller.IsRebel())))
				out.push_back(id);
		}
	}
}

void CPeaceOffer::GetReleasableCountries(const CCountryTag& actor, const CCountryTag& recipient,
	std::vector<CCountryTag>& out)
{
	SetParticipants(actor, recipient);
	const CCountry* leader = GetGivingLeader();
	if (leader == nullptr)
		return;
	// Candidates come from the cores on the giving leader's own provinces; land of its allies is
	// not searched. A nation with several cores there is listed once.
	for (int id : leader->GetOwnedProvinces())
	{
		const CProvince* province = OfferedProvince(id);
		if (province == nullptr)
			continue;
		for (const CCountryTag& core : province->GetCores())
		{
			if (NCommandFields::IsRealCountry(core) && !(core == actor) && !VectorContains(m_GivingSide, core))
				VectorAddOnce(out, core);
		}
	}
}

void CPeaceOffer::GetReleasableVassals(const CCountryTag& actor, const CCountryTag& recipient,
	std::vector<CCountryTag>& out)
{
	SetParticipants(actor, recipient);
	const CCountry* leader = GetGivingLeader();
	if (leader == nullptr)
		return;
	for (const CCountry* country : CountryDatabase::GetInstance()->GetCountries())
	{
		// Countries without land are passed over, as there would be nothing to set free.
		if (country == leader || country->GetOwnedProvinces().empty())
			continue;
		const CRelation* relation = leader->GetRelation(country->GetTag().GetIndex());
		// A vassal whose capital is already demanded is not offered for release, so the terms do
		// not take its seat and free it at once.
		if (relation != nullptr && relation->IsVassal() && !HasProvince(country->GetCapital()))
			out.push_back(country->GetTag());
	}
}

void CPeaceOffer::GetAnnullableTreaties(const CCountryTag& actor, const CCountryTag& recipient,
	std::vector<CCountryTag>& out)
{
	SetParticipants(actor, recipient);
	const CCountry* leader = GetGivingLeader();
	if (leader == nullptr)
		return;
	for (const CCountry* country : CountryDatabase::GetInstance()->GetCountries())
	{
		const CRelation* relation = leader->GetRelation(country->GetTag().GetIndex());
		// Vassal ties are left out because they end through the released vassals, not through an
		// annulled treaty.
		if (country == leader || relation == nullptr || relation->HasVassalAgreement() ||
			!NCommandFields::IsRealCountry(country->GetTag()))
			continue;
		// One such tie is enough: a shared coalition, military access or a guarantee. The country
		// is listed once even when several apply.
		if (leader->IsInSameCoalition(*country) || relation->HasMilitaryAccess() || relation->IsGuaranteeing())
			out.push_back(country->GetTag());
	}
}

// Description

std::string CPeaceOffer::GetDescription(const CCountryTag& first, const CCountryTag& second, bool colours) const
{
	const std::string who = second.GetName();
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	std::string text;
	if (m_Annex)
	{
		const char* key = player == first ? "WEANNEX" : player == second ? "ANNEX" : "OTHERANNEX";
		text += Sentence(Localise2(key, "WHO", who, "ACTIVE", first.GetName()));
	}
	// The text is still empty at this point, since an annexation rules out a white peace. No
	// prestige sentence follows.
	if (IsWhitePeace(false))
		return Sentence(Localise("WHITE_PEACE"));
	const bool atWar = FindWar(first, second) != nullptr;
	if (m_Vassal)
		text += Sentence(Localise1("BECOME_VASSAL", "WHO", who));
	if (m_Independence)
		text += Sentence(Localise1("BECOME_INDEPENDENT", "WHO", first.GetName()));
	if (m_Concede && atWar)
		text += Sentence(Localise1("CONCEDE_DEFEAT", "WHO", who));
	if (!m_Provinces.empty())
	{
		// Names the ceded provinces instead of the demanded ones, so the reader also sees what
		// goes along with each city.
		const std::string ceded = FormatProvinceList(GetCededProvinces());
		text += Sentence(Localise2("SECEDE_PROVINCES", "WHO", who, "WHAT", ceded));
	}
	const std::pair<const char*, const std::vector<CCountryTag>*> lists[] = {
		{"VASSAL_GIVEUP", &m_ReleasedVassals}, {"TREATIES_TO_ANNUL", &m_AnnulledTreaties},
		{"COUNTRY_RELEASE", &m_ReleasedCountries}};
	for (const auto& [key, tags] : lists)
	{
		if (!tags->empty())
			text += Sentence(Localise2(key, "WHO", who, "WHAT", FormatCountryList(*tags)));
	}
	if (m_Treasury > 0)
		text += Sentence(Localise2("PAY_CASH", "WHO", who, "WHAT", std::to_string(m_Treasury)));

	const CWar* war = FindWar(first, second);
	const bool defends = war != nullptr && std::find(war->GetDefenders().begin(), war->GetDefenders().end(), first) !=
		war->GetDefenders().end();
	const CFixedPoint prestige = GetPrestigeChange(first, second);
	std::string value = FixedPointToDisplayString(prestige, 1);
	// The section-sign byte and a letter switch the colour, and W switches back after the number.
	// Zero is shown green. A colour letter from A to F could not follow the escape directly, as it
	// would be read as a further hex digit.
	if (colours)
		value = std::string(prestige < CFixedPoint() ? "\xA7R" : "\xA7G") + value + "\xA7W";
	// A country's name may or may not take an article ("the Brennish Crown", "Frankmark"): the texts may name it
	// by its adjective instead.
	text += Sentence(Localise4(m_Demand && defends ? "PEACE_DEFENDER_EFFECTS" : "PEACE_EFFECTS", "THE",
		atWar ? Localise("THE") + " " : std::string(), "ACTIVE", first.GetName(), "PRESTIGE", value, "ACTIVE_ADJ",
		first.GetAdjective()));
	return text;
}

// Free functions

CFixedPoint GetPeaceTermPrestige(int term, const CCountryTag& country, const CCountryTag& from)
{
	// Values are per unit and unsigned; GetPrestigeChange multiplies them by the number of entries
	// and gives them their sign. An unknown term is worth nothing.
	switch (term)
	{
	case KEYWORD_PO_ANNEX:
	case KEYWORD_PO_DEMAND_PROVINCES:
		return NDiplomacy::PEACE_DEMAND_PROVINCES_PRESTIGE;
	case KEYWORD_PO_RELEASE_VASSALS:
		return NDiplomacy::PEACE_RELEASE_VASSAL_PRESTIGE;
	case KEYWORD_PO_RELEASE_ANNEXED:
		return NDiplomacy::PEACE_RELEASE_ANNEXED_PRESTIGE * CFixedPoint(CountCoresOwnedBy(country, from));
	case KEYWORD_PO_GOLD:
		return NDiplomacy::PEACE_GOLD_PRESTIGE;
	case KEYWORD_PO_BECOME_VASSAL:
		return NDiplomacy::PEACE_BECOME_VASSAL_PRESTIGE;
	case KEYWORD_PO_CONCEDE_DEFEAT:
		return NDiplomacy::PEACE_CONCEDE_DEFEAT_PRESTIGE;
	case KEYWORD_PO_ANNUL_TREATIES:
		return NDiplomacy::PEACE_ANNUL_TREATY_PRESTIGE;
	case KEYWORD_PO_INDEPENDENCE:
		return CFixedPoint(NDiplomacy::PEACE_BECOME_INDEPENDENT_PRESTIGE);
	default:
		return CFixedPoint();
	}
}

bool IsCapitalDemandable(const CProvince& province)
{
	const CCountry* owner = NCommandFields::FindCountry(province.GetOwner());
	if (owner == nullptr)
		return false;
	bool otherCity = false;
	bool otherPort = false;
	for (int id : owner->GetOwnedProvinces())
	{
		// The capital itself is skipped, or it would count as its own other city and port.
		const CProvince* other = id != province.GetId() ? OfferedProvince(id) : nullptr;
		if (other == nullptr)
			continue;
		otherCity = otherCity || other->IsCity();
		otherPort = otherPort || other->IsOwnedPort();
	}
	// Taking the last city would leave the owner without any, which is allowed just for a vassal.
	// The port and neighbour tests are not reached in that case.
	if (!otherCity)
		return HasOverlord(*owner);
	if (province.IsOwnedPort() && otherPort)
		return false;
	// A single bordering province of the same owner protects the capital. An isolated port capital
	// can be demanded if its owner has another city elsewhere but no second port.
	for (const CAdjacency& border : province.GetTemplate()->GetAdjacencies())
	{
		const CProvince* neighbour = OfferedProvince(border.neighbour);
		if (neighbour != nullptr && neighbour->GetOwner() == province.GetOwner())
			return false;
	}
	return true;
}

bool IsFreeCountry(const CCountryTag& tag)
{
	const CCountry* country = NCommandFields::FindCountry(tag);
	// An unknown country is not free.
	return country != nullptr && !HasOverlord(*country) && country->GetVassals().empty();
}

std::string FormatProvinceList(const std::vector<int>& ids)
{
	std::vector<std::string> names;
	for (int id : ids)
	{
		// Names keep the order of the ids, so a demanded province stays ahead of those that go
		// with it.
		if (const CProvince* province = OfferedProvince(id))
			names.push_back(province->GetName());
	}
	return JoinListText(names);
}
