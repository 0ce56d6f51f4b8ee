#include "metaserver/LobbyRefusals.h"

std::string OpenGamesRefusal(int32_t most)
{
	return "You have " + std::to_string(most) + " open games, as many as you may: launch or remove one first.";
}

std::string StoredSavesRefusal(int64_t megabytes)
{
	return "Your stored games would take more than the " + std::to_string(megabytes) + " MB you may keep: the game was not stored.";
}
