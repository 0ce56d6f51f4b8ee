/*
 * Reads a flag name and a number of days, and gives derived triggers the age check and the tooltip
 * line; they choose which flag set is asked.
 */
#include "triggers/HadFlagTrigger.h"

#include "core/Date.h"
#include "rules/Flags.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <cstdint>

void CHadFlagTrigger::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_FLAG:
		reader.ReadString(m_Flag);
		break;
	case KEYWORD_DAYS:
		reader.ReadInt(m_Days);
		break;
	default:
		// The value must be consumed, or the reader would take it for the next key.
		reader.SkipValue();
		break;
	}
}

bool CHadFlagTrigger::HasHadFlag(const CFlags& flags) const
{
	const CDate set = flags.GetFlagDate(m_Flag);
	if (set.GetYear() < 3)
		return false;
	// In 64 bits: many days must not wrap the date round.
	const std::int64_t due = std::int64_t{set.GetHours()} + std::int64_t{m_Days} * CDate::HOURS_PER_DAY;
	// Holds from the very hour the days are full.
	return GetGameDate().GetHours() >= due;
}

std::string CHadFlagTrigger::GetAgeLine(const char* key, const char* negatedKey, bool negated) const
{
	return Localise2(negated ? negatedKey : key, "FLAG", m_Flag, "DAYS", std::to_string(m_Days)) + "\n";
}
