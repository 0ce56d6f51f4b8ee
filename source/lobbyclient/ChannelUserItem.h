// A row of the lobby's channel user list ("ChannelUserSelectionItem"): its button and text show a
// user's name.
#pragma once

#include "lobbyclient/LobbyListItem.h"

class CChannelUserItem : public CLobbyListItem
{
public:
	static constexpr const char* TYPE = "ChannelUserSelectionItem";
	static constexpr const char* BUTTON = "ChannelUserSelectionButton";

	CChannelUserItem(CGuiManager& gui, const std::string& user)
		: CLobbyListItem(gui, TYPE, BUTTON, user, user)
	{
	}
};
