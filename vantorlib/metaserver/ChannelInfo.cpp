/*
 * Turns one chat channel into script members and back, singly through the member calls or as a
 * whole list through the two static calls.
 */
#include "metaserver/ChannelInfo.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CChannelInfo::CChannelInfo(int id, std::string name, std::vector<int> users)
	: m_Id(id)
	, m_Name(std::move(name))
	, m_Users(std::move(users))
{
}

void CChannelInfo::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_ID, m_Id);
	writer.WriteString(KEYWORD_NAME, m_Name);
	writer.WriteIntList(KEYWORD_USERSLIST, m_Users, false);
}

void CChannelInfo::ReadMember(CScriptReader& reader, int keyword)
{
	// A key missing from the script leaves its member untouched, so a fresh record keeps id 0, an
	// empty name or no users.
	switch (keyword)
	{
	case KEYWORD_ID:
		reader.ReadInt(m_Id);
		break;
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_USERSLIST:
		reader.ReadIntList(m_Users);
		break;
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}

void CChannelInfo::WriteChannelList(CScriptWriter& writer, const std::vector<CChannelInfo>& channels)
{
	writer.WriteObjectList(KEYWORD_CHANNEL, channels);
}

void CChannelInfo::ReadChannelList(CScriptReader& reader, std::vector<CChannelInfo>& channels)
{
	reader.ReadObjectList(channels);
}

// The order of the users counts: two records with the lists 1, 2 and 2, 1 are unequal.
bool CChannelInfo::operator==(const CChannelInfo& other) const
{
	return m_Id == other.m_Id && m_Name == other.m_Name && m_Users == other.m_Users;
}
