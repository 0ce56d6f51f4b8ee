// Blank diplomatic actions by keyword, for the readers of saved pending lists and of commands.
#pragma once

#include <memory>

class CDiplomaticAction;

using DiplomaticActionMaker = std::unique_ptr<CDiplomaticAction> (*)();

// A new blank action of the keyword's kind ("---" tags, null dates), which the caller owns; for a keyword that names
// no action the shared placeholder action, which nobody deletes or keeps in a list.
CDiplomaticAction* CreateDiplomaticAction(int type);
// The same for a holder that owns what it gets: null where the factory gives the placeholder.
std::unique_ptr<CDiplomaticAction> CreateOwnedDiplomaticAction(int type);
// Makes the keyword's blank actions with the maker in place of the game's own class, until it is registered again
// with null: how a kind the game does not build yet, or a test's own kind, travels in commands and saves.
void RegisterDiplomaticActionMaker(int type, DiplomaticActionMaker maker);
