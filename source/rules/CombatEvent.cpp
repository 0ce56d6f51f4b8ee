#include "rules/CombatEvent.h"

#include "core/Date.h"
#include "core/Log.h"
#include "gamestate/GameState.h"
#include "country/CountryTag.h"
#include "military/Leader.h"
#include "rules/CombatCommandDatabase.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
// Hours counted from this point (the date's origin moved by 5,000 years) fall on the hour of the day.
constexpr int HOUR_ORIGIN = 43800000;

std::string MessageKey(const std::string& name, int n)
{
	return name + "_MSG" + std::to_string(n);
}
}

CCombatEvent::CCombatEvent(std::string name, int index)
	: m_Name(std::move(name))
	, m_LocalisedName(LocaliseKey(m_Name))
	, m_Index(index)
{
	for (;; ++m_MessageCount)
	{
		const std::string key = MessageKey(m_Name, m_MessageCount);
		if (LocaliseKey(key) == key)
			break;
	}
	// The default event never strikes: it needs no texts.
	if (m_MessageCount == 0 && m_Index > 0)
		CLog("combatcommanddatabase", __LINE__, LOG_ERROR) << m_Name << " combat event has no message localisation." << std::endl;
}

void CCombatEvent::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_SPRITE:
		reader.ReadInt(m_Sprite);
		break;
	case KEYWORD_MODIFIER:
		reader.ReadObject(m_Modifier);
		break;
	case KEYWORD_CHANCE:
		reader.ReadObject(m_Chance);
		break;
	case KEYWORD_ALLOW:
		reader.ReadObject(m_Allow);
		break;
	case KEYWORD_NEXT:
		m_NextName = std::string(reader.GetValueText());
		break;
	default:
		reader.SkipUnexpected();
		break;
	}
}

std::string CCombatEvent::GetMessage(const CLeader* leader, int flank, const CDate& date) const
{
	if (m_MessageCount == 0 || leader == nullptr || !leader->IsReal())
		return std::string();
	// The variant is the report's look only: it comes from the stream that need not agree between machines.
	const int variant = CGameState::GetInstance()->GetUnsyncedRandom() % m_MessageCount;
	const int hour = ((date.GetHours() - HOUR_ORIGIN) % 24 + 24) % 24;
	return Localise5Key(MessageKey(m_Name, variant), "LEADER", leader->GetName(), "FLANK", Localise(GetFlankName(flank)),
		"DATE", date.ToString(), "HOUR", std::to_string(hour), "NATIONALITY", leader->GetCountry().GetAdjective());
}
