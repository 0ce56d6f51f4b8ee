/*
 * Keeps coalitions and the countries' pointers to them in step. A coalition is either registered,
 * when its member countries point at it and joining or leaving raises events, or a plain record,
 * as while it is read from script or copied. Changes of members or leader end in a pass that puts
 * coalition leaders at the head of their war sides, and peaces and war declarations feed in
 * through static methods that end a coalition or take a member out. An ended coalition keeps its
 * member list and merely counts as over, so loops over the game state's coalitions can end entries
 * as they go.
 */
#include "diplomacy/Coalition.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/Ledger.h"
#include "diplomacy/Relation.h"
#include "diplomacy/VassalAgreement.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageParameterList.h"
#include "gamestate/MessageValue.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
CCountryTag ReadValidTag(CScriptReader& reader)
{
	return CountryDatabase::GetInstance()->FindValidTag(std::string(reader.GetValueText()));
}
}

CCoalition::CCoalition(const CCountryTag& target, const CCountryTag& leader)
	: m_Target(target), m_Leader(leader), m_Registered(true)
{
	// A country belongs to one coalition at most, and a coalition's leader is its first member: a leader already in
	// another coalition makes none. This one is over from the start, without members, and points no country at it.
	const CCountry* country = leader.GetCountry();
	// The check has to come before AddMember, which would leave such a leader out silently and
	// give no end reason.
	if (country != nullptr && country->GetCoalition() != nullptr)
	{
		m_Registered = false;
		m_EndReason = END_TOO_FEW_MEMBERS;
		return;
	}
	// m_Registered is already true here, so AddMember takes its registered path and sets the
	// country's pointer. A leader tag without a country adds nobody, and the empty member list
	// then makes IsOver true.
	AddMember(leader);
}

CCoalition::~CCoalition()
{
	if (m_Registered)
		Unregister();
}

namespace
{
bool HasOverlord(const CCountryTag& tag)
{
	const CCountry* country = tag.GetCountry();
	return country != nullptr && country->GetOverlordTag().IsValid();
}

// Appends a reason to a text that collects them, one a line; nothing without a text.
void AppendReason(std::string* text, const std::string& reason)
{
	// Callers that only want the yes or no pass null, so every refusal can call this without a
	// check of its own.
	if (text == nullptr)
		return;
	if (!text->empty())
		*text += "\n";
	*text += reason;
}

// The short key for the country that acts, else the "_OTHER" key naming the country.
std::string JoinReason(const char* key, const CCountry& country, bool firstPerson)
{
	if (firstPerson)
		return Localise(key);
	// For example "COALITION_CANT_JOIN_TRUCE" becomes "COALITION_CANT_JOIN_TRUCE_OTHER", with WHO
	// replaced by the country's name.
	return Localise1Key(std::string(key) + "_OTHER", "WHO", country.GetName());
}
}

// Calls itself for the vassals of the new member, and theirs in turn. The member is listed before
// its vassals are added, so each vassal finds its overlord in the list, and the membership test
// stops any tag from being added twice.
void CCoalition::AddMember(const CCountryTag& tag)
{
	if (IsMember(tag))
		return;
	CCountry* country = tag.GetCountry();
	// A coalition being read takes the tags in file order, with no events and no vassals drawn in,
	// since the file lists each member itself. Register sets the pointers afterwards.
	if (!m_Registered)
	{
		m_Members.push_back(tag);
		return;
	}
	if (country == nullptr || country->GetCoalition() != nullptr)
		return;
	const CCountryTag& overlord = country->GetOverlordTag();
	const auto overlordEntry = overlord.IsValid() ? std::find(m_Members.begin(), m_Members.end(), overlord) : m_Members.end();
	// Each vassal goes directly behind its overlord, so several end up in reverse order: with
	// members A, B and B's vassals V1 and V2 added in turn, the list becomes A, B, V1 and then A,
	// B, V2, V1.
	if (overlordEntry != m_Members.end())
		m_Members.insert(overlordEntry + 1, tag);
	else
		m_Members.push_back(tag);
	PointCountryHere(tag);
	CGameState::GetInstance()->GetIdler()->OnCoalitionMemberJoined(*this, tag);
	for (const CCountryTag& vassal : CVassalAgreement::FindVassals(tag))
		AddMember(vassal);
	UpdateCoalitionWarLeaders();
}

// Takes the vassals out by recursion, marked with vassalPass so that the war leaders are updated
// once, by the outermost call, when the whole group is gone. The tag is used again after the
// erase, so it must not refer to an entry of m_Members.
void CCoalition::RemoveMember(const CCountryTag& tag, bool vassalPass)
{
	if (!IsMember(tag))
		return;
	std::erase(m_Members, tag);
	if (m_Registered)
	{
		DetachCountry(tag);
		CGameState::GetInstance()->GetIdler()->OnCoalitionMemberLeft(*this, tag);
	}
	for (const CCountryTag& vassal : CVassalAgreement::FindVassals(tag))
		RemoveMember(vassal, true);
	// Nested calls can get here as well. If L and M are the only independent members and M leaves
	// with a vassal, the vassal's pass already counts one and ends the coalition; the outer call
	// then asks for the same reason again, which End ignores.
	if (CountIndependentMembers() < 2)
		End(END_TOO_FEW_MEMBERS);
	if (!vassalPass)
		UpdateCoalitionWarLeaders();
}

int CCoalition::CountIndependentMembers() const
{
	// A tag without a country counts as independent, because HasOverlord is false for it.
	return static_cast<int>(std::count_if(m_Members.begin(), m_Members.end(), [](const CCountryTag& member) { return !HasOverlord(member); }));
}

// The rotation keeps the others in order: with C the new leader, A, B, C, D becomes C, A, B, D. A
// tag that is not a member becomes leader without entering the list.
void CCoalition::SetLeader(const CCountryTag& tag)
{
	if (tag == m_Leader)
		return;
	m_Leader = tag;
	// The leader stands first among the members, where the countries look for it.
	if (const auto entry = std::find(m_Members.begin(), m_Members.end(), tag); entry != m_Members.end())
		std::rotate(m_Members.begin(), entry, entry + 1);
	UpdateCoalitionWarLeaders();
}

void CCoalition::End(int reason)
{
	if (m_EndReason == reason)
		return;
	// The news needs the member list to tell whether the player belonged to the coalition. A
	// player that RemoveMember has just taken out is no longer in it and gets the message for
	// outsiders, unless it is the leader or the target.
	Announce(false);
	for (const CCountryTag& member : m_Members)
		DetachCountry(member);
	m_EndReason = reason;
}

bool CCoalition::IsOver() const
{
	return !m_Target.IsValid() || !m_Leader.IsValid() || m_Members.empty() || m_EndReason != NOT_ENDED;
}

bool CCoalition::IsActive() const
{
	if (IsOver())
		return false;
	const CGameState* state = CGameState::GetInstance();
	// Dominance can pass to another country while the coalition stands, so a coalition may be
	// neither over nor active.
	return m_Target == state->GetLandDominantTag() || m_Target == state->GetNavalDominantTag();
}

std::string CCoalition::GetName() const
{
	return Localise1("COALITION_NAME", "TARGET", m_Target.GetAdjective());
}

// Stops at the first refusal, so the text gains one reason at most.
bool CCoalition::CanJoin(const CCountry& country, std::string* text, bool firstPerson) const
{
	const CCoalition* own = country.GetCoalition();
	if (own != nullptr && own != this)
	{
		AppendReason(text, JoinReason("COALITION_CANT_JOIN_IN_OTHER_COALITION", country, firstPerson));
		return false;
	}
	if (IsMember(country.GetTag()))
	{
		AppendReason(text, JoinReason("COALITION_CANT_JOIN_ALREADY_MEMBER", country, firstPerson));
		return false;
	}
	for (const CCountryTag& member : m_Members)
	{
		if (country.IsAtWarWith(member))
		{
			AppendReason(text, JoinReason("COALITION_CANT_JOIN_AT_WAR_WITH_MEMBER", country, firstPerson));
			return false;
		}
	}
	// Outside a war of leader and target only the target's truce counts. Within one, joining would
	// mean facing the target's whole side, so a truce with any country there refuses.
	std::vector<CCountryTag> truceWith{m_Target};
	const CCountry* leader = m_Leader.GetCountry();
	if (const CWar* war = leader != nullptr ? leader->GetWarWith(m_Target) : nullptr)
		truceWith = war->IsAttacker(m_Leader) ? war->GetDefenders() : war->GetAttackers();
	for (const CCountryTag& other : truceWith)
	{
		const CRelation* relation = country.GetRelation(other.GetIndex());
		if (relation != nullptr && relation->HasTruce())
		{
			AppendReason(text, JoinReason("COALITION_CANT_JOIN_TRUCE", country, firstPerson));
			return false;
		}
	}
	return true;
}

// Turns a record that was read into a live coalition. The flag is what later makes the destructor
// clear the pointers set here.
void CCoalition::Register()
{
	for (const CCountryTag& tag : m_Members)
		PointCountryHere(tag);
	m_Registered = true;
}

void CCoalition::Unregister()
{
	for (const CCountryTag& tag : m_Members)
		DetachCountry(tag);
	m_Registered = false;
}

// Only the tags held here change; no country's pointer is set or cleared.
void CCoalition::ReplaceCountry(int oldIndex, const CCountryTag& tag)
{
	if (m_Leader.GetIndex() == oldIndex)
		m_Leader = tag;
	const auto member = std::find_if(m_Members.begin(), m_Members.end(),
		[oldIndex](const CCountryTag& entry) { return entry.GetIndex() == oldIndex; });
	if (member != m_Members.end())
		*member = tag;
}

// The copy stays unregistered and its members are assigned directly, so making or destroying it
// leaves the countries' pointers alone. The serial is not carried over.
std::unique_ptr<CCoalition> CCoalition::CreateCopy() const
{
	auto copy = std::make_unique<CCoalition>();
	copy->m_Target = m_Target;
	copy->m_Leader = m_Leader;
	copy->m_Members = m_Members;
	copy->m_StartDate = m_StartDate;
	copy->m_EndDate = m_EndDate;
	copy->m_EndReason = m_EndReason;
	return copy;
}

bool CCoalition::IsSameRecord(const CCoalition& other) const
{
	return m_Target == other.m_Target && m_StartDate == other.m_StartDate;
}

bool CCoalition::IsMember(const CCountryTag& tag) const
{
	return std::find(m_Members.begin(), m_Members.end(), tag) != m_Members.end();
}

// Does not look at the coalition the country has now; AddMember makes that check before it calls.
void CCoalition::PointCountryHere(const CCountryTag& tag)
{
	if (CCountry* country = CountryDatabase::GetInstance()->GetCountry(tag))
		country->SetCoalition(this);
}

void CCoalition::DetachCountry(const CCountryTag& tag)
{
	// A coalition can be destroyed when no database exists, and asking this way does not create
	// one. The pointer test below keeps a country that has since moved to another coalition from
	// losing that one.
	CountryDatabase* database = CountryDatabase::GetInstanceIfCreated();
	CCountry* country = database != nullptr ? database->GetCountry(tag) : nullptr;
	if (country != nullptr && country->GetCoalition() == this)
		country->ClearCoalition();
}

void CCoalition::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_TARGET, m_Target.GetText());
	writer.WriteString(KEYWORD_LEADER, m_Leader.GetText());
	for (const CCountryTag& member : m_Members)
		writer.WriteString(KEYWORD_MEMBER, member.GetText());
	writer.WriteString(KEYWORD_START_DATE, m_StartDate.ToString());
	// Both dates start as null, so an end date that was never set is not written and stays null
	// when read back.
	if (m_StartDate < m_EndDate)
		writer.WriteString(KEYWORD_END_DATE, m_EndDate.ToString());
	if (m_EndReason != NOT_ENDED)
		writer.WriteInt(KEYWORD_END_REASON, m_EndReason);
}

void CCoalition::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_TARGET:
		m_Target = ReadValidTag(reader);
		break;
	case KEYWORD_LEADER:
		m_Leader = ReadValidTag(reader);
		break;
	case KEYWORD_MEMBER:
		// Relies on the coalition being unregistered while it is read; the written order, leader
		// first and vassals behind their overlords, is kept.
		AddMember(ReadValidTag(reader));
		break;
	case KEYWORD_START_DATE:
		reader.ReadDate(m_StartDate);
		break;
	case KEYWORD_END_DATE:
		reader.ReadDate(m_EndDate);
		break;
	case KEYWORD_END_REASON:
		reader.ReadInt(m_EndReason);
		break;
	default:
		reader.SkipValue();
		break;
	}
}

namespace
{
bool HasCoalitionAgainst(const CCountryTag& target)
{
	return CCoalition::FindCoalitionAgainst(target) != nullptr;
}

// The great power is at war with the country in a war that the country leads one side of, and no coalition stands
// against it yet.
bool IsLedWarTarget(const CCountry& country, const CCountryTag& power)
{
	if (!power.IsValid() || !country.IsAtWarWith(power))
		return false;
	const CWar* war = country.GetWarWith(power);
	const CCountryTag& tag = country.GetTag();
	return war != nullptr && CCoalition::IsWarSideLeader(tag, *war) && !HasCoalitionAgainst(power);
}
}

// A war comes first, land before naval, and is open to any country that leads a side. Without one,
// only the two dominant powers have a target, each other: with X dominant on land and Y at sea, X
// gets Y, Y gets X and a third country gets none.
CCountryTag CCoalition::FindCoalitionTarget(const CCountry& country)
{
	if (country.GetCoalition() != nullptr)
		return CCountryTag();
	const CGameState* state = CGameState::GetInstance();
	const CCountryTag& land = state->GetLandDominantTag();
	const CCountryTag& naval = state->GetNavalDominantTag();
	if (IsLedWarTarget(country, land))
		return land;
	if (IsLedWarTarget(country, naval))
		return naval;
	if (!land.IsValid() || !naval.IsValid())
		return CCountryTag();
	CCountryTag target;
	if (country.GetTag() == land)
	{
		// One country may be dominant both on land and at sea; it must not become its own target.
		if (HasCoalitionAgainst(naval) || naval == country.GetTag())
			return CCountryTag();
		target = naval;
	}
	else if (country.GetTag() == naval)
	{
		if (HasCoalitionAgainst(land))
			return CCountryTag();
		target = land;
	}
	else
		return CCountryTag();
	const CRelation* relation = country.GetRelation(target.GetIndex());
	return relation != nullptr && relation->HasTruce() ? CCountryTag() : target;
}

// Goes through every coalition, not just the one that changed. A war side led by a country outside
// the coalition keeps its leader.
void CCoalition::UpdateCoalitionWarLeaders()
{
	const CGameState* state = CGameState::GetInstance();
	for (const std::unique_ptr<CCoalition>& coalition : state->GetCoalitions())
	{
		const CCountry* leader = coalition->m_Leader.GetCountry();
		CWar* war = leader != nullptr && !coalition->IsOver() ? leader->GetWarWith(coalition->m_Target) : nullptr;
		if (war == nullptr)
			continue;
		const bool attacker = war->IsAttacker(coalition->m_Leader);
		const std::vector<CCountryTag>& side = attacker ? war->GetAttackers() : war->GetDefenders();
		if (!side.empty() && !(side.front() == coalition->m_Leader) && coalition->IsMember(side.front()))
			war->PromoteToLeader(coalition->m_Leader, attacker);
	}
}

CCoalition* CCoalition::FindBySerial(std::uint32_t serial)
{
	// The leading colons reach the free function; without them the member of the same name would
	// hide it.
	return ::FindBySerial(CGameState::GetInstance()->GetCoalitions(), serial);
}

CCoalition* CCoalition::FindCoalitionAgainst(const CCountryTag& target)
{
	for (const std::unique_ptr<CCoalition>& coalition : CGameState::GetInstance()->GetCoalitions())
	{
		if (!coalition->IsOver() && coalition->GetTarget() == target)
			return coalition.get();
	}
	return nullptr;
}

bool CCoalition::IsWarSideLeader(const CCountryTag& tag, const CWar& war)
{
	return (!war.GetAttackers().empty() && war.GetAttackers().front() == tag) ||
		(!war.GetDefenders().empty() && war.GetDefenders().front() == tag);
}

bool CCoalition::CanCreateCoalition(const CCountry& founder, const CCountry& invitee, const CCountryTag& target,
	std::string* text)
{
	if (founder.GetCoalition() != nullptr)
	{
		AppendReason(text, Localise("COALITION_CANT_JOIN_IN_OTHER_COALITION"));
		return false;
	}
	if (invitee.GetCoalition() != nullptr)
	{
		AppendReason(text, JoinReason("COALITION_CANT_JOIN_IN_OTHER_COALITION", invitee, false));
		return false;
	}
	// This refusal adds nothing to the text.
	if (HasCoalitionAgainst(target))
		return false;
	const CRelation* relation = invitee.GetRelation(target.GetIndex());
	if (relation != nullptr && relation->HasTruce())
	{
		AppendReason(text, JoinReason("COALITION_CANT_JOIN_TRUCE", invitee, false));
		return false;
	}
	return true;
}

CCoalition* CCoalition::CreateCoalition(const CCountryTag& target, const CCountryTag& leader)
{
	const CCountry* founder = leader.GetCountry();
	// Tested before construction, as the constructor would otherwise produce a coalition that is
	// over from the start.
	if (founder == nullptr || founder->GetCoalition() != nullptr || !target.IsValid() || HasCoalitionAgainst(target))
		return nullptr;
	// The game state takes ownership; the returned pointer is only a view of its entry.
	CCoalition* coalition = CGameState::GetInstance()->AddCoalition(std::make_unique<CCoalition>(target, leader));
	coalition->Announce(true);
	return coalition;
}

// The order of a and b matters for the reason: in a peace that is not white, a coalition whose
// target is a ends with 2, one whose target is b with 1. For a country that is neither leader nor
// member, RemoveMember does nothing.
void CCoalition::CoalitionsOnPeace(const CCountryTag& a, const CCountryTag& b, bool white)
{
	for (const std::unique_ptr<CCoalition>& coalition : CGameState::GetInstance()->GetCoalitions())
	{
		const bool againstA = coalition->m_Target == a;
		if (!againstA && !(coalition->m_Target == b))
			continue;
		const CCountryTag& other = againstA ? b : a;
		if (coalition->m_Leader == other)
			coalition->End(white ? END_WHITE_PEACE : (againstA ? END_TARGET_PEACE : END_LEADER_PEACE));
		else
			coalition->RemoveMember(other);
	}
}

void CCoalition::LeaveCoalitionOnWar(const CCountryTag& attacker, const CCountryTag& defender)
{
	const CCountry* country = attacker.GetCountry();
	CCoalition* coalition = country != nullptr ? country->GetCoalition() : nullptr;
	// An attack on a member other than the leader changes nothing here.
	if (coalition != nullptr && coalition->IsMember(defender) && coalition->m_Leader == defender)
		coalition->RemoveMember(attacker);
}

CFixedPoint CCoalition::GetCoalitionMemberCost(const CCountry& country)
{
	if (country.GetOverlordTag().IsValid())
		return CFixedPoint();
	return country.GetEstimatedMonthlyIncome() * NDiplomacy::COALITION_MEMBER_COST_FACTOR;
}

void CCoalition::BookSubsidies(CCountry& country)
{
	const CCoalition* coalition = country.GetCoalition();
	if (coalition == nullptr)
		return;
	// The smallest positive amount, so that a zero subsidy, such as a vassal's, makes no booking.
	const CFixedPoint least = CFixedPoint::FromRaw(1);
	if (!(coalition->m_Leader == country.GetTag()))
	{
		const CFixedPoint subsidy = GetCoalitionMemberCost(country);
		if (subsidy >= least)
			country.AddIncome(INCOME_SUBSIDIES, subsidy);
		return;
	}
	CFixedPoint total;
	for (const CCountryTag& member : coalition->m_Members)
	{
		const CCountry* memberCountry = member.GetCountry();
		// The leader pays nothing for itself, and a member tag without a country is passed over.
		if (memberCountry != nullptr && !(member == country.GetTag()))
			total += GetCoalitionMemberCost(*memberCountry);
	}
	if (total >= least)
		country.AddExpense(EXPENSE_WAR_SUBSIDIES, total);
}

void CCoalition::Announce(bool created) const
{
	CMessageHandler* handler = CMessageHandler::GetInstanceIfCreated();
	if (handler == nullptr)
		return;
	// The cases run from the closest tie to the loosest: leader, target, member, outsider.
	// Membership is asked only at the end of a coalition, so a member that is not its leader gets
	// the outsiders' message when it is created.
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	const char* type = nullptr;
	if (player.IsValid() && player == m_Leader)
		type = created ? "COALITION_CREATE_WE_LEADER" : "COALITION_DISBAND_WE_LEADER";
	else if (player.IsValid() && player == m_Target)
		type = created ? "COALITION_CREATE_WE_TARGET" : "COALITION_DISBAND_WE_TARGET";
	else if (!created && player.IsValid() && IsMember(player))
		type = "COALITION_DISBAND_WE_MEMBER";
	else
		type = created ? "COALITION_CREATE_OTHER" : "COALITION_DISBAND_OTHER";
	CMessageParameterList parameters;
	if (CCountry* country = player.IsValid() ? player.GetCountry() : nullptr)
		parameters.Assign(country->GetMessageParameters());
	parameters.Add("TARGET", m_Target.GetName());
	parameters.Add("LEADER", m_Leader.GetName());
	parameters.Add("MESSENGER", Localise("MESSAGE_HEAD_CHAN"));
	const CMessageValue message(handler->GetMessageType(type), parameters, m_Target, 0, nullptr, m_Leader, 0, std::string());
	handler->DisplayMessage(message);
}
