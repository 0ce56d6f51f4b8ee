// Every test program runs headless, keeps its user folder inside the build folder and sees only the fonts its
// configuration names (the programs it starts too).
#include <stdlib.h>

namespace
{
	struct STestEnvironment
	{
		STestEnvironment()
		{
			setenv("SDL_VIDEODRIVER", "dummy", 0);
			setenv("SDL_AUDIODRIVER", "dummy", 0);
			setenv("XDG_DATA_HOME", TALVORA_BINARY_DIR "/testhome", 0);
			setenv("TALVORA_OWN_FONTS_ONLY", "1", 1);
		}
	};

	const STestEnvironment testEnvironment;
}
