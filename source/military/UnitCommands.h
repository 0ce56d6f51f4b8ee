// What the unit commands share: the registration of their prototypes, finding the unit a command names, and who
// may send one.
#pragma once

#include <cstdint>
#include <vector>

class CObjectRef;
class CUnit;

// Registers one prototype of each unit command under its keyword.
void RegisterUnitCommands();
// The army or navy registered under the reference's id now; null when there is none.
CUnit* ResolveCommandUnit(const CObjectRef& unit);
// The host, or the machine whose player leads the unit's country (while the computer does not), may order the
// unit; nobody may order a unit that does not exist.
bool MayCommandUnit(const CObjectRef& unit, int32_t machine);
// Every id is a province of the game's table (not province 0), and there are no more ids than provinces.
bool AreProvinceIds(const std::vector<int>& ids);
