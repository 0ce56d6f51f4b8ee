// Blank diplomatic actions by keyword, for the readers of saved pending lists and of commands.
#pragma once

#include <memory>

class CDiplomaticAction;

using DiplomaticActionMaker = std::unique_ptr<CDiplomaticAction> (*)();

// A new blank action of the keyword's kind ("---" tags, null dates); null for a keyword that names no action.
std::unique_ptr<CDiplomaticAction> CreateDiplomaticAction(int type);
// Makes the keyword's blank actions with the maker in place of the game's own class, until it is registered again
// with null: how a kind the game does not build yet, or a test's own kind, travels in commands and saves.
void RegisterDiplomaticActionMaker(int type, DiplomaticActionMaker maker);
