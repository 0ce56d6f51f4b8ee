/*
 * Fills a combat command from script, one statement at a time: each known keyword goes to its
 * member, and any other key is tried as a phase word with a modifier block. Event names become
 * pointers during reading, so the event database has to be filled before the commands are read.
 */
#include "rules/CombatCommand.h"

#include "core/Log.h"
#include "rules/CombatCommandDatabase.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CCombatCommand::CCombatCommand(std::string name, int index)
	: m_Name(std::move(name))
	, m_LocalisedName(LocaliseKey(m_Name))
	, m_Index(index)
{
}

const CModifier& CCombatCommand::GetModifier(int phase) const
{
	return phase >= 0 && phase < NUM_PHASES ? m_Modifiers[phase] : m_Modifiers[1];
}

void CCombatCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_POTENTIAL:
		reader.ReadObject(m_Potential);
		return;
	case KEYWORD_ALLOW:
		reader.ReadObject(m_Allow);
		return;
	case KEYWORD_CHANCE:
		reader.ReadObject(m_Chance);
		return;
	case KEYWORD_SPRITE:
		reader.ReadInt(m_Sprite);
		return;
	case KEYWORD_LAND:
		reader.ReadBool(m_Land);
		return;
	case KEYWORD_NAVAL:
		reader.ReadBool(m_Naval);
		return;
	case KEYWORD_EVENT:
	{
		const std::string name(reader.GetValueText());
		const CCombatEvent* event = CCombatCommandDatabase::GetInstance()->FindEvent(name);
		// "no_event" can be found by name but has index 0, so IsValid turns it away like an
		// unknown name.
		if (event != nullptr && event->IsValid())
			m_Events.push_back(event);
		else
			CLog("combatcommanddatabase", __LINE__, LOG_ERROR) << "Cannot find combat event: " << name << " in: " << m_Name
															  << std::endl;
		return;
	}
	default:
		break;
	}
	const int phase = GetPhaseFromToken(keyword);
	// A key that is no phase word gives 3, which fails the bound and keeps m_Modifiers from being
	// indexed past its end. A phase word without a brace block is skipped too.
	if (phase < NUM_PHASES && reader.GetValueType() == TOKEN_OPEN_BRACE)
		reader.ReadObject(m_Modifiers[phase]);
	else
		reader.SkipUnexpected();
}
