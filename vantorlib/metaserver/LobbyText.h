// The limits on what lobby clients send: every text is cut to a length the server keeps, and user
// names follow one rule, for accounts and for everything that names a user.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class CScriptReader;

// The longest text the lobby takes from a client (a chat line, a channel name or password).
inline constexpr std::size_t MAX_LOBBY_TEXT = 500;
// The longest user name.
inline constexpr std::size_t MAX_LOBBY_USER_NAME = 32;

// Reads the current value as a string cut to MAX_LOBBY_TEXT bytes.
bool ReadLobbyText(CScriptReader& reader, std::string& out);
// The text cut to MAX_LOBBY_TEXT bytes.
std::string CapLobbyText(std::string text);
// 1 to 32 printable Windows-1252 bytes without the colour escape 0xA7 (names are never coloured).
bool IsValidLobbyUserName(std::string_view name);
