// The fonts of every test that draws text: the game's own fonts configuration without the machine's, so a picture
// shows the packaged fonts whatever else a machine has installed. Test programs that include it define TALVORA_DATA_DIR.
#pragma once

#include <string>

#include "platform/FreeTypeFontEngine.h"

// The game's fonts configuration in the data folder.
inline std::string TestFontsConfiguration()
{
	return std::string(TALVORA_DATA_DIR) + "/gfx/" + CFreeTypeFontEngine::CONFIGURATION_FILE;
}

// A font engine that sees only the packaged fonts (the test environment keeps the machine's configuration out).
inline CFreeTypeFontEngine* NewTestFontEngine()
{
	return new CFreeTypeFontEngine({TestFontsConfiguration()});
}
