#include "metaserver/RequestLoginCommand.h"

#include "metaserver/LobbyText.h"
#include "metaserver/LobbyUserInfo.h"
#include "metaserver/LoginQueue.h"
#include "metaserver/LoginResponseCommand.h"
#include "metaserver/MD5.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/MotdCommand.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <memory>

namespace
{
	// Answers a login through the session that read it: the result, then after a login the message
	// of the day. A login is counted in the game's users table; a refused one costs no database call.
	void AnswerLogin(const std::string& sessionName, const CObjectRef& loginClient, uint32_t host, uint16_t port, int result,
		int32_t userId, int retrySeconds, const std::string& deviceKey)
	{
		const int type = result == LOGIN_DONE ? ReadLoginUserType(userId) : LOBBY_USER_ORDINARY;
		if (result == LOGIN_DONE)
			CMetaserverDatabase::GetInstalled().Query(STATEMENT_COUNT_GAME_USER_LOGIN, {userId});
		auto* response = new CLoginResponseCommand(result, loginClient, host, port, static_cast<uint32_t>(userId), type);
		response->SetRetrySeconds(retrySeconds);
		response->SetDeviceKey(deviceKey);
		PostMetaserverCommand(sessionName, response);
		CMetaserverApplication* application = FindMetaserverApplication();
		if (result == LOGIN_DONE && application != nullptr)
			PostMetaserverCommand(sessionName, new CMotdCommand(application->GetMessageOfTheDay(), host, port));
	}
}

CRequestLoginCommand::CRequestLoginCommand()
	: CMetaserverCommand(KEYWORD_REQUESTLOGIN)
{
}

CRequestLoginCommand::CRequestLoginCommand(std::string name, std::string_view password, const CObjectRef& loginClient, std::string deviceKey)
	: CMetaserverCommand(KEYWORD_REQUESTLOGIN)
	, m_Name(std::move(name))
	, m_Password(MD5HexDigest(password))
	, m_LoginClient(loginClient)
	, m_DeviceKey(std::move(deviceKey))
{
	SetVerifiedFields("UNLOGGED", "UNLOGGED");
}

void CRequestLoginCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_NAME, m_Name);
	writer.WriteString(KEYWORD_PASSWORD, m_Password);
	writer.WriteObject(KEYWORD_LOGINCLIENT, m_LoginClient);
	if (!m_DeviceKey.empty())
		writer.WriteString(KEYWORD_KEY, m_DeviceKey);
}

void CRequestLoginCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		ReadLobbyText(reader, m_Name);
		break;
	case KEYWORD_PASSWORD:
		ReadLobbyText(reader, m_Password);
		break;
	case KEYWORD_LOGINCLIENT:
		reader.ReadObject(m_LoginClient);
		break;
	case KEYWORD_KEY:
		ReadLobbyText(reader, m_DeviceKey);
		break;
	default:
		CMetaserverCommand::ReadMember(reader, keyword);
		break;
	}
}

void CRequestLoginCommand::Execute()
{
	CMetaserverApplication* application = FindMetaserverApplication();
	if (application == nullptr)
		return;
	const std::string sessionName = GetSourceName();
	const CObjectRef loginClient = m_LoginClient;
	const uint32_t host = GetTargetHost();
	const uint16_t port = GetTargetPort();
	// The new device key of a login that succeeds goes with its answer.
	auto issued = std::make_shared<std::string>();
	application->GetLogins().Start({m_Name, m_Password, host, port, GetSenderMachine(),
		[=](int result, int32_t userId, int retrySeconds) { AnswerLogin(sessionName, loginClient, host, port, result, userId, retrySeconds, *issued); },
		m_DeviceKey, [issued](const std::string& key) { *issued = key; }});
}

CCommand* CRequestLoginCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
