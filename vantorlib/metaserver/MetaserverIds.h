// The fixed engine ids under which the lobby server's application and the lobby client's reply
// handlers register, so that commands from the other end find them.
#pragma once

#include "core/IdPair.h"

// The lobby server's application: its logged-in users, channels and listed games.
inline constexpr CIdPair METASERVER_APPLICATION_ID{23, 25};
// The lobby client's chat window.
inline constexpr CIdPair LOBBY_CHAT_WINDOW_ID{27, 28};
// The lobby client's channel handler.
inline constexpr CIdPair CHANNEL_HANDLER_ID{28, 29};
// The lobby client's list of announced games.
inline constexpr CIdPair GAME_LIST_HANDLER_ID{28, 30};
// The lobby client's handler of its own announced game.
inline constexpr CIdPair HOSTING_HANDLER_ID{28, 31};
// The game-setup screen, told when its lobby game is launched.
inline constexpr CIdPair GAME_LAUNCHED_HANDLER_ID{28, 32};
// The administration client's receiver of user lists and found users.
inline constexpr CIdPair USER_LIST_HANDLER_ID{28, 33};
// The lobby client's connection handler: a lost login and the message of the day.
inline constexpr CIdPair CONNECTION_HANDLER_ID{28, 34};
// The receiver of stored games and of games taken over as their owner.
inline constexpr CIdPair STORED_GAMES_HANDLER_ID{28, 35};
// The receiver of ladder lists, of a user's created games and of fetched stored games.
inline constexpr CIdPair USERS_GAMES_HANDLER_ID{28, 36};

// The lobby server's session, through which every reply and push reaches its clients.
inline constexpr const char* METASERVER_SESSION_NAME = "METASESSION";
