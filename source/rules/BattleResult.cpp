/*
 * Saves and loads one battle's outcome and turns a side's losses into its score. Members are
 * written under keywords that ReadMember accepts back, and Read settles the location once the
 * members are in. Provinces are stored by id and looked up in the game state, so its province list
 * must be filled before a result is read.
 */
#include "rules/BattleResult.h"

#include "core/Log.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <cstdint>

namespace
{
// Losses are counted in men on land and ships at sea: the divisors make a man worth 0.080 and a ship 1/15000.
constexpr std::int64_t kLandScoreDivisor = 25000;
constexpr std::int64_t kNavalScoreDivisor = 30000000;

// The province of a saved id; an unknown id is logged and gives province 0.
CProvince* FindProvince(int id)
{
	const std::vector<CProvince*>& provinces = CGameState::GetInstance()->GetProvinces();
	if (id >= 0 && id < static_cast<int>(provinces.size()))
		return provinces[id];
	CLog("battleresult", __LINE__, LOG_ERROR) << "Province " << id << " referenced but does nor exist" << std::endl;
	// The result is null only when the list is empty or its first entry is null.
	return provinces.empty() ? nullptr : provinces[0];
}
}

void CBattleResult::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_NAME, m_Name);
	// A missing location is saved as 0, so it comes back as province 0 and not as null.
	writer.WriteInt(KEYWORD_LOCATION, m_Location != nullptr ? m_Location->GetId() : 0);
	writer.WriteBool(KEYWORD_RESULT, m_Result);
	writer.WriteObject(KEYWORD_ATTACKER, m_Attacker);
	writer.WriteObject(KEYWORD_DEFENDER, m_Defender);
	writer.WriteFixedPoint(KEYWORD_SCORE, m_Score);
	writer.WriteString(KEYWORD_DATE, m_Date.ToString());
}

void CBattleResult::Read(CScriptReader& reader)
{
	CPersistent::Read(reader);
	// The flag is set only after an id was read, so a missing or unreadable location falls back to
	// province 0.
	if (!m_LocationRead)
		m_Location = FindProvince(0);
}

void CBattleResult::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_SCORE:
		reader.ReadFixedPoint(m_Score);
		break;
	case KEYWORD_DATE:
		reader.ReadDate(m_Date);
		break;
	case KEYWORD_LOCATION:
	{
		int id = 0;
		if (reader.ReadInt(id))
		{
			m_Location = FindProvince(id);
			m_LocationRead = true;
		}
		break;
	}
	case KEYWORD_ATTACKER:
		reader.ReadObject(m_Attacker);
		break;
	case KEYWORD_DEFENDER:
		reader.ReadObject(m_Defender);
		break;
	case KEYWORD_RESULT:
		// Any other value leaves m_Result unchanged.
		if (reader.GetValueType() == KEYWORD_YES || reader.GetValueType() == KEYWORD_WIN)
			m_Result = true;
		break;
	default:
		SkipUnknownBattleResultKey(reader);
		break;
	}
}

CFixedPoint CBattleResult::ComputeScore(bool naval, bool defenderSide)
{
	const CBattleResultSide& side = defenderSide ? m_Defender : m_Attacker;
	const std::int64_t lost = side.GetLosses().GetMaximumTotal();
	const std::int64_t divisor = naval ? kNavalScoreDivisor : kLandScoreDivisor;
	// The sum runs in 64 bits because 2000 men already reach 4000000000 before the division. On
	// land 1000 men give 2000000000 / 25000 = 80000 raw, or 80.000. At sea the division drops the
	// remainder: 14 ships give 0 and 15 give 1 raw.
	m_Score = CFixedPoint::FromRaw(static_cast<std::int32_t>(lost * 1000 * 2000 / 1000 * 1000 / divisor));
	return m_Score;
}
