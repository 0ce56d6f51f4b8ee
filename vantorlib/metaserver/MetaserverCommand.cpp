/*
 * Ties a lobby request to the logged-in user it names and carries the answers back to the sender.
 * The name and digest travel as two script members. On the server a derived command asks
 * FindCheckedUser or FindCheckedAdministrator before it acts, and a null result means it must
 * stop. The administrator check builds on the user check and then asks the installed database.
 * Replies and log lines leave through the free functions at the end.
 */
#include "metaserver/MetaserverCommand.h"

#include "core/Log.h"
#include "metaserver/ClientLog.h"
#include "metaserver/LobbyText.h"
#include "metaserver/MD5.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/MetaserverUser.h"
#include "metaserver/NotConnectedCommand.h"
#include "network/Server.h"
#include "network/Session.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <memory>

namespace
{
	// The account types that may look users up and ban them: the login's name for an administrator
	// and the user lists' name.
	bool IsAdministratorType(const std::string& type)
	{
		return type == "admin" || type == "administrator";
	}
}

CMetaserverCommand::CMetaserverCommand(int type)
	: CCommand(type, 0, 0, true)
{
}

CMetaserverCommand::CMetaserverCommand(int type, std::string user, std::string_view password)
	: CCommand(type, 0, 0, true)
	, m_VerifiedUser(std::move(user))
	, m_VerifiedPass(MD5HexDigest(password))
{
}

void CMetaserverCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_VERIFIEDUSER, m_VerifiedUser);
	writer.WriteString(KEYWORD_VERIFIEDPASS, m_VerifiedPass);
}

void CMetaserverCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_VERIFIEDUSER:
		ReadLobbyText(reader, m_VerifiedUser);
		break;
	case KEYWORD_VERIFIEDPASS:
		ReadLobbyText(reader, m_VerifiedPass);
		break;
	default:
		// Members written by the base class come back through here, so a derived command that
		// overrides this must pass on the keywords it does not know.
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

void CMetaserverCommand::SetVerifiedFields(std::string user, std::string pass)
{
	// Both texts are stored as given; unlike the constructor with a password, nothing is hashed
	// here.
	m_VerifiedUser = std::move(user);
	m_VerifiedPass = std::move(pass);
}

std::string CMetaserverCommand::GetRequestClient() const
{
	CMetaserverApplication* application = FindMetaserverApplication();
	// The name is only what the command claims, so it counts as the account only if that user's
	// machine is also the sender's. Otherwise lines would count against whomever the command
	// names. The digest plays no part here.
	const CMetaserverUser* user = application != nullptr ? application->FindUser(m_VerifiedUser) : nullptr;
	if (user != nullptr && user->GetMachine() == GetSenderMachine())
		return CClientLog::AccountClient(m_VerifiedUser);
	return CClientLog::AddressClient(GetTargetHost());
}

CMetaserverUser* CMetaserverCommand::FindCheckedUser() const
{
	CMetaserverApplication* application = FindMetaserverApplication();
	CMetaserverUser* user = application != nullptr ? application->FindUser(m_VerifiedUser) : nullptr;
	// The connection is compared before the digest, so the notconnected reply below goes only to
	// the machine the user is logged in from.
	if (user == nullptr || user->GetMachine() != GetSenderMachine())
		return nullptr;
	if (user->GetPasswordDigest() != m_VerifiedPass)
	{
		PostReply(new CNotConnectedCommand(GetTargetHost(), GetTargetPort()));
		return nullptr;
	}
	// Reached only after both checks, so a refused command does not restart the user's activity
	// counter.
	user->ResetActivity();
	return user;
}

CMetaserverUser* CMetaserverCommand::FindCheckedAdministrator() const
{
	CMetaserverUser* user = FindCheckedUser();
	CMetaserverDatabase* database = CMetaserverDatabase::Get();
	if (user == nullptr || database == nullptr)
		return nullptr;
	try
	{
		// The type is queried at each call and not remembered, so a changed account type counts
		// from the next command on. A failed query is logged and refuses the request like a
		// missing right.
		if (IsAdministrator(*database, user->GetId()))
			return user;
	}
	catch (const CDatabaseException& failure)
	{
		LogMetaserverFailure(__LINE__, "Executing exception: " + failure.GetText());
		return nullptr;
	}
	LogMetaserverFailure(__LINE__, "User " + user->GetName() + " is no administrator");
	return nullptr;
}

bool CMetaserverCommand::IsAdministrator(CMetaserverDatabase& database, int32_t userId)
{
	// The default game reads the type with one statement and any other game with its own: "velmar"
	// takes STATEMENT_USER_TYPE_BY_ID.
	const EMetaserverStatement statement = database.IsDefaultGame() ? STATEMENT_USER_TYPE_BY_ID : STATEMENT_GAME_USER_TYPE_BY_ID;
	return IsAdministratorType(database.Query(statement, {userId}).GetCell(0, 0));
}

void CMetaserverCommand::PostReply(CCommand* reply) const
{
	PostMetaserverCommand(GetSourceName(), reply);
}

void PostMetaserverCommand(const std::string& sessionName, CCommand* command)
{
	// Owning the command from the start deletes it on the early return; release hands it over only
	// once a node is there to take it.
	std::unique_ptr<CCommand> owned(command);
	CSession* session = FindSession(sessionName);
	if (session == nullptr || session->GetNode() == nullptr)
	{
		LogMetaserverFailure(__LINE__, "No session " + sessionName + " to send a reply through");
		return;
	}
	session->GetNode()->PostCommand(owned.release());
}

void LogMetaserverLine(const char* sourceFile, int line, const std::string& text)
{
	CMetaserverApplication* application = FindMetaserverApplication();
	// The plain log is the fallback, used without an application or when LogRequestLine returns
	// false.
	if (application == nullptr || !application->LogRequestLine(sourceFile, line, text))
		CLog(sourceFile, line, LOG_METASERVER) << text << std::endl;
}

void LogMetaserverFailure(int line, const std::string& text)
{
	LogMetaserverLine("metaservercommands", line, text);
}
