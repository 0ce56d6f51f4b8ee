/*
 * Brings one user's entry back to the client that asked. The type travels with the entry
 * unchanged, and Execute picks the receiver by it, so the answer to a ladder search of type 1 goes
 * to the receiver for type 1.
 */
#include "metaserver/FindUserResponseCommand.h"

#include "metaserver/AllUserListCommand.h"
#include "metaserver/MetaserverHandler.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CFindUserResponseCommand::CFindUserResponseCommand()
	: CMetaserverReply(KEYWORD_FINDUSERRESPONCE, 0, 0)
{
}

CFindUserResponseCommand::CFindUserResponseCommand(const CLobbyUserInfo& user, uint32_t host, uint16_t port, uint8_t type)
	: CMetaserverReply(KEYWORD_FINDUSERRESPONCE, host, port)
	, m_User(user)
	, m_Type(type)
{
}

void CFindUserResponseCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteObject(KEYWORD_USER, m_User);
	writer.WriteInt(KEYWORD_TYPE, m_Type);
}

void CFindUserResponseCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_USER:
		reader.ReadObject(m_User);
		break;
	case KEYWORD_TYPE:
		reader.ReadDigit(m_Type);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

void CFindUserResponseCommand::Execute()
{
	// An empty entry is handed on as well, so OnUserFound must be ready for a user who wasn't
	// found. Without a receiver the answer is dropped.
	if (CMetaserverHandler* receiver = FindUserListReceiver(m_Type))
		receiver->OnUserFound(m_User);
}

CCommand* CFindUserResponseCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
