/*
 * Builds the description of a game and carries seven of its members through a script. Write and
 * ReadMember must name the same keywords, since members are recognised by keyword and not by
 * position. Game name, version and password digest stay out, so reading leaves them as they were
 * in the record.
 */
#include "network/GameInfo.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CGameInfo::CGameInfo() = default;

CGameInfo::CGameInfo(std::string sessionName, std::string addressText, int32_t port, std::string gameName,
	uint32_t address, int32_t type, int32_t basicType, int32_t status, const CVersion& version)
	: m_SessionName(std::move(sessionName))
	, m_GameName(std::move(gameName))
	, m_AddressText(std::move(addressText))
	, m_Address(address)
	, m_Type(type)
	, m_Status(status)
	, m_Port(port)
	, m_BasicType(basicType)
	, m_Version(version)
{
}

// The status comes before the basic type here but after it in the longer constructor. Both are
// int32_t, so the compiler accepts them swapped.
CGameInfo::CGameInfo(std::string sessionName, std::string addressText, int32_t port, std::string gameName,
	int32_t status, int32_t basicType, const CVersion& version)
	: CGameInfo(std::move(sessionName), std::move(addressText), port, std::move(gameName), 0, 0, basicType, status,
		  version)
{
}

CGameInfo::~CGameInfo() = default;

void CGameInfo::Write(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_PORT, m_Port);
	writer.WriteInt(KEYWORD_TYPE, m_Type);
	writer.WriteString(KEYWORD_STRING_ADDRESS, m_AddressText);
	writer.WriteInt(KEYWORD_STATUS, m_Status);
	writer.WriteString(KEYWORD_SESSION_NAME, m_SessionName);
	writer.WriteUnsigned(KEYWORD_ADDRESS, m_Address);
	writer.WriteInt(KEYWORD_BASIC_TYPE, m_BasicType);
}

void CGameInfo::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_PORT:
		reader.ReadInt(m_Port);
		break;
	case KEYWORD_TYPE:
		reader.ReadInt(m_Type);
		break;
	case KEYWORD_STRING_ADDRESS:
		reader.ReadString(m_AddressText);
		break;
	case KEYWORD_STATUS:
		reader.ReadInt(m_Status);
		break;
	case KEYWORD_SESSION_NAME:
		reader.ReadString(m_SessionName);
		break;
	case KEYWORD_ADDRESS:
		reader.ReadUnsigned(m_Address);
		break;
	case KEYWORD_BASIC_TYPE:
		reader.ReadInt(m_BasicType);
		break;
	default:
		// Keywords that are not a game's own are left to the base class.
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}

bool CGameInfo::IsSameGame(const CGameInfo& other) const
{
	// Names, status and version do not count, so a record still matches after the game's state has
	// changed.
	return m_AddressText == other.m_AddressText && m_Port == other.m_Port && m_Address == other.m_Address;
}
