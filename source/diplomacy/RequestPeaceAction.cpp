/*
 * Carries a peace offer between two countries at war from its making to its effect. CheckRules and
 * CanSend decide whether it may go out, ShowRequest puts it to the recipient or accepts for a
 * beaten one, and GetAcceptance works out the computer's answer. Execute then applies an accepted
 * peace or reports a declined one. The terms must know their two participants to tell the giving
 * side from the taking side, so several methods set them again before using the terms. Applying a
 * peace follows a fixed order: land, vassals, releases, treaties, annexation, and last the end of
 * the war.
 */
#include "diplomacy/RequestPeaceAction.h"

#include "core/SoundSystem.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/Government.h"
#include "country/Ledger.h"
#include "country/RebelManager.h"
#include "diplomacy/CallAction.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "ai/CountryAI.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageParameterList.h"
#include "map/CityConnectionDatabase.h"
#include "map/Province.h"
#include "map/Area.h"
#include "map/ProvinceGroup.h"
#include "military/PathSearch.h"
#include "network/Session.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// The country's whole side when it leads it, else the country and its vassals.
std::vector<CCountryTag> PartyOf(const CCountryTag& tag, const std::vector<CCountryTag>& side)
{
	// A leader makes peace for its whole side. If A leads B and C, A's party is all three, while B
	// on its own speaks for B and B's vassals.
	if (CWar::LeadsSide(side, tag))
		return side;
	std::vector<CCountryTag> party{tag};
	if (const CCountry* country = NCommandFields::FindCountry(tag))
		party.insert(party.end(), country->GetVassals().begin(), country->GetVassals().end());
	return party;
}

CProvince* CapitalOfTag(const CCountryTag& tag)
{
	const CCountry* country = NCommandFields::FindCountry(tag);
	return country != nullptr ? CGameState::GetInstance()->FindProvince(country->GetCapital()) : nullptr;
}

// The sentence that names the demanded provinces a peace leaves out because they changed hands; empty for none.
std::string KeptProvincesText(const std::vector<int>& kept)
{
	return kept.empty() ? std::string() : Localise1("PEACE_PROVINCES_NOT_CEDED", "WHAT", FormatProvinceList(kept)) + " ";
}
}

CRequestPeaceAction::CRequestPeaceAction(const CCountryTag& actor, const CCountryTag& recipient,
	const CPeaceOffer& terms, const CDate& date)
	: CDiplomaticAction(actor, recipient, date)
{
	SetLastCommandDate(date);
	// Participants are set before the constructor's last step, which needs them to know which side
	// gives the land.
	m_Terms.Assign(terms);
	m_Terms.SetParticipants(actor, recipient);
	// Terms made now hold only land the giving side owns now.
	m_Terms.RemoveProvincesNotGiven();
}

CRequestPeaceAction::CRequestPeaceAction(const CRequestPeaceAction& other) : CDiplomaticAction(other)
{
	SetValue(true);
	// The terms are bound to the copy's own two countries. Provinces that have changed hands stay
	// in a copy; ApplyPeace removes them when the peace takes effect.
	m_Terms.Assign(other.m_Terms);
	m_Terms.SetParticipants(GetActor(), GetRecipient());
}

int CRequestPeaceAction::GetType() const
{
	return KEYWORD_REQUESTPEACE;
}

std::unique_ptr<CDiplomaticAction> CRequestPeaceAction::Clone() const
{
	return std::unique_ptr<CDiplomaticAction>(new CRequestPeaceAction(*this));
}

void CRequestPeaceAction::WriteMembers(CScriptWriter& writer) const
{
	CDiplomaticAction::WriteMembers(writer);
	writer.WriteObject(KEYWORD_TERMS, m_Terms);
}

void CRequestPeaceAction::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_TERMS)
		reader.ReadObject(m_Terms);
	else
		CDiplomaticAction::ReadMember(reader, keyword);
}

// Rules

CWar* CRequestPeaceAction::FindWar() const
{
	// The war is read from the actor's relation towards the recipient; null means the two don't
	// fight each other, even if both are at war with others.
	const CCountry* actor = GetActorCountry();
	const CRelation* relation = actor != nullptr ? actor->GetRelation(GetRecipient().GetIndex()) : nullptr;
	return relation != nullptr ? relation->GetWar() : nullptr;
}

bool CRequestPeaceAction::IsLesserPartyOfWar(const CWar& war) const
{
	const CCountry* actor = GetActorCountry();
	const CCountry* recipient = GetRecipientCountry();
	if (actor == nullptr || recipient == nullptr)
		return false;
	// A vassal can't settle on its own while its overlord fights the same opponent in this war. If
	// A fights B and B's vassal V, neither A with V nor V with A may make peace; A has to deal
	// with B. The second test covers the actor being the vassal.
	if (NCommandFields::IsRealCountry(recipient->GetOverlordTag()) && war.IsFoughtBetween(GetActor(), recipient->GetOverlordTag()))
		return true;
	return NCommandFields::IsRealCountry(actor->GetOverlordTag()) && war.IsFoughtBetween(GetRecipient(), actor->GetOverlordTag());
}

bool CRequestPeaceAction::CheckRules() const
{
	const CWar* war = HasTwoCountries() ? FindWar() : nullptr;
	if (war == nullptr || !war->HasParticipants() || !m_Terms.IsWellFormed())
		return false;
	// One of the two must lead its side, so two lesser members can't agree on a peace between
	// themselves.
	const bool leads = CWar::LeadsSide(war->GetAttackers(), GetActor()) || CWar::LeadsSide(war->GetDefenders(), GetActor()) ||
		CWar::LeadsSide(war->GetAttackers(), GetRecipient()) || CWar::LeadsSide(war->GetDefenders(), GetRecipient());
	return leads && !IsLesserPartyOfWar(*war);
}

bool CRequestPeaceAction::CanSend() const
{
	if (!CDiplomaticAction::CanSend() || !CheckRules())
		return false;
	// The actor can be used without a null test: CheckRules has passed, and it finds no war
	// without an actor.
	return !GetActorCountry()->IsDiplomatEnRoute(GetRecipient().GetIndex());
}

std::string CRequestPeaceAction::GetTooltip() const
{
	std::string text;
	if (GetDiplomatText(text))
		return text;
	const CWar* war = FindWar();
	// The same leadership test as in CheckRules, turned round to explain the refusal. A change to
	// one needs the same change in the other.
	if (war != nullptr && war->HasParticipants() && !CWar::LeadsSide(war->GetAttackers(), GetActor()) &&
		!CWar::LeadsSide(war->GetDefenders(), GetActor()) && !CWar::LeadsSide(war->GetAttackers(), GetRecipient()) &&
		!CWar::LeadsSide(war->GetDefenders(), GetRecipient()))
		return Localise("NO_SEPARATE_PEACE");
	if (war != nullptr && IsLesserPartyOfWar(*war))
		return Localise("LESSER_CANT_PEACE");
	return Localise("DECWARDESC");
}

void CRequestPeaceAction::ShowRequest(CIdlerServices& idler) const
{
	if (GetAnswer() != ANSWER_PENDING)
		return;
	const CCountry* recipient = GetRecipientCountry();
	// A recipient that controls no province is not asked. A computer actor's offer is accepted at
	// once, and so is a player's demand of up to 100; a player's demand of 130 still goes on to
	// the request below.
	if (recipient != nullptr && recipient->GetControlledProvinces().empty() &&
		(CGameState::GetInstance()->IsAIControlled(GetActor().GetIndex()) ||
			(m_Terms.IsDemand() && m_Terms.GetTotalCost(false) <= 100)))
	{
		// The answer is a clone sent as a command through the session, so this request stays
		// pending. Without a session nothing is sent, and the request isn't shown either.
		std::unique_ptr<CDiplomaticAction> answer = Clone();
		answer->SetAnswer(ANSWER_ACCEPTED);
		if (CSession* session = idler.GetSession())
			session->PostCommand(answer->MakeCommand().release());
		return;
	}
	// The war may have ended while the offer was on its way.
	if (FindWar() == nullptr)
		return;
	m_Terms.SetParticipants(GetActor(), GetRecipient());
	idler.ShowDiplomaticRequest(Clone());
}

// The answer

void CRequestPeaceAction::Execute()
{
	CCountry* actor = GetActorCountry();
	CCountry* recipient = GetRecipientCountry();
	if (actor == nullptr || recipient == nullptr)
		return;
	// The war must stand in both countries' relations, because ApplyPeace looks it up from the
	// winner's side, and the winner can be either of the two.
	const CRelation* back = recipient->GetRelation(GetActor().GetIndex());
	if (FindWar() == nullptr || back == nullptr || back->GetWar() == nullptr)
		return;
	CMessageParameterList parameters = MakeNewsParameters("MESSAGE_HEAD_MARS");
	if (GetAnswer() == ANSWER_ACCEPTED)
		ApplyPeace(parameters);
	else if (GetAnswer() == ANSWER_DECLINED)
		PostDeclinedNews(parameters);
}

void CRequestPeaceAction::ApplyPeace(CMessageParameterList& parameters)
{
	CGameState* state = CGameState::GetInstance();
	// Participants come first, as they decide which provinces the giving side may still cede.
	m_Terms.SetParticipants(GetActor(), GetRecipient());
	// Land that changed hands since the terms were made is not ceded, and the news says so.
	const std::vector<int> kept = m_Terms.RemoveProvincesNotGiven();
	CCoalition::CoalitionsOnPeace(GetActor(), GetRecipient(), m_Terms.IsWhitePeace(false));
	// A demand takes from the recipient for the actor. Anything else, a white peace included,
	// counts the recipient as the beneficiary and the actor as the giver.
	const CCountryTag beneficiary = m_Terms.IsDemand() ? GetActor() : GetRecipient();
	const CCountryTag giver = m_Terms.IsDemand() ? GetRecipient() : GetActor();
	CCountry* winner = beneficiary.GetCountry();
	CCountry* loser = giver.GetCountry();
	// Execute has checked the relation in both directions, so it exists here. The war is tested
	// again because the coalitions have been dealt with in between.
	CWar* war = winner->GetRelation(giver.GetIndex())->GetWar();
	if (war == nullptr)
		return;
	if (!m_Terms.IsWhitePeace(false))
		war->SetVictor(beneficiary);
	SPeaceSides sides;
	sides.beneficiary = beneficiary;
	sides.giver = giver;
	sides.winnersAttack = war->IsAttacker(beneficiary);
	// These are copies of the war's lists. EndWarForSides asks them who led each side, which the
	// war itself may no longer tell once members have been taken off.
	sides.winnerSide = sides.winnersAttack ? war->GetAttackers() : war->GetDefenders();
	sides.loserSide = sides.winnersAttack ? war->GetDefenders() : war->GetAttackers();
	sides.winners = PartyOf(beneficiary, sides.winnerSide);
	sides.losers = PartyOf(giver, sides.loserSide);
	const std::vector<CCountryTag>& winners = sides.winners;
	const std::vector<CCountryTag>& losers = sides.losers;

	// The text and the news are made before any land moves, while the giver still owns what the
	// terms name.
	parameters.Add("TERMS", m_Terms.GetDescription(beneficiary, giver, false) + KeptProvincesText(kept));
	PostAcceptedNews(winners, losers, parameters);

	const CFixedPoint winnerPrestige = m_Terms.GetPrestigeChange(beneficiary, giver);
	if (winnerPrestige != CFixedPoint())
		winner->AddPrestige(winnerPrestige);
	const CFixedPoint loserPrestige = m_Terms.GetPrestigeChange(giver, beneficiary);
	if (loserPrestige != CFixedPoint())
		loser->AddPrestige(loserPrestige);

	// A negative sum is booked as zero, so gold never flows from the loser to the winner.
	const CFixedPoint gold(m_Terms.GetTreasury() > 0 ? m_Terms.GetTreasury() : 0);
	winner->AddIncome(INCOME_SPOILS_OF_WAR, gold);
	loser->AddExpense(EXPENSE_PEACE, gold);

	// A loser that already has an overlord keeps it, and this term then does nothing.
	if (m_Terms.IsVassal() && !NCommandFields::IsRealCountry(loser->GetOverlordTag()))
	{
		MakeVassal(beneficiary, giver);
		MarkCachedDataDirty();
	}
	// The order matters. Releases look at what the loser still owns, so a core province ceded here
	// is not released as well. Annexation comes last because the steps before it need the loser's
	// provinces, vassals and treaties.
	TransferProvinces(beneficiary, *war, sides.winnersAttack);
	ReleaseVassals(beneficiary, giver);
	ApplyReleases(beneficiary, giver);
	AnnulTreaties(giver);
	if (m_Terms.IsAnnex())
		winner->Annex(giver);

	// Occupied land goes back in both directions for each pair of a loser and a winner, while the
	// war is still in place.
	for (const CCountryTag& loserTag : losers)
	{
		for (const CCountryTag& winnerTag : winners)
		{
			if (CCountry* country = NCommandFields::FindCountry(loserTag))
				country->ReturnOccupiedProvinces(winnerTag);
			if (CCountry* country = NCommandFields::FindCountry(winnerTag))
				country->ReturnOccupiedProvinces(loserTag);
		}
	}
	if (CIdlerServices* idler = state->GetIdler())
		idler->ReapplyControlMapModes();
	// A peace whose terms cost nothing is not a won war, so the winners get no flag for it.
	if (m_Terms.GetTotalCost(false) != 0)
	{
		for (const CCountryTag& tag : winners)
		{
			if (CCountry* country = NCommandFields::FindCountry(tag))
				country->GetFlags().SetFlag("has_won_war", state->GetDate());
		}
	}
	EndWarForSides(*war, sides);
}

void CRequestPeaceAction::PostAcceptedNews(const std::vector<CCountryTag>& winners,
	const std::vector<CCountryTag>& losers, const CMessageParameterList& parameters) const
{
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	const CCountry* playerCountry = NCommandFields::FindCountry(player);
	// The tests run from the closest involvement to the loosest, and the first match names the
	// message: sender, recipient, member of either party, enemy of either country, bystander. The
	// news points to the recipient's capital, except for the recipient itself, who is shown the
	// actor's.
	const char* type = "PEACEACCEPTOTHER";
	CProvince* place = CapitalOfTag(GetRecipient());
	if (playerCountry != nullptr && player == GetOriginal())
	{
		GetSoundSystem()->PlayByName("diplomatic_accept");
		type = "PEACEACCEPT";
	}
	else if (playerCountry != nullptr && player == GetRecipient())
	{
		GetSoundSystem()->PlayByName("diplomatic_accept");
		type = "PEACEWEACCEPT";
		place = CapitalOfTag(GetActor());
	}
	else if (playerCountry != nullptr && (CWar::IsOnSide(winners, player) || CWar::IsOnSide(losers, player)))
		type = "PEACEWEINVOLVED";
	else if (playerCountry != nullptr &&
		(playerCountry->IsAtWarWith(GetActor()) || playerCountry->IsAtWarWith(GetRecipient())))
		type = "PEACEACCEPTENEMY";
	PostNews(type, parameters, place);
}

void CRequestPeaceAction::PostDeclinedNews(const CMessageParameterList& parameters) const
{
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	const bool real = NCommandFields::IsRealCountry(player);
	const char* type = "PEACEREJECTOTHER";
	if (real && player == GetOriginal())
	{
		GetSoundSystem()->PlayByName("invalid");
		type = "PEACEREJECT";
	}
	else if (real && player == GetRecipient())
		type = "PEACEWEREJECT";
	// The news points to the capital of the other party as the player sees it, and to the
	// recipient's for everyone who isn't the recipient.
	PostNews(type, parameters, CapitalOfTag(player == GetRecipient() ? GetActor() : GetRecipient()));
}

void CRequestPeaceAction::TransferProvinces(const CCountryTag& beneficiary, CWar& war, bool winnersAttack)
{
	CGameState* state = CGameState::GetInstance();
	const CDate now = state->GetDate();
	for (int id : m_Terms.GetProvinces())
	{
		CProvince* demanded = state->FindProvince(id);
		if (demanded == nullptr)
			continue;
		// The provinces of its city's group that the giving side owns go with it; one without a group goes alone.
		std::vector<int> handed = m_Terms.GetProvincesGoingWith(id);
		// The demanded province goes last, after the others of its group.
		handed.push_back(id);
		for (int member : handed)
		{
			CProvince* province = state->FindProvince(member);
			CCountry* owner = province != nullptr ? NCommandFields::FindCountry(province->GetOwner()) : nullptr;
			if (owner == nullptr)
				continue;
			// The receiver is asked for each province by itself, so one group can be split between
			// several countries.
			const CCountryTag receiver = m_Terms.GetProvinceReceiver(*province);
			CCountry* receiving = NCommandFields::FindCountry(receiver);
			if (receiving == nullptr)
				continue;
			// Only the giving side hands land over: a country outside it keeps its provinces, its capital too.
			if (!m_Terms.IsGiving(owner->GetTag()))
				continue;
			// An owner about to lose its capital as its last province is annexed instead of being
			// left without land. It leaves the war first, on the side opposite the winners. With
			// provinces 14 and then 12, the capital, handed over, 14 changes owner normally and 12
			// then triggers the annexation.
			if (owner->GetCapital() == member && owner->GetOwnedProvinces().size() == 1)
			{
				if (winnersAttack)
					war.RemoveDefender(owner->GetTag(), true);
				else
					war.RemoveAttacker(owner->GetTag(), true);
				receiving->Annex(owner->GetTag());
			}
			else
				province->ChangeOwner(receiver, now, true);
		}
		// A third country that gains land is grateful to the beneficiary. This counts once for
		// each demanded province, not for each member of its group.
		const CCountryTag receiver = m_Terms.GetProvinceReceiver(*demanded);
		if (!(receiver == beneficiary))
		{
			if (CCountry* receiving = NCommandFields::FindCountry(receiver))
				receiving->ChangeRelation(beneficiary, NDiplomacy::PEACE_DEMAND_PROVINCES_INCREASE_RELATION);
		}
	}
}

void CRequestPeaceAction::MarkCachedDataDirty() const
{
	for (CCountry* country : {GetActorCountry(), GetRecipientCountry()})
	{
		if (country != nullptr)
			country->SetCachedDataDirty();
	}
}

void CRequestPeaceAction::ReleaseVassals(const CCountryTag& beneficiary, const CCountryTag& giver)
{
	const CCountry* loser = giver.GetCountry();
	for (const CCountryTag& vassal : m_Terms.GetReleasedVassals())
	{
		// The terms may be older than the bond, so the vassal must still be the loser's. It
		// doesn't go free: it becomes the beneficiary's vassal.
		const CRelation* bond = loser->GetRelation(vassal.GetIndex());
		CCountry* country = NCommandFields::FindCountry(vassal);
		if (bond != nullptr && country != nullptr && bond->IsVassal())
		{
			MakeVassal(beneficiary, vassal);
			country->SetCachedDataDirty();
		}
		MarkCachedDataDirty();
	}
}

void CRequestPeaceAction::ApplyReleases(const CCountryTag& beneficiary, const CCountryTag& giver)
{
	CGameState* state = CGameState::GetInstance();
	CCountry* loser = giver.GetCountry();
	for (const CCountryTag& released : m_Terms.GetReleasedCountries())
	{
		// The ids are collected first, because releasing the provinces changes the very list of
		// owned provinces being walked.
		std::vector<int> provinces;
		for (int id : loser->GetOwnedProvinces())
		{
			const CProvince* province = state->FindProvince(id);
			if (province != nullptr && province->IsCoreOf(released))
				provinces.push_back(id);
		}
		CCountry* nation = NCommandFields::FindCountry(released);
		if (provinces.empty() || nation == nullptr)
			continue;
		ReleaseCountry(released, beneficiary, provinces);
		// Dating a last war today in both directions gives the old owner and the released country
		// a truce of TRUCE_MONTHS, though the two may never have fought.
		for (CRelation* relation : {loser->GetRelation(released.GetIndex()), nation->GetRelation(giver.GetIndex())})
			relation->SetLastWar(state->GetDate());
	}
}

void CRequestPeaceAction::AnnulTreaties(const CCountryTag& giver)
{
	CCountry* loser = giver.GetCountry();
	CDiplomacy& diplomacy = CGameState::GetInstance()->GetDiplomacy();
	for (const CCountryTag& treaty : m_Terms.GetAnnulledTreaties())
	{
		CRelation* relation = loser->GetRelation(treaty.GetIndex());
		CCountry* other = NCommandFields::FindCountry(treaty);
		if (relation == nullptr || other == nullptr)
			continue;
		// HasAccess is also true for a vassal bond, but what is taken away here is the granted
		// access; the bond stays.
		if (relation->HasAccess())
			relation->SetMilitaryAccess(false);
		if (relation->GetGuaranteeAgreement() != nullptr)
			diplomacy.EndAgreement(relation->GetGuaranteeAgreement());
		if (!loser->IsInCoalitionWith(treaty))
			continue;
		// Members are removed through the coalition's leader, so one of the two must lead it. If
		// neither does, both stay in.
		if (loser->IsCoalitionLeader())
			loser->GetCoalition()->RemoveMember(treaty);
		else if (other->IsCoalitionLeader())
			other->GetCoalition()->RemoveMember(giver);
	}
}

void CRequestPeaceAction::EndWarForSides(CWar& war, const SPeaceSides& sides)
{
	// Members the peace took out of the war already (an owner annexed with its capital) are not taken off again.
	auto takeOff = [&war](const CCountryTag& tag, bool attacker) {
		const std::vector<CCountryTag>& side = attacker ? war.GetAttackers() : war.GetDefenders();
		if (!CWar::IsOnSide(side, tag))
			return;
		if (attacker)
			war.RemoveAttacker(tag, true);
		else
			war.RemoveDefender(tag, true);
	};
	// Leadership decides who leaves. Say A leads attackers A and B, C leads defenders C and D, and
	// A wins terms from D. D doesn't lead, so the attackers stay; A does lead, so D leaves with
	// its vassals in the war and the fight with C goes on. Between two leaders both tests hold and
	// both sides leave.
	if (CWar::LeadsSide(sides.loserSide, sides.giver))
	{
		for (const CCountryTag& tag : sides.winners)
			takeOff(tag, sides.winnersAttack);
	}
	// When the beneficiary doesn't lead, the loser stays in the war against the rest, unless it
	// has just been annexed.
	if (CWar::LeadsSide(sides.winnerSide, sides.beneficiary))
	{
		for (const CCountryTag& tag : sides.losers)
			takeOff(tag, !sides.winnersAttack);
	}
	else if (m_Terms.IsAnnex())
		takeOff(sides.giver, !sides.winnersAttack);
	// Everyone in the two parties gets the peace handling and a fresh start for its computer
	// player, including members that stay in the war.
	for (const std::vector<CCountryTag>* party : {&sides.winners, &sides.losers})
	{
		for (const CCountryTag& tag : *party)
		{
			if (CCountry* country = NCommandFields::FindCountry(tag))
			{
				country->OnPeace();
				country->GetCountryAI().Initialize();
			}
		}
	}
}

void CRequestPeaceAction::ReleaseCountry(const CCountryTag& released, const CCountryTag& beneficiary,
	const std::vector<int>& provinces)
{
	CCountry* country = NCommandFields::FindCountry(released);
	CCountry* winner = NCommandFields::FindCountry(beneficiary);
	if (country == nullptr || winner == nullptr)
		return;
	CGameState* state = CGameState::GetInstance();
	// A country without land is founded anew from the provinces and becomes the beneficiary's
	// vassal. One that still has land just receives the provinces below and stays as free as it
	// was.
	if (country->GetOwnedProvinces().empty())
	{
		CRebelManager::GetInstance()->GrantIndependence(released, provinces);
		// The new country takes over the winner's government if that form is allowed for new
		// countries; otherwise its own stays.
		if (winner->GetGovernment() != nullptr && winner->GetGovernment()->IsValidForNewCountry())
			country->SetGovernment(winner->GetGovernment(), true);
		if (!country->GetMonarch().IsRealMonarch())
			country->SetMonarch(nullptr);
		winner->SetRelation(released, NDiplomacy::PEACE_RELEASE_ANNEXED_RELATION);
		MakeVassal(beneficiary, released);
		country->SetCachedDataDirty();
		return;
	}
	for (int id : provinces)
	{
		CProvince* province = state->FindProvince(id);
		if (province == nullptr)
			continue;
		province->ChangeOwner(released, state->GetDate(), true);
		// A regained capital, present or historical, becomes the seat again at once.
		if (id == country->GetCapital() || id == country->GetHistoricalCapital())
			country->SetCapital(id, true);
		if (!province->IsCoreOf(released))
			province->AddCore(released, true);
	}
	winner->ChangeRelation(released, NDiplomacy::PEACE_REVOKE_CORES_INCREASE_RELATION);
}

// The computer's answer

namespace
{
int MonthsSince(const CDate& date)
{
	// A date that was never set counts as no time passed, not as centuries.
	if (date == CDate::InitNull())
		return 0;
	return CGameState::GetInstance()->GetDate().GetTotalMonths() - date.GetTotalMonths();
}

int RoundToInt(float value)
{
	return static_cast<int>(std::lround(value));
}

// 1 plus the strength of every country at war with the country, in thousands.
float EnemyStrength(const CCountry& country)
{
	// Starting from 1 keeps the ratio in GetAcceptance from dividing by zero when a country has no
	// enemies with an army.
	float strength = 1.0f;
	for (const CCountryTag& enemy : country.GetEnemies())
	{
		if (const CCountry* other = NCommandFields::FindCountry(enemy))
			strength += other->GetMilitaryStrength().ToFloat();
	}
	return strength;
}

// A member of the actor's side stands in one of the recipient's supply areas.
bool HoldsGroundIn(const std::vector<CCountryTag>& side, const CCountry& recipient)
{
	for (const CArea* area : recipient.GetAreas())
	{
		for (const CProvince* province : area->GetProvinces())
		{
			if (CWar::IsOnSide(side, province->GetEffectiveController()))
				return true;
		}
	}
	return false;
}

// The recipient could carry the war to one of the actor's supply areas, by landing or by land.
bool CanReachActor(const CCountry& recipient, const CCountry& actor)
{
	// A landing needs both transports and command of the sea; either one alone counts for nothing.
	const bool naval = recipient.GetTransportCapacity() > 0 && recipient.HasNavalSuperiority();
	const CProvince* capital = CGameState::GetInstance()->FindProvince(recipient.GetCapital());
	for (const CArea* area : actor.GetAreas())
	{
		// An empty area has no first province to search a path to. By land, reaching that first
		// province stands for reaching the whole area.
		if (area->GetProvinces().empty())
			continue;
		if (naval && recipient.CanInvadeArea(area, -1))
			return true;
		CList<int> route;
		if (capital != nullptr && FindLandPathForCountry(recipient, capital, area->GetProvinces().front(), route, false))
			return true;
	}
	return false;
}

// The sum of the recipient's wishes for the provinces and their city groups, and for its cores the actor owns when
// the terms release the recipient, one of its vassals or a nation without land.
float SumGain(const CPeaceOffer& terms, const CCountry& recipient, const CCountry& actor)
{
	const CCountryAI& memory = recipient.GetCountryAI();
	const CCityConnectionDatabase* connections = CCityConnectionDatabase::GetInstance();
	float gain = 0.0f;
	for (int id : terms.GetProvinces())
	{
		gain += static_cast<float>(memory.GetConquerWish(id));
		const CProvinceGroup* group = connections != nullptr ? connections->FindGroup(connections->GetCityOf(id)) : nullptr;
		if (group == nullptr)
			continue;
		for (int member : group->GetMembers())
			gain += static_cast<float>(memory.GetConquerWish(member));
	}
	// What counts for a release is not the land set free but the recipient's own cores in the
	// actor's hands, weighed by how much the recipient wants them.
	for (const CCountryTag& released : terms.GetReleasedCountries())
	{
		const CCountry* country = NCommandFields::FindCountry(released);
		if (country == nullptr ||
			!(country->GetOwnedProvinces().empty() || released == recipient.GetTag() ||
				country->GetOverlordTag() == recipient.GetTag()))
			continue;
		for (int id : actor.GetOwnedProvinces())
		{
			const CProvince* province = CGameState::GetInstance()->FindProvince(id);
			if (province != nullptr && province->IsCoreOf(recipient.GetTag()))
				gain += static_cast<float>(memory.GetConquerWish(id));
		}
	}
	return gain;
}

// 100 times how much more of its heartland the actor has lost than the recipient, rounded half away from zero.
int HeartlandLossPercent(const CCountry& actor, const CCountry& recipient)
{
	// The difference is taken in 64 bits so that it can't overflow. With losses of 0.400 and 0.125
	// it is 275, and (275 + 5) / 10 gives 28; the other way round it gives -28.
	const std::int64_t thousandths =
		static_cast<std::int64_t>(actor.GetHeartlandLoss().GetRaw()) - recipient.GetHeartlandLoss().GetRaw();
	return static_cast<int>((thousandths >= 0 ? thousandths + 5 : thousandths - 5) / 10);
}

// The recipient is in a coalition with the leader of its side, or leads it.
bool StandsWithItsLeader(const CCountry& recipient, const std::vector<CCountryTag>& side)
{
	return CWar::LeadsSide(side, recipient.GetTag()) || (!side.empty() && recipient.IsInCoalitionWith(side.front()));
}
}

// The answer is 0 or 100, with nothing in between. First comes the recipient's will to fight on,
// then a row of outright refusals, and last a score for the terms, called hope, that must reach
// 40.
int CRequestPeaceAction::GetAcceptance() const
{
	const CCountry* actor = GetActorCountry();
	const CCountry* recipient = GetRecipientCountry();
	const CWar* war = FindWar();
	if (actor == nullptr || recipient == nullptr || actor->GetOwnedProvinces().empty() || war == nullptr)
		return 0;
	m_Terms.SetParticipants(GetActor(), GetRecipient());
	if (NCommandFields::IsRealCountry(recipient->GetOverlordTag()) && war->IsFoughtBetween(GetActor(), recipient->GetOverlordTag()))
		return 0;
	const int totalCost = m_Terms.GetTotalCost(false);
	if (m_Terms.IsDemand() && totalCost > 100)
		return 0;

	CGameState* state = CGameState::GetInstance();
	// Seen from the recipient: positive when it is winning against the actor.
	const int score = war->GetWarScore(GetRecipient(), GetActor());
	// Positive when the recipient has to pay, negative when it is offered something, zero for a
	// white peace.
	const float cost = static_cast<float>(m_Terms.IsDemand() ? totalCost : -totalCost);
	const int warMonths = MonthsSince(war->GetStartDate());
	const int quietMonths = MonthsSince(war->GetActionDate());
	const bool recipientAttacks = war->IsAttacker(GetRecipient());
	const std::vector<CCountryTag>& actorSide = recipientAttacks ? war->GetDefenders() : war->GetAttackers();
	const std::vector<CCountryTag>& recipientSide = recipientAttacks ? war->GetAttackers() : war->GetDefenders();
	const bool actorLeads = CWar::LeadsSide(actorSide, GetActor());
	const bool actorAttacks = !recipientAttacks;

	int will = recipient->GetWarCapacity();
	// A long war in which neither side gets at the other wears the will down. With will 60, 30
	// months and score 0, a white peace leaves 60 - 30 - 25 = 5; a recipient with a positive score
	// loses 15 for the months instead of 30. The path search comes last because it is the
	// costliest test.
	if (warMonths >= 24 && score < 25 && !HoldsGroundIn(actorSide, *recipient) && !CanReachActor(*recipient, *actor))
	{
		will -= RoundToInt(score > 0 ? static_cast<float>(warMonths) / 2.0f : static_cast<float>(warMonths));
		if (cost <= 0.0f)
			will -= 25;
		will = std::max(will, 0);
	}
	will += HeartlandLossPercent(*actor, *recipient);
	// Exhaustion counts when the recipient is losing by more than twice what is asked: a demand of
	// 20 needs a score below -40. With exhaustion 12 against the actor's 8, the will drops by 24,
	// and by 12 more when nothing is demanded.
	if (score < 0 && static_cast<float>(score) < -2.0f * cost)
	{
		const int exhaustion = recipient->GetWarExhaustion().GetRaw() / 1000;
		const int actorExhaustion = actor->GetWarExhaustion().GetRaw() / 1000;
		will -= exhaustion > actorExhaustion ? 2 * exhaustion : exhaustion;
		if (cost <= 0.0f)
			will -= exhaustion;
	}
	will = std::max(will, 0);
	// Above 1 when the recipient's enemies are stronger than the actor's.
	const float ratio = EnemyStrength(*recipient) / EnemyStrength(*actor);

	const CCountryAI& memory = recipient->GetCountryAI();
	// What the recipient would like to take from the actor and its vassals, against the best it
	// could hope for from any other independent member of that side.
	int held = 0;
	int heldStrict = 0;
	int bestOther = 0;
	for (const CCountryTag& member : actorSide)
	{
		const CCountry* country = NCommandFields::FindCountry(member);
		if (country == nullptr)
			continue;
		if (member == GetActor() || country->GetOverlordTag() == GetActor())
		{
			held += memory.SumConquerWishes(member, false, false);
			heldStrict += memory.SumConquerWishes(member, true, false);
		}
		else if (!NCommandFields::IsRealCountry(country->GetOverlordTag()))
			bestOther = std::max(bestOther, memory.SumConquerWishes(member, false, false));
	}

	bool threat = false;
	int collapsed = 0;
	for (const CCountryTag& member : actorSide)
	{
		const CCountry* country = NCommandFields::FindCountry(member);
		if (country == nullptr || NCommandFields::IsRealCountry(country->GetOverlordTag()))
			continue;
		if (!(member == GetActor()) && country->GetControlShare(false, false) >= CFixedPoint(99))
			++collapsed;
		const CProvince* capital = state->FindProvince(country->GetCapital());
		if (capital != nullptr && country->CanBeAnnexed(GetRecipient()))
		{
			if (capital->GetEffectiveController() == GetRecipient() && !(capital->GetController() == GetRecipient()))
				return 0;
			// A capital still in its own country's hands is judged as if the recipient were the
			// one to take it.
			const CCountryTag holder = capital->GetController() == member ? GetRecipient() : capital->GetController();
			const CCountry* holding = NCommandFields::FindCountry(holder);
			if (holding != nullptr && CWar::IsOnSide(recipientSide, holder) && holding->IsNeighbourIndex(member.GetIndex()) &&
				(CWar::LeadsSide(recipientSide, holder) || CWar::LeadsSide(actorSide, member)))
				threat = true;
		}
		if (war->IsRevolutionary() && !actorAttacks)
			threat = true;
	}
	// Peace with a lesser member leaves the rest of its side in the war, so the chance to annex
	// one of them isn't lost by agreeing.
	if (!actorLeads)
		threat = false;
	// These refusals are for a recipient in good shape: not clearly losing, eager to fight, not
	// badly outnumbered and not open to annexation.
	if (score >= -14 && will > 70 && ratio < 1.5f && !recipient->CanBeAnnexed(CCountryTag()))
	{
		if (threat || (actorLeads && collapsed > 1) || (heldStrict < held && held < bestOther))
			return 0;
	}

	const bool standsWithLeader = StandsWithItsLeader(*recipient, recipientSide);
	// An undecided war, with a score from -9 to 9, must last this many months before peace is
	// considered. With will 80 that is 80 * 24 / 100 = 19 months beside the side's leader, and 2,
	// raised to 6, without it.
	int limit = standsWithLeader ? will * 24 / 100 : will * 3 / 100;
	limit = std::max(limit, 6);
	if (score >= -9 && score <= 9 && limit > warMonths)
		return 0;
	// After two years, each month without action adds 5, so eight quiet months add 40. A
	// revolutionary attacker gets nothing from this.
	int longWar = warMonths > 24 ? 5 * quietMonths : 0;
	if (war->IsRevolutionary() && actorAttacks)
		longWar = 0;

	float hope = 0.0f;
	if (cost >= 0.0f)
	{
		if (cost > 0.0f)
		{
			if (score > 5)
				return 0;
			const bool holdsOurs = std::any_of(recipient->GetOwnedProvinces().begin(),
				recipient->GetOwnedProvinces().end(), [state, this](int id) {
					const CProvince* province = state->FindProvince(id);
					return province != nullptr && province->GetController() == GetActor();
				});
			// A losing recipient gives in to a demand in one of two cases: the actor is a
			// neighbour holding some of its land, or the actor leads its side and the score is -15
			// or worse.
			if ((!holdsOurs || !recipient->IsNeighbourIndex(GetActor().GetIndex())) && (!actorLeads || score >= -14))
				return 0;
		}
		// A human player may ask for at most 10 more than the recipient is losing by: at a score
		// of -30, up to 40.
		if (score < 0 && cost > static_cast<float>(10 - score) && !state->IsAIControlled(GetActor().GetIndex()))
			return 0;
		// The worse the recipient's score and the smaller the demand, the lower the base and the
		// higher the hope. Cost 20 at score -50 gives a base of 23.3; with will 10 the hope is
		// 66.7 and the demand is accepted, with will 40 it is 36.7 and refused.
		float base = (cost + static_cast<float>(score) + 100.0f) / 3.0f;
		if (war->IsRevolutionary() && actorAttacks)
			base += 50.0f;
		hope = 100.0f - base - static_cast<float>(will);
		// White peace. At score 0 and will 60 the hope starts at -26.7. Away from its leader the
		// recipient gets will + 30 back, which makes 63.3 and a yes; beside its leader it takes 14
		// quiet months to reach 43.3.
		if (cost < 1.0f)
		{
			hope += static_cast<float>(longWar);
			if (!standsWithLeader)
				hope += static_cast<float>(will + 30);
		}
		// A recipient that still wants the actor's land and has the strength to go on refuses,
		// whatever the sum above says; annexation terms are exempt.
		if (held > 0 && score + will > 33 && !m_Terms.IsAnnex())
			hope = 0.0f;
		// A demand for the capital is refused when it would take all the recipient's land, or when
		// the terms release a country as well.
		if (m_Terms.HasProvince(recipient->GetCapital()))
		{
			const std::vector<int>& owned = recipient->GetOwnedProvinces();
			if (std::all_of(owned.begin(), owned.end(), [this](int id) { return m_Terms.HasProvince(id); }))
				return 0;
			if (!m_Terms.GetReleasedCountries().empty())
				return 0;
		}
	}
	else
	{
		const float price = static_cast<float>(m_Terms.GetTotalCost(true));
		const float gain = SumGain(m_Terms, *recipient, *actor);
		// The part of the wished-for land that the offer brings. If the recipient wishes for
		// nothing, the offer counts as complete, which also avoids dividing by zero.
		const float share1 = held > 0 ? gain / static_cast<float>(held) : 1.0f;
		const float share2 = heldStrict > 0 ? gain / static_cast<float>(heldStrict) : 1.0f;
		const float share = will + score <= 50 ? share2 : share1;
		// An offer above the war score counts double: 30 at score 20 adds 20, while 20 at score 30
		// takes away just 10.
		float difference = price - static_cast<float>(score);
		if (difference > 0.0f)
			difference *= 2.0f;
		// With price 30, score 20, will 40, a share of 0.5 and no long war, this gives 20 + 15 =
		// 35. The rest is 60, cut to a third because of the share, so 20 more make 55 and the
		// offer is accepted.
		hope = difference + share * price + static_cast<float>(longWar);
		float rest = static_cast<float>(100 - will);
		if (held > 0)
			rest *= share1 > 0.6f ? 0.5f : share1 > 0.4f ? 1.0f / 3.0f : 0.25f;
		hope += rest;
		// Without a city of the actor in hand there is little left to bargain with, so the
		// recipient's exhaustion pushes towards peace: 4 points add 20.
		const bool holdsActorCity = std::any_of(recipient->GetControlledProvinces().begin(),
			recipient->GetControlledProvinces().end(), [state, this](int id) {
				const CProvince* province = state->FindProvince(id);
				return province != nullptr && province->IsCity() && province->GetOwner() == GetActor();
			});
		if (!holdsActorCity)
			hope += 5.0f * recipient->GetWarExhaustion().ToFloat();
	}
	// Rounding comes before the test, so 39.5 is still accepted.
	return RoundToInt(hope) >= 40 ? 100 : 0;
}
