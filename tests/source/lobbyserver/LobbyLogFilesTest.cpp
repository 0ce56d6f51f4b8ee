/*
 * Checks, through the file left on disk, that a line logged several times in a row is stored once,
 * followed by a line counting the further copies.
 */
#include "TempDir.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "lobbyserver/LobbyLogFiles.h"

#include <gtest/gtest.h>

TEST(LobbyLogFiles, LineRepeatedInARowIsWrittenOnceWithItsCount)
{
	CTempDir folder;
	{
		// Lives only in this inner block, so it is destroyed before the file is read; no different
		// line follows the last run, yet its count must be there too.
		const CLobbyLogFiles logs(folder.Str(), false);
		// 4000 equal lines: the first is written whole, the other 3999 only counted.
		for (int i = 0; i < 4000; ++i)
			CLog("lobbytest", 7, LOG_METASERVER) << "A command from machine 3 that no client may send was dropped" << std::endl;
		// Two copies leave a count of 1, which covers the singular "1 time more".
		CLog("lobbytest", 8, LOG_METASERVER) << "another line" << std::endl;
		CLog("lobbytest", 8, LOG_METASERVER) << "another line" << std::endl;
		CLog("lobbytest", 9, LOG_METASERVER) << "a third line" << std::endl;
		CLog("lobbytest", 9, LOG_METASERVER) << "a third line" << std::endl;
		CLog("lobbytest", 9, LOG_METASERVER) << "a third line" << std::endl;
	}
	EXPECT_EQ(folder.ReadFile("metaserver.log"),
		"[lobbytest:7]: A command from machine 3 that no client may send was dropped\n"
		"(the line above came 3999 times more)\n"
		"[lobbytest:8]: another line\n"
		"(the line above came 1 time more)\n"
		"[lobbytest:9]: a third line\n"
		"(the line above came 2 times more)\n");
}
