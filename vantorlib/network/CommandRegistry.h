// The registry of command prototypes by keyword, from which every command read from a stream is cloned.
#pragma once

#include <string>

class CCommand;
class CScriptReader;

// Takes ownership of the prototype. There is no duplicate check: the prototype registered last
// for a keyword is the one found.
void RegisterCommandPrototype(CCommand* prototype);
// The prototype registered last for the keyword, or null; it stays the registry's.
const CCommand* FindCommandPrototype(int keyword);
int GetCommandPrototypeCount();
// A clone of the keyword's prototype carrying the reader's name, or null (logged) when the keyword
// has no prototype. The caller reads the command's block into it and owns it.
CCommand* CommandFactoryCreate(CScriptReader& reader, int keyword);
// Deletes every prototype and empties the registry; run at shutdown.
void CommandRegistryDeleteAll();
// Empties the registry without deleting the prototypes.
void CommandRegistryClear();
