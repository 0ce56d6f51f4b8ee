// A host replacing the stored saved game of his running game ("updategame"); it carries what a launch
// carries, and is not answered unless refused.
#pragma once

#include "metaserver/LaunchCommand.h"

class CUpdateGameCommand : public CLaunchCommand
{
public:
	CUpdateGameCommand();

	// Server side: the saved game it carries replaces the one stored under the checked user's own game's
	// id; a game without one stores none, and one beyond what the user may keep is refused.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
};
