/*
 * Lets a country call another into its wars and carries out the answer. GetCallableWars picks one
 * enemy to stand for each war, and the rules, the acceptance, the request window and Execute all
 * start from that list. Execute stores it in m_WarList, which MarkCalled, Accept, Decline and the
 * news then share. Accept joins the wars and sends further calls to the joiner's vassals at once;
 * MakeVassal ends with such a call too.
 */
#include "diplomacy/CallAction.h"

#include "ai/AIDiplomacyAgent.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/CountryListText.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/DeclareWarAction.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/Relation.h"
#include "diplomacy/VassalAgreement.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageParameterList.h"
#include "map/Area.h"
#include "map/Province.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
// The relation points a join costs the joiner with each enemy, and a refusal the two countries.
constexpr int JOIN_RELATION_CHANGE = -100;
constexpr int DECLINE_RELATION_CHANGE = -50;
// What a refusal gives the enemy with the caller, and the trust and distrust of honour and dishonour.
constexpr int DECLINE_ENEMY_RELATION_CHANGE = 10;
constexpr int CALLER_TRUST_CHANGE = 5;
constexpr int WORLD_TRUST_CHANGE = 1;

bool Contains(const std::vector<CCountryTag>& tags, const CCountryTag& tag)
{
	return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

CRelation* RelationOf(const CCountryTag& from, const CCountryTag& to)
{
	CCountry* country = NCommandFields::FindCountry(from);
	return country != nullptr ? country->GetRelation(to.GetIndex()) : nullptr;
}

CWar* WarBetween(const CCountryTag& from, const CCountryTag& to)
{
	const CRelation* relation = RelationOf(from, to);
	return relation != nullptr ? relation->GetWar() : nullptr;
}

bool HasTruce(const CCountryTag& from, const CCountryTag& to)
{
	const CRelation* relation = RelationOf(from, to);
	return relation != nullptr && relation->HasTruce();
}

// The side of the war the country fights on (the defenders unless it attacks), and the other.
const std::vector<CCountryTag>& SideOf(const CWar& war, const CCountryTag& tag)
{
	return war.IsAttacker(tag) ? war.GetAttackers() : war.GetDefenders();
}

const std::vector<CCountryTag>& OtherSideOf(const CWar& war, const CCountryTag& tag)
{
	return war.IsAttacker(tag) ? war.GetDefenders() : war.GetAttackers();
}

// A guarantee between the two, whichever guarantees whom, ends.
void EndGuarantee(const CCountryTag& a, const CCountryTag& b)
{
	if (const CRelation* relation = RelationOf(a, b))
		CGameState::GetInstance()->GetDiplomacy().EndAgreement(relation->GetGuaranteeAgreement());
}

void EndMilitaryAccess(const CCountryTag& a, const CCountryTag& b)
{
	for (CRelation* relation : {RelationOf(a, b), RelationOf(b, a)})
	{
		if (relation != nullptr)
			relation->SetMilitaryAccess(false);
	}
}

void RefreshAfterWarChange(CCountry& country)
{
	country.UpdateWarState();
	country.SetCachedDataDirty();
}

// The countries that see honour and dishonour: every country with land but the two and "XXX" and the rebels.
std::vector<CCountry*> Onlookers(const CCountryTag& a, const CCountryTag& b)
{
	std::vector<CCountry*> onlookers;
	for (CCountry* country : CountryDatabase::GetInstance()->GetCountries())
	{
		const CCountryTag& tag = country != nullptr ? country->GetTag() : CCountryTag();
		if (tag.IsValid() && !tag.IsRebel() && !(tag == a) && !(tag == b) && country->GetNumOwnedProvinces() > 0)
			onlookers.push_back(country);
	}
	return onlookers;
}

bool IsOverlordOf(const CCountryTag& overlord, const CCountryTag& vassal)
{
	const CCountry* country = vassal.GetCountry();
	return overlord.IsValid() && country != nullptr && country->GetOverlordTag() == overlord;
}

CProvince* CapitalOf(const CCountry* country)
{
	return country != nullptr && country->GetCapital() != 0 ? CGameState::GetInstance()->FindProvince(country->GetCapital())
															  : nullptr;
}

// Runs an action made inside another action at once, on every machine alike, through its command.
void RunAtOnce(CDiplomaticAction& action)
{
	action.MakeCommand()->Execute();
}
}

// Returns one enemy for each war the callee may be called into, not all the opponents. Callers
// turn a tag back into its war with WarBetween, so an entry holds only while the caller is at war
// with that country. A missing caller or relation gives an empty list.
std::vector<CCountryTag> GetCallableWars(const CCountryTag& caller, const CCountryTag& callee, const CCountryTag& versus)
{
	std::vector<CCountryTag> list;
	const CCountry* callerCountry = NCommandFields::FindCountry(caller);
	const CRelation* calleeTowardsCaller = RelationOf(callee, caller);
	if (callerCountry == nullptr || calleeTowardsCaller == nullptr)
		return list;
	// Under the overlord bond versus is ignored, and the caller's wars that the callee is not yet
	// in are gathered.
	if (calleeTowardsCaller->IsOverlord())
	{
		std::vector<const CWar*> met;
		for (const CCountryTag& enemy : callerCountry->GetEnemies())
		{
			const CWar* war = WarBetween(caller, enemy);
			// Several enemies can share one war, so met lets each war through once. A caller
			// attacking A and B in one war comes across it twice but adds only the first defender,
			// say A.
			if (war == nullptr || std::find(met.begin(), met.end(), war) != met.end() || war->IsParticipant(callee))
				continue;
			met.push_back(war);
			const bool defends = Contains(war->GetDefenders(), caller);
			const bool attacks = Contains(war->GetAttackers(), caller);
			if (!defends && !war->GetDefenders().empty() && !Contains(list, war->GetDefenders().front()))
				list.push_back(war->GetDefenders().front());
			else if (!attacks && !war->GetAttackers().empty() && !Contains(list, war->GetAttackers().front()))
				list.push_back(war->GetAttackers().front());
		}
		return list;
	}
	// Outside that bond at most one war is offered: the one against versus or, when that is no
	// valid tag, against the target of the caller's coalition.
	CCountryTag enemy = versus;
	if (!enemy.IsValid() && callerCountry->GetCoalition() != nullptr)
		enemy = callerCountry->GetCoalition()->GetTarget();
	if (enemy.IsValid() && WarBetween(caller, enemy) != nullptr)
		list.push_back(enemy);
	return list;
}

CCallAction::CCallAction(const CCountryTag& actor, const CCountryTag& recipient, const CCountryTag& versus, const CDate& date)
	: CDiplomaticAction(actor, recipient, date), m_Versus(versus)
{
}

int CCallAction::GetType() const
{
	return KEYWORD_CALLACTION;
}

std::unique_ptr<CDiplomaticAction> CCallAction::Clone() const
{
	std::unique_ptr<CDiplomaticAction> copy(new CCallAction(*this));
	copy->SetLastCommandDate(GetDate());
	return copy;
}

void CCallAction::WriteMembers(CScriptWriter& writer) const
{
	CDiplomaticAction::WriteMembers(writer);
	writer.WriteString(KEYWORD_VERSUS, m_Versus.GetText());
	writer.WriteBool(KEYWORD_REPLACE, m_Replace);
}

void CCallAction::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_VERSUS)
		m_Versus = NCommandFields::ReadCountry(reader);
	else if (keyword == KEYWORD_REPLACE)
		reader.ReadBool(m_Replace);
	else
		CDiplomaticAction::ReadMember(reader, keyword);
}

bool CCallAction::IsAutoAccepted() const
{
	return IsOverlordOf(GetActor(), GetRecipient()) || IsOverlordOf(GetRecipient(), GetActor());
}

// With a war given, versus alone is judged; with null, the enemies GetCallableWars finds. No enemy
// gives 0 even between overlord and vassal, because that test comes before the automatic 100.
int CCallAction::GetWarAcceptance(const CWar* war) const
{
	CAIDiplomacyAgent::SCallToArms call{GetActor(), GetRecipient(), {}, {}};
	if (war != nullptr)
		call.enemies = {m_Versus};
	else
		call.enemies = GetCallableWars(GetActor(), GetRecipient(), m_Versus);
	if (call.enemies.empty())
		return 0;
	if (IsAutoAccepted())
		return 100;
	if (NCommandFields::IsRealCountry(m_Versus))
		call.target = m_Versus;
	return CAIDiplomacyAgent::GetCallToArmsAcceptance(call);
}

// Passing the refusals is not enough: the caller also needs a claim on the recipient, through an
// overlord bond, a shared coalition whose target is among the enemies, or a guarantee.
bool CCallAction::CheckRules() const
{
	if (!HasTwoCountries())
		return false;
	const CCountry* actor = GetActorCountry();
	const CCountry* recipient = GetRecipientCountry();
	// A vassal answers only its own overlord's calls, and a calling vassal may turn only to its
	// own overlord.
	if (recipient->GetOverlordTag().IsValid() && !(recipient->GetOverlordTag() == GetActor()))
		return false;
	if (actor->GetOverlordTag().IsValid() && !(actor->GetOverlordTag() == GetRecipient()))
		return false;
	const std::vector<CCountryTag> list = GetCallableWars(GetActor(), GetRecipient(), m_Versus);
	if (list.empty())
		return false;
	// The first enemy alone stands for the list in the truce and war tests.
	const CCountryTag& enemy = list.front();
	if (HasTruce(GetRecipient(), enemy) || WarBetween(GetRecipient(), enemy) != nullptr)
		return false;
	if (const CWar* war = WarBetween(GetActor(), enemy))
	{
		// The recipient cannot be called to the side of a country it is already fighting, or it
		// would have an enemy among its own partners.
		for (const CCountryTag& member : SideOf(*war, GetActor()))
		{
			if (Contains(recipient->GetEnemies(), member))
				return false;
		}
	}
	// Calls between an overlord and its vassal pass both ways: declarations, new vassals and accepted calls send them.
	if (IsAutoAccepted())
		return true;
	const CCoalition* coalition = actor->GetCoalition();
	if (actor->IsInCoalitionWith(GetRecipient()) && coalition != nullptr && Contains(list, coalition->GetTarget()))
		return true;
	const CRelation* towards = actor->GetRelation(GetRecipient().GetIndex());
	return towards != nullptr && towards->IsGuaranteedBy();
}

bool CCallAction::CanSend() const
{
	const CCountry* actor = GetActorCountry();
	return CDiplomaticAction::CanSend() && !actor->IsDiplomatEnRoute(GetRecipient().GetIndex()) && CheckRules();
}

// A text about the diplomat takes precedence. The truce text is kept to coalition partners, as it
// names the coalition's target.
std::string CCallAction::GetTooltip() const
{
	std::string text;
	if (GetDiplomatText(text))
		return text;
	const CCountry* actor = GetActorCountry();
	if (actor != nullptr && actor->IsInCoalitionWith(GetRecipient()))
	{
		const std::vector<CCountryTag> list = GetCallableWars(GetActor(), GetRecipient(), m_Versus);
		if (!list.empty() && HasTruce(GetRecipient(), list.front()))
			return Localise2("CALLDESC_TRUCE", "WHO", GetRecipient().GetName(), "ENEMY",
				actor->GetCoalition()->GetTarget().GetName());
	}
	return Localise("CALLDESC");
}

std::string CCallAction::GetDescription() const
{
	return Localise1("CALLNEWDESC", "COUNTRY", GetRecipient().GetName());
}

void CCallAction::ShowRequest(CIdlerServices& idler) const
{
	if (GetAnswer() != ANSWER_PENDING || !GetValue())
		return;
	// The wars are looked up again when the request is to be shown: one whose war has ended, or
	// which the recipient has joined meanwhile, stays hidden. The idler is handed a clone, not
	// this action.
	const std::vector<CCountryTag> list = GetCallableWars(GetActor(), GetRecipient(), m_Versus);
	const CWar* war = list.empty() ? nullptr : WarBetween(GetActor(), list.front());
	if (war != nullptr && !war->IsParticipant(GetRecipient()))
		idler.ShowDiplomaticRequest(Clone());
}

// Reads m_WarList, so Execute must have filled it first. The mark is set while the call is pending
// and cleared once it is answered.
void CCallAction::MarkCalled(const CCountry& actor, bool called) const
{
	for (const CCountryTag& enemy : m_WarList)
	{
		if (CWar* war = WarBetween(actor.GetTag(), enemy))
			war->SetCalled(GetRecipient(), called);
	}
}

void CCallAction::Execute()
{
	CCountry* actor = GetActorCountry();
	CCountry* recipient = GetRecipientCountry();
	if (actor == nullptr || recipient == nullptr || GetActor() == GetRecipient())
		return;
	// Worked out anew on each run, so wars that ended between the call and its answer drop out. If
	// none is left, neither Accept nor Decline runs, and a late refusal costs nothing.
	m_WarList = GetCallableWars(GetActor(), GetRecipient(), m_Versus);
	if (m_WarList.empty())
		return;
	if (GetAnswer() == ANSWER_PENDING)
		MarkCalled(*actor, true);
	else if (GetAnswer() == ANSWER_ACCEPTED)
		Accept(*actor, *recipient);
	else if (GetAnswer() == ANSWER_DECLINED)
		Decline(*actor, *recipient);
}

void CCallAction::Accept(CCountry& actor, CCountry& recipient)
{
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	// Taken before the recipient joins anything and compared with the state after the loop, to
	// tell a player who has just gained an enemy.
	const bool wasAtWarWithPlayer = player.IsValid() && WarBetween(GetRecipient(), player) != nullptr;
	MarkCalled(actor, false);
	// The called marks are cleared before this return, so they do not linger when the recipient
	// has since gone to war with the caller.
	if (WarBetween(GetRecipient(), GetActor()) != nullptr)
		return;
	const bool overlordJoins = actor.GetOverlordTag() == GetRecipient();
	bool replace = m_Replace;
	std::string targets;
	for (const CCountryTag& enemy : m_WarList)
	{
		// A caller under an overlord other than the recipient does not hand over its lead.
		if (actor.GetOverlordTag().IsValid() && !overlordJoins)
			replace = false;
		CWar* war = WarBetween(GetActor(), enemy);
		CCountry* enemyCountry = NCommandFields::FindCountry(enemy);
		if (war == nullptr || enemyCountry == nullptr)
			continue;
		EndGuarantee(GetRecipient(), enemy);
		// Both measures must be strictly larger. A caller with strength 10 and 5 provinces is
		// outranked by a recipient with 20 and 12, but not by one with 20 and 4.
		const bool stronger = actor.GetMilitaryStrength() < recipient.GetMilitaryStrength() &&
			actor.GetNumOwnedProvinces() < recipient.GetNumOwnedProvinces();
		// An overlord may lead in any case; others need the replace flag, the greater strength and
		// no overlord of their own.
		const bool mayLead = overlordJoins || (replace && stronger && !recipient.GetOverlordTag().IsValid());
		EndMilitaryAccess(GetRecipient(), enemy);
		war->AddParticipant(GetRecipient(), war->IsAttacker(GetActor()), true, mayLead);
		enemyCountry->RemoveLoansFrom(GetRecipient().GetIndex());
		recipient.RemoveLoansFrom(enemy.GetIndex());
		// This is applied to the listed enemy alone, so a war against several countries brings the
		// change once.
		enemyCountry->ChangeRelation(GetRecipient(), CFixedPoint(JOIN_RELATION_CHANGE));
		for (CCountry* country : {&actor, &recipient, enemyCountry})
			RefreshAfterWarChange(*country);
		// Unlike the war list, this goes through the whole opposing side, for the news text and to
		// end guarantees between the recipient and its new opponents.
		for (const CCountryTag& opponent : OtherSideOf(*war, GetActor()))
		{
			targets += (targets.empty() ? "" : ", ") + opponent.GetName();
			EndGuarantee(GetRecipient(), opponent);
		}
		// The recipient's vassals are called only after it has joined, because GetCallableWars
		// goes by the wars the caller is in. The nested call is an action of its own and leaves
		// this m_WarList alone.
		for (const CCountryTag& vassal : CVassalAgreement::FindVassals(GetRecipient()))
		{
			CCallAction call(GetRecipient(), vassal, enemy, CGameState::GetInstance()->GetDate());
			call.SetReplace(false);
			RunAtOnce(call);
		}
		if (overlordJoins)
			CDeclareWarAction(GetRecipient(), enemy, CGameState::GetInstance()->GetDate()).CallCoalition(GetRecipient(), enemy, false);
	}
	// The caller's trust rises by 5, against 1 for each onlooker; prestige comes only with a
	// guarantee.
	if (CRelation* towards = actor.GetRelation(GetRecipient().GetIndex()))
	{
		if (towards->IsGuaranteedBy())
			recipient.AddPrestige(NDiplomacy::CALL_TO_ARMS_HONOR_GUARANTEE_PRESTIGE_GAIN);
		towards->AddTrust(CALLER_TRUST_CHANGE);
	}
	for (CCountry* onlooker : Onlookers(GetActor(), GetRecipient()))
	{
		if (CRelation* relation = onlooker->GetRelation(GetRecipient().GetIndex()))
			relation->AddTrust(WORLD_TRUST_CHANGE);
	}
	for (const CCountryTag& vassal : CVassalAgreement::FindVassals(GetActor()))
		EndMilitaryAccess(GetRecipient(), vassal);
	for (const CCountryTag& vassal : CVassalAgreement::FindVassals(GetRecipient()))
		EndMilitaryAccess(GetActor(), vassal);
	const bool atWarWithPlayer = player.IsValid() && WarBetween(GetRecipient(), player) != nullptr;
	// ENEMYMILALLHONOUR is for a player who is neither party and to whom the recipient has just
	// become an enemy; one already fighting it gets the general text.
	const char* type = "OTHERMILALLHONOUR";
	if (player.IsValid() && player == GetOriginal())
		type = "MILALLHONOUR";
	else if (player.IsValid() && player == GetRecipient())
		type = "WEMILALLHONOUR";
	else if (!wasAtWarWithPlayer && atWarWithPlayer)
		type = "ENEMYMILALLHONOUR";
	PostCallNews(type, targets);
	MarkAreasDirty();
}

// The price grows with the ties: relation and distrust for a plain refusal, prestige for a
// guarantee, and further relation, prestige and the bond itself when an overlord refuses its
// vassal.
void CCallAction::Decline(CCountry& actor, CCountry& recipient)
{
	MarkCalled(actor, false);
	std::string targets;
	for (const CCountryTag& enemy : m_WarList)
	{
		const CWar* war = WarBetween(GetActor(), enemy);
		CCountry* enemyCountry = NCommandFields::FindCountry(enemy);
		if (war == nullptr || enemyCountry == nullptr)
			continue;
		for (const CCountryTag& opponent : OtherSideOf(*war, GetActor()))
			targets += (targets.empty() ? "" : ", ") + opponent.GetName();
		enemyCountry->ChangeRelation(GetActor(), CFixedPoint(DECLINE_ENEMY_RELATION_CHANGE));
	}
	recipient.ChangeRelation(GetActor(), CFixedPoint(DECLINE_RELATION_CHANGE));
	for (CCountry* onlooker : Onlookers(GetActor(), GetRecipient()))
	{
		if (CRelation* relation = onlooker->GetRelation(GetRecipient().GetIndex()))
			relation->AddDistrust(WORLD_TRUST_CHANGE);
	}
	CRelation* towards = actor.GetRelation(GetRecipient().GetIndex());
	if (towards != nullptr)
		towards->AddDistrust(CALLER_TRUST_CHANGE);
	if (towards != nullptr && towards->IsGuaranteedBy())
		recipient.AddPrestige(-PrestigeCost(NDiplomacy::CALL_TO_ARMS_DISHONOR_GUARANTEE_PRESTIGE_COST));
	if (towards != nullptr && actor.GetOverlordTag() == GetRecipient())
	{
		recipient.ChangeRelation(GetActor(), -PrestigeCost(NDiplomacy::CALL_TO_ARMS_DECLINE_FROM_VASSAL_RELATION_COST));
		recipient.AddPrestige(-PrestigeCost(NDiplomacy::CALL_TO_ARMS_DECLINE_FROM_VASSAL_PRESTIGE_COST));
		CGameState::GetInstance()->GetDiplomacy().EndAgreement(towards->GetVassalAgreement());
	}
	CCoalition* coalition = actor.GetCoalition();
	// Refusing costs the recipient its place in the caller's coalition, and the news is posted
	// only in that case.
	if (coalition != nullptr && coalition->IsMember(GetRecipient()))
	{
		coalition->RemoveMember(GetRecipient());
		PostCallNews(ChooseNewsType(GetOriginal(), GetRecipient(), "MILALLDISHONOUR", "WEMILALLDISHONOUR",
						 "OTHERMILALLDISHONOUR"),
			targets);
	}
}

void CCallAction::PostCallNews(const char* type, const std::string& targets) const
{
	CMessageParameterList parameters = MakeNewsParameters("MESSAGE_HEAD_CHAN");
	// VERSUS names the one enemy per war from m_WarList, while TARGETLIST names the whole opposing
	// sides.
	parameters.Add("VERSUS", FormatCountryList(m_WarList));
	parameters.Add("TARGETLIST", targets);
	PostNews(type, parameters, CapitalOf(GetRecipientCountry()));
}

// The order matters: the old bond between the two ends, the new one is registered and applied, the
// vassal's ties with others are cut, the coalition is settled, and only then is the vassal called.
// A missing country or the same tag twice leaves everything unchanged.
void MakeVassal(const CCountryTag& overlord, const CCountryTag& vassal)
{
	CGameState* state = CGameState::GetInstance();
	CCountry* overlordCountry = NCommandFields::FindCountry(overlord);
	CCountry* vassalCountry = NCommandFields::FindCountry(vassal);
	if (overlordCountry == nullptr || vassalCountry == nullptr || overlord == vassal)
		return;
	CDiplomacy& diplomacy = state->GetDiplomacy();
	diplomacy.EndAgreement(vassalCountry->GetRelation(overlord.GetIndex())->GetVassalAgreement());
	auto* bond = new CVassalAgreement();
	bond->Init(overlord, vassal, state->GetDate());
	diplomacy.AddAgreement(bond, true);
	bond->Apply();
	// Other countries with land lose their hold on the vassal: an overlord bond, a guarantee, a
	// war it takes part in. Their relation towards it then starts again from zero.
	for (CCountry* country : CountryDatabase::GetInstance()->GetCountries())
	{
		const CCountryTag& tag = country != nullptr ? country->GetTag() : CCountryTag();
		if (!tag.IsValid() || tag == overlord || tag == vassal || country->GetNumOwnedProvinces() <= 0)
			continue;
		CRelation* relation = country->GetRelation(vassal.GetIndex());
		if (relation == nullptr)
			continue;
		if (relation->IsVassal())
			diplomacy.EndAgreement(relation->GetVassalAgreement());
		diplomacy.EndAgreement(relation->GetGuaranteeAgreement());
		if (CWar* war = relation->GetWar())
		{
			if (war->IsAttacker(vassal))
				war->RemoveAttacker(vassal, true);
			else
				war->RemoveDefender(vassal, true);
		}
		country->SetRelation(vassal, CFixedPoint());
	}
	// The vassal leaves its own coalition before entering the overlord's, and ends up in none when
	// the overlord has none. A pair already together is left as it is.
	if (!overlordCountry->IsInCoalitionWith(vassal))
	{
		if (CCoalition* own = vassalCountry->GetCoalition())
			own->RemoveMember(vassal);
		if (CCoalition* coalition = overlordCountry->GetCoalition())
			coalition->AddMember(vassal);
	}
	overlordCountry->ChangeRelation(vassal, NDiplomacy::RELATION_MAX);
	// No versus is needed, since GetCallableWars gathers the overlord's wars by itself once it
	// finds the bond in the relation; the call must therefore follow Apply.
	CCallAction call(overlord, vassal, CCountryTag(), state->GetDate());
	call.SetReplace(false);
	RunAtOnce(call);
}
