#include "metaserver/MetaserverCommand.h"

#include "core/Log.h"
#include "metaserver/MD5.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverIds.h"
#include "metaserver/MetaserverUser.h"
#include "metaserver/NotConnectedCommand.h"
#include "network/Server.h"
#include "network/Session.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <memory>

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
		reader.ReadString(m_VerifiedUser);
		break;
	case KEYWORD_VERIFIEDPASS:
		reader.ReadString(m_VerifiedPass);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CMetaserverCommand::CheckUser() const
{
	auto* application = dynamic_cast<CMetaserverApplication*>(FindObjectById(METASERVER_APPLICATION_ID));
	CMetaserverUser* user = application != nullptr ? application->FindUser(m_VerifiedUser) : nullptr;
	if (user == nullptr)
		return false;
	if (user->GetPasswordDigest() != m_VerifiedPass)
	{
		PostReply(new CNotConnectedCommand(GetTargetHost(), GetTargetPort()));
		return false;
	}
	user->ResetActivity();
	return true;
}

void CMetaserverCommand::PostReply(CCommand* reply) const
{
	PostMetaserverCommand(GetSourceName(), reply);
}

void PostMetaserverCommand(const std::string& sessionName, CCommand* command)
{
	std::unique_ptr<CCommand> owned(command);
	CSession* session = FindSession(sessionName);
	if (session == nullptr || session->GetNode() == nullptr)
	{
		CLog("metaservercommands", __LINE__, LOG_METASERVER) << "No session " << sessionName << " to send a reply through" << std::endl;
		return;
	}
	session->GetNode()->PostCommand(owned.release());
}
