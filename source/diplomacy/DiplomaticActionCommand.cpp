/*
 * Carries one diplomatic action through its life as a command: written by the sender, rebuilt by
 * the reader, checked, then run. The held pointer is never null, being either an owned action or
 * the shared placeholder, so methods use it without a test but must check for the placeholder
 * before deleting or writing it. A pending action that needs an answer is registered as an open
 * request when it runs; the answer comes in a later command, is valid only while a request with
 * the same terms is open, and closes it when run.
 */
#include "diplomacy/DiplomaticActionCommand.h"

#include "ai/AIDiplomacyAgent.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/DiplomaticActionFactory.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/DiplomaticAction.h"
#include "diplomacy/PlaceholderAction.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
// The refresh of everything the in-game view shows.
constexpr int REFRESH_ALL = 256;
}

CDiplomaticActionCommand::CDiplomaticActionCommand()
	: CCommand(KEYWORD_DIPLOMATICACTIONCOMMAND), m_Action(&CPlaceholderAction::GetShared())
{
}

CDiplomaticActionCommand::CDiplomaticActionCommand(std::unique_ptr<CDiplomaticAction> action)
	: CCommand(KEYWORD_DIPLOMATICACTIONCOMMAND), m_Action(&CPlaceholderAction::GetShared())
{
	// A null action leaves the placeholder in place, which keeps the pointer usable.
	if (action != nullptr)
		m_Action = action.release();
}

CDiplomaticActionCommand::CDiplomaticActionCommand(const CDiplomaticActionCommand& other)
	: CCommand(other), m_Action(&CPlaceholderAction::GetShared())
{
	if (!CPlaceholderAction::IsShared(other.m_Action))
	{
		std::unique_ptr<CDiplomaticAction> copy = other.m_Action->Clone();
		// Set explicitly, so the copy keeps the stamp whatever the action's Clone does with that
		// date.
		copy->SetLastCommandDate(other.m_Action->GetLastCommandDate());
		m_Action = copy.release();
	}
}

CDiplomaticActionCommand::~CDiplomaticActionCommand()
{
	// Switching to the placeholder deletes the action if it is owned.
	SetAction(&CPlaceholderAction::GetShared());
}

void CDiplomaticActionCommand::SetAction(CDiplomaticAction* action)
{
	if (!CPlaceholderAction::IsShared(m_Action))
		delete m_Action;
	m_Action = action;
}

void CDiplomaticActionCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	if (!CPlaceholderAction::IsShared(m_Action))
		writer.WriteObject(m_Action->GetType(), *m_Action);
}

void CDiplomaticActionCommand::ReadMember(CScriptReader& reader, int keyword)
{
	// Only while the placeholder is held is a keyword tried as an action. When the factory returns
	// the placeholder again, the key falls through to the base command, as does the keyword of a
	// second action.
	if (CPlaceholderAction::IsShared(m_Action))
	{
		SetAction(CreateDiplomaticAction(keyword));
		if (!CPlaceholderAction::IsShared(m_Action))
		{
			reader.ReadObject(*m_Action);
			return;
		}
	}
	CCommand::ReadMember(reader, keyword);
}

CCommand* CDiplomaticActionCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}

bool CDiplomaticActionCommand::IsValid() const
{
	const CDiplomaticAction& action = *m_Action;
	const int answer = action.GetAnswer();
	// The answer can come from a read block, where it may be any integer, so the range is checked
	// before the stages are told apart.
	if (answer < CDiplomaticAction::ANSWER_PENDING || answer > CDiplomaticAction::ANSWER_ACCEPTED)
		return false;
	const CCountry* original = NCommandFields::FindCountry(action.GetOriginal());
	const CCountry* recipient = NCommandFields::FindCountry(action.GetRecipient());
	if (original == nullptr || recipient == nullptr || NCommandFields::FindCountry(action.GetActor()) == nullptr)
		return false;
	if (original->GetNumOwnedProvinces() <= 0 || recipient->GetNumOwnedProvinces() <= 0)
		return false;
	// An answer needs no free route for a diplomat, but it needs its open request. Once a first
	// answer has run and closed that request, a second answer finds none and is refused, unless
	// another with the same terms is open.
	if (answer == CDiplomaticAction::ANSWER_PENDING)
	{
		if (original->IsDiplomatEnRoute(action.GetRecipient().GetIndex()))
			return false;
	}
	else if (CGameState::GetInstance()->GetDiplomacy().FindOpenRequest(action) == nullptr)
		return false;
	return action.CheckRules();
}

bool CDiplomaticActionCommand::IsAllowedFrom(int32_t machine) const
{
	const CGameState* state = CGameState::GetInstance();
	// An answer keeps the actor and recipient of its request, so here it is the recipient who
	// speaks.
	if (m_Action->GetAnswer() != CDiplomaticAction::ANSWER_PENDING)
		return state->MayActForCountry(machine, m_Action->GetRecipient());
	return state->MayActForCountry(machine, m_Action->GetOriginal()) &&
		state->MayActForCountry(machine, m_Action->GetActor());
}

void CDiplomaticActionCommand::Execute()
{
	CGameState* state = CGameState::GetInstance();
	// The rules are tested again at the moment of running; if they fail, no diplomat leaves,
	// nothing is queued, and only the view is refreshed.
	if (m_Action->CheckRules())
	{
		// Both flags are taken before the action runs, because its Execute is not const and could
		// change what they are read from.
		const bool request = m_Action->GetAnswer() == CDiplomaticAction::ANSWER_PENDING;
		const bool opensRequest = request && m_Action->NeedsAnswer();
		if (request && m_Action->GetType() != KEYWORD_CALLACTION)
			SendDiplomat();
		if (request)
			CAIDiplomacyAgent::RecordSentRequest(*m_Action);
		m_Action->Execute();
		CDiplomacy& diplomacy = state->GetDiplomacy();
		if (opensRequest)
			diplomacy.AddOpenRequest(m_Action->Clone());
		else if (!request)
			diplomacy.CloseOpenRequest(*m_Action);
		Deliver();
	}
	if (state->IsGameRunning())
		state->GetIdler()->RequestRefresh(REFRESH_ALL, 0);
}

int CDiplomaticActionCommand::GetCountedKind() const
{
	return m_Action->GetType();
}

void CDiplomaticActionCommand::SendDiplomat() const
{
	CCountry* original = NCommandFields::FindCountry(m_Action->GetOriginal());
	if (original == nullptr)
		return;
	// An action dated 3 March and run on 10 March counts from 10 March; one dated 12 March keeps
	// its own date.
	const CDate departure = std::max(m_Action->GetDate(), CGameState::GetInstance()->GetDate());
	original->SetDiplomatReturn(m_Action->GetRecipient().GetIndex(), departure);
	original->UseEnvoy(0);
}

void CDiplomaticActionCommand::Deliver() const
{
	const bool request = m_Action->GetAnswer() == CDiplomaticAction::ANSWER_PENDING;
	CCountry* country = NCommandFields::FindCountry(request ? m_Action->GetRecipient() : m_Action->GetActor());
	// The list gets its own clone, so a later pass can set an answer on it without touching this
	// command.
	if (country != nullptr)
		country->AddDiplomaticAction(m_Action->Clone());
}
