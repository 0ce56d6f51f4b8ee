/*
 * Copies a message together with its action, and runs that action with the entry itself as the
 * message.
 */
#include "gamestate/MessageLogEntry.h"

CMessageLogEntry::CMessageLogEntry(const CMessageValue& message, CMessageAction action)
	: CMessageValue(message)
	, m_Action(std::move(action))
{
}

std::unique_ptr<CMessageValue> CMessageLogEntry::Clone() const
{
	return std::make_unique<CMessageLogEntry>(*this);
}

void CMessageLogEntry::RunAction() const
{
	// Calling an empty std::function would throw.
	if (m_Action)
		m_Action(*this);
}
