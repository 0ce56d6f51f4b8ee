// Every test program runs headless and keeps its user folder inside the build folder.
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
		}
	};

	const STestEnvironment testEnvironment;
}
