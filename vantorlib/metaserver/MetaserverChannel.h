// A chat channel of the lobby server: its name, type and password, and the users in it, who are told
// whenever someone joins or leaves. Clients receive channels by these members in the channel list.
#pragma once

#include "script/Persistent.h"

#include <cstdint>
#include <string>
#include <vector>

class CMetaserverUser;

class CMetaserverChannel : public CPersistent
{
public:
	// The type of a channel of the configuration, and of one a user made with "/join".
	static constexpr int32_t TYPE_SERVER = 1;
	static constexpr int32_t TYPE_USER = 0;
	// The channel every login joins: a server always has it, listed or not in its configuration.
	static constexpr const char* GENERAL = "GENERAL";

	// Empty name, server type, no password.
	CMetaserverChannel();
	// No password.
	CMetaserverChannel(std::string name, int32_t type, bool madeByUser);
	// Copies the record without its members.
	CMetaserverChannel(const CMetaserverChannel& other);
	CMetaserverChannel& operator=(const CMetaserverChannel&) = delete;

	// "name", "type" and "password".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Takes the user in with the password (exact; an empty one matches only an empty one): every
	// member is told, and the user gets the member list. A member already in changes nothing.
	bool Join(CMetaserverUser& user, const std::string& password);
	// Every member, the user included, is told; then the user is out. A stranger changes nothing.
	void Leave(CMetaserverUser& user);
	bool IsMember(const CMetaserverUser& user) const;

	const std::vector<CMetaserverUser*>& GetMembers() const { return m_Members; }
	const std::string& GetName() const { return m_Name; }
	int32_t GetType() const { return m_Type; }
	const std::string& GetPassword() const { return m_Password; }
	void SetPassword(std::string password) { m_Password = std::move(password); }
	bool IsMadeByUser() const { return m_MadeByUser; }
	// The user who made the channel; empty for a channel of the server.
	const std::string& GetMaker() const { return m_Maker; }
	void SetMaker(std::string maker) { m_Maker = std::move(maker); }

private:
	std::vector<CMetaserverUser*> m_Members;
	std::string m_Name;
	int32_t m_Type = TYPE_SERVER;
	std::string m_Password;
	bool m_MadeByUser = false;
	std::string m_Maker;
};
