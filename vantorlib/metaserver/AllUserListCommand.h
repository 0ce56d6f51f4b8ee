// A list of lobby users the server sends ("alluserlist"): every user, or the best of the ladder, for
// the receiver of that kind of list.
#pragma once

#include "metaserver/MetaserverReply.h"

#include <cstdint>
#include <memory>
#include <vector>

class CLobbyUserInfo;
class CMetaserverHandler;

// Which list an alluserlist carries, and so which receiver takes it.
enum EUserListType : uint8_t
{
	USER_LIST_ALL = 0,
	USER_LIST_LADDER = 1,
};

class CAllUserListCommand : public CMetaserverReply
{
public:
	CAllUserListCommand();
	// Takes the entries over.
	CAllUserListCommand(uint32_t host, uint16_t port, std::vector<std::unique_ptr<CLobbyUserInfo>> users, uint8_t listType);
	CAllUserListCommand(const CAllUserListCommand& other);
	~CAllUserListCommand() override;

	// The base members, "userslist" with one "user" entry a user (only when not empty), and "type".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Client side: hands the users to the receiver of the list type.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

	std::vector<const CLobbyUserInfo*> GetUsers() const;
	uint8_t GetListType() const { return m_ListType; }

private:
	std::vector<std::unique_ptr<CLobbyUserInfo>> m_Users;
	uint8_t m_ListType = USER_LIST_ALL;
};

// The receiver of a user list or a found user of that type: {28, 33} for type 0, {28, 36} for
// type 1, none for another.
CMetaserverHandler* FindUserListReceiver(uint8_t listType);
