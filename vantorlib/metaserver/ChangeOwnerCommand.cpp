/*
 * Makes another user the creator of a stored game when the sender may give it and the taker has
 * room for it. Execute looks up the taker and the game, asks MayHandOver about the sender's right,
 * then TakerHasRoom about the taker's bounds, and only then writes the new creator. The helpers
 * let database exceptions through to Execute, which logs them. A refusal for lack of room is told
 * to the sender, one for lack of right is only logged.
 */
#include "metaserver/ChangeOwnerCommand.h"

#include "metaserver/DistributeChatCommand.h"
#include "metaserver/LobbyRefusals.h"
#include "metaserver/LobbyText.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/LobbyUserInfo.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/MetaserverUser.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <cstdlib>

namespace
{
	// The game's staff and its administrators, as the login told them or as their account reads now.
	bool IsChangeOwnerStaff(CMetaserverDatabase& database, const CMetaserverUser& user)
	{
		// The type known from the login settles most without a query; otherwise the account is
		// read, so a rank given since the login counts too.
		if (user.GetUserType() == LOBBY_USER_STAFF || user.GetUserType() == LOBBY_USER_ADMINISTRATOR)
			return true;
		const EMetaserverStatement statement = database.IsDefaultGame() ? STATEMENT_USER_TYPE_BY_ID : STATEMENT_GAME_USER_TYPE_BY_ID;
		const std::string type = database.Query(statement, {user.GetId()}).GetCell(0, 0);
		return type == "kestrun" || type == "administrator";
	}
}

CChangeOwnerCommand::CChangeOwnerCommand()
	: CMetaserverCommand(KEYWORD_CHANGEOWNER)
{
}

CChangeOwnerCommand::CChangeOwnerCommand(std::string newOwner, uint32_t gameId, std::string user, std::string_view password)
	: CMetaserverCommand(KEYWORD_CHANGEOWNER, std::move(user), password)
	, m_NewOwner(std::move(newOwner))
	, m_GameId(gameId)
{
}

void CChangeOwnerCommand::WriteMembers(CScriptWriter& writer) const
{
	CMetaserverCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_NEWOWNER, m_NewOwner);
	writer.WriteUnsigned(KEYWORD_GAME, m_GameId);
}

void CChangeOwnerCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NEWOWNER:
		ReadLobbyText(reader, m_NewOwner);
		break;
	case KEYWORD_GAME:
		reader.ReadUnsigned(m_GameId);
		break;
	default:
		CMetaserverCommand::ReadMember(reader, keyword);
		break;
	}
}

void CChangeOwnerCommand::Execute()
{
	const CMetaserverUser* user = FindCheckedUser();
	if (user == nullptr)
		return;
	const int32_t game = static_cast<int32_t>(m_GameId);
	try
	{
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		const EMetaserverStatement ownerStatement = database.IsDefaultGame() ? STATEMENT_USER_ID_BY_NAME : STATEMENT_GAME_USER_ID_BY_NAME;
		const CQueryResult owner = database.Query(ownerStatement, {m_NewOwner});
		const CQueryResult row = database.Query(STATEMENT_CREATED_GAME_BY_ID, {game});
		// Both rows must exist before their cells are read below: the taker's id, the game's
		// creator and its status.
		if (owner.GetRows().empty() || row.GetRows().empty())
			return;
		const bool allowed = MayHandOver(database, *user, row.GetCell(0, 2), std::atoi(owner.GetCell(0, 0).c_str()));
		// Asked only once the sender has the right, so others learn nothing of the taker's bounds.
		// TakerHasRoom has already logged and answered its refusal, hence the plain return.
		if (allowed && !TakerHasRoom(database, row.GetCell(0, 3)))
			return;
		if (allowed)
			database.Query(STATEMENT_SET_CREATED_GAME_CREATOR, {m_NewOwner, game});
		LogMetaserverFailure(__LINE__, "User " + user->GetName() + (allowed ? " hands game " : " may not hand game ") + std::to_string(game) + " to " + m_NewOwner);
	}
	catch (const CDatabaseException& failure)
	{
		LogMetaserverFailure(__LINE__, "User " + GetVerifiedUser() + "failed to set gameowner to " + m_NewOwner);
		LogMetaserverFailure(__LINE__, "Query: " + failure.GetText());
	}
}

bool CChangeOwnerCommand::TakerHasRoom(CMetaserverDatabase& database, const std::string& status) const
{
	const CMetaserverApplication& application = *FindMetaserverApplication();
	const bool open = status == "created" || status == "RUNNING_LOBBY";
	// Only a game still open adds to the taker's open games, so for other statuses the count is
	// not even queried. The game is not among them yet: with a bound of 3, a taker with 3 is
	// refused.
	if (open && std::atoll(database.Query(STATEMENT_COUNT_OPEN_GAMES_OF, {m_NewOwner}).GetCell(0, 0).c_str()) >= application.GetMaxOpenGames())
		return RefuseHandOver("he has as many games as he may");
	// A game that counts for another account counts among the games handed to the taker, which never make room
	// for his own and which he may hold as many of as he may keep.
	const CQueryResult charge = database.Query(STATEMENT_KEPT_CHARGE_OF_GAME, {static_cast<int32_t>(m_GameId)});
	// A game charged to nobody, or to the taker himself, adds nothing to the games handed to him.
	// An announcer who gets his own game back passes here, however many others he has taken.
	if (charge.GetRows().empty() || charge.GetCell(0, 0) == m_NewOwner)
		return true;
	if (std::atoll(database.Query(STATEMENT_COUNT_TAKEN_GAMES_OF, {m_NewOwner}).GetCell(0, 0).c_str()) < application.GetMaxKeptGames())
		return true;
	return RefuseHandOver("he keeps as many games handed to him as he may");
}

// Returns false so that TakerHasRoom can refuse and report in one statement.
bool CChangeOwnerCommand::RefuseHandOver(const std::string& why) const
{
	LogMetaserverFailure(__LINE__, "User " + GetVerifiedUser() + " may not hand game " + std::to_string(m_GameId) + " to " + m_NewOwner + ": " + why);
	PostReply(new CDistributeChatCommand(GetTargetHost(), GetTargetPort(), HandOverRefusal(m_NewOwner), true));
	return false;
}

bool CChangeOwnerCommand::MayHandOver(CMetaserverDatabase& database, const CMetaserverUser& user, const std::string& creator,
	int32_t newOwnerId) const
{
	// The creator's own right reaches only to users with a player row in this game. If that fails,
	// he may still pass as staff, for whom neither the creator nor the player row matters.
	if (creator == user.GetName() && !database.Query(STATEMENT_GAME_PLAYER, {static_cast<int32_t>(m_GameId), newOwnerId}).GetRows().empty())
		return true;
	return IsChangeOwnerStaff(database, user);
}

CCommand* CChangeOwnerCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
