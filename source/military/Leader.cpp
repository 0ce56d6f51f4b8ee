/*
 * Keeps leaders: their ids, traits, experience, place in a unit and saved form. Battle experience
 * may raise or add a trait, and each change of the traits rebuilds the summed modifier. Leaders
 * are found through the id registry, and one counter hands out new numbers, which reading a saved
 * leader pushes upward. Leader and unit refer to each other, so leaving a unit goes through
 * Detach, which clears both ends. Empty slots share one placeholder object, which never leaves a
 * unit and commands nothing.
 */
#include "military/Leader.h"

#include "core/Log.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/TraitDatabase.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <mutex>

namespace
{
// Experience beyond this earns a leader without traits its first trait.
constexpr CFixedPoint BASE_THRESHOLD = CFixedPoint::FromRaw(750);
// How often a leader tries the candidate traits before it gives up for the time.
constexpr int TRAIT_ATTEMPTS = 10;
const CIdPair NO_LEADER_ID(CLeader::ID_TYPE, 0);

// Starts at 1 because number 0 belongs to the placeholder.
std::atomic<std::int32_t> g_NextLeaderId{1};

class CNoLeader : public CLeader
{
public:
	CNoLeader() { SetName("NO_LEADER"); }
	bool IsReal() const override { return false; }
};

CNoLeader* MakeNoLeader()
{
	auto* noLeader = new CNoLeader();
	noLeader->Create(NO_LEADER_ID);
	return noLeader;
}

// Held over the lookup and the registration together, so two threads cannot both find the
// placeholder missing and register it twice.
std::mutex& NoLeaderLock()
{
	static std::mutex lock;
	return lock;
}

// A draw of the synchronised stream below the bound, which is above 0.
int SynchedDraw(int bound)
{
	return GetSynchedRandom() % bound;
}

std::string FileOf(const CScriptReader& reader)
{
	return reader.GetFileName();
}
}

CLeader::CLeader() = default;

CLeader::~CLeader()
{
	Detach();
}

CFixedPoint CLeader::GetRecruitCost(int kind, const CCountryTag& country)
{
	(void)kind;
	(void)country;
	return CFixedPoint(1);
}

CLeader* CLeader::GetNoLeader()
{
	// Made once, also when worker threads build the first scopes; never deleted, as units point at it to the end.
	static CNoLeader* const noLeader = MakeNoLeader();
	return noLeader;
}

void CLeader::RegisterNoLeader()
{
	CLeader* noLeader = GetNoLeader();
	std::lock_guard lock(NoLeaderLock());
	// Comparing with the object itself also catches an id that now leads to something else.
	if (FindObjectById(NO_LEADER_ID) != noLeader)
		noLeader->Create(NO_LEADER_ID);
}

CLeader* CLeader::Find(int number)
{
	// A negative number is refused before the cast, which would turn it into a large valid-looking
	// id.
	return number >= 0 ? Find(CIdPair(ID_TYPE, static_cast<std::uint32_t>(number))) : nullptr;
}

CLeader* CLeader::Find(const CIdPair& pair)
{
	// An id registered to an object of another class gives null, just like an unknown id.
	return dynamic_cast<CLeader*>(FindObjectById(pair));
}

std::int32_t CLeader::GetNextId()
{
	return g_NextLeaderId.load();
}

void CLeader::SetNextId(std::int32_t next)
{
	g_NextLeaderId.store(next);
}

void CLeader::AssignNewId()
{
	// The fetch and the increment are one atomic step, so simultaneous callers get different
	// numbers.
	Create(CIdPair(ID_TYPE, static_cast<std::uint32_t>(g_NextLeaderId.fetch_add(1))));
}

std::string CLeader::GetName() const
{
	return LocaliseKey(m_Name);
}

bool CLeader::HasTrait(const CTrait* trait) const
{
	return std::find(m_Traits.begin(), m_Traits.end(), trait) != m_Traits.end();
}

bool CLeader::AddTrait(const CTrait* trait)
{
	if (HasTrait(trait))
	{
		CLog("leader", __LINE__, LOG_ERROR) << "Trait already present on the leader:" << GetName() << " - " << trait->GetName()
											<< std::endl;
		return false;
	}
	m_Traits.push_back(trait);
	RebuildModifier();
	return true;
}

const CTrait* CLeader::UpgradeTrait(int group, int level)
{
	// The level is an exclusive bound: a trait already at it is not raised. Only the first match
	// counts, even if a later trait of the group could go up.
	const auto found = std::find_if(m_Traits.begin(), m_Traits.end(),
		[group, level](const CTrait* trait) { return trait->GetGroup() == group && trait->GetLevel() < level; });
	if (found == m_Traits.end())
		return CTraitDatabase::GetNullTrait();
	const CTrait* next = CTraitDatabase::GetInstance()->GetNextTrait(**found);
	// A leader holding the higher level already (a second trait of the group) keeps each trait once.
	if (!next->IsReal() || HasTrait(next))
		return CTraitDatabase::GetNullTrait();
	*found = next;
	// The new trait has taken the old one's place in the list, so the sum must be made again to
	// drop the old effect.
	RebuildModifier();
	return next;
}

void CLeader::RebuildModifier()
{
	// Summing from nothing keeps a replaced trait from leaving its share behind.
	m_Modifier.Clear();
	for (const CTrait* trait : m_Traits)
		m_Modifier.Add(*trait);
}

// Adds a random part of the amount, then tests it against a threshold that depends on the traits
// held. Past the threshold it tries either to raise a trait the leader owns or to gain one from
// the candidates. The draws come from the synchronised stream, so adding, dropping or reordering
// one shifts the results of those after it.
void CLeader::GainExperience(CFixedPoint amount)
{
	m_Experience += amount * GetSynchedRandomFixed();
	CFixedPoint threshold = BASE_THRESHOLD;
	int weight = 0;
	for (const CTrait* trait : m_Traits)
	{
		// The factor applies once for level 0 and once more per level, so a trait of level 2
		// applies it three times.
		for (int step = 0; step <= trait->GetLevel(); ++step)
			threshold = threshold * NMilitary::BASE_LEADER_LEVEL_UP_CHANCE;
		// The weight sets the chance of raising an owned trait: levels 0 and 1 give 2 + 3 = 5,
		// which against 20 candidates means a draw below 5 out of 20.
		weight += trait->GetLevel() + 2;
	}
	// Experience must pass the threshold; merely reaching it earns nothing.
	if (threshold >= m_Experience)
		return;

	const CTraitDatabase* database = CTraitDatabase::GetInstance();
	const std::vector<const CTrait*>& candidates = database->GetTraitList(IsAdmiral());
	const int count = static_cast<int>(candidates.size());
	const CTrait* gained = CTraitDatabase::GetNullTrait();
	// Without candidates there is nothing to draw from (and nothing to draw modulo).
	if (count > 0 && weight > 0 && SynchedDraw(count) < weight)
	{
		// A weight above 0 means there is at least one trait, so this draw has a valid bound.
		const CTrait* own = m_Traits[static_cast<std::size_t>(SynchedDraw(static_cast<int>(m_Traits.size())))];
		// One is added because the bound is exclusive; with the bare level the drawn trait itself
		// would not qualify.
		gained = UpgradeTrait(own->GetGroup(), own->GetLevel() + 1);
	}
	else if (count > 1)
	{
		// Also reached by a leader with traits whose first draw missed. Each attempt first tries
		// to raise a trait of the candidate's group, then to add the group's first trait.
		for (int attempt = 0; attempt < TRAIT_ATTEMPTS && !gained->IsReal(); ++attempt)
		{
			// The draw skips entry 0 of the list, which is why this branch needs at least two
			// candidates.
			const CTrait* candidate = candidates[static_cast<std::size_t>(1 + SynchedDraw(count - 1))];
			gained = UpgradeTrait(candidate->GetGroup(), candidate->GetLevel());
			if (gained->IsReal())
				break;
			const CTrait* first = database->GetFirstTraitOfGroup(*candidate);
			// A group the leader holds at its first level already is a failed attempt, not an error.
			if (first->IsReal() && !HasTrait(first) && AddTrait(first))
				gained = first;
		}
	}
	// After failed attempts the experience is kept, so the next gain can try again at once.
	if (!gained->IsReal())
		return;
	// A gained trait uses up all the experience, including what lay beyond the threshold.
	m_Experience = CFixedPoint();
	PostGainedTrait(*gained);
}

void CLeader::PostGainedTrait(const CTrait& trait) const
{
	// Only a leader standing in a unit of the player's own country is announced; any other gains
	// the trait silently.
	if (m_Unit == nullptr)
		return;
	const CCountryTag& tag = m_Unit->GetCountry();
	CCountry* country = tag.GetCountry();
	if (country == nullptr || tag.GetIndex() != CGameState::GetInstance()->GetPlayerTag().GetIndex())
		return;
	CProvince* location = m_Unit->GetLocation();
	CMessageParameterList parameters = country->GetMessageParameters();
	parameters.Add("LEADER", GetName());
	parameters.Add("TRAIT", trait.GetName());
	parameters.Add("UNIT", m_Unit->GetName());
	parameters.Add("LOCATION", location != nullptr ? location->GetName() : std::string());
	CMessageHandler* handler = CMessageHandler::GetInstance();
	const CMessageValue message(handler->GetMessageType("LEADER_GAINED_TRAIT"), parameters, tag, 0, location, CCountryTag(), 0,
		std::string(), m_Unit->GetPair());
	// The callback captures nothing and takes the province from the message it is given, so it
	// does not depend on this leader still existing when it runs.
	handler->DisplayMessage(message, [](const CMessageValue& shown) {
		if (const CProvince* province = shown.GetProvince())
			CGameState::GetInstance()->GetIdler()->CenterMapOn(*province);
		return true;
	});
}

CFixedPoint CLeader::GetProwess(bool offensive) const
{
	return CFixedPoint(offensive ? m_Offensive : m_Defensive) * NMilitary::BATTLEPROWESS_LEADERCOEFF;
}

CFixedPoint CLeader::GetTotalSkill() const
{
	// Skills of 3, 2 and 4 with traits of levels 0 and 2 total 11; a trait of level 0 adds
	// nothing.
	int total = m_Maneuver + m_Defensive + m_Offensive;
	for (const CTrait* trait : m_Traits)
		total += trait->GetLevel();
	return CFixedPoint(total);
}

int CLeader::GetCommandSize() const
{
	if (!IsReal() || m_Unit == nullptr)
		return 0;
	// The first slot found in this order decides the size. A leader attached to a unit but in none
	// of the four slots counts as 1.
	for (int slot : {CUnit::SLOT_COMMANDER, CUnit::FLANK_CENTRE, CUnit::FLANK_LEFT, CUnit::FLANK_RIGHT})
	{
		if (m_Unit->GetFlankLeader(slot) == this)
			return m_Unit->GetFlankSize(slot);
	}
	return 1;
}

bool CLeader::CanCommand(const CUnit& unit) const
{
	// A leader already in another unit must be detached before it can command this one.
	if (m_Unit != nullptr && m_Unit != &unit)
		return false;
	return !(IsGeneral() && unit.IsNavy()) && !(IsAdmiral() && unit.IsArmy());
}

void CLeader::Detach()
{
	if (!IsReal() || m_Unit == nullptr)
		return;
	CUnit* unit = m_Unit;
	// Cleared before the unit is told, so a call back into Detach during the release finds nothing
	// left to do.
	m_Unit = nullptr;
	unit->ReleaseLeaderSlot(this);
}

void CLeader::SetUnit(CUnit* unit)
{
	// Leaving comes first, since the old unit is known only through m_Unit. The new unit's slot is
	// not filled here.
	Detach();
	m_Unit = unit;
}

std::string CLeader::GetTypeText() const
{
	if (IsGeneral())
		return Localise("GENERAL");
	return Localise(IsAdmiral() ? "ADMIRAL" : "INACTIVE");
}

std::string CLeader::GetStatsText() const
{
	// The hex escapes end at Y and W because these are not hex digits; a colour letter from A to F
	// would be taken into the escape.
	return "\xA7Y" + GetTypeText() + " \xA7W" + GetName() + "\n" +
		   Localise3("LEADER_SOD_STATS", "MAN", std::to_string(m_Maneuver), "OFFENSIVE", std::to_string(m_Offensive),
			   "DEFENSIVE", std::to_string(m_Defensive)) +
		   "\n";
}

CTooltipInfo CLeader::GetTooltip() const
{
	CTooltipInfo tooltip;
	tooltip.text = GetStatsText();
	for (const CTrait* trait : m_Traits)
		tooltip.text += trait->GetName() + "\n";
	tooltip.text += m_Modifier.GetDescription(2);
	return tooltip;
}

void CLeader::WriteMembers(CScriptWriter& writer) const
{
	const CIdPair& pair = GetPair();
	// An id of the leader type is saved as a bare number, any other as a full id block, and ReadId
	// takes both forms. A null id is not written.
	if (pair.type == ID_TYPE)
		writer.WriteInt(KEYWORD_ID, static_cast<int>(pair.id));
	else if (!pair.IsNull())
		CId::WriteMembers(writer);
	writer.WriteString(KEYWORD_NAME, m_Name);
	if (IsGeneral() || IsAdmiral())
		writer.WriteKeywordValue(KEYWORD_TYPE, IsGeneral() ? KEYWORD_LAND : KEYWORD_SEA);
	writer.WriteInt(KEYWORD_MANEUVER, m_Maneuver);
	writer.WriteInt(KEYWORD_OFFENSIVE, m_Offensive);
	writer.WriteInt(KEYWORD_DEFENSIVE, m_Defensive);
	// Only the script names are saved. Reading them back through AddTrait rebuilds the modifier,
	// so the modifier itself needs no saving.
	for (const CTrait* trait : m_Traits)
		writer.WriteString(KEYWORD_ADD_TRAIT, trait->GetScriptName());
	writer.WriteString(KEYWORD_COUNTRY, m_Country.GetLetters());
	writer.WriteString(KEYWORD_PICTURE, m_Picture);
	// A keyword, not a plain yes or no: the reader takes only the keyword "yes", in text and binary alike.
	writer.WriteKeywordValue(KEYWORD_ENABLE, m_Enable ? KEYWORD_YES : KEYWORD_NO);
	writer.WriteFixedPoint(KEYWORD_EXPERIENCE, m_Experience);
}

void CLeader::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_ID:
		ReadId(reader);
		break;
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_PICTURE:
		reader.ReadString(m_Picture);
		break;
	case KEYWORD_MANEUVER:
		reader.ReadInt(m_Maneuver);
		break;
	case KEYWORD_OFFENSIVE:
		reader.ReadInt(m_Offensive);
		break;
	case KEYWORD_DEFENSIVE:
		reader.ReadInt(m_Defensive);
		break;
	case KEYWORD_ENABLE:
		m_Enable = reader.GetValue().type == KEYWORD_YES;
		break;
	case KEYWORD_EXPERIENCE:
		reader.ReadFixedPoint(m_Experience);
		break;
	case KEYWORD_TYPE:
		if (reader.GetValue().type == KEYWORD_LAND)
			m_Type = TYPE_GENERAL;
		else if (reader.GetValue().type == KEYWORD_SEA)
			m_Type = TYPE_ADMIRAL;
		else
			CLog("leader", __LINE__, LOG_ERROR) << "unknown leader-type '" << reader.GetValue().text << "' in file "
												<< FileOf(reader) << std::endl;
		break;
	case KEYWORD_COUNTRY:
		ReadCountry(reader);
		break;
	case KEYWORD_ADD_TRAIT:
		// A name the database does not know yields a trait that is not real and is dropped without
		// a log entry.
		if (const CTrait* trait = CTraitDatabase::GetInstance()->GetTrait(reader.GetValue().text); trait->IsReal())
			AddTrait(trait);
		break;
	case KEYWORD_COMMAND:
		// The value is skipped unread, without the error an unknown key gets.
		reader.SkipValue();
		break;
	default:
		CLog("leader", __LINE__, LOG_ERROR) << "leader: unknown command'" << reader.GetKey().text << "' in file "
											<< FileOf(reader) << " #" << reader.GetLine() << std::endl;
		reader.SkipValue();
		break;
	}
}

void CLeader::ReadId(CScriptReader& reader)
{
	CIdPair pair;
	if (reader.GetValue().type == TOKEN_OPEN_BRACE)
		reader.ReadId(pair);
	else
	{
		int number = 0;
		// An unreadable or negative number leaves the leader without an id, and PostRead then
		// assigns one.
		if (!reader.ReadInt(number) || number < 0)
			return;
		pair = CIdPair(ID_TYPE, static_cast<std::uint32_t>(number));
	}
	// The placeholder's id, and no id at all, stay for PostRead to replace.
	if (pair.IsNull() || pair == NO_LEADER_ID)
		return;
	Create(pair);
	// The counter never reaches numbers beyond its range, so only those below need raising it.
	const std::int64_t number = pair.id;
	// Reading id 57 while the counter stands at 40 moves it to 58, so new leaders do not collide
	// with loaded ones; a lower id leaves it alone.
	if (pair.type == ID_TYPE && number < INT32_MAX && number >= g_NextLeaderId.load())
		g_NextLeaderId.store(static_cast<std::int32_t>(number + 1));
}

void CLeader::ReadCountry(CScriptReader& reader)
{
	// A second country is logged but still replaces the first.
	if (m_Country.IsValid())
		CLog("leader", __LINE__, LOG_ERROR) << "Country is specified for a leader in '" << FileOf(reader) << "'." << std::endl;
	m_Country = CountryDatabase::GetInstance()->FindValidTag(reader.GetValue().text);
}

void CLeader::PostRead()
{
	// This must wait until the whole block is read, as the id may come after other members.
	if (!IsRegistered() || GetPair().IsNull())
		AssignNewId();
}
