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
