/*
 * Looks a user up for an administrator and posts the entry back. Execute checks the rights and the
 * name, then asks the database, for a ladder search first by ladder row and then by plain entry. A
 * failed query counts as one without rows, so the administrator still gets an answer. The search
 * type goes back with the reply, where the client uses it to choose the receiver.
 */
#include "metaserver/FindUserCommand.h"

#include "core/StringUtils.h"
#include "metaserver/FindUserResponseCommand.h"
#include "metaserver/LobbyText.h"
#include "metaserver/MetaserverDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <cstdlib>
#include <optional>

namespace
{
	// The statement's rows; none when it fails, which is logged.
	CQueryResult FindUserRows(CMetaserverDatabase& database, EMetaserverStatement statement, const std::string& name)
	{
		try
		{
			return database.Query(statement, {name});
		}
		catch (const CDatabaseException&)
		{
			// The failure is logged here and goes no further, so callers can't tell it from a user
			// who doesn't exist.
			LogMetaserverFailure(__LINE__, std::string("CFindUser Query: ") + GetMetaserverStatement(statement).name + " caused exception,");
			return CQueryResult();
		}
	}

	// The user's entry with his ladder standing; none when he has no ladder row.
	std::optional<CLobbyUserInfo> FindLadderEntry(CMetaserverDatabase& database, const std::string& name)
	{
		// Each search has two statements, one for the default game and one for other games.
		const EMetaserverStatement statement = database.IsDefaultGame() ? STATEMENT_USER_LADDER_BY_NAME : STATEMENT_GAME_USER_LADDER_BY_NAME;
		const CQueryResult rows = FindUserRows(database, statement, name);
		if (rows.GetRows().empty())
			return std::nullopt;
		const CQueryResult::CRow row = rows.GetFirstRow();
		CLobbyUserInfo entry = CLobbyUserInfo::FromUserRow(row, true);
		// Cell 13 counts from zero and the standing from one: "0" gives 1 and "4" gives 5. Text
		// that isn't a number also gives 1, as atoi returns 0 for it.
		entry.SetLadderFromRow(row, std::atoi(rows.GetCell(0, 13).c_str()) + 1);
		return entry;
	}

	// The user's entry of the users table; an empty entry when there is no such user.
	CLobbyUserInfo FindPlainEntry(CMetaserverDatabase& database, const std::string& name)
	{
		const bool defaultGame = database.IsDefaultGame();
		const CQueryResult rows = FindUserRows(database, defaultGame ? STATEMENT_USER_BY_NAME : STATEMENT_GAME_USER_BY_NAME, name);
		// The empty entry has an empty name, by which Execute knows that nobody was found.
		return rows.GetRows().empty() ? CLobbyUserInfo() : CLobbyUserInfo::FromUserRow(rows.GetFirstRow(), defaultGame);
	}
}

CFindUserCommand::CFindUserCommand()
	: CMetaserverCommand(KEYWORD_FINDUSER)
{
}

CFindUserCommand::CFindUserCommand(std::string name, uint8_t type, std::string user, std::string_view password)
	: CMetaserverCommand(KEYWORD_FINDUSER, std::move(user), password)
	, m_Name(std::move(name))
	, m_Type(type)
{
}

void CFindUserCommand::WriteMembers(CScriptWriter& writer) const
{
	CMetaserverCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_USER, m_Name);
	writer.WriteInt(KEYWORD_TYPE, m_Type);
}

void CFindUserCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_USER:
		ReadLobbyText(reader, m_Name);
		break;
	case KEYWORD_TYPE:
		reader.ReadDigit(m_Type);
		break;
	default:
		CMetaserverCommand::ReadMember(reader, keyword);
		break;
	}
}

void CFindUserCommand::Execute()
{
	CMetaserverDatabase* database = CMetaserverDatabase::Get();
	// Without a database or a checked administrator no reply is posted at all, unlike a search
	// that finds nobody.
	if (database == nullptr || FindCheckedAdministrator() == nullptr)
		return;
	// Trimmed before the check, so blanks around a typed name don't spoil the search.
	const std::string name = StringTrim(m_Name);
	CLobbyUserInfo entry;
	// An invalid name or unknown type skips the database, and the entry goes back empty.
	if (IsValidLobbyUserName(name) && (m_Type == TYPE_ENTRY || m_Type == TYPE_LADDER))
	{
		// No ladder row, or a failed ladder query, leaves this empty and leads to the plain search
		// below.
		const std::optional<CLobbyUserInfo> ranked = m_Type == TYPE_LADDER ? FindLadderEntry(*database, name) : std::nullopt;
		if (ranked)
			entry = *ranked;
		else
		{
			entry = FindPlainEntry(*database, name);
			// Without a ladder row he stands first, with nothing played.
			if (m_Type == TYPE_LADDER && !entry.GetName().empty())
				entry.SetLadderFromRow({}, 1);
		}
	}
	PostReply(new CFindUserResponseCommand(entry, GetTargetHost(), GetTargetPort(), m_Type));
}

CCommand* CFindUserCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
