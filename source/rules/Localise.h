// Player-visible texts of the game's definitions: a localisation key rendered with the text selector of the settings.
#pragma once

#include <string>

// The key's text in the settings' language; a key missing from the table renders as itself.
std::string LocaliseKey(const std::string& key);
