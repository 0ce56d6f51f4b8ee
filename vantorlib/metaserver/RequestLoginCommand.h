// A client's login to the lobby server ("requestlogin"): the name and the MD5 digest of the password
// as typed, and the handler that takes the answer. The server answers with loginresponce and, once
// logged in, the message of the day. A client that keeps the device key of an earlier login sends it too.
#pragma once

#include "metaserver/MetaserverCommand.h"
#include "script/ObjectRef.h"

#include <string>
#include <string_view>

class CRequestLoginCommand : public CMetaserverCommand
{
public:
	CRequestLoginCommand();
	// The user fields hold "UNLOGGED"; only the password's digest is kept.
	CRequestLoginCommand(std::string name, std::string_view password, const CObjectRef& loginClient, std::string deviceKey = {});

	// The command base members, then "name", "password" and "loginclient", then "key" when there is a
	// device key: no user fields.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Server side: starts the login check; its answer follows when the password has been compared.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

	const std::string& GetName() const { return m_Name; }
	const std::string& GetPassword() const { return m_Password; }
	const CObjectRef& GetLoginClient() const { return m_LoginClient; }
	const std::string& GetDeviceKey() const { return m_DeviceKey; }

private:
	std::string m_Name;
	std::string m_Password;
	CObjectRef m_LoginClient;
	std::string m_DeviceKey;
};
