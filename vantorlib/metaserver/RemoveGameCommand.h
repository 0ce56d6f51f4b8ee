// A host withdrawing his listed game from the lobby server ("removegame"); the game is named by its
// creator's user name.
#pragma once

#include "metaserver/MetaserverCommand.h"

#include <string>
#include <string_view>

class CRemoveGameCommand : public CMetaserverCommand
{
public:
	CRemoveGameCommand();
	CRemoveGameCommand(std::string game, std::string user, std::string_view password);

	// The user fields, then "game".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Server side: the checked user's own listed game is unlisted and its unstarted rows deleted; a
	// game of another creator stays. Nothing is answered.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

	const std::string& GetGame() const { return m_Game; }

private:
	std::string m_Game = "0";
};
