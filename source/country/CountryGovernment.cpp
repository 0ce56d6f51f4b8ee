/*
 * Keeps a country's cultures, government, rulers, ideas and tag, and writes changes to its history
 * when the caller asks for that. History entries go through RecordHistory to AddHistoryEntry,
 * which groups them into blocks by date. SetMonarch runs the succession: the old ruler is retired
 * to m_PreviousMonarchs, the new one recorded, installed and announced, then events and the AI
 * follow if the game is running. Rulers that are dropped pass through ForgetMonarch, so that
 * m_Modifier does not go on counting a modifier that is destroyed with its ruler.
 */
#include "country/Country.h"

#include "core/SynchedRandom.h"
#include "country/Government.h"
#include "country/GovernmentDatabase.h"
#include "country/Idea.h"
#include "country/IdeaGroup.h"
#include "effects/ScriptScope.h"
#include "gamestate/CountryHistory.h"
#include "gamestate/CountryHistoryEntry.h"
#include "gamestate/GameState.h"
#include "gamestate/HistoryDateBlock.h"
#include "gamestate/MessageValue.h"
#include "map/Province.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "rules/Culture.h"
#include "rules/CultureDatabase.h"
#include "rules/Localise.h"
#include "rules/OnActionDatabase.h"
#include "script/Keywords.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace
{
// The places in the code that draw from the synchronised stream, as the random log names them.
constexpr int RANDOM_SITE_NEW_MONARCH = 13;

// A ruler is weak below this skill and strong above the next.
constexpr int WEAK_SKILL = 4;
constexpr int STRONG_SKILL = 5;

// The verdict of the news of a new ruler on the ruler's three skills.
std::string MonarchVerdict(const CMonarch& monarch)
{
	const int adm = monarch.GetADM();
	const int mil = monarch.GetMIL();
	const int dip = monarch.GetDIP();
	// Weak means 3 or less and strong 6 or more, so 4 and 5 are neither: 3/3/3 is inferior, while
	// 3/3/4 and 5/5/5 come out average.
	if (adm < WEAK_SKILL && mil < WEAK_SKILL && dip < WEAK_SKILL)
		return Localise("NEWMON_INFERIOR");
	const char* key = nullptr;
	// The order of the tests settles ties between strong skills: military comes before
	// administration, and administration before diplomacy. ADM 7, MIL 7, DIP 3 therefore gives
	// NEWMON_GOODMIL.
	if (adm > STRONG_SKILL && mil > STRONG_SKILL && dip > STRONG_SKILL)
		key = "NEWMON_SUPERIOR";
	else if (mil > STRONG_SKILL && mil >= adm && mil >= dip)
		key = "NEWMON_GOODMIL";
	else if (adm > STRONG_SKILL && adm >= mil && adm >= dip)
		key = "NEWMON_GOODADM";
	else if (dip > STRONG_SKILL && dip >= adm && dip >= mil)
		key = "NEWMON_GOODDIP";
	else
		return Localise("NEWMON_AVARAGE");
	return Localise1(key, "MONARCHNAME", monarch.GetName());
}

// Fires the on-action for the country in a scope seeded from the synchronised stream.
void FireCountryOnAction(const char* name, const CCountryTag& country)
{
	// Each call takes one number from the synchronised stream, so it must happen at the same point
	// on every machine. Elections and new rulers are logged under the same site.
	CScriptScope scope(GetSynchedRandomLogged(RANDOM_SITE_NEW_MONARCH, 0));
	scope.SetCountry(country);
	COnActionDatabase::GetInstance()->Fire(name, scope);
}
}

bool CCountry::IsAcceptedCulture(const CCulture* culture) const
{
	return std::find(m_AcceptedCultures.begin(), m_AcceptedCultures.end(), culture) != m_AcceptedCultures.end();
}

void CCountry::RecordHistory(CCountryHistoryEntry* entry)
{
	AddHistoryEntry(entry, CGameState::GetInstance()->GetDate());
}

void CCountry::SetPrimaryCulture(const CCulture* culture, bool withHistory)
{
	// Null is replaced before the history entry is made, so both the member and the entry hold the
	// "no culture" object.
	m_PrimaryCulture = culture != nullptr ? culture : CultureDatabase::GetNoCulture();
	if (withHistory)
	{
		auto* entry = new CCountryHistoryEntry(this, KEYWORD_PRIMARY_CULTURE);
		entry->SetCulture(m_PrimaryCulture);
		RecordHistory(entry);
	}
}

void CCountry::AddAcceptedCulture(const CCulture* culture, bool withHistory)
{
	// The entry is written even if the list below stays unchanged because the culture is already
	// accepted.
	if (withHistory && culture != nullptr)
	{
		auto* entry = new CCountryHistoryEntry(this, KEYWORD_ADD_ACCEPTED_CULTURE);
		entry->SetCulture(culture);
		RecordHistory(entry);
	}
	// Listed twice, a culture would be written twice and read back once.
	if (culture != nullptr && culture->IsValid() && !IsAcceptedCulture(culture))
		m_AcceptedCultures.push_back(culture);
}

void CCountry::RemoveAcceptedCulture(const CCulture* culture, bool withHistory)
{
	if (withHistory && culture != nullptr)
	{
		auto* entry = new CCountryHistoryEntry(this, KEYWORD_REMOVE_ACCEPTED_CULTURE);
		entry->SetCulture(culture);
		RecordHistory(entry);
	}
	std::erase(m_AcceptedCultures, culture);
}

void CCountry::SetGovernment(const CGovernment* government, bool withHistory)
{
	// Titles, names and terms are read through m_Government without a null check, so null is
	// swapped for the "no government" object here.
	m_Government = government != nullptr ? government : GovernmentDatabase::GetNoGovernment();
	if (withHistory)
	{
		auto* entry = new CCountryHistoryEntry(this, KEYWORD_GOVERNMENT);
		entry->SetGovernment(m_Government);
		RecordHistory(entry);
	}
	ReevaluateAI();
}

const CMonarch& CCountry::GetMonarch() const
{
	// Callers need no null check, but the reference does not outlast the ruler: copy what is
	// needed from it before the ruler is replaced.
	return m_Monarch ? *m_Monarch : CMonarch::GetNoRuler();
}

std::string CCountry::GetRulerTitle() const
{
	return m_Government->GetRulerTitle(GetMonarch().IsFemale(), m_PrimaryCulture, m_Overlord.IsValid());
}

int CCountry::GetIdeaCount() const
{
	// Each group's number is how many of its ideas are taken, from the first on; levels 3 and 2
	// make 5.
	int count = 0;
	for (const auto& entry : m_IdeaGroups)
		count += entry.second;
	return count;
}

void CCountry::AddIdea(const CIdea* idea, bool withHistory)
{
	if (idea == nullptr || !idea->IsReal() || idea->GetGroup() == nullptr)
		return;
	if (withHistory)
	{
		auto* entry = new CCountryHistoryEntry(this, KEYWORD_IDEA);
		entry->SetIdea(idea, true);
		RecordHistory(entry);
	}
	const CIdeaGroup* group = idea->GetGroup();
	auto entry = std::find_if(m_IdeaGroups.begin(), m_IdeaGroups.end(), [group](const auto& pair) { return pair.first == group; });
	if (entry == m_IdeaGroups.end())
	{
		// The end iterator does not point at the appended pair, so the iterator is taken anew. The
		// group stays listed at level 0 if the idea is then refused.
		m_IdeaGroups.emplace_back(group, 0);
		entry = std::prev(m_IdeaGroups.end());
	}
	const std::vector<const CIdea*>& ideas = group->GetIdeas();
	int& level = entry->second;
	// Ideas are taken strictly in group order. At level 2 only the idea at index 2 raises the
	// level, to 3; any other leaves it alone, though a requested history entry has already been
	// written.
	if (level >= 0 && level < group->GetIdeaCount() && ideas[static_cast<std::size_t>(level)] == idea)
		++level;
}

void CCountry::ChangeTag(const CCountryTag& tag)
{
	CGameState* state = CGameState::GetInstance();
	for (CUnit* unit : m_Units)
		unit->SetCountry(tag);
	// The loops run over copies because changing an owner or controller may alter the country's
	// own lists. Owned provinces are handed over from last to first.
	const std::vector<int> owned(m_OwnedProvinces.rbegin(), m_OwnedProvinces.rend());
	for (int id : owned)
	{
		if (CProvince* province = state->FindProvince(id))
			province->SetOwner(tag, province->GetOwnerSince(m_Tag), true, true, true);
	}
	const std::vector<int> controlled = m_ControlledProvinces;
	for (int id : controlled)
	{
		if (CProvince* province = state->FindProvince(id))
			province->SetController(tag, province->GetControllerSince(m_Tag), false);
	}
	const std::vector<int> cores = m_CoreProvinces;
	for (int id : cores)
	{
		if (CProvince* province = state->FindProvince(id))
			province->AddCore(tag, false);
	}
	// Set last, since the loops above look up ownership and control dates under the old tag.
	m_Tag = tag;
}

std::string CCountry::GetGovernmentName() const
{
	return m_Government->GetName(m_PrimaryCulture, m_Overlord.IsValid());
}

void CCountry::HoldElection()
{
	const int term = m_Government->GetDuration();
	// A term of 0 means the government holds no elections.
	if (m_OwnedProvinces.empty() || term == 0)
		return;
	const CDate& now = CGameState::GetInstance()->GetDate();
	// Computed in 64 bits so that a long term cannot overflow. The election falls due at exactly
	// this hour, not one later.
	const std::int64_t due = std::int64_t{m_LastElection.GetHours()} + std::int64_t{term} * CDate::HOURS_PER_YEAR;
	if (now.GetHours() < due)
		return;
	FireCountryOnAction("on_new_term_election", m_Tag);
	// The next term counts from this check, not from the due hour: an election due at hour 1000
	// but held at 1020 starts its term at 1020.
	m_LastElection = now;
}

void CCountry::SetMonarch(std::unique_ptr<CMonarch> monarch, bool withHistory)
{
	// Null asks for a generated ruler, so the country always leaves this method with one.
	if (!monarch)
	{
		monarch = std::make_unique<CMonarch>(m_Tag);
		monarch->AssignNextId();
		monarch->Randomise(Localise("LOCAL_LEADER"), 0);
	}
	// Copied before RetireMonarch, after which GetMonarch returns the "no ruler" object and the
	// old name could not be mourned.
	const std::string oldName = GetMonarch().GetName();
	RetireMonarch();
	if (withHistory)
	{
		auto* entry = new CCountryHistoryEntry(this, KEYWORD_MONARCH);
		// The history gets its own copy, because the original moves into m_Monarch below.
		entry->SetMonarch(std::make_unique<CMonarch>(*monarch));
		RecordHistory(entry);
	}
	SetMonarchValue(std::move(monarch), true);
	// Must follow the installation: the title and the skills in the message are read from the
	// current ruler.
	AnnounceMonarch(oldName);
	// The rulers the history installs while a game is set up call for no events.
	if (CGameState::GetInstance()->IsGameRunning())
		FireCountryOnAction("on_new_monarch", m_Tag);
	ReevaluateAI();
}

void CCountry::ReevaluateAI()
{
	// Skipped during setup, so governments and rulers installed then do not restart the AI one by
	// one.
	if (CGameState::GetInstance()->IsGameRunning())
		m_AI.Initialize();
}

void CCountry::SetMonarchValue(std::unique_ptr<CMonarch> monarch, bool clearConvert)
{
	// Unlike RetireMonarch, this destroys a ruler still in office without listing him as a
	// previous one. After RetireMonarch the pointer is already null and nothing happens.
	ForgetMonarch(std::move(m_Monarch));
	m_Monarch = std::move(monarch);
	if (clearConvert)
		m_Convert = false;
}

void CCountry::RetireMonarch()
{
	if (!m_Monarch)
		return;
	if (CLeader* leader = m_Monarch->GetLeader())
	{
		// A ruler who steps down no longer leads the armies.
		leader->Detach();
		RemoveLeader(leader);
	}
	// Leaves m_Monarch null until SetMonarchValue installs a successor.
	AddPreviousMonarch(std::move(m_Monarch));
}

void CCountry::AddPreviousMonarch(std::unique_ptr<CMonarch> monarch)
{
	if (!monarch)
		return;
	// A reference into the ruler, so it may be used only until the ruler is moved away below. Null
	// ids never count as duplicates; for a real id the ruler listed first stays and the newcomer
	// is dropped.
	const CIdPair& id = monarch->GetPair();
	const bool present = !id.IsNull() && std::any_of(m_PreviousMonarchs.begin(), m_PreviousMonarchs.end(),
											 [&id](const auto& previous) { return previous->GetPair() == id; });
	if (present)
		ForgetMonarch(std::move(monarch));
	else
		m_PreviousMonarchs.push_back(std::move(monarch));
}

void CCountry::DropLastPreviousMonarch()
{
	if (m_PreviousMonarchs.empty())
		return;
	// Taken out before the pop, which would otherwise destroy the ruler without withdrawing his
	// modifier.
	std::unique_ptr<CMonarch> last = std::move(m_PreviousMonarchs.back());
	m_PreviousMonarchs.pop_back();
	ForgetMonarch(std::move(last));
}

// Changes the tag on the country, its AI and its units only; provinces are left as they are,
// unlike in ChangeTag.
void CCountry::RetagPossessions(const CCountryTag& tag)
{
	m_Tag = tag;
	// The computer's memory of the country is of the country, under whichever tag.
	m_AI.SetCountry(tag);
	m_AIHardStrategy.SetCountry(tag);
	for (CUnit* unit : m_Units)
		unit->SetCountry(tag);
}

void CCountry::SwapColors(CCountry& other)
{
	std::swap(m_Color, other.m_Color);
	std::swap(m_HasColor, other.m_HasColor);
	std::swap(m_ColorSlots, other.m_ColorSlots);
}

void CCountry::RemoveHistoricalFriend(const CCountryTag& tag)
{
	const auto found = std::find(m_HistoricalFriends.begin(), m_HistoricalFriends.end(), tag);
	if (found != m_HistoricalFriends.end())
		m_HistoricalFriends.erase(found);
}

void CCountry::RemoveHistoryDecision(const std::string& name)
{
	const auto found = std::find(m_HistoryDecisions.begin(), m_HistoryDecisions.end(), name);
	if (found != m_HistoryDecisions.end())
		m_HistoryDecisions.erase(found);
}

void CCountry::SetIdeaPoints(CFixedPoint points)
{
	// Points never go below zero.
	m_IdeaPoints = std::max(points, CFixedPoint());
}

void CCountry::AddHistoryEntry(CHistoryEntry* entry, const CDate& date)
{
	m_History->SetOwnDate(date);
	// Only the newest block is considered. Two entries in a row on one date share a block, but an
	// entry whose date matches an older block gets a new one at the end.
	const auto* last = m_History->GetChildren().GetTail();
	if (last != nullptr && last->m_Value->GetDate() == date && last->m_Value->IsDateBlock())
	{
		last->m_Value->TakeEntry(entry);
		return;
	}
	auto* block = new CHistoryDateBlock(CHistoryEntry::FAMILY_COUNTRY, KEYWORD_COUNTRY, *m_History);
	block->SetDate(date);
	block->TakeEntry(entry);
	m_History->TakeEntry(block);
	block->SetDate(date);
}

void CCountry::ClearPreviousMonarchs()
{
	// Leaves null pointers behind, which the clear then removes.
	for (auto& monarch : m_PreviousMonarchs)
		ForgetMonarch(std::move(monarch));
	m_PreviousMonarchs.clear();
}

void CCountry::ForgetMonarch(std::unique_ptr<CMonarch> monarch)
{
	if (!monarch)
		return;
	// Contributors are matched by address, not by value, so this must run while the ruler still
	// exists; he is destroyed when the method returns.
	const CModifier& source = monarch->GetModifier();
	for (const CModifier* counted : m_Modifier.GetContributors())
	{
		if (counted == &source)
		{
			m_Modifier.Subtract(source);
			// Leaves at once, as subtracting may change the list being walked.
			return;
		}
	}
}

void CCountry::AnnounceMonarch(const std::string& oldName)
{
	CMessageParameterList parameters;
	parameters.Assign(GetMessageParameters());
	parameters.Add("TITLE", GetRulerTitle());
	if (m_Government->HasRepublicanName())
	{
		parameters.Add("RISE", Localise("MONARCH_HOW_PRES"));
		parameters.Add("ACTION", Localise("MONARCH_ACTION_PRES"));
		// The parameter is added empty, so the shared message text still finds a value for it.
		parameters.Add("MOURN", std::string());
	}
	else
	{
		parameters.Add("RISE", Localise("MONARCH_HOW_KING"));
		parameters.Add("ACTION", Localise("MONARCH_ACTION_KING"));
		parameters.Add("MOURN", Localise1("NEWMON_MOURN", "OLD", oldName));
	}
	const char* type = "NEWMONOTHER";
	// Skills and verdict are given only for the local player's own ruler.
	if (IsLocalPlayerCountry())
	{
		const CMonarch& monarch = GetMonarch();
		parameters.Add("ADM", std::to_string(monarch.GetADM()));
		parameters.Add("MIL", std::to_string(monarch.GetMIL()));
		parameters.Add("DIP", std::to_string(monarch.GetDIP()));
		parameters.Add("STAT", MonarchVerdict(monarch));
		type = "NEWMON";
	}
	// The action holds a bare pointer to this country, which must outlive it.
	DisplayCountryMessage(type, parameters, [this](const CMessageValue& message) { return GotoMessageCountryCapital(message); });
}

void CCountry::AddIdeaPoints(CFixedPoint delta)
{
	// A cost above the balance empties it: 3 points less 5 leaves 0.
	m_IdeaPoints = std::max(m_IdeaPoints + delta, CFixedPoint());
}

bool CCountry::HasIdea(const CIdea& idea) const
{
	for (const auto& [group, level] : m_IdeaGroups)
	{
		const std::vector<const CIdea*>& ideas = group->GetIdeas();
		// At level 2 only the first two ideas are searched; the minimum keeps the end inside a
		// list shorter than the level.
		const auto end = ideas.begin() + std::min(level, static_cast<int>(ideas.size()));
		if (std::find(ideas.begin(), end, &idea) != end)
			return true;
	}
	return false;
}

void CCountry::LowerIdea(const CIdea& idea)
{
	for (auto& [group, level] : m_IdeaGroups)
	{
		const std::vector<const CIdea*>& ideas = group->GetIdeas();
		// Only the idea taken last can be given back: at level 3 that is index 2. Lowering for an
		// earlier one would remove the wrong idea, so nothing happens.
		if (level > 0 && level <= static_cast<int>(ideas.size()) && ideas[static_cast<std::size_t>(level - 1)] == &idea)
		{
			--level;
			return;
		}
	}
}
