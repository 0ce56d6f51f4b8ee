// The chat channels of the coalitions: one channel per standing coalition for the players whose countries belong to
// it. Every machine changes them alike when a coalition's members change, so no chat command carries them; a machine
// that joins the chat later receives them with the chat's model.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CChatWindow;

class CCoalitionChatChannels
{
public:
	// Brings each coalition's channel in line with the players of its countries; a channel whose coalition is gone,
	// or has no player left, is emptied and so removed. Does nothing before the local user has joined the chat.
	void Update(CChatWindow& chat);

	const std::set<std::string>& GetChannelNames() const { return m_Names; }

private:
	// The channel of that name takes exactly these members.
	void Fit(CChatWindow& chat, const std::string& name, const std::vector<int32_t>& players);

	// The names of the coalition channels, whether made here or received with the chat's model.
	std::set<std::string> m_Names;
};
