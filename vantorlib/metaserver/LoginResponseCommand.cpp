/*
 * Carries the outcome of a login as a script command: WriteMembers puts the members out as keyword
 * and value, ReadMember takes them back one keyword at a time, and Execute passes them to the
 * handler found through the login client reference. The seconds and the device key are written
 * only when set, so a reader that never meets them keeps 0 and an empty string.
 */
#include "metaserver/LoginResponseCommand.h"

#include "metaserver/LobbyText.h"
#include "metaserver/MetaserverHandler.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
	// The longest wait a server may name: an hour.
	constexpr int MAX_RETRY_SECONDS = 3600;

	// Goes through a byte because the reader fills one; when no digit can be read, the member
	// keeps its value.
	void ReadLoginResponseDigit(CScriptReader& reader, int& out)
	{
		uint8_t digit = 0;
		if (reader.ReadDigit(digit))
			out = digit;
	}
}

CLoginResponseCommand::CLoginResponseCommand()
	: CMetaserverReply(KEYWORD_LOGINRESPONCE, 0, 0)
{
}

CLoginResponseCommand::CLoginResponseCommand(int result, const CObjectRef& loginClient, uint32_t host, uint16_t port, uint32_t userId,
	int userType)
	: CMetaserverReply(KEYWORD_LOGINRESPONCE, host, port)
	, m_LoginClient(loginClient)
	, m_Result(result)
	, m_UserId(userId)
	, m_UserType(userType)
{
}

void CLoginResponseCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteObject(KEYWORD_LOGINCLIENT, m_LoginClient);
	writer.WriteInt(KEYWORD_LOGINRESULT, m_Result);
	writer.WriteUnsigned(KEYWORD_USER, m_UserId);
	writer.WriteInt(KEYWORD_TYPE, m_UserType);
	if (m_RetrySeconds > 0)
		writer.WriteInt(KEYWORD_TIME, m_RetrySeconds);
	if (!m_DeviceKey.empty())
		writer.WriteString(KEYWORD_KEY, m_DeviceKey);
}

void CLoginResponseCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_LOGINCLIENT:
		reader.ReadObject(m_LoginClient);
		break;
	case KEYWORD_LOGINRESULT:
		ReadLoginResponseDigit(reader, m_Result);
		break;
	case KEYWORD_USER:
		reader.ReadUnsigned(m_UserId);
		break;
	case KEYWORD_TYPE:
		ReadLoginResponseDigit(reader, m_UserType);
		break;
	case KEYWORD_TIME:
	{
		// A wait of 7200 becomes 3600 and one of -5 becomes 0; an unreadable number leaves the
		// member as it was.
		int seconds = 0;
		if (reader.ReadInt(seconds))
			m_RetrySeconds = std::clamp(seconds, 0, MAX_RETRY_SECONDS);
		break;
	}
	case KEYWORD_KEY:
		ReadLobbyText(reader, m_DeviceKey);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

void CLoginResponseCommand::Execute()
{
	// With no handler for the reference, the answer is dropped along with its key.
	CMetaserverHandler* handler = FindMetaserverHandler(m_LoginClient.GetPair());
	if (handler == nullptr)
		return;
	// The handler gets the key before the result.
	if (!m_DeviceKey.empty())
		handler->OnDeviceKey(m_DeviceKey);
	handler->OnLoginResponse(m_Result, m_UserId, m_UserType, m_RetrySeconds);
}

CCommand* CLoginResponseCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
