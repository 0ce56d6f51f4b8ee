/*
 * Carries one typed line from a user to the server. The sending side fills it through the long
 * constructor; the default one leaves the fields to ReadMember. Execute hands the text on only
 * after the user check and the id comparison.
 */
#include "metaserver/LobbyMessageCommand.h"

#include "metaserver/LobbyText.h"
#include "metaserver/MetaserverUser.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CLobbyMessageCommand::CLobbyMessageCommand()
	: CMetaserverCommand(KEYWORD_MESSAGE)
{
}

CLobbyMessageCommand::CLobbyMessageCommand(std::string text, uint32_t userId, std::string user, std::string_view password)
	: CMetaserverCommand(KEYWORD_MESSAGE, std::move(user), password)
	, m_Text(std::move(text))
	, m_UserId(userId)
{
}

void CLobbyMessageCommand::WriteMembers(CScriptWriter& writer) const
{
	CMetaserverCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_CHATTEXT, m_Text);
	writer.WriteUnsigned(KEYWORD_USER, m_UserId);
}

void CLobbyMessageCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_CHATTEXT:
		ReadLobbyText(reader, m_Text);
		break;
	case KEYWORD_USER:
		reader.ReadUnsigned(m_UserId);
		break;
	default:
		CMetaserverCommand::ReadMember(reader, keyword);
		break;
	}
}

void CLobbyMessageCommand::Execute()
{
	// A null user or an id that is not his drops the message without an answer. The cast brings
	// the signed database id to the type of m_UserId.
	CMetaserverUser* user = FindCheckedUser();
	if (user != nullptr && static_cast<uint32_t>(user->GetId()) == m_UserId)
		user->HandleText(m_Text);
}

CCommand* CLobbyMessageCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
