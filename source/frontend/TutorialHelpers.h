// What the tutorial's classes share: the game they act on, its error log line, and the names of views and map modes
// and the words "all" and "any" in its files.
#pragma once

#include <string>
#include <vector>

class CConstruction;
class CInGameIdler;
class CProvince;
class CScriptReader;
class CScriptScope;

namespace NTutorial
{
// The number that "all" and "any" stand for.
constexpr int ALL = -5;
constexpr int NOT_GIVEN = -1;

// The running game; null outside one (the front end lists chapters without a game).
CInGameIdler* GetGame();
// The view code of a view name, 0 (logged) for an unknown name.
int ParseTutorialView(const std::string& name);
// The map-mode code of a map-mode name, 1 (logged) for an unknown name.
int ParseTutorialMapMode(const std::string& name);
// The value as a number, or ALL when it is the word.
int ReadNumberOrWord(CScriptReader& reader, const char* word);
// The value's view code appended to the list.
void ReadView(CScriptReader& reader, std::vector<int>& views);
// The provinces the scope's country owns.
std::vector<CProvince*> GetScopeProvinces(const CScriptScope& scope);
// The three kinds of queued construction.
bool IsNavyConstruction(const CConstruction& item);
bool IsArmyConstruction(const CConstruction& item);
bool IsBuildingConstruction(const CConstruction& item);
}
