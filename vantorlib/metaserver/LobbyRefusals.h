// The lobby server's answers to what it refuses a logged-in user, as his game shows them: server lines of the
// lobby's chat.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fetch of a stored game beyond what the server may send now.
inline constexpr const char* LOBBY_BUSY_REFUSAL = "The lobby is busy, try again shortly.";
// A chat line beyond the rate a user may chat at; said once for each run of such lines.
inline constexpr const char* CHAT_RATE_REFUSAL = "You are typing too fast: your lines are dropped for a moment.";
// A switch of channels beyond the rate of a chat.
inline constexpr const char* CHANNEL_SWITCH_REFUSAL = "You are switching channels too fast: your switches are dropped for a moment.";
// An announcement or launch beyond the rate an account may announce and launch games at.
inline constexpr const char* GAME_START_RATE_REFUSAL = "You are announcing and launching games too fast: wait a moment and try again.";

// An announced game beyond the open games a user may have.
std::string OpenGamesRefusal(int32_t most);
// A saved game beyond the megabytes of stored saved games a user may keep.
std::string StoredSavesRefusal(int64_t megabytes);
// An announced game beyond the games a user may keep, none of which can make room.
std::string KeptGamesRefusal(int32_t most);
// The user's games removed to make room for the one he announced, by name.
std::string KeptGamesRemovalNotice(int32_t most, const std::vector<std::string>& removed);
// A game handed to a user who has as many games as he may.
std::string HandOverRefusal(const std::string& taker);
