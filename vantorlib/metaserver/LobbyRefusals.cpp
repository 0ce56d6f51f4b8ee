/*
 * Builds the chat lines that tell a user why a request was turned down or which of his games were
 * deleted. Each function only puts the given limit or names into a fixed sentence; the limits are
 * checked by the caller.
 */
#include "metaserver/LobbyRefusals.h"

std::string OpenGamesRefusal(int32_t most)
{
	return "You have as many open games as you may (" + std::to_string(most) + "): launch or remove one first.";
}

std::string HandOverRefusal(const std::string& taker)
{
	return taker + " has as many games as he may: the game was not handed over.";
}

std::string StoredSavesRefusal(int64_t megabytes)
{
	return "Your stored games would take more than the " + std::to_string(megabytes) + " MB you may keep: the game was not stored.";
}

std::string KeptGamesRefusal(int32_t most)
{
	return "You keep as many games as you may (" + std::to_string(most) + "), none of which can make room yet: your game is not announced.";
}

std::string KeptGamesRemovalNotice(int32_t most, const std::vector<std::string>& removed)
{
	// The limit and the list choose their plurals separately: most 1 with A and B removed reads
	// "at most 1 game", then "games "A", "B" were deleted".
	std::string names;
	for (const std::string& name : removed)
		names += (names.empty() ? "\"" : ", \"") + name + "\"";
	return "You keep at most " + std::to_string(most) + (most == 1 ? " game" : " games") + ": to make room, your oldest finished or saved " + (removed.size() == 1 ? "game " : "games ")
		+ names + (removed.size() == 1 ? " was" : " were") + " deleted.";
}
