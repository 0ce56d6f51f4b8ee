// Texts of the in-game chat: localised keys with named variables, the colour escapes of the line colours, and the
// cleaning of names and lines that arrive from other machines.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

// The key's text in the chosen language with each (name, value) variable bound.
std::string ChatLocalise(const std::string& key, std::initializer_list<std::pair<const char*, std::string>> variables = {});
// The colour escape of a line colour (0 normal, 1 error, 2 notice, 3 action, 4 whisper); others take the normal one.
std::string ChatColourEscape(int colour);
// A text from another machine without colour escape bytes, cut to at most that many bytes.
std::string CleanChatText(const std::string& text, std::size_t maxLength);

// Remote user and channel names are cut to this many bytes, chat lines to the second.
constexpr std::size_t CHAT_MAX_NAME_LENGTH = 64;
constexpr std::size_t CHAT_MAX_LINE_LENGTH = 500;
