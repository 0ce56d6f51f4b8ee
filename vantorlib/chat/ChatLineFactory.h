// Makes the empty chat line of the kind a command's key names, for the command to read it into.
#pragma once

#include <memory>

class CChatLine;

// "standardchatmessage" and "systemmessage" give a standard line, "personalmessage" a personal and
// "countrychat" a country line; any other key gives none.
std::unique_ptr<CChatLine> CreateChatLine(int keyword);
