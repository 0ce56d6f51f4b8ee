// Handing a created game to another user as its creator ("changeowner"): the creator may hand it to a
// player of the game, the game's staff and administrators to anyone. Nothing is answered.
#pragma once

#include "metaserver/MetaserverCommand.h"

#include <cstdint>
#include <string>
#include <string_view>

class CMetaserverDatabase;
class CMetaserverUser;

class CChangeOwnerCommand : public CMetaserverCommand
{
public:
	CChangeOwnerCommand();
	CChangeOwnerCommand(std::string newOwner, uint32_t gameId, std::string user, std::string_view password);

	// The user fields, "newowner" and "game" (the created game's id).
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Server side: the checked user hands the game over when he may; an unknown new owner or game
	// changes nothing.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

private:
	// Whether the new owner may take a game of that status without going beyond the games he may have open, nor
	// beyond as many games handed to him as he may keep; when not, the sender is told and it is logged. A game counts
	// among the games its announcer or last launcher keeps only while he created it: once handed on it counts among
	// the games handed to its taker, which never make room for the taker's own. Throws CDatabaseException.
	bool TakerHasRoom(CMetaserverDatabase& database, const std::string& status) const;
	// Tells the sender that the game was not handed over, and logs why.
	bool RefuseHandOver(const std::string& why) const;
	// Throws CDatabaseException.
	bool MayHandOver(CMetaserverDatabase& database, const CMetaserverUser& user, const std::string& creator, int32_t newOwnerId) const;

	std::string m_NewOwner;
	uint32_t m_GameId = 0;
};
