/*
 * Makes one change of a country's history, takes it back, and writes it as script. For a single
 * value, such as the capital or the government, going forward first saves the value being replaced
 * and going back restores it. Such an entry must therefore have gone forward before it goes back,
 * and entries must be undone in the reverse of the order they were applied. Flags, accepted
 * cultures, leaders, decisions and friends save nothing: going back simply does the opposite.
 */
#include "gamestate/CountryHistoryEntry.h"

#include "country/Country.h"
#include "country/Government.h"
#include "country/GovernmentDatabase.h"
#include "country/Idea.h"
#include "country/Monarch.h"
#include "gamestate/GameState.h"
#include "military/Leader.h"
#include "rules/Culture.h"
#include "rules/CultureDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptWriter.h"

// Culture, government and leader start as the "none" objects and not as null, because Write asks
// the culture and the government for their names without a test. The ruler and the idea start out
// unset, and Apply does nothing for them until they are given.
CCountryHistoryEntry::CCountryHistoryEntry(CCountry* owner, int keyword)
	: m_Owner(owner)
	, m_Keyword(keyword)
	, m_Culture(CultureDatabase::GetNoCulture())
	, m_OldCulture(CultureDatabase::GetNoCulture())
	, m_Government(GovernmentDatabase::GetNoGovernment())
	, m_OldGovernment(GovernmentDatabase::GetNoGovernment())
	, m_Leader(CLeader::GetNoLeader())
{
}

CCountryHistoryEntry::~CCountryHistoryEntry() = default;

void CCountryHistoryEntry::SetMonarch(std::unique_ptr<CMonarch> monarch)
{
	m_Monarch = std::move(monarch);
}

void CCountryHistoryEntry::SetIdea(const CIdea* idea, bool adopt)
{
	m_Idea = idea;
	m_Adopt = adopt;
}

void CCountryHistoryEntry::Apply(bool forward)
{
	CCountry& country = *m_Owner;
	switch (m_Keyword)
	{
	case KEYWORD_PRIMARY_CULTURE:
		// The old culture must be read before the new one is set, or going back would restore the
		// new one. The other single values below follow the same order.
		if (forward)
			m_OldCulture = country.GetPrimaryCulture();
		country.SetPrimaryCulture(forward ? m_Culture : m_OldCulture);
		break;
	case KEYWORD_ADD_ACCEPTED_CULTURE:
	case KEYWORD_REMOVE_ACCEPTED_CULTURE:
		// Adding going forward and removing going back both come out equal here, and both add the
		// culture; the other two pairings remove it.
		if (forward == (m_Keyword == KEYWORD_ADD_ACCEPTED_CULTURE))
			country.AddAcceptedCulture(m_Culture);
		else
			country.RemoveAcceptedCulture(m_Culture);
		break;
	case KEYWORD_CAPITAL:
		if (forward)
			m_OldInt = country.GetCapital();
		country.SetCapital(forward ? m_Int : m_OldInt);
		break;
	case KEYWORD_GOVERNMENT:
		if (forward)
			m_OldGovernment = country.GetGovernment();
		country.SetGovernment(forward ? m_Government : m_OldGovernment);
		break;
	case KEYWORD_MONARCH:
		ApplyMonarch(forward);
		break;
	case KEYWORD_LEADER:
		// An entry that was never given a leader changes nothing.
		if (m_Leader == CLeader::GetNoLeader())
			break;
		if (forward)
			country.AddLeader(m_Leader, false, true);
		else
			country.RemoveLeader(m_Leader);
		break;
	case KEYWORD_PRESTIGE:
		if (forward)
			m_OldFixed = country.GetPrecisePrestige();
		country.SetPrecisePrestige(forward ? m_Fixed : m_OldFixed);
		break;
	case KEYWORD_IDEA_POINTS:
		// The raw value counts thousandths, so 3000 is saved as 3, the whole number that the
		// CFixedPoint constructor below takes.
		if (forward)
			m_OldInt = country.GetIdeaPoints().GetRaw() / 1000;
		country.SetIdeaPoints(CFixedPoint(forward ? m_Int : m_OldInt));
		break;
	case KEYWORD_SET_COUNTRY_FLAG:
	case KEYWORD_SET_GLOBAL_FLAG:
		ApplyFlag(forward);
		break;
	case KEYWORD_CLR_COUNTRY_FLAG:
	case KEYWORD_CLR_GLOBAL_FLAG:
		// Clearing is setting turned round: going forward clears the flag, going back sets it.
		ApplyFlag(!forward);
		break;
	case KEYWORD_DECISION:
		if (forward)
			country.AddHistoryDecision(m_Text);
		else
			country.RemoveHistoryDecision(m_Text);
		break;
	case KEYWORD_HISTORICAL_FRIEND:
		if (forward)
			country.AddHistoricalFriend(m_Tag);
		else
			country.RemoveHistoricalFriend(m_Tag);
		break;
	case KEYWORD_OOB:
		if (forward)
			m_OldText = country.GetOrderOfBattleFile();
		country.SetOrderOfBattleFile(forward ? m_Text : m_OldText);
		break;
	case KEYWORD_IDEA:
		ApplyIdea(forward);
		break;
	// A changed tag ends here. It stays in the written history but does nothing to the country.
	default:
		break;
	}
}

void CCountryHistoryEntry::ApplyFlag(bool set)
{
	// The keyword alone tells whose flags are meant: those of the whole game or those of the
	// owner.
	const bool global = m_Keyword == KEYWORD_SET_GLOBAL_FLAG || m_Keyword == KEYWORD_CLR_GLOBAL_FLAG;
	CGameState* state = CGameState::GetInstance();
	CFlags& flags = global ? state->GetGlobalFlags() : m_Owner->GetFlags();
	// The flag is dated with the game's date at the moment of the call; the entry holds no date of
	// its own for it.
	if (set)
		flags.SetFlag(m_Text, state->GetDate());
	else
		flags.ClearFlag(m_Text);
}

void CCountryHistoryEntry::ApplyMonarch(bool forward)
{
	CCountry& country = *m_Owner;
	if (m_Monarch == nullptr)
		return;
	// In a running game a ruler of the history arrives as any successor does, with the news.
	if (CGameState::GetInstance()->IsGameRunning())
	{
		// The country takes ownership of what it is given, so it gets a copy and the entry keeps
		// its ruler for later calls and for Write.
		country.SetMonarch(std::make_unique<CMonarch>(*m_Monarch));
		return;
	}
	if (forward)
	{
		const CMonarch& current = country.GetMonarch();
		// A country without a real ruler leaves the old ruler null. Nothing then joins the
		// previous rulers, and going back knows there is none to drop.
		m_OldMonarch = current.IsRealMonarch() ? std::make_unique<CMonarch>(current) : nullptr;
		if (m_OldMonarch != nullptr)
			country.AddPreviousMonarch(std::make_unique<CMonarch>(*m_OldMonarch));
		country.SetMonarchValue(std::make_unique<CMonarch>(*m_Monarch), true);
		return;
	}
	// Mirrors the forward step, which added a previous ruler only if there was an old one. The
	// last in the list is this entry's own as long as later entries were undone first.
	if (m_OldMonarch != nullptr)
		country.DropLastPreviousMonarch();
	country.SetMonarchValue(m_OldMonarch != nullptr ? std::make_unique<CMonarch>(*m_OldMonarch) : nullptr, true);
}

void CCountryHistoryEntry::ApplyIdea(bool forward)
{
	if (m_Idea == nullptr)
		return;
	CCountry& country = *m_Owner;
	// Whether the country had the idea is noted before the change, as it can't be told afterwards.
	if (forward)
		m_HadIdea = country.HasIdea(*m_Idea);
	// Forward follows the yes or no of the history; back follows what was there before. If a
	// country that already has the idea adopts it, m_HadIdea is true, so going back adds the idea
	// again and does not lower it.
	if (forward ? m_Adopt : m_HadIdea)
		country.AddIdea(m_Idea);
	else
		country.LowerIdea(*m_Idea);
}

// Writes the new values and never the saved old ones, in the form that CountryHistory::ReadKeyword
// reads.
void CCountryHistoryEntry::Write(CScriptWriter& writer) const
{
	switch (m_Keyword)
	{
	case KEYWORD_PRIMARY_CULTURE:
	case KEYWORD_ADD_ACCEPTED_CULTURE:
	case KEYWORD_REMOVE_ACCEPTED_CULTURE:
		writer.WriteKeywordValue(m_Keyword, m_Culture->GetNameId());
		break;
	case KEYWORD_CAPITAL:
	case KEYWORD_IDEA_POINTS:
		writer.WriteInt(m_Keyword, m_Int);
		break;
	case KEYWORD_GOVERNMENT:
		writer.WriteKeywordValue(m_Keyword, m_Government->GetKeyword());
		break;
	case KEYWORD_MONARCH:
		// A missing or unreal ruler writes nothing at all, not even an empty block.
		if (m_Monarch != nullptr && m_Monarch->IsRealMonarch())
			writer.WriteObject(m_Keyword, *m_Monarch);
		break;
	case KEYWORD_LEADER:
		if (m_Leader != CLeader::GetNoLeader())
			writer.WriteObject(m_Keyword, *m_Leader);
		break;
	case KEYWORD_PRESTIGE:
		// Undoes the scaling done on reading: raw 25000 becomes 250, which in thousandths is the
		// 0.25 of the history file.
		writer.WriteFixedPoint(m_Keyword, CFixedPoint::FromRaw(m_Fixed.GetRaw() / 100));
		break;
	case KEYWORD_HISTORICAL_FRIEND:
	case KEYWORD_CHANGED_TAG_FROM:
		writer.WriteString(m_Keyword, m_Tag.GetText());
		break;
	case KEYWORD_IDEA:
		// The idea's own keyword is the key, because reading finds the idea by that name;
		// KEYWORD_IDEA only marks the entry in memory.
		writer.WriteBool(m_Idea->GetKeyword(), m_Adopt);
		break;
	default:
		// The flags, the decision and the order of battle hold plain text and share this case.
		writer.WriteString(m_Keyword, m_Text);
		break;
	}
}
