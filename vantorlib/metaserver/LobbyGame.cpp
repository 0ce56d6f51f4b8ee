/*
 * Keeps the record of one lobby game, passes it through scripts, builds it from a database row and
 * translates its status and type between numbers and names. The record owns its optional game
 * buffer. Unknown names and missing cells do not fail but fall back to plain values, so callers
 * get a usable record and must test for themselves where the difference matters.
 */
#include "metaserver/LobbyGame.h"

#include "core/ByteBuffer.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <cstdlib>

namespace
{
	// A name's position is its status number, so the order must follow the status values and the
	// count below must match. The spelling matters too: the launch check compares the database's
	// status with "FINNISHED" exactly.
	const char* const LOBBY_GAME_STATUS_NAMES[] = {"NEW", "RUNNING", "FINNISHED", "SAVED", "SAVED_LOBBY", "PUBL_SAVED_LOBBY"};
	constexpr int32_t LOBBY_GAME_STATUS_COUNT = 6;
	const char* const LOBBY_TOURNAMENT_NAME = "VELMAR_TOURNY";
}

CLobbyGame::CLobbyGame() = default;

CLobbyGame::CLobbyGame(int32_t type, uint32_t address, int32_t port, std::string name, std::string creator, bool ladder,
	std::string password, const CDateTimeFields& dateTime)
	: m_Type(type)
	, m_Address(address)
	, m_Port(port)
	, m_Name(std::move(name))
	, m_Creator(std::move(creator))
	, m_Ladder(ladder)
	, m_Password(std::move(password))
	, m_DateTime(dateTime)
{
}

CLobbyGame::CLobbyGame(const CLobbyGame& other)
	: CPersistent(other)
	, m_Game(other.m_Game ? std::make_unique<CByteBuffer>(*other.m_Game) : nullptr)
	, m_Status(other.m_Status)
	, m_Type(other.m_Type)
	, m_Address(other.m_Address)
	, m_Port(other.m_Port)
	, m_Name(other.m_Name)
	, m_Creator(other.m_Creator)
	, m_Identity(other.m_Identity)
	, m_Ladder(other.m_Ladder)
	, m_Password(other.m_Password)
	, m_DateTime(other.m_DateTime)
	, m_CreatorLeft(other.m_CreatorLeft)
{
}

CLobbyGame::~CLobbyGame() = default;

void CLobbyGame::WriteMembers(CScriptWriter& writer) const
{
	// Whether the creator has left is not among the members written, so that mark does not travel
	// with the record.
	writer.WriteStringList(KEYWORD_USERSLIST, m_Users, false);
	// The key is left out when there is no buffer, so a reader can tell a missing game from an
	// empty one.
	if (m_Game)
		writer.WriteByteBuffer(KEYWORD_GAME, *m_Game);
	writer.WriteInt(KEYWORD_STATUS, m_Status);
	writer.WriteInt(KEYWORD_TYPE, m_Type);
	writer.WriteUnsigned(KEYWORD_ADDRESS, m_Address);
	writer.WriteInt(KEYWORD_PORT, m_Port);
	writer.WriteString(KEYWORD_NAME, m_Name);
	writer.WriteString(KEYWORD_CREATOR, m_Creator);
	writer.WriteInt(KEYWORD_IDENTITY, m_Identity);
	writer.WriteBool(KEYWORD_LADDER, m_Ladder);
	writer.WriteString(KEYWORD_PASSWORD, m_Password);
	writer.WriteString(KEYWORD_DATETIME, GetDateTimeText());
}

void CLobbyGame::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_USERSLIST:
		reader.ReadStringList(m_Users);
		break;
	case KEYWORD_GAME:
		m_Game = std::make_unique<CByteBuffer>();
		reader.ReadByteBuffer(*m_Game);
		break;
	case KEYWORD_STATUS:
		reader.ReadInt(m_Status);
		break;
	case KEYWORD_TYPE:
		reader.ReadInt(m_Type);
		break;
	case KEYWORD_ADDRESS:
		reader.ReadUnsigned(m_Address);
		break;
	case KEYWORD_PORT:
		reader.ReadInt(m_Port);
		break;
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_CREATOR:
		reader.ReadString(m_Creator);
		break;
	case KEYWORD_IDENTITY:
		reader.ReadInt(m_Identity);
		break;
	case KEYWORD_LADDER:
		reader.ReadBool(m_Ladder);
		break;
	case KEYWORD_PASSWORD:
		reader.ReadString(m_Password);
		break;
	case KEYWORD_DATETIME:
	{
		// The date travels as text and is parsed back into its fields here.
		std::string text;
		reader.ReadString(text);
		m_DateTime = ParseDateTimeText(text);
		break;
	}
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}

void CLobbyGame::RemoveUser(const std::string& name)
{
	// The mark is set even when the creator is not in the list of users.
	if (name == m_Creator)
		m_CreatorLeft = true;
	// Only the first entry of that name is erased, and an unlisted name changes nothing.
	const auto found = std::find(m_Users.begin(), m_Users.end(), name);
	if (found != m_Users.end())
		m_Users.erase(found);
}

void CLobbyGame::SetGame(std::unique_ptr<CByteBuffer> game)
{
	m_Game = std::move(game);
}

std::unique_ptr<CLobbyGame> LobbyGameFromRow(const std::vector<std::string>& row, int32_t status)
{
	// A row that is too short gives empty text in place of an access past its end; as a number
	// that becomes 0, and as a type the normal game.
	const auto cell = [&row](std::size_t column) { return column < row.size() ? row[column] : std::string(); };
	// Address and port are set to 0, as they are not taken from the row. Any number but 0 in cell
	// 4 makes it a ladder game.
	auto game = std::make_unique<CLobbyGame>(LobbyGameTypeFromName(cell(7)), 0, 0, cell(1), cell(2), std::atoi(cell(4).c_str()) != 0,
		cell(5), ParseDateTimeText(cell(6)));
	// The status is the caller's and is not read from the row.
	game->SetStatus(status);
	game->SetIdentity(std::atoi(cell(0).c_str()));
	return game;
}

std::string LobbyGameStatusName(int32_t status)
{
	// Numbers outside the table, such as -1 or 6, give an empty name.
	return status >= 0 && status < LOBBY_GAME_STATUS_COUNT ? LOBBY_GAME_STATUS_NAMES[status] : "";
}

int32_t LobbyGameStatusFromName(const std::string& name)
{
	// The search leaves out the new status because that is the answer for every name not found.
	for (int32_t status = LOBBY_GAME_RUNNING; status < LOBBY_GAME_STATUS_COUNT; ++status)
	{
		if (name == LOBBY_GAME_STATUS_NAMES[status])
			return status;
	}
	return LOBBY_GAME_NEW;
}

std::string LobbyGameTypeName(int32_t type)
{
	// Every type number other than the tournament's gets the normal name, so an unknown type comes
	// back as a normal game.
	return type == LOBBY_GAME_TOURNAMENT ? LOBBY_TOURNAMENT_NAME : "VELMAR_NORMAL";
}

int32_t LobbyGameTypeFromName(const std::string& name)
{
	return name == LOBBY_TOURNAMENT_NAME ? LOBBY_GAME_TOURNAMENT : LOBBY_GAME_NORMAL;
}
