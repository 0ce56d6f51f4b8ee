// Player-visible texts of the game's definitions: a localisation key rendered with the text selector of the settings.
#pragma once

#include <string>

class CTextAttributes;

// The key's text in the chosen language; a key missing from the table renders as itself.
std::string LocaliseKey(const std::string& key);
// The selector the texts render with; the settings set it when they load (language 1 and no marks until then).
void SetLocaliseSelector(const CTextAttributes& selector);
const CTextAttributes& GetLocaliseSelector();
