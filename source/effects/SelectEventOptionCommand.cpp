/*
 * Carries a chosen event option between machines and runs it there. The command keeps its own copy
 * of the firing's scope, which has to be its own root after every copy or read. IsValid checks the
 * event, the option and the province, then asks the event manager whether that firing still awaits
 * a choice. Execute uses up the awaited choice, reports it, restarts the generator and runs the
 * option, in that order.
 */
#include "effects/SelectEventOptionCommand.h"

#include "country/CommandFields.h"
#include "effects/Event.h"
#include "effects/EventManager.h"
#include "effects/EventText.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "map/Province.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CSelectEventOptionCommand::CSelectEventOptionCommand()
	: CCommand(KEYWORD_SELECT_EVENT_OPTION)
{
}

CSelectEventOptionCommand::CSelectEventOptionCommand(const CEvent& event, const CScriptScope& scope, int option)
	: CCommand(KEYWORD_SELECT_EVENT_OPTION)
	, m_Event(&event, event.GetTitle())
	, m_Option(option)
	, m_Scope(scope)
{
	// The copied scope still points at the caller's root, which may be gone by the time the
	// command runs.
	m_Scope.MakeRoot();
}

CSelectEventOptionCommand::CSelectEventOptionCommand(const CSelectEventOptionCommand& other)
	: CCommand(other)
	, m_Event(other.m_Event)
	, m_Option(other.m_Option)
	, m_Scope(other.m_Scope)
{
	// A plain member copy would leave the root pointing into the other command's scope or beyond,
	// and it would dangle once that command is destroyed.
	m_Scope.MakeRoot();
}

void CSelectEventOptionCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteObject(KEYWORD_EVENT, m_Event);
	writer.WriteInt(KEYWORD_OPTION, m_Option);
	writer.WriteObject(KEYWORD_SCOPE, m_Scope);
}

void CSelectEventOptionCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_EVENT:
		reader.ReadObject(m_Event);
		break;
	case KEYWORD_OPTION:
		reader.ReadInt(m_Option);
		break;
	case KEYWORD_SCOPE:
		reader.ReadObject(m_Scope);
		m_Scope.MakeRoot();
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

CCommand* CSelectEventOptionCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}

CEvent* CSelectEventOptionCommand::FindEvent() const
{
	// The cast gives null both when the reference resolves to nothing and when the object found is
	// not an event, so callers need a single null test.
	return dynamic_cast<CEvent*>(m_Event.Resolve());
}

bool CSelectEventOptionCommand::IsValid() const
{
	const CEvent* event = FindEvent();
	if (event == nullptr || m_Option < 0 || m_Option >= event->GetNumOptions())
		return false;
	// Province 0 means the scope has none and passes; only a non-zero number has to be found.
	if (m_Scope.GetProvinceId() != 0 && NCommandFields::FindProvince(m_Scope.GetProvinceId()) == nullptr)
		return false;
	return CEventManager::GetInstance()->IsChoiceAwaited(*event, m_Scope);
}

bool CSelectEventOptionCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->MayActForCountry(machine, m_Scope.GetCountryOrProvinceOwner());
}

void CSelectEventOptionCommand::Report(const CEvent& event)
{
	CMessageHandler* handler = CMessageHandler::GetInstanceIfCreated();
	if (handler == nullptr)
		return;
	const CCountryTag none;
	CMessageParameterList parameters;
	parameters.Add("COUNTRY", GetScopeCountryName(m_Scope));
	parameters.Add("EVENT", ReplaceEventTextVariables(event.GetTitle(), m_Scope, none));
	parameters.Add("EVENTDESC", ReplaceEventTextVariables(event.GetDescription(), m_Scope, none));
	parameters.Add("OPTION", ReplaceEventTextVariables(event.GetOption(m_Option)->GetName(), m_Scope, none));
	// The scope's own country, not THIS: a province event reports as another's even in the player's province.
	const char* type = nullptr;
	// The validity test matters when no country is set on either side: two "---" tags would share
	// an index and the event would count as the player's own.
	if (m_Scope.GetCountry().GetIndex() == CGameState::GetInstance()->GetPlayerTag().GetIndex() && m_Scope.GetCountry().IsValid())
		type = "EVENTHAPPENUS";
	else if (event.GetNumOptions() > 1)
		type = event.IsMajor() ? "MAJOREVENTHAPPENOTHEROPTION" : "EVENTHAPPENOTHEROPTION";
	else
		type = event.IsMajor() ? "MAJOREVENTHAPPENOTHER" : "EVENTHAPPENOTHER";
	const CMessageValue message(handler->GetMessageType(type), parameters, m_Scope.GetThisCountry(), 0, nullptr, none, 0,
		std::string());
	handler->DisplayMessage(message);
}

void CSelectEventOptionCommand::Execute()
{
	CEvent* event = FindEvent();
	// Execute does not call IsValid, so it makes sure of the event and option itself; Report reads
	// the option's name without a test.
	if (event == nullptr || event->GetOption(m_Option) == nullptr)
		return;
	// The choice is taken before the effects run, so while they run this firing no longer counts
	// as awaiting one.
	CEventManager::GetInstance()->TakeAwaitedChoice(*event, m_Scope);
	m_Scope.MakeRoot();
	Report(*event);
	// The copied scope may bring a generator that has already drawn, while a command read from a
	// message brings only the seed. Restarting from the seed puts both at the same first number.
	m_Scope.ResetRandom();
	event->ExecuteOption(m_Scope, m_Option);
}
