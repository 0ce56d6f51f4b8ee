/*
 * Fills an event from its script block one key at a time, registers it under its id, and runs or
 * describes its options by index. ReadMember hands nested blocks to the trigger, mean time and
 * option objects, which read themselves. Find works only for events whose id was read, because
 * that key does the registering.
 */
#include "effects/Event.h"

#include "core/Log.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
bool ReadYes(CScriptReader& reader)
{
	// The match is exact: "Yes" or "1" reads as false.
	const bool yes = reader.GetValueText() == "yes";
	reader.SkipValue();
	return yes;
}

std::string ReadText(CScriptReader& reader)
{
	std::string text(reader.GetValueText());
	reader.SkipValue();
	return text;
}
}

CEvent::~CEvent() = default;

CEvent* CEvent::Find(int id)
{
	// The cast gives null both for an unused id and for a registered object that is not an event.
	return dynamic_cast<CEvent*>(FindObjectById(CIdPair(ID_TYPE, static_cast<std::uint32_t>(id))));
}

void CEvent::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_ID:
		// A number that fails to parse registers nothing. With "id = 1001" the event is found
		// under {40, 1001}.
		if (reader.ReadInt(m_EventId))
			Create(CIdPair(ID_TYPE, static_cast<std::uint32_t>(m_EventId)));
		reader.SkipValue();
		break;
	case KEYWORD_TRIGGER:
		m_Trigger.Read(reader);
		break;
	case KEYWORD_MEAN_TIME_TO_HAPPEN:
		m_MeanTimeToHappen.Read(reader);
		break;
	case KEYWORD_OPTION:
	{
		// Options are numbered in file order: the first block becomes index 0. That index is what
		// commands and ExecuteOption use, so the order must hold.
		auto option = std::make_unique<CEventOption>();
		option->Read(reader);
		m_Options.push_back(std::move(option));
		break;
	}
	case KEYWORD_TITLE:
		m_Title = ReadText(reader);
		break;
	case KEYWORD_DESC:
		m_Description = ReadText(reader);
		break;
	case KEYWORD_IMMEDIATE:
		m_Immediate.Read(reader);
		break;
	case KEYWORD_IS_TRIGGERED_ONLY:
		m_TriggeredOnly = ReadYes(reader);
		break;
	case KEYWORD_MAJOR:
		m_Major = ReadYes(reader);
		break;
	case KEYWORD_FIRE_ONLY_ONCE:
		m_FireOnlyOnce = ReadYes(reader);
		break;
	case KEYWORD_EXCLUSIVE:
		m_Exclusive = ReadYes(reader);
		break;
	default:
		CLog("event", __LINE__, LOG_ERROR) << "Error: \"" << reader.GetKey().text << "\" in file: \""
										   << reader.GetFileName() << "\" near line: " << reader.GetLine() << std::endl;
		// A block goes whole: its statements are no keys of the event.
		reader.SkipValue();
		break;
	}
}

void CEvent::WriteMembers(CScriptWriter& writer) const
{
	// The trigger, options and texts are left out, as they come from the event files.
	CId::WriteMembers(writer);
}

const CEventOption* CEvent::GetOption(int index) const
{
	if (index < 0 || index >= GetNumOptions())
		return nullptr;
	return m_Options[static_cast<std::size_t>(index)].get();
}

void CEvent::ExecuteOption(CScriptScope& scope, int index)
{
	if (index < 0)
		ExecuteImmediate(scope);
	else if (index < GetNumOptions())
		m_Options[static_cast<std::size_t>(index)]->Execute(scope, index);
}

std::string CEvent::DescribeOption(CScriptScope& scope, int index)
{
	if (index < 0)
		return m_Immediate.DescribeEffects(scope, 0);
	if (index >= GetNumOptions())
		return std::string();
	return m_Options[static_cast<std::size_t>(index)]->DescribeEffects(scope, index);
}
