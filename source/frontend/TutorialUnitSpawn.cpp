/*
 * Turns a unit block into a unit on the map. Reading resolves the location, country and leader and
 * logs the unknown ones; Create then takes the empty unit from MakeUnit, gives it leader,
 * sub-units, name, place and country, and returns it to the caller. A location of 0 stops Create,
 * while a leader of 0 just leaves the leader slot unset.
 */
#include "frontend/TutorialUnitSpawn.h"

#include "core/Log.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/LeaderDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/Token.h"

namespace
{
// The unit's own leader's place among its leaders.
constexpr int TUTORIAL_OWN_LEADER_SLOT = 3;

void LogTutorialSpawn(const CScriptReader& reader, const char* what, const std::string& value)
{
	CLog("tutorial", __LINE__, LOG_ERROR) << what << value << " in file: " << reader.GetFileName() << " line " << reader.GetLine()
										  << std::endl;
}

// Gives the id of the first province with that name, or 0, which is free to mean none because ids
// below 1 are skipped.
int FindTutorialProvince(const std::string& name)
{
	for (const CProvince* province : CGameState::GetInstance()->GetProvinces())
		if (province != nullptr && province->GetId() > 0 && province->GetName() == name)
			return province->GetId();
	return 0;
}
}

void CTutorialUnitSpawn::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME: reader.ReadString(m_Name); break;
	case KEYWORD_LOCATION: ReadLocation(reader); break;
	case KEYWORD_COUNTRY: ReadCountry(reader); break;
	case KEYWORD_LEADER: ReadLeader(reader); break;
	default: CPersistent::ReadMember(reader, keyword); break;
	}
}

void CTutorialUnitSpawn::ReadRegiment(CScriptReader& reader)
{
	// The entry is added first so that the block is read straight into its place in the list.
	m_Regiments.emplace_back();
	reader.ReadObject(m_Regiments.back());
}

void CTutorialUnitSpawn::ReadLocation(CScriptReader& reader)
{
	const std::string text(reader.GetValueText());
	int id = 0;
	if (!CToken::ParseInt(text, id))
		id = FindTutorialProvince(text);
	const int count = static_cast<int>(CGameState::GetInstance()->GetProvinces().size());
	// The province list's size is the upper bound: with 3000 entries, ids 1 to 2999 are kept and
	// 3000 becomes 0.
	m_Location = id >= 1 && id < count ? id : 0;
	if (m_Location == 0)
		LogTutorialSpawn(reader, "Unknown location: ", text);
}

void CTutorialUnitSpawn::ReadCountry(CScriptReader& reader)
{
	const std::string text(reader.GetValueText());
	m_Country = CountryDatabase::GetInstance()->FindTag(text);
	// The text "---" may stand for no country, so it is not logged.
	if (!m_Country.IsValid() && text != "---")
		LogTutorialSpawn(reader, "Unknown country: ", text);
}

void CTutorialUnitSpawn::ReadLeader(CScriptReader& reader)
{
	const std::string text(reader.GetValueText());
	const CLeaderDatabase* leaders = CLeaderDatabase::GetInstance();
	int id = 0;
	if (!CToken::ParseInt(text, id))
	{
		const CLeader* leader = leaders->FindLeaderByName(text);
		if (leader == nullptr)
		{
			LogTutorialSpawn(reader, "Unknown leader: ", text);
			// Leaves m_Leader as it was.
			return;
		}
		id = leaders->GetLeaderId(text);
	}
	// An id written as a number has not been looked up until here; an unknown one becomes 0.
	m_Leader = leaders->GetLeader(id) != nullptr ? id : 0;
	if (m_Leader == 0)
		LogTutorialSpawn(reader, "Unknown leader: ", std::to_string(id));
}

std::unique_ptr<CUnit> CTutorialUnitSpawn::Create() const
{
	CGameState* state = CGameState::GetInstance();
	CProvince* location = state->FindProvince(m_Location);
	// Returning before a sub-unit is made or an id drawn means a failed spawn leaves nothing
	// behind.
	if (m_Location == 0 || location == nullptr)
		return nullptr;
	std::unique_ptr<CUnit> unit = MakeUnit();
	if (m_Leader != 0)
		unit->SetFlankLeader(TUTORIAL_OWN_LEADER_SLOT, CLeaderDatabase::GetInstance()->GetLeader(m_Leader));
	std::vector<CSubUnit*> subUnits;
	for (const CTutorialRegiment& regiment : m_Regiments)
	{
		subUnits.push_back(regiment.Create());
		subUnits.back()->SetCountry(m_Country);
	}
	unit->AddSubUnits(subUnits);
	unit->SetName(m_Name);
	unit->SetLocation(location, true);
	unit->SetCountry(m_Country);
	unit->Create(state->NewUnitId());
	location->SetFogOfWar(false);
	return unit;
}
