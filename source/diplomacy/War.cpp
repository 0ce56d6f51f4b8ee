/*
 * Keeps the two sides of a war and everything that hangs on them in step. Each joining or leaving
 * passes through one pair of methods, which change the side's list first, then the co-belligerent
 * flags, the history, the war links towards each enemy, and last the war states and the computer
 * players' notices. The first entry of a side is its leader, so the order of the lists carries
 * meaning and saving and loading must keep it. Battles belong to the history's events, while the
 * battle list only points at them and is rebuilt when the history is loaded or cut.
 */
#include "diplomacy/War.h"

#include "ai/AIEventTable.h"
#include "ai/AIObject.h"
#include "core/Utilities.h"

#include "core/Log.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "gamestate/HistoryDatabase.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageParameterList.h"
#include "gamestate/MessageValue.h"
#include "gamestate/WarHistoryEntry.h"
#include "rules/Localise.h"
#include "rules/BattleResult.h"
#include "script/TextObject.h"
#include "gamestate/HistoryDateBlock.h"
#include "gamestate/WarHistory.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
// The relation of the first country towards the second; null when either is no country of the database.
CRelation* RelationOf(const CCountryTag& from, const CCountryTag& to)
{
	CCountry* country = from.GetCountry();
	return country != nullptr ? country->GetRelation(to.GetIndex()) : nullptr;
}

void SetCoBelligerent(const CCountryTag& a, const CCountryTag& b, bool value)
{
	// The flag is kept on the relation in each direction, so both must be set for the two
	// countries to agree.
	for (CRelation* relation : {RelationOf(a, b), RelationOf(b, a)})
	{
		if (relation != nullptr)
			relation->SetCoBelligerent(value);
	}
}

// One listener serves all wars of the program, since it is not part of a war object.
CWar::SideListener g_SideListener = nullptr;

void UpdateWarStates(const CCountryTag& a, const CCountryTag& b, bool joined)
{
	CCountry* first = a.GetCountry();
	CCountry* second = b.GetCountry();
	// Both countries refresh their war state before the listener hears of the change, so it never
	// sees one updated and the other not. Callers must therefore have set the relations' war links
	// already.
	for (CCountry* country : {first, second})
	{
		if (country != nullptr)
			country->UpdateWarState();
	}
	if (g_SideListener != nullptr && first != nullptr && second != nullptr)
		g_SideListener(joined, *first, *second);
}

bool IsVassal(const CCountryTag& tag)
{
	const CCountry* country = tag.GetCountry();
	return country != nullptr && country->GetOverlordTag().IsValid();
}
}

void CWar::SetSideListener(SideListener listener)
{
	g_SideListener = listener;
}

// The two countries are only noted as the original parties here. The sides stay empty until the
// countries are added, so a new war has no participants yet.
CWar::CWar(const CCountryTag& attacker, const CCountryTag& defender)
	: m_OriginalAttacker(attacker)
	, m_OriginalDefender(defender)
	, m_History(std::make_unique<WarHistory>(this, nullptr))
{
	const CRelation* relation = RelationOf(attacker, defender);
	m_IndependenceWar = relation != nullptr && relation->IsOverlord();
}

CWar::CWar() : m_History(std::make_unique<WarHistory>(this, nullptr))
{
}

CWar::~CWar()
{
	m_History->LeaveSharedRoot();
}

CWar* CWar::FindBySerial(std::uint32_t serial)
{
	const CGameState& state = *CGameState::GetInstance();
	// The leading colons choose the free function, which the member of the same name would
	// otherwise hide. Running wars are searched before ended ones.
	for (const std::vector<std::unique_ptr<CWar>>* wars : {&state.GetActiveWars(), &state.GetPreviousWars()})
		if (CWar* war = ::FindBySerial(*wars, serial))
			return war;
	// The wars of the history that no game has taken yet.
	const CHistoryDatabase* history = CHistoryDatabase::GetInstanceIfCreated();
	if (history == nullptr)
		return nullptr;
	for (const std::vector<CWar*>* wars : {&history->GetActiveWars(), &history->GetInactiveWars()})
	{
		const auto found = std::find_if(wars->begin(), wars->end(), [serial](const CWar* war) { return war->GetSerial() == serial; });
		if (found != wars->end())
			return *found;
	}
	return nullptr;
}

void CWar::AddHistoryEntry(CHistoryEntry* entry, const CDate& date)
{
	// Ownership passes upwards: the block takes the entry and the history takes the block. The
	// caller must not delete the entry afterwards.
	auto* block = new CHistoryDateBlock(CHistoryEntry::FAMILY_WAR, KEYWORD_ACTIVE_WAR, *m_History);
	block->SetDate(date);
	block->TakeEntry(entry);
	m_History->SetOwnDate(date);
	m_History->TakeEntry(block);
	block->SetDate(date);
}

CDate CWar::GetStartDate() const
{
	// This takes the first fitting block in list order and does not compare dates, so it relies on
	// the history standing in date order.
	for (const CHistoryEntry* event : m_History->GetChildren())
	{
		if (event->GetDate().GetYear() > 1)
			return event->GetDate();
	}
	return CDate::InitNull();
}

CDate CWar::GetEndDate() const
{
	// The walk runs backwards from the tail. For a war still going on, the result is merely the
	// date of its latest event and does not mean that the war has ended.
	for (auto* node = m_History->GetChildren().GetTail(); node != nullptr; node = node->m_Prev)
	{
		if (node->m_Value->GetDate().GetYear() > 1)
			return node->m_Value->GetDate();
	}
	return CDate::InitNull();
}

void CWar::PrepareFromHistory(const CDate& date)
{
	// The cut has to come first: the battle list holds bare pointers into the history and would
	// otherwise keep battles whose events are gone.
	m_History->RemoveAfter(date);
	CollectBattles();
}

void CWar::AddBattle(std::unique_ptr<CBattleResult> result)
{
	// The pointer must be read before the entry takes the battle, because the moved-from
	// unique_ptr is null afterwards.
	m_Battles.push_back(result.get());
	auto* entry = new CWarHistoryEntry(this, KEYWORD_BATTLE);
	entry->SetBattle(std::move(result));
	AddHistoryEntry(entry, CGameState::GetInstance()->GetDate());
}

void CWar::RemoveBattle(const CBattleResult* result)
{
	// Only the pointer leaves the list; the battle lives on in its history event.
	std::erase(m_Battles, result);
}

void CWar::CollectBattles()
{
	// Starting from an empty list keeps a second call from listing battles twice.
	m_Battles.clear();
	for (const CHistoryEntry* block : m_History->GetChildren())
	{
		// Events sit one level down, inside the date blocks. The cast skips entries of other
		// types, and entries without a battle, such as a join, are passed over.
		for (const CHistoryEntry* event : block->GetChildren())
		{
			const auto* entry = dynamic_cast<const CWarHistoryEntry*>(event);
			if (entry != nullptr && entry->GetBattle() != nullptr)
				m_Battles.push_back(entry->GetBattle());
		}
	}
}

void CWar::WriteMembers(CScriptWriter& writer) const
{
	// The name goes first so that the error messages during reading can already quote it.
	writer.WriteString(KEYWORD_NAME, m_Name);
	if (!m_History->GetChildren().IsEmpty())
		writer.WriteObject(KEYWORD_HISTORY, *m_History);
	for (const CCountryTag& tag : m_Attackers)
		writer.WriteString(KEYWORD_ATTACKER, tag.GetText());
	for (const CCountryTag& tag : m_Defenders)
		writer.WriteString(KEYWORD_DEFENDER, tag.GetText());
	// The original parties follow the members on purpose: reading the first member may set the
	// original party by itself, and the saved value then replaces it.
	writer.WriteString(KEYWORD_ORIGINAL_ATTACKER, m_OriginalAttacker.GetText());
	writer.WriteString(KEYWORD_ORIGINAL_DEFENDER, m_OriginalDefender.GetText());
	writer.WriteString(KEYWORD_VICTOR, m_Victor.GetText());
	if (m_IndependenceWar)
		writer.WriteKeywordValue(KEYWORD_INDEPENDENCE_WAR, KEYWORD_YES);
	if (m_Revolutionary)
		writer.WriteKeywordValue(KEYWORD_REVOLUTIONARY_WAR, KEYWORD_YES);
	writer.WriteString(KEYWORD_ACTION, m_ActionDate.ToString());
}

void CWar::ReadMember(CScriptReader& reader, int keyword)
{
	// The lookup runs for every keyword, also where the value is no tag, such as the name; only
	// the cases for countries use its result.
	const CCountryTag tag = CountryDatabase::GetInstance()->FindValidTag(std::string(reader.GetValueText()));
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_HISTORY:
		reader.ReadObject(*m_History);
		// Reading fills the history but not the battle list, so the list is collected again right
		// away.
		CollectBattles();
		break;
	case KEYWORD_ATTACKER:
	case KEYWORD_DEFENDER:
		if (!tag.IsValid())
		{
			CLog("war", __LINE__, LOG_ERROR) << "Unknown country tag for " << reader.GetKey().text << " "
											 << reader.GetValueText() << " in war - " << m_Name << std::endl;
			break;
		}
		// Members are added without the right to lead and without a record. Each one goes to the
		// end, which restores the saved order with the leader in front, and the loaded history
		// gets no second entry for the join.
		if (keyword == KEYWORD_ATTACKER)
			AddAttacker(tag);
		else
			AddDefender(tag);
		break;
	case KEYWORD_ORIGINAL_ATTACKER:
		// Unlike a member, an unknown original party or victor is not reported and is simply
		// stored as an invalid tag; a war without a victor is read this way.
		m_OriginalAttacker = tag;
		break;
	case KEYWORD_ORIGINAL_DEFENDER:
		m_OriginalDefender = tag;
		break;
	case KEYWORD_VICTOR:
		m_Victor = tag;
		break;
	case KEYWORD_INDEPENDENCE_WAR:
		reader.ReadBool(m_IndependenceWar);
		break;
	case KEYWORD_REVOLUTIONARY_WAR:
		reader.ReadBool(m_Revolutionary);
		break;
	case KEYWORD_ACTION:
		reader.ReadDate(m_ActionDate);
		break;
	default:
		CLog("war", __LINE__, LOG_ERROR) << "Unknown statement " << reader.GetKey().text << " in war -" << m_Name << std::endl;
		// The unknown value has to be consumed, or the reader would go on in the middle of it.
		reader.SkipValue();
		break;
	}
}

void CWar::ReplaceCountry(const CCountryTag& from, const CCountryTag& to)
{
	// The tags are overwritten where they stand, so a leader stays in front. Only tags held by the
	// war change; war links on relations are not moved here.
	for (auto* side : {&m_Attackers, &m_Defenders})
	{
		for (CCountryTag& tag : *side)
		{
			if (tag.GetIndex() == from.GetIndex())
				tag = to;
		}
	}
	for (CCountryTag* original : {&m_OriginalAttacker, &m_OriginalDefender})
	{
		if (original->GetIndex() == from.GetIndex())
			*original = to;
	}
}

bool CWar::IsParticipant(const CCountryTag& tag) const
{
	return VectorContains(m_Attackers, tag) || VectorContains(m_Defenders, tag);
}

bool CWar::IsAttacker(const CCountryTag& tag) const
{
	return VectorContains(m_Attackers, tag);
}

bool CWar::AreEnemies(const CCountryTag& first, const CCountryTag& second) const
{
	// Both arrangements are tested, so the order of the arguments does not matter. Allies on one
	// side and countries outside the war give false.
	return (IsAttacker(first) && VectorContains(m_Defenders, second)) || (IsAttacker(second) && VectorContains(m_Defenders, first));
}

void CWar::AddAttacker(const CCountryTag& tag, bool record, bool mayLead)
{
	Join(true, tag, record, mayLead);
}

void CWar::AddDefender(const CCountryTag& tag, bool record, bool mayLead)
{
	Join(false, tag, record, mayLead);
}

void CWar::RemoveAttacker(const CCountryTag& tag, bool record)
{
	Leave(true, tag, record);
}

void CWar::RemoveDefender(const CCountryTag& tag, bool record)
{
	Leave(false, tag, record);
}

bool CWar::TakesLead(bool attacker) const
{
	const std::vector<CCountryTag>& side = attacker ? m_Attackers : m_Defenders;
	const std::vector<CCountryTag>& enemies = attacker ? m_Defenders : m_Attackers;
	if (side.empty())
		return true;
	const CCountryTag& leader = side.front();
	// A leader that is nobody's vassal keeps the attackers' lead even when the computer runs it;
	// on the defending side the same leader would give way to a newcomer.
	const bool displaceable =
		IsVassal(leader) || (!attacker && CGameState::GetInstance()->IsAIControlled(leader.GetIndex()));
	if (!displaceable)
		return false;
	const CCountry* leaderCountry = leader.GetCountry();
	const CCoalition* coalition = leaderCountry != nullptr ? leaderCountry->GetCoalition() : nullptr;
	// Even a leader that could be displaced stays when it heads a coalition whose target is among
	// the enemies.
	return !(leaderCountry->IsCoalitionLeader() && VectorContains(enemies, coalition->GetTarget()));
}

void CWar::AnnounceLeader(bool attacker, const CCountryTag& newLeader, const CCountryTag& oldLeader) const
{
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	CMessageHandler* handler = CMessageHandler::GetInstanceIfCreated();
	if (handler == nullptr || !player.IsValid())
		return;
	const char* type = nullptr;
	CCountryTag first;
	// The player hears of it only when losing or gaining the lead. A change between two other
	// countries leaves the type null, and nothing is shown.
	if (oldLeader.IsValid() && oldLeader == player)
	{
		type = "ALLYTAKEOVER";
		first = newLeader;
	}
	else if (newLeader == player)
	{
		type = "ALLYTAKEOVERWE";
		first = player;
	}
	if (type == nullptr)
		return;
	std::string targets;
	// The comma is put before each name but the first, so the list needs no trimming at its end.
	for (const CCountryTag& enemy : attacker ? m_Defenders : m_Attackers)
		targets += (targets.empty() ? "" : ", ") + enemy.GetName();
	CMessageParameterList parameters;
	parameters.Add("MESSENGER", Localise("MESSAGE_HEAD_MARS"));
	parameters.Add("TARGETLIST", targets);
	parameters.Add("ACTOR", newLeader.GetName());
	const CMessageValue message(handler->GetMessageType(type), parameters, first, 0, nullptr, player, 0, std::string());
	handler->DisplayMessage(message);
}

void CWar::Record(int keyword, const CCountryTag& tag)
{
	auto* entry = new CWarHistoryEntry(this, keyword);
	entry->SetTag(tag);
	AddHistoryEntry(entry, CGameState::GetInstance()->GetDate());
}

void CWar::Join(bool attacker, const CCountryTag& tag, bool record, bool mayLead)
{
	// A country already on either side is turned away, so none can be listed twice or fight on
	// both sides.
	if (IsParticipant(tag))
		return;
	std::vector<CCountryTag>& side = attacker ? m_Attackers : m_Defenders;
	const std::vector<CCountryTag>& enemies = attacker ? m_Defenders : m_Attackers;
	CCountryTag& original = attacker ? m_OriginalAttacker : m_OriginalDefender;
	// This must be asked before the insertion below, while the side can still be empty. An
	// original party set by the constructor is kept, whoever joins first.
	if (side.empty() && !original.IsValid())
		original = tag;
	if (mayLead && TakesLead(attacker))
	{
		// The announcement comes before the insertion, because afterwards the front of the side
		// would be the newcomer and not the old leader.
		AnnounceLeader(attacker, tag, side.empty() ? CCountryTag() : side.front());
		side.insert(side.begin(), tag);
	}
	else
		side.push_back(tag);
	for (const CCountryTag& member : side)
		SetCoBelligerent(tag, member, true);
	if (record)
		Record(attacker ? KEYWORD_ADD_ATTACKER : KEYWORD_ADD_DEFENDER, tag);
	for (const CCountryTag& enemy : enemies)
	{
		const CRelation* towards = RelationOf(tag, enemy);
		const CRelation* back = RelationOf(enemy, tag);
		// A link to another war is looked for in the first direction and then in the other. A hit
		// is only logged: the relations are switched to this war all the same.
		const CWar* other = towards != nullptr && towards->GetWar() != nullptr ? towards->GetWar()
																			   : (back != nullptr ? back->GetWar() : nullptr);
		if (other != nullptr)
			CLog("war", __LINE__, LOG_ERROR) << (attacker ? "Illegal AddAttacker:  " : "Illegal AddDefender:  ")
											 << tag.GetText() << " is already at war with " << enemy.GetText() << " in "
											 << other->GetName() << " when attempted to be added to " << m_Name << std::endl;
		for (CRelation* relation : {RelationOf(tag, enemy), RelationOf(enemy, tag)})
		{
			if (relation != nullptr)
				relation->SetWar(this);
		}
		// The war states are refreshed only after both links are set, so that the countries are
		// not updated from the old ones.
		UpdateWarStates(tag, enemy, true);
		CAIEventTable::GetInstance().Notify(CAIEventTable::ROW_WAR_JOINED, &CAIObject::OnWarJoined, tag, enemy);
	}
	CCoalition::UpdateCoalitionWarLeaders();
}

void CWar::Leave(bool attacker, const CCountryTag& leaving, bool record)
{
	// The caller may pass a member of the side itself (its front, say): erasing shifts the vector under that
	// reference, so work on a copy.
	const CCountryTag tag = leaving;
	std::vector<CCountryTag>& side = attacker ? m_Attackers : m_Defenders;
	const std::vector<CCountryTag>& enemies = attacker ? m_Defenders : m_Attackers;
	// The erase alone settles the succession: when the leader goes, the next entry moves to the
	// front. The loop below then meets only the members that remain.
	std::erase(side, tag);
	for (const CCountryTag& member : side)
		SetCoBelligerent(tag, member, false);
	if (record)
		Record(attacker ? KEYWORD_REM_ATTACKER : KEYWORD_REM_DEFENDER, tag);
	for (const CCountryTag& enemy : enemies)
	{
		CRelation* towards = RelationOf(tag, enemy);
		CRelation* back = RelationOf(enemy, tag);
		// A link that does not point to this war is logged, but the removal carries on.
		if ((towards != nullptr && towards->GetWar() != this) || (back != nullptr && back->GetWar() != this))
			CLog("war", __LINE__, LOG_ERROR) << (attacker ? "Illegal RemoveAttacker:  " : "Illegal RemoveDefender:  ")
											 << tag.GetText() << " is not at war with " << enemy.GetText() << " in "
											 << m_Name << std::endl;
		// If the same two countries also face each other in a second running war, the link passes
		// to that war and does not become null, so the pair stays at war.
		CWar* other = FindOtherWar(tag, enemy);
		for (CRelation* relation : {towards, back})
		{
			// A relation already linked to a different war is left alone, so leaving this war
			// cannot undo that one.
			if (relation != nullptr && relation->GetWar() == this)
				relation->SetWar(other);
		}
		UpdateWarStates(tag, enemy, false);
		CAIEventTable::GetInstance().Notify(CAIEventTable::ROW_WAR_LEFT, &CAIObject::OnWarLeft, tag, enemy);
	}
}

CWar* CWar::FindOtherWar(const CCountryTag& a, const CCountryTag& b) const
{
	for (const std::unique_ptr<CWar>& war : CGameState::GetInstance()->GetActiveWars())
	{
		// This war is excluded because the enemies are still listed in it while a country leaves.
		if (war.get() != this && war->AreEnemies(a, b))
			return war.get();
	}
	return nullptr;
}

void CWar::AddParticipant(const CCountryTag& tag, bool attacker, bool record, bool mayLead)
{
	// This test also ends the recursion: a country met a second time returns at once, so even a
	// circle of overlords cannot loop forever. A vassal already in the war is skipped together
	// with its own vassals.
	if (IsParticipant(tag))
		return;
	// The overlord joins before its vassals, which therefore stand behind it in the list.
	Join(attacker, tag, record, mayLead);
	for (const CCountry* country : CountryDatabase::GetInstance()->GetCountries())
	{
		if (country != nullptr && country->GetTag().IsValid() && country->GetOverlordTag() == tag &&
			!(country->GetTag() == tag))
			AddParticipant(country->GetTag(), attacker, false, false);
	}
}

bool CWar::PromoteToLeader(const CCountryTag& tag, bool attacker)
{
	std::vector<CCountryTag>& side = attacker ? m_Attackers : m_Defenders;
	const auto found = std::find(side.begin(), side.end(), tag);
	if (found == side.end() || found == side.begin())
		return false;
	// A copy is needed, since after the swap the front already holds the new leader.
	const CCountryTag oldLeader = side.front();
	// Only two places change: with A, B, C and C promoted, the side becomes C, B, A. Relations
	// need no update, because the membership stays the same.
	std::iter_swap(side.begin(), found);
	AnnounceLeader(attacker, tag, oldLeader);
	return true;
}

bool CWar::IsNameTaken(const std::string& name) const
{
	const CGameState* state = CGameState::GetInstance();
	for (const auto* wars : {&state->GetActiveWars(), &state->GetPreviousWars()})
	{
		for (const std::unique_ptr<CWar>& war : *wars)
		{
			// Ended wars block a name as well. This war is left out, so naming it again may give
			// it the name it already has.
			if (war.get() != this && war->GetName() == name)
				return true;
		}
	}
	return false;
}

void CWar::GenerateName(bool revolution)
{
	// A revolution takes precedence over a war of independence when both apply.
	const char* key = revolution ? "REVOLUTION_WAR_NAME" : (m_IndependenceWar ? "INDEPENDENCE_WAR_NAME" : "AGRESSION_WAR_NAME");
	// An empty side gives a default tag, so a war can be named before it has members.
	const CCountryTag first = m_Attackers.empty() ? CCountryTag() : m_Attackers.front();
	const CCountryTag second = m_Defenders.empty() ? CCountryTag() : m_Defenders.front();
	const CCountryTag none;
	std::string previous;
	for (int attempt = 1;; ++attempt)
	{
		CTextObject text(key);
		text.AddVariable("FIRST", first.GetAdjective());
		text.AddVariable("FIRST_NAME", first.GetName());
		text.AddVariable("SECOND", second.GetAdjective());
		text.AddVariable("SECOND_NAME", second.GetName());
		text.AddVariable("TARGET", none.GetAdjective());
		text.AddVariable("TARGET_NAME", none.GetName());
		text.AddVariable("PROVINCE", std::string());
		// The first attempt has no ordinal; the second puts in 2, its localised suffix and a
		// space. The trailing space belongs to the variable, so the text shows no gap when there
		// is no ordinal.
		text.AddVariable("ORDER", attempt == 1 ? std::string() : std::to_string(attempt) + Localise(OrdinalSuffixKey(attempt)) + " ");
		std::string name = LocaliseText(text);
		// A text without the ordinal would be the same at every attempt: the name stays as it is.
		if (!IsNameTaken(name) || name == previous)
		{
			m_Name = std::move(name);
			return;
		}
		previous = std::move(name);
	}
}

bool CWar::CanWhitePeace(const CCountryTag& first, const CCountryTag& second) const
{
	// The parties may be given in either order. A pair with any other member of the same war is
	// not held back.
	const bool originals = (first == m_OriginalAttacker && second == m_OriginalDefender) ||
		(first == m_OriginalDefender && second == m_OriginalAttacker);
	return !(m_IndependenceWar && originals);
}

bool CWar::WasCalled(const CCountryTag& tag) const
{
	// A find is used because operator[] would insert an entry and cannot be called on a const map.
	// A country never asked and one whose mark was set back to false both give false.
	const auto found = m_Called.find(tag.GetIndex());
	return found != m_Called.end() && found->second;
}
