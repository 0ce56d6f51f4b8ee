/*
 * Asks the server to end a user's session; the name travels beside the base command's user fields,
 * and Execute logs the user out only when the base finds him and the name equals his own.
 */
#include "metaserver/LogoutCommand.h"

#include "metaserver/LobbyText.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverUser.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CLogoutCommand::CLogoutCommand()
	: CMetaserverCommand(KEYWORD_LOGOUT)
{
}

// The base is initialized before the member, so it reads the name before the move empties it.
CLogoutCommand::CLogoutCommand(std::string user, std::string_view password)
	: CMetaserverCommand(KEYWORD_LOGOUT, user, password)
	, m_Name(std::move(user))
{
}

void CLogoutCommand::WriteMembers(CScriptWriter& writer) const
{
	CMetaserverCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_NAME, m_Name);
}

void CLogoutCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_NAME)
		ReadLobbyText(reader, m_Name);
	else
		CMetaserverCommand::ReadMember(reader, keyword);
}

void CLogoutCommand::Execute()
{
	CMetaserverUser* user = FindCheckedUser();
	if (user != nullptr && user->GetName() == m_Name)
		FindMetaserverApplication()->Logout(*user);
}

CCommand* CLogoutCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
