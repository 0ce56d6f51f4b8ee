// The process-wide id registry: finds any id object from its pair alone, draws this machine's
// dynamic ids, and keeps the program's network sessions by name.
#pragma once

#include "core/IdPair.h"

#include <string>

class CId;
class CSession;

// Sets this machine's id; a counter start of 0 also forgets every dynamic id and the session list.
void InitIds(int32_t counterStart, uint16_t machineId);
// Forgets every id and the session list and deletes the maps.
void ShutdownIds();

CId* FindObjectById(const CIdPair& pair);
// Draws the next dynamic pair of this machine; safe from any thread.
void MakeDynamicId(CIdPair& pair);
uint16_t GetOwnMachineId();

// Fills table[i] with {4712 + i, highest id in use of machine i}, 0 where there is none.
void CollectHighestIds(CIdPair* table, int count);
// Resumes this machine's dynamic counter from a saved highest id; other machines' pairs are ignored.
void ResumeDynamicIds(const CIdPair& pair);

void RegisterSession(const std::string& name, CSession* session);
CSession* FindSession(const std::string& name);
void UnregisterSession(const std::string& name);
