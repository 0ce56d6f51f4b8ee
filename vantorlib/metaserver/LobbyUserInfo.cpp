/*
 * Turns database rows into user entries and moves those entries through the script format.
 * FromUserRow fills the user's own fields, SetLadderFromRow adds the standing from the joined row,
 * and WriteMembers and ReadMember carry both. The ladder score doubles as a marker: at -1 the
 * entry has no standing and none of the ladder values are written.
 */
#include "metaserver/LobbyUserInfo.h"

#include "metaserver/MetaserverStatements.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <cstdlib>

namespace
{
	// The cell's text; empty past the row's end.
	const std::string& LobbyUserCell(const std::vector<std::string>& row, std::size_t column)
	{
		// Static, because the returned reference must outlive the call.
		static const std::string empty;
		return column < row.size() ? row[column] : empty;
	}

	int32_t LobbyUserNumber(const std::vector<std::string>& row, std::size_t column)
	{
		// atoi gives 0 for an empty cell or text that is no number, so a short row yields zeros.
		return std::atoi(LobbyUserCell(row, column).c_str());
	}

	int32_t LobbyUserTypeFromName(const std::string& type)
	{
		if (type == "administrator")
			return LOBBY_USER_ADMINISTRATOR;
		return type == "kestrun" ? LOBBY_USER_STAFF : LOBBY_USER_ORDINARY;
	}

	// A member read as its first character minus '0'.
	void ReadLobbyUserDigit(CScriptReader& reader, int32_t& out)
	{
		// Only the first character counts: 2 reads as 2, but 12 would read as 1, so types and
		// statuses must stay within 0 to 9. When the read fails, out keeps its value.
		uint8_t digit = 0;
		if (reader.ReadDigit(digit))
			out = digit;
	}
}

CLobbyUserInfo::CLobbyUserInfo() = default;

// The ladder zeros replace the -1 defaults, so an entry from the database counts as having a
// standing and its ladder values are written.
CLobbyUserInfo::CLobbyUserInfo(std::string name, int32_t id, int32_t type, bool loggedIn, bool banned)
	: m_Name(std::move(name))
	, m_Type(type)
	, m_LoggedIn(loggedIn)
	, m_Status(banned ? 1 : 0)
	, m_Ladder{0, 0, 0, 0, 0, 0, 0}
	, m_Id(id)
{
}

CLobbyUserInfo CLobbyUserInfo::FromUserRow(const std::vector<std::string>& row, bool defaultGame)
{
	const SUserColumns& columns = GetUserColumns(defaultGame);
	return CLobbyUserInfo(LobbyUserCell(row, columns.name), LobbyUserNumber(row, 0), LobbyUserTypeFromName(LobbyUserCell(row, columns.type)),
		LobbyUserNumber(row, columns.idletime) == 1, LobbyUserCell(row, columns.status) == "ban");
}

void CLobbyUserInfo::SetLadderFromRow(const std::vector<std::string>& row, int32_t rank)
{
	m_Ladder.started = LobbyUserNumber(row, 7);
	m_Ladder.finish = LobbyUserNumber(row, 8);
	m_Ladder.win = LobbyUserNumber(row, 9);
	m_Ladder.loss = LobbyUserNumber(row, 10);
	m_Ladder.draw = LobbyUserNumber(row, 11);
	// The cast cuts toward zero: 1523.9 becomes 1523.
	m_Ladder.score = static_cast<int32_t>(std::atof(LobbyUserCell(row, 12).c_str()));
	m_Ladder.rank = rank;
}

void CLobbyUserInfo::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_NAME, m_Name);
	writer.WriteInt(KEYWORD_TYPE, m_Type);
	writer.WriteBool(KEYWORD_LOGGEDIN, m_LoggedIn);
	writer.WriteInt(KEYWORD_STATUS, m_Status);
	if (m_Ladder.score == -1)
		return;
	writer.WriteInt(KEYWORD_STARTED, m_Ladder.started);
	writer.WriteInt(KEYWORD_FINISH, m_Ladder.finish);
	writer.WriteInt(KEYWORD_WIN, m_Ladder.win);
	writer.WriteInt(KEYWORD_LOSS, m_Ladder.loss);
	writer.WriteInt(KEYWORD_DRAW, m_Ladder.draw);
	writer.WriteInt(KEYWORD_SCORE, m_Ladder.score);
	writer.WriteInt(KEYWORD_RANK, m_Ladder.rank);
}

// A ladder key that does not come leaves its field alone, so a default-made entry read from a row
// without a standing keeps its -1 values.
void CLobbyUserInfo::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_TYPE:
		ReadLobbyUserDigit(reader, m_Type);
		break;
	case KEYWORD_LOGGEDIN:
		reader.ReadBool(m_LoggedIn);
		break;
	case KEYWORD_STATUS:
		ReadLobbyUserDigit(reader, m_Status);
		break;
	case KEYWORD_STARTED:
		reader.ReadInt(m_Ladder.started);
		break;
	case KEYWORD_FINISH:
		reader.ReadInt(m_Ladder.finish);
		break;
	case KEYWORD_WIN:
		reader.ReadInt(m_Ladder.win);
		break;
	case KEYWORD_LOSS:
		reader.ReadInt(m_Ladder.loss);
		break;
	case KEYWORD_DRAW:
		reader.ReadInt(m_Ladder.draw);
		break;
	case KEYWORD_SCORE:
		reader.ReadInt(m_Ladder.score);
		break;
	case KEYWORD_RANK:
		reader.ReadInt(m_Ladder.rank);
		break;
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}
