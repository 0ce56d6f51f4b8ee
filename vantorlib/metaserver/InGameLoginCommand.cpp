/*
 * Carries a user's name and password out of a running game and, on the server, passes them to the
 * application's login queue together with the reply target and the sender's machine.
 */
#include "metaserver/InGameLoginCommand.h"

#include "metaserver/LobbyText.h"
#include "metaserver/LoginQueue.h"
#include "metaserver/MetaserverApplication.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CInGameLoginCommand::CInGameLoginCommand()
	: CMetaserverCommand(KEYWORD_INGAMELOGIN)
{
}

void CInGameLoginCommand::WriteMembers(CScriptWriter& writer) const
{
	CMetaserverCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_NAME, m_Name);
	writer.WriteString(KEYWORD_PASSWORD, m_Password);
}

void CInGameLoginCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		ReadLobbyText(reader, m_Name);
		break;
	case KEYWORD_PASSWORD:
		ReadLobbyText(reader, m_Password);
		break;
	default:
		CMetaserverCommand::ReadMember(reader, keyword);
		break;
	}
}

void CInGameLoginCommand::Execute()
{
	// No user check comes first, because this command is what brings the user in. Where no
	// application is found, the command does nothing.
	if (CMetaserverApplication* application = FindMetaserverApplication())
		application->GetLogins().Start({m_Name, m_Password, GetTargetHost(), GetTargetPort(), GetSenderMachine(), nullptr});
}

CCommand* CInGameLoginCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
