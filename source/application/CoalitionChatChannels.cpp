/*
 * Keeps a non-permanent chat channel for each standing coalition by comparing the members the game
 * state calls for with those the chat has. Update works out the wanted players by coalition name
 * and Fit makes the channel match, while m_Names remembers which channels belong to coalitions, so
 * that one can still be emptied after its coalition has gone.
 */
#include "application/CoalitionChatChannels.h"

#include <algorithm>
#include <map>

#include "chat/ChatWindow.h"
#include "diplomacy/Coalition.h"
#include "gamestate/GameState.h"
#include "gamestate/PlayerInfo.h"

namespace
{
// The non-permanent channel of that name, or null.
CChatChannel* FindCoalitionChannel(CChatWindow& chat, const std::string& name)
{
	for (const auto& channel : chat.GetChannels())
	{
		if (!channel->IsPermanent() && channel->GetName() == name)
			return channel.get();
	}
	return nullptr;
}

// The machines of the players whose countries belong to the coalition, in member order.
std::vector<int32_t> CoalitionPlayers(const CCoalition& coalition)
{
	std::vector<int32_t> players;
	for (const CCountryTag& member : coalition.GetMembers())
	{
		for (const CPlayerInfo& player : CGameState::GetInstance()->GetPlayers())
		{
			if (player.GetTag() == member && player.GetMachineId() > 0)
				players.push_back(player.GetMachineId());
		}
	}
	return players;
}
}

void CCoalitionChatChannels::Update(CChatWindow& chat)
{
	if (!chat.IsSynchronised() || chat.GetOwnUserId() == -1)
		return;
	std::map<std::string, std::vector<int32_t>> wanted;
	for (const auto& coalition : CGameState::GetInstance()->GetCoalitions())
	{
		if (coalition->IsRegistered() && !coalition->IsOver())
			wanted[coalition->GetName()] = CoalitionPlayers(*coalition);
	}
	// Fit erases from and inserts into m_Names, so the loop walks a copy.
	for (const std::string& name : std::set<std::string>(m_Names))
	{
		if (wanted.count(name) == 0)
			Fit(chat, name, {});
	}
	for (const auto& [name, players] : wanted)
		Fit(chat, name, players);
}

void CCoalitionChatChannels::Fit(CChatWindow& chat, const std::string& name, const std::vector<int32_t>& players)
{
	CChatChannel* channel = FindCoalitionChannel(chat, name);
	if (channel == nullptr)
	{
		m_Names.erase(name);
		if (players.empty())
			return;
		chat.AddChannel(name, players, false);
		m_Names.insert(name);
		chat.RefreshChannels();
		return;
	}
	// A channel that came with the chat's model is recorded here too, so a later Update can empty
	// it.
	m_Names.insert(name);
	const int32_t id = channel->GetId();
	// A copy, so that the removals below cannot disturb the loop.
	const std::vector<int32_t> members = channel->GetMembers();
	for (const int32_t member : members)
	{
		if (std::find(players.begin(), players.end(), member) == players.end())
			chat.RemoveChannelMember(member, id, member);
	}
	// Removing members can delete the channel, so it is looked up by id before the pointer is used
	// again.
	if (chat.FindChannelExactly(id) == nullptr)
	{
		m_Names.erase(name);
		return;
	}
	std::vector<int32_t> joining;
	std::copy_if(players.begin(), players.end(), std::back_inserter(joining), [channel](int32_t player) { return !channel->IsMember(player); });
	channel->AddMembers(joining);
	chat.RefreshChannels();
}
