// A row of the lobby's channel list ("ChannelSelectionItem", which the game list shares): its button
// and text show the channel's name; a placeholder of the offline preview shows "TestChannel" and "...".
#pragma once

#include "lobbyclient/LobbyListItem.h"

class CChannelListItem : public CLobbyListItem
{
public:
	static constexpr const char* TYPE = "ChannelSelectionItem";
	static constexpr const char* BUTTON = "ChannelSelectionButton";

	CChannelListItem(CGuiManager& gui, const std::string& channel)
		: CLobbyListItem(gui, TYPE, BUTTON, channel, channel)
	{
	}
	CChannelListItem(CGuiManager& gui, const std::string& buttonText, const std::string& text)
		: CLobbyListItem(gui, TYPE, BUTTON, buttonText, text)
	{
	}
};
