// The two gameplay options every machine of a game shares, saved with the game and kept in the player's
// "gameplaysettings.txt".
#pragma once

#include "script/Persistent.h"

#include <string>
#include <vector>

class CGameplaySettings : public CPersistent
{
public:
	static constexpr int DEFAULT_FIRST = 2;
	static constexpr int DEFAULT_SECOND = 0;

	int GetFirst() const { return m_First; }
	int GetSecond() const { return m_Second; }
	// Takes the first two options; a shorter list leaves the values it lacks as they are.
	void SetOptions(const std::vector<int>& options);

	// "setgameplayoptions" = { first second }.
	void WriteMembers(CScriptWriter& writer) const override;
	// The same key; any other is passed over.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// The settings file: with a mod, the mod's own file; without one, "mod/gameplaysettings.txt" when it
	// exists, else "gameplaysettings.txt".
	static std::string GetFileName();
	// Reads the "gameplaysettings" block of the settings file; a missing file changes nothing.
	void Load();
	// Writes the settings file as one "gameplaysettings" block; false, with the reason in error, when the
	// file cannot be written.
	bool Save(std::string& error) const;

private:
	int m_First = DEFAULT_FIRST;
	int m_Second = DEFAULT_SECOND;
};
