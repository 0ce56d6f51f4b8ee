/*
 * Writes a country as a series of keyed members and reads such members back, from saved games and
 * from country files alike. ReadMember offers a key to one group reader after another; a reader
 * that knows the key deals with its value and returns true, and what is left over is tried as an
 * idea group or another country's tag. Names of ideas and friends are kept as text so that they
 * can be resolved once their databases are filled. PostRead completes the country after its
 * members are in. The writing side also feeds the checksum that machines compare, so what it
 * writes has to be the same on all of them.
 */
#include "country/Country.h"

#include "core/Log.h"
#include "country/CountryDatabase.h"
#include "country/CountryParts.h"
#include "country/DiplomaticActionFactory.h"
#include "country/Government.h"
#include "country/GovernmentDatabase.h"
#include "country/Idea.h"
#include "country/IdeaDatabase.h"
#include "country/IdeaGroup.h"
#include "country/Loan.h"
#include "diplomacy/DiplomaticAction.h"
#include "gamestate/CountryHistory.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/Leader.h"
#include "military/Navy.h"
#include "military/Unit.h"
#include "rules/Culture.h"
#include "rules/CultureDatabase.h"
#include "rules/DataFile.h"
#include "rules/Defines.h"
#include "rules/GraphicalCultureTypeDatabase.h"
#include "rules/LeaderDatabase.h"
#include "rules/TriggeredModifier.h"
#include "rules/TriggeredModifierDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace
{
// Used by PostRead when no known graphical culture was read.
const char* const DEFAULT_GRAPHICAL_CULTURE = "latingfx";

// Keys the country knows whose readers belong to the game's later parts (history, the computer player, pending
// diplomatic actions): passed over with their values, without a report.
const char* const LATER_KEYS[] = {"history", "ai", "ai_hard_strategy", "declarewar", "requestpeace",
	"allianceaction", "guaranteeaction", "milaccess", "offermilaccess", "insultaction", "callaction", "warsubsidy",
	"sellprov", "increase_relation_action", "decrease_relation_action", "coalition_promote"};

// Keys a country file may carry that mean nothing to the game.
const int IGNORED_KEYWORDS[] = {KEYWORD_STATUS, KEYWORD_REGION, KEYWORD_HUMAN, KEYWORD_FULL_NAME};

bool IsLaterKey(const std::string& key)
{
	return std::any_of(std::begin(LATER_KEYS), std::end(LATER_KEYS), [&key](const char* later) { return key == later; });
}

// Gives the position for error messages as file name and line, for example "x.txt # 12".
std::string Where(const CScriptReader& reader)
{
	return reader.GetFileName() + " # " + std::to_string(reader.GetLine());
}

void WriteDate(CScriptWriter& writer, int keyword, const CDate& date)
{
	writer.WriteString(keyword, date.ToString());
}

// Reads a block of words into the list; anything but a block is reported.
void ReadWords(CScriptReader& reader, std::vector<std::string>& words)
{
	if (reader.GetValue().type == TOKEN_OPEN_BRACE)
		reader.ReadStringList(words);
	else
		reader.SkipUnexpected();
}
}

// Writes the country's members in a fixed order. Most keys have a counterpart in one of the
// Read...Member methods, so a member added here needs a reader too, or loading will report its key
// as an unknown tag.
void CCountry::WriteMembers(CScriptWriter& writer) const
{
	// This key is among IGNORED_KEYWORDS: a loaded country does not learn from it who plays it.
	if (!CGameState::GetInstance()->IsAIControlled(m_Tag.GetIndex()) && !m_Tag.IsRebel())
		writer.WriteKeywordValue(KEYWORD_HUMAN, KEYWORD_YES);
	// A ruler's leader written here as well would come back twice, because ReadRulerMember already
	// enlists the leader it finds in the monarch.
	for (const CLeader* leader : m_Leaders)
	{
		// The ruler's own leader is written with the ruler.
		if (!m_Monarch || leader != m_Monarch->GetLeader())
			writer.WriteObject(KEYWORD_LEADER, *leader);
	}
	writer.WriteObject(KEYWORD_FLAGS, m_Flags);
	writer.WriteObject(KEYWORD_HIDDEN_FLAGS, m_HiddenFlags);
	writer.WriteObject(KEYWORD_VARIABLES, m_Variables);
	writer.WriteInt(KEYWORD_CAPITAL, m_Capital);
	WriteCultures(writer);
	WriteDate(writer, KEYWORD_LAST_ELECTION, m_LastElection);
	for (const CTagDate& removal : m_FogRemovals)
		writer.WriteObject(KEYWORD_REMOVE_FOW, removal);
	// An earlier date is left out, and the country read back then keeps the date it started with.
	if (m_LastRebelAcceptance.GetYear() >= 2)
		WriteDate(writer, KEYWORD_LAST_REBEL_ACCEPTANCE, m_LastRebelAcceptance);
	WriteEconomy(writer);
	if (m_Government->IsReal())
		writer.WriteKeywordValue(KEYWORD_GOVERNMENT, m_Government->GetKeyword());
	for (const CEnvoyPool& pool : m_EnvoyPools)
		writer.WriteFixedPoint(pool.GetKeyword(), pool.GetValue());
	for (const CTimedModifier& modifier : m_TimedModifiers)
		writer.WriteObject(KEYWORD_MODIFIER, modifier);
	writer.WriteFixedPoint(KEYWORD_MANPOWER, m_Manpower);
	// The month's bound of the pool: what it was when last computed, which a later change of land does not move.
	writer.WriteFixedPoint(KEYWORD_MAX_MANPOWER, m_MaxManpower);
	// Levels are written under the group's own keyword, so they come back through ReadOtherMember,
	// which looks the key up among the idea groups.
	for (const auto& [group, level] : m_IdeaGroups)
		writer.WriteInt(group->GetKeyword(), level);
	WriteUnits(writer);
	WriteRelations(writer);
	for (const CRallyPoint& point : m_RallyPoints)
		writer.WriteObject(KEYWORD_RALLY_POINT, point);
	if (GetMonarch().IsRealMonarch())
		writer.WriteObject(KEYWORD_MONARCH, *m_Monarch);
	for (const auto& monarch : m_PreviousMonarchs)
	{
		if (monarch->IsRealMonarch())
			writer.WriteObject(KEYWORD_PREVIOUS_MONARCH, *monarch);
	}
	std::vector<std::string> friends;
	for (const CCountryTag& tag : m_HistoricalFriends)
		friends.push_back(tag.GetText());
	writer.WriteStringList(KEYWORD_HISTORICAL_FRIENDS, friends, true);
	// An empty history is left out altogether.
	if (!m_History->GetChildren().IsEmpty())
		writer.WriteObject(KEYWORD_HISTORY, *m_History);
	writer.WriteObject(KEYWORD_AI, m_AI);
	writer.WriteObject(KEYWORD_AI_HARD_STRATEGY, m_AIHardStrategy);
	WriteKeptFigures(writer);
	// The requests waiting for an answer are each machine's own inbox: the host answers for the computer and every
	// machine for its own player, so the machines do not compare them.
	if (!writer.IsForChecksum())
	{
		// The action's type serves as its key, from which CreateOwnedDiplomaticAction makes the
		// right kind of object on reading.
		for (const std::unique_ptr<CDiplomaticAction>& action : m_DiplomaticActions)
			writer.WriteObject(action->GetType(), *action);
	}
}

// Picks the relations worth saving, in the order of the country database, so that equal states
// give equal output. Partners without land are left out.
std::vector<std::pair<const CCountry*, const CRelation*>> CCountry::GetWrittenRelations() const
{
	std::vector<std::pair<const CCountry*, const CRelation*>> written;
	for (const CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		const CRelation* relation = other != nullptr ? GetRelation(other->GetTag().GetIndex()) : nullptr;
		// The rebels are nobody's partner: a relation towards them means nothing.
		if (relation != nullptr && !other->GetTag().IsRebel() && !other->GetOwnedProvinces().empty())
			written.emplace_back(other, relation);
	}
	return written;
}

void CCountry::WriteRelations(CScriptWriter& writer) const
{
	const std::vector<std::pair<const CCountry*, const CRelation*>> written = GetWrittenRelations();
	// Most relations stand still from one day to the next: the checksum takes their sum again while they do.
	std::vector<std::int64_t> values;
	// Only a size hint; the list grows by itself if relations append more values.
	values.reserve(written.size() * 10);
	for (const auto& [other, relation] : written)
	{
		// The key: three letters and their end.
		std::int64_t letters = 0;
		// Four bytes go into a zeroed 64-bit value, so the rest is always zero and equal tags give
		// equal numbers. Leaving it unset would make the comparison fail at random.
		std::memcpy(&letters, other->GetTag().GetLetters(), 4);
		values.push_back(letters);
		// Whatever a relation writes has to be among these values. A written field missing here
		// could change without the kept sum being noticed as out of date.
		relation->AppendWrittenValues(values);
	}
	// The values stand for the written text: they tell whether the kept sum still holds, and the
	// callback writes the relations in full when they are needed.
	m_RelationsSum.Write(writer, std::as_bytes(std::span(values)), [&written](CScriptWriter& target) {
		for (const auto& [other, relation] : written)
			target.WriteNamedObject(other->GetTag().GetLetters(), *relation);
	});
}

void CCountry::WriteEconomy(CScriptWriter& writer) const
{
	// Only the scaled prestige is saved; the plain one is derived from it on reading.
	writer.WriteFixedPoint(KEYWORD_PRECISE_PRESTIGE, m_PrecisePrestige);
	writer.WriteFixedPoint(KEYWORD_TREASURY, m_Treasury);
	writer.WriteFixedPoint(KEYWORD_ESTIMATED_MONTHLY_INCOME, m_EstimatedMonthlyIncome);
	WriteDate(writer, KEYWORD_LAST_BANKRUPT, m_LastBankrupt);
	writer.WriteFixedPoint(KEYWORD_WAR_EXHAUSTION, m_WarExhaustion);
	// The month's triggered modifiers, as they were found at its start: a loaded game goes on with them.
	for (const CTriggeredModifier* modifier : m_TriggeredModifiers)
		writer.WriteString(KEYWORD_TRIGGER, modifier->GetScriptName());
	writer.WriteFixedPoint(KEYWORD_IDEA_POINTS, m_IdeaPoints);
	writer.WriteIntList(KEYWORD_TEMP_CLAIM, m_TemporaryClaims, true);
	writer.WriteObject(KEYWORD_LEDGER, m_Ledger);
	writer.WriteInt(KEYWORD_CANCELLED_LOANS, m_CancelledLoans);
	writer.WriteInt(KEYWORD_LOAN_SIZE, m_LoanSize);
	for (const auto& loan : m_Loans)
		writer.WriteObject(KEYWORD_LOAN, *loan);
}

// Takes one key and its value. The order matters: a key goes to the first reader that accepts it.
// A reader returning false must have left the value untouched for the next one, and one returning
// true must have consumed it, or the rest of the file would be read out of step.
void CCountry::ReadMember(CScriptReader& reader, int keyword)
{
	if (ReadKeptFigure(reader, keyword))
		return;
	// A saved history belongs to the country from now on.
	if (keyword == KEYWORD_HISTORY)
	{
		reader.ReadObject(*m_History);
		return;
	}
	// The value has to be a block as well. With a plain value the new action is dropped unread,
	// and the key goes on down the chain to the list of keys passed over quietly.
	if (std::unique_ptr<CDiplomaticAction> action = CreateOwnedDiplomaticAction(keyword);
		action != nullptr && reader.GetValueType() == TOKEN_OPEN_BRACE)
	{
		reader.ReadObject(*action);
		m_DiplomaticActions.push_back(std::move(action));
		return;
	}
	if (ReadEconomyMember(reader, keyword) || ReadRulerMember(reader, keyword) || ReadMapMember(reader, keyword) ||
		ReadListMember(reader, keyword) || ReadCultureMember(reader, keyword) || ReadMilitaryMember(reader, keyword))
		return;
	const bool ignored = std::find(std::begin(IGNORED_KEYWORDS), std::end(IGNORED_KEYWORDS), keyword) != std::end(IGNORED_KEYWORDS);
	if (ignored || IsLaterKey(reader.GetKey().text))
	{
		reader.SkipValue();
		return;
	}
	ReadOtherMember(reader);
}

// Works in two steps. The first switch reads whole objects at once and sorts out the keys with a
// single value; the second reads those that need more than a plain copy. A new single-value key
// belongs in both, since one missing from the second would land in its default branch and be read
// as KEYWORD_CONVERT.
bool CCountry::ReadEconomyMember(CScriptReader& reader, int keyword)
{
	CFixedPoint* fixed = nullptr;
	switch (keyword)
	{
	case KEYWORD_LEDGER:
		reader.ReadObject(m_Ledger);
		return true;
	case KEYWORD_FLAGS:
		reader.ReadObject(m_Flags);
		return true;
	case KEYWORD_HIDDEN_FLAGS:
		reader.ReadObject(m_HiddenFlags);
		return true;
	case KEYWORD_VARIABLES:
		reader.ReadObject(m_Variables);
		return true;
	case KEYWORD_LOAN:
		m_Loans.push_back(std::make_unique<CLoan>());
		reader.ReadObject(*m_Loans.back());
		return true;
	case KEYWORD_TRIGGER:
	{
		std::string name;
		reader.ReadString(name);
		const CTriggeredModifier* modifier = CTriggeredModifierDatabase::GetInstance()->GetModifier(name);
		// Unknown names are passed over, and a modifier already in the list is not added again, so
		// its effect cannot count twice.
		if (modifier != nullptr && std::find(m_TriggeredModifiers.begin(), m_TriggeredModifiers.end(), modifier) ==
									   m_TriggeredModifiers.end())
			m_TriggeredModifiers.push_back(modifier);
		return true;
	}
	case KEYWORD_MODIFIER:
	{
		CTimedModifier modifier;
		reader.ReadObject(modifier);
		// A timed modifier whose definition was not found is dropped, so the list holds only
		// entries with a modifier behind them.
		if (modifier.GetModifier() != nullptr)
			m_TimedModifiers.push_back(modifier);
		return true;
	}
	case KEYWORD_TREASURY:
		fixed = &m_Treasury;
		break;
	case KEYWORD_MANPOWER:
		fixed = &m_Manpower;
		break;
	case KEYWORD_MAX_MANPOWER:
		fixed = &m_MaxManpower;
		break;
	case KEYWORD_WAR_EXHAUSTION:
		fixed = &m_WarExhaustion;
		break;
	case KEYWORD_ESTIMATED_MONTHLY_INCOME:
		fixed = &m_EstimatedMonthlyIncome;
		break;
	case KEYWORD_IDEA_POINTS:
		fixed = &m_IdeaPoints;
		break;
	case KEYWORD_PRESTIGE:
	case KEYWORD_PRECISE_PRESTIGE:
	case KEYWORD_DIPLOMATS:
	case KEYWORD_CANCELLED_LOANS:
	case KEYWORD_LOAN_SIZE:
	case KEYWORD_LAST_BANKRUPT:
	case KEYWORD_LAST_ELECTION:
	case KEYWORD_LAST_REBEL_ACCEPTANCE:
	case KEYWORD_CONVERT:
		break;
	default:
		return false;
	}
	// From here on a single value is expected; a block in its place is skipped whole and the
	// member keeps its value.
	if (SkipBlockValue(reader))
		return true;
	if (fixed != nullptr)
	{
		reader.ReadFixedPoint(*fixed);
		return true;
	}
	CFixedPoint value;
	switch (keyword)
	{
	case KEYWORD_PRESTIGE:
		// Plain and scaled prestige arrive under different keys, and either one sets both fields.
		// If a file has both keys, the later one decides. A value that cannot be read changes
		// neither.
		if (reader.ReadFixedPoint(value))
		{
			m_Prestige = value;
			m_PrecisePrestige = value * NCountryParts::PRESTIGE_PRECISION;
		}
		break;
	case KEYWORD_PRECISE_PRESTIGE:
		if (reader.ReadFixedPoint(value))
		{
			m_PrecisePrestige = value;
			m_Prestige = value / NCountryParts::PRESTIGE_PRECISION;
		}
		break;
	case KEYWORD_DIPLOMATS:
		// This key fills the first envoy pool.
		if (reader.ReadFixedPoint(value))
			m_EnvoyPools.front().SetValue(value);
		break;
	case KEYWORD_CANCELLED_LOANS:
		reader.ReadInt(m_CancelledLoans);
		break;
	case KEYWORD_LOAN_SIZE:
		// A size outside 1 to MAX_LOAN_SIZE falls back to 1 instead of being cut to the nearer
		// bound.
		if (reader.ReadInt(m_LoanSize) && (m_LoanSize < 1 || m_LoanSize > MAX_LOAN_SIZE))
			m_LoanSize = 1;
		break;
	case KEYWORD_LAST_BANKRUPT:
		reader.ReadDate(m_LastBankrupt);
		break;
	case KEYWORD_LAST_ELECTION:
		reader.ReadDate(m_LastElection);
		break;
	case KEYWORD_LAST_REBEL_ACCEPTANCE:
		reader.ReadDate(m_LastRebelAcceptance);
		break;
	// Only KEYWORD_CONVERT gets here. A yes sets the flag; any other value leaves it as it was and
	// does not clear it.
	default:
		if (reader.GetValue().type == KEYWORD_YES)
			m_Convert = true;
		break;
	}
	return true;
}

bool CCountry::ReadRulerMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_GOVERNMENT:
		if (!SkipBlockValue(reader))
		{
			// An unknown name leaves the present government in place, so the pointer does not
			// become null.
			if (const CGovernment* government = GovernmentDatabase::GetInstance()->GetGovernment(reader.GetValue().text))
				m_Government = government;
		}
		return true;
	case KEYWORD_MONARCH:
	{
		auto monarch = std::make_unique<CMonarch>(m_Tag);
		reader.ReadObject(*monarch);
		// The leader has to be fetched before the monarch is moved away, as the local pointer is
		// empty afterwards.
		CLeader* leader = monarch->GetLeader();
		SetMonarchValue(std::move(monarch), false);
		if (leader != nullptr && leader->IsEnabled())
			AddLeader(leader, false, false);
		return true;
	}
	case KEYWORD_PREVIOUS_MONARCH:
		m_PreviousMonarchs.push_back(std::make_unique<CMonarch>(m_Tag));
		reader.ReadObject(*m_PreviousMonarchs.back());
		return true;
	default:
		return false;
	}
}

bool CCountry::ReadMapMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_COLOR:
		if (ReadColor(reader, m_Color))
		{
			// The first colour slot mirrors the main colour, so both change together, and only
			// when the whole colour was read.
			m_ColorSlots[0] = m_Color;
			m_HasColor = true;
		}
		return true;
	case KEYWORD_COLOR2:
		ReadColor(reader, m_ColorSlots[1]);
		return true;
	case KEYWORD_TEMP_CLAIM:
		if (reader.GetValue().type == TOKEN_OPEN_BRACE)
			reader.ReadIntList(m_TemporaryClaims);
		else
			reader.SkipUnexpected();
		return true;
	case KEYWORD_REMOVE_FOW:
		m_FogRemovals.emplace_back();
		reader.ReadObject(m_FogRemovals.back());
		return true;
	// These keys take a single value and are read in the second switch, after blocks have been
	// ruled out.
	case KEYWORD_CAPITAL:
	case KEYWORD_GRAPHICAL_CULTURE:
	case KEYWORD_LAND_DOMINANCE:
	case KEYWORD_NAVAL_DOMINANCE:
		break;
	default:
		return false;
	}
	if (SkipBlockValue(reader))
		return true;
	int province = 0;
	switch (keyword)
	{
	case KEYWORD_CAPITAL:
		reader.ReadInt(m_Capital);
		break;
	case KEYWORD_GRAPHICAL_CULTURE:
		ReadGraphicalCulture(reader);
		break;
	// The key is repeated in the file, once for each objective. The number is not checked against
	// the map here; the dominance counts skip ids without a province.
	case KEYWORD_LAND_DOMINANCE:
		if (reader.ReadInt(province))
			m_LandDominanceObjectives.push_back(province);
		break;
	default:
		if (reader.ReadInt(province))
			m_NavalDominanceObjectives.push_back(province);
		break;
	}
	return true;
}

bool CCountry::ReadListMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_ARMY_NAMES:
		ReadWords(reader, m_ArmyNames);
		return true;
	case KEYWORD_FLEET_NAMES:
		ReadWords(reader, m_FleetNames);
		return true;
	// The names for all kinds of ships go into one common list.
	case KEYWORD_SHIP_NAMES:
	case KEYWORD_FRIGATE_NAMES:
	case KEYWORD_SOL_NAMES:
	case KEYWORD_LIGHTSHIP_NAMES:
		ReadWords(reader, m_ShipNames);
		return true;
	case KEYWORD_HISTORICAL_IDEAS:
		ReadHistoricalIdeas(reader);
		return true;
	case KEYWORD_HISTORICAL_FRIENDS:
		ReadHistoricalFriends(reader);
		return true;
	case KEYWORD_AI:
		// Cleared first, so a later block replaces an earlier one instead of adding to it.
		m_AI.Clear();
		reader.ReadObject(m_AI);
		return true;
	case KEYWORD_AI_HARD_STRATEGY:
		m_AIHardStrategy.Clear();
		reader.ReadObject(m_AIHardStrategy);
		return true;
	default:
		return false;
	}
}

bool CCountry::ReadMilitaryMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_ARMY:
	case KEYWORD_NAVY:
	case KEYWORD_GARRISON_UNIT:
		ReadUnit(reader, keyword);
		return true;
	case KEYWORD_RALLY_POINT:
		m_RallyPoints.emplace_back();
		reader.ReadObject(m_RallyPoints.back());
		return true;
	case KEYWORD_OOB:
		reader.ReadString(m_OrderOfBattleFile);
		return true;
	case KEYWORD_LEADER:
	{
		// Every leader read joins the leader database, filed under the name it read; an enabled one serves the
		// country.
		auto read = std::make_unique<CLeader>();
		reader.ReadObject(*read);
		// The database takes ownership; the country works with the plain pointer it gets back.
		CLeader* leader = CLeaderDatabase::GetInstance()->AddLeader(std::move(read));
		if (leader->IsEnabled())
			AddLeader(leader, false, false);
		return true;
	}
	default:
		return false;
	}
}

// Creates the unit, reads it and either hands it to the country or deletes it. Garrisons are
// armies too, so everything but KEYWORD_NAVY makes a CArmy.
void CCountry::ReadUnit(CScriptReader& reader, int keyword)
{
	CUnit* unit = keyword == KEYWORD_NAVY ? static_cast<CUnit*>(new CNavy()) : new CArmy();
	// Set before reading, so the unit already knows its country while its members come in.
	unit->SetCountry(m_Tag);
	reader.ReadObject(*unit);
	// A unit that stands nowhere known is dropped.
	const CProvince* location = unit->GetLocation();
	// Province id 0 counts as nowhere. The unit has not been appended yet, so deleting it leaves
	// no pointer behind in the country's list.
	if (location == nullptr || location->GetId() == 0)
	{
		delete unit;
		return;
	}
	if (keyword == KEYWORD_GARRISON_UNIT)
	{
		// The keyword is what tells a garrison from an army, as WriteUnits chooses it by that
		// state, so both flags are set from it.
		unit->AsArmy()->SetGarrison(true);
		unit->AsArmy()->SetHidden(true);
	}
	AppendUnit(unit);
}

// Two passes put all armies before the first navy, whatever their order in the list.
void CCountry::WriteUnits(CScriptWriter& writer) const
{
	for (const CUnit* unit : m_Units)
	{
		if (unit->IsArmy())
			writer.WriteObject(unit->IsGarrison() ? KEYWORD_GARRISON_UNIT : KEYWORD_ARMY, *unit);
	}
	for (const CUnit* unit : m_Units)
	{
		if (unit->IsNavy())
			writer.WriteObject(KEYWORD_NAVY, *unit);
	}
}

bool CCountry::ReadCultureMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_PRIMARY_CULTURE && keyword != KEYWORD_ACCEPTED_CULTURE && keyword != KEYWORD_CULTURE_GROUP_UNION)
		return false;
	if (SkipBlockValue(reader))
		return true;
	const CultureDatabase& cultures = *CultureDatabase::GetInstance();
	const std::string& name = reader.GetValue().text;
	if (keyword == KEYWORD_CULTURE_GROUP_UNION)
	{
		// WriteCultures calls this pointer without a null test, so it relies on the database
		// returning an object for unknown names too.
		m_CultureGroupUnion = cultures.GetCultureGroup(name);
		return true;
	}
	// Names the culture database does not know are passed over.
	const CCulture* culture = cultures.GetCulture(name);
	if (culture == nullptr)
		return true;
	if (keyword == KEYWORD_PRIMARY_CULTURE)
		SetPrimaryCulture(culture);
	else
		AddAcceptedCulture(culture);
	return true;
}

void CCountry::WriteCultures(CScriptWriter& writer) const
{
	// A missing culture is an object that is not valid, not a null pointer, so nothing is written
	// for it.
	if (m_PrimaryCulture->IsValid())
		writer.WriteKeywordValue(KEYWORD_PRIMARY_CULTURE, m_PrimaryCulture->GetNameId());
	for (const CCulture* culture : m_AcceptedCultures)
		writer.WriteKeywordValue(KEYWORD_ACCEPTED_CULTURE, culture->GetNameId());
	if (m_CultureGroupUnion->IsValid())
		writer.WriteKeywordValue(KEYWORD_CULTURE_GROUP_UNION, m_CultureGroupUnion->GetNameId());
}

void CCountry::ReadHistoricalIdeas(CScriptReader& reader)
{
	std::vector<std::string> names;
	ReadWords(reader, names);
	// The file name is kept beside each name because the reader is gone by the time an unknown
	// idea is reported.
	for (const std::string& name : names)
		m_PendingHistoricalIdeas.emplace_back(name, reader.GetFileName());
	// Country files are read before the ideas; their names wait until the ideas are there.
	if (IdeaDatabase::GetInstance()->GetIdeas().size() > 1)
		ResolveHistoricalIdeas();
}

// Turns the waiting names into ideas in the order they were read. The waiting list is emptied at
// the end, so calling this again adds nothing twice.
void CCountry::ResolveHistoricalIdeas()
{
	for (const auto& [name, file] : m_PendingHistoricalIdeas)
	{
		const CIdea* idea = IdeaDatabase::GetInstance()->GetIdea(name);
		if (idea != nullptr && idea->IsReal())
			m_HistoricalIdeas.push_back(idea);
		else
			CLog("country", __LINE__, LOG_ERROR) << "Unknown idea-type ==>'" << name << "'<== for historical ideas in country file "
												 << file << std::endl;
	}
	m_PendingHistoricalIdeas.clear();
}

// A later list replaces an earlier one. The names stay stored after being resolved, so
// ResolveHistoricalFriends can be run again once more countries are known; it rebuilds the tags
// from scratch each time.
void CCountry::ReadHistoricalFriends(CScriptReader& reader)
{
	m_HistoricalFriendNames.clear();
	ReadWords(reader, m_HistoricalFriendNames);
	ResolveHistoricalFriends();
}

void CCountry::ResolveHistoricalFriends()
{
	m_HistoricalFriends.clear();
	for (const std::string& name : m_HistoricalFriendNames)
		m_HistoricalFriends.push_back(CountryDatabase::GetInstance()->FindValidTag(name));
}

void CCountry::ReadOtherMember(CScriptReader& reader)
{
	const std::string& key = reader.GetKey().text;
	// Idea groups are tried before tags, so a group whose name has three letters wins over a
	// country with the same tag.
	if (const CIdeaGroup* group = IdeaDatabase::GetInstance()->GetIdeaGroup(key))
	{
		ReadIdeaGroupLevel(reader, *group);
		return;
	}
	// A saved block's relation towards another country. A country file read at start-up has no relation records
	// yet, and such a block is skipped.
	const CCountryTag tag = key.size() == 3 ? CountryDatabase::GetInstance()->FindTag(key) : CCountryTag();
	// A known tag with a plain value instead of a block is reported as well. The message is built
	// before the value is skipped, while the reader still stands at this key and line.
	if (!tag.IsValid() || reader.GetValue().type != TOKEN_OPEN_BRACE)
	{
		CLog("country", __LINE__, LOG_ERROR) << "Unknown tag ==>'" << key << "'<==  in country file " << Where(reader) << std::endl;
		reader.SkipValue();
		return;
	}
	// Reads into the existing record; none is created here.
	if (CRelation* relation = GetRelation(tag.GetIndex()))
		reader.ReadObject(*relation);
	else
		reader.SkipValue();
}

void CCountry::ReadIdeaGroupLevel(CScriptReader& reader, const CIdeaGroup& group)
{
	int level = 0;
	if (SkipBlockValue(reader) || !reader.ReadInt(level))
		return;
	// Keeps the level between 0 and the number of ideas in the group: in a group of 7, a level of
	// 9 becomes 7 and -1 becomes 0. The correction is logged with both values.
	const int clamped = std::clamp(level, 0, group.GetIdeaCount());
	if (clamped != level)
		CLog("country", __LINE__, LOG_ERROR) << "Level " << level << " of idea group " << group.GetName() << " set to "
											 << clamped << " in country file " << Where(reader) << std::endl;
	m_IdeaGroups.emplace_back(&group, clamped);
}

// A name the database does not know is passed over, so the country keeps an earlier valid one or
// ends up with the default from PostRead.
void CCountry::ReadGraphicalCulture(CScriptReader& reader)
{
	std::string name;
	if (reader.ReadString(name) && CGraphicalCultureTypeDatabase::GetInstance().GetByName(name) != nullptr)
		m_GraphicalCulture = name;
}

// Has to run after the members are read, since it judges by what they left behind. Rally points
// are assigned first because the check of the graphical culture may return early.
void CCountry::PostRead()
{
	// A saved game reads the provinces' queues before the countries' rally points.
	if (!m_RallyPoints.empty())
		AssignRallyPoints();
	if (!m_GraphicalCulture.empty())
		return;
	m_GraphicalCulture = DEFAULT_GRAPHICAL_CULTURE;
	CLog("country", __LINE__, LOG_ERROR) << "No gfxculturetype set for " << m_Tag.GetText() << std::endl;
}

// Reads into a local colour and hands it over only on success, so a faulty block leaves the old
// colour intact.
bool CCountry::ReadColor(CScriptReader& reader, CColor& out)
{
	if (reader.GetValue().type != TOKEN_OPEN_BRACE)
	{
		reader.SkipUnexpected();
		return false;
	}
	// Failure is detected by the reader's error list growing during the read, so errors from
	// earlier in the file do not count against this colour.
	const std::size_t errors = reader.GetErrors().size();
	CColor color;
	color.Read(reader);
	if (reader.GetErrors().size() != errors)
		return false;
	out = color;
	return true;
}
