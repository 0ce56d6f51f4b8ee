// The game's application: the engine application with the game's sound, cursors, sound effects and data checksum.
#pragma once

#include <string>
#include <vector>

#include "application/EngineApplication.h"

class CGameApplication : public CEngineApplication
{
public:
	explicit CGameApplication(CSystemInterface* systemInterface);

	// Installs the sound system and the music player, and loads the cursors with the busy cursor shown.
	void AppInit();
	// Reads the sound definitions of "interface/sound.sfx" into the sound system; what is wrong with a
	// missing or broken list, empty when all is well.
	std::string LoadSoundEffects();
	// Sums the game's data files and the program file into the checksum record, by the directory settings.
	void CreateChecksum();

	// The cursor files in slot order, each completed to the path it is read from.
	static std::vector<std::string> GetCursorFiles();
};
