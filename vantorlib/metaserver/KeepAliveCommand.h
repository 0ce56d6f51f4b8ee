// A logged-in client telling the lobby server it is still there ("keepalive"): it starts the user's
// idle count again and is not answered.
#pragma once

#include "metaserver/MetaserverCommand.h"

#include <string_view>

class CKeepAliveCommand : public CMetaserverCommand
{
public:
	CKeepAliveCommand();
	CKeepAliveCommand(std::string user, std::string_view password);

	// Server side: the user check, nothing more.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
};
