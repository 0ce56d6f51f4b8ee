/*
 * Sets a user's status to banned or normal for an administrator, then answers with the user's
 * entry. Execute writes the status, reads the entry back and replies; for a ban it also notifies
 * the user and logs him out if he is logged in. The default game and other games use different
 * statements, and the same choice governs the write, the read and the decoding of the row.
 */
#include "metaserver/BanUserCommand.h"

#include "metaserver/FindUserResponseCommand.h"
#include "metaserver/LobbyText.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/MetaserverUser.h"
#include "metaserver/NotConnectedCommand.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CBanUserCommand::CBanUserCommand()
	: CMetaserverCommand(KEYWORD_BANUSER)
{
}

CBanUserCommand::CBanUserCommand(std::string name, bool ban, std::string user, std::string_view password)
	: CMetaserverCommand(KEYWORD_BANUSER, std::move(user), password)
	, m_Name(std::move(name))
	, m_Ban(ban)
{
}

void CBanUserCommand::WriteMembers(CScriptWriter& writer) const
{
	CMetaserverCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_USER, m_Name);
	writer.WriteBool(KEYWORD_TYPE, m_Ban);
}

void CBanUserCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_USER:
		ReadLobbyText(reader, m_Name);
		break;
	case KEYWORD_TYPE:
		reader.ReadBool(m_Ban);
		break;
	default:
		CMetaserverCommand::ReadMember(reader, keyword);
		break;
	}
}

void CBanUserCommand::Execute()
{
	CMetaserverDatabase* database = CMetaserverDatabase::Get();
	if (database == nullptr || !IsValidLobbyUserName(m_Name) || FindCheckedAdministrator() == nullptr)
		return;
	const bool defaultGame = database->IsDefaultGame();
	try
	{
		// A failure here is only logged and the work goes on, so the answer shows whatever status
		// the database then holds.
		database->Query(defaultGame ? STATEMENT_SET_USER_STATUS : STATEMENT_SET_GAME_USER_STATUS, {m_Ban ? "ban" : "normal", m_Name});
	}
	catch (const CDatabaseException&)
	{
		LogMetaserverFailure(__LINE__, "Failed to ban user " + m_Name);
	}
	const EMetaserverStatement read = defaultGame ? STATEMENT_USER_BY_NAME : STATEMENT_GAME_USER_BY_NAME;
	CQueryResult rows;
	try
	{
		rows = database->Query(read, {m_Name});
	}
	catch (const CDatabaseException&)
	{
		LogMetaserverFailure(__LINE__, std::string("Query ") + GetMetaserverStatement(read).name + " cause exception");
	}
	// Empty both for an unknown name and for a failed query; either way no answer is sent.
	if (rows.GetRows().empty())
		return;
	PostReply(new CFindUserResponseCommand(CLobbyUserInfo::FromUserRow(rows.GetFirstRow(), defaultGame), GetTargetHost(), GetTargetPort(), 0));
	CMetaserverApplication* application = FindMetaserverApplication();
	// Lifting a ban looks up nobody, so only a ban can end a session.
	CMetaserverUser* banned = m_Ban ? application->FindUser(m_Name) : nullptr;
	if (banned == nullptr)
		return;
	LogMetaserverFailure(__LINE__, "User " + m_Name + " is banned and logged out");
	// Goes to the banned user's own address, taken while he is still logged in, not to the
	// administrator's.
	PostReply(new CNotConnectedCommand(banned->GetHost(), banned->GetPort()));
	application->Logout(*banned);
}

CCommand* CBanUserCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
