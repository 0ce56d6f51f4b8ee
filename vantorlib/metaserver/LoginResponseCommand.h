// The lobby server's answer to a login ("loginresponce"): the result, the user's database id and
// what kind of user he is, for the login handler the client named; a login refused by the slow-down
// also carries the seconds to wait, and a login that succeeded a new device key for the client to keep
// and show at its next login; clients that do not know them pass them over.
#pragma once

#include "metaserver/MetaserverReply.h"
#include "script/ObjectRef.h"

#include <cstdint>
#include <string>

class CLoginResponseCommand : public CMetaserverReply
{
public:
	CLoginResponseCommand();
	CLoginResponseCommand(int result, const CObjectRef& loginClient, uint32_t host, uint16_t port, uint32_t userId, int userType);

	// The base members, "loginclient", "loginresult", "user" and "type", then "time" when there are
	// seconds to wait, and "key" when there is a device key; the result and the type travel as one digit each.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Client side: tells the login handler.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

	int GetResult() const { return m_Result; }
	uint32_t GetUserId() const { return m_UserId; }
	int GetUserType() const { return m_UserType; }
	// The seconds the client waits before it tries again; 0 when the answer names none.
	int GetRetrySeconds() const { return m_RetrySeconds; }
	void SetRetrySeconds(int seconds) { m_RetrySeconds = seconds; }
	const std::string& GetDeviceKey() const { return m_DeviceKey; }
	void SetDeviceKey(std::string key) { m_DeviceKey = std::move(key); }
	const CObjectRef& GetLoginClient() const { return m_LoginClient; }

private:
	CObjectRef m_LoginClient;
	int m_Result = 0;
	uint32_t m_UserId = 0;
	int m_UserType = 0;
	int m_RetrySeconds = 0;
	std::string m_DeviceKey;
};
