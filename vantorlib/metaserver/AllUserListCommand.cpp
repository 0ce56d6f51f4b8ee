/*
 * Carries a list of lobby users in one reply and hands it to the client handler that its list type
 * selects. The server fills it through the constructor and WriteMembers sends it; on the client
 * ReadMember fills an empty command and Execute passes the users on. The command owns its entries,
 * so a copy duplicates them.
 */
#include "metaserver/AllUserListCommand.h"

#include "metaserver/LobbyRecordList.h"
#include "metaserver/LobbyUserInfo.h"
#include "metaserver/MetaserverHandler.h"
#include "metaserver/MetaserverIds.h"
#include "script/Keywords.h"

CAllUserListCommand::CAllUserListCommand()
	: CMetaserverReply(KEYWORD_ALLUSERLIST, 0, 0)
{
}

CAllUserListCommand::CAllUserListCommand(uint32_t host, uint16_t port, std::vector<std::unique_ptr<CLobbyUserInfo>> users, uint8_t listType)
	: CMetaserverReply(KEYWORD_ALLUSERLIST, host, port)
	, m_Users(std::move(users))
	, m_ListType(listType)
{
}

CAllUserListCommand::CAllUserListCommand(const CAllUserListCommand& other)
	: CMetaserverReply(other)
	, m_ListType(other.m_ListType)
{
	// The entries are held by unique_ptr, so a copy needs new ones of its own, in the same order.
	for (const auto& user : other.m_Users)
		m_Users.push_back(std::make_unique<CLobbyUserInfo>(*user));
}

CAllUserListCommand::~CAllUserListCommand() = default;

void CAllUserListCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	WriteLobbyRecordList(writer, KEYWORD_USERSLIST, KEYWORD_USER, m_Users);
	writer.WriteInt(KEYWORD_TYPE, m_ListType);
}

void CAllUserListCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_USERSLIST:
		ReadLobbyRecordList(reader, m_Users);
		break;
	case KEYWORD_TYPE:
		reader.ReadDigit(m_ListType);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

// Lends bare pointers: they hold only as long as this command lives and keeps its entries.
std::vector<const CLobbyUserInfo*> CAllUserListCommand::GetUsers() const
{
	std::vector<const CLobbyUserInfo*> users;
	for (const auto& user : m_Users)
		users.push_back(user.get());
	return users;
}

void CAllUserListCommand::Execute()
{
	// A type other than the two known ones finds no receiver, and the list is then dropped
	// silently.
	if (CMetaserverHandler* receiver = FindUserListReceiver(m_ListType))
		receiver->OnUserList(GetUsers());
}

CCommand* CAllUserListCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}

CMetaserverHandler* FindUserListReceiver(uint8_t listType)
{
	switch (listType)
	{
	case USER_LIST_ALL:
		return FindMetaserverHandler(USER_LIST_HANDLER_ID);
	case USER_LIST_LADDER:
		return FindMetaserverHandler(USERS_GAMES_HANDLER_ID);
	default:
		return nullptr;
	}
}
