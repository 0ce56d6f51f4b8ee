// The registration of the unit commands' prototypes, and the checks of the province ids they carry.
#pragma once

#include <cstdint>
#include <vector>

// Registers one prototype of each unit command under its keyword.
void RegisterUnitCommands();
// Every id is a province of the game's table (not province 0), and there are no more ids than provinces.
bool AreProvinceIds(const std::vector<int>& ids);
