// One user of a running game's chat: the id of the user's machine in the game session and a name unique in the list.
#pragma once

#include <cstdint>
#include <string>

struct CChatUser
{
	int32_t id = -1;
	std::string name;
};
