// A sound of the game's sound list whose file is looked up in the sound folder of the active mod or of the game.
#pragma once

#include "script/SoundDefinition.h"

#include <string>

class CScriptReader;

class CModSoundDefinition : public CSoundDefinition
{
public:
	explicit CModSoundDefinition(std::string name);

	// Reads the game's sound list ("interface/sound.sfx") into the installed sound system: every key a
	// sound name, every block its definition. A definition with an error is logged and dropped.
	static void ReadSounds(CScriptReader& reader);
	// The path of a sound file named in the list: in the mod's sound folder when the mod replaces it,
	// or extends it and has the file; else in the game's.
	static std::string GetSoundPath(const std::string& name);

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override;

	const std::string& GetPath() const { return m_Path; }

private:
	std::string m_Path;
};
