// A host replacing the stored saved game of his running game ("updategame"); it carries what a launch
// carries, and is not answered.
#pragma once

#include "metaserver/LaunchCommand.h"

class CUpdateGameCommand : public CLaunchCommand
{
public:
	CUpdateGameCommand();

	// Server side: the saved game it carries is stored under the checked user's own game's id.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
};
