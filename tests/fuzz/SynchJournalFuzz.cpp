// Fuzz target for the synchronisation journal as a joining machine receives it from the host and
// replays it: whatever comes, the replay ends without a crash.

#include "core/ByteBuffer.h"
#include "core/NullLogger.h"
#include "network/GameInfo.h"
#include "network/CommandRegistry.h"
#include "network/LargeFileTransfer.h"
#include "network/Session.h"
#include "script/IdRegistry.h"
#include "script/KeywordRegistry.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static bool ready = [] {
		SetLogger(new CNullLogger());
		EnsureKeywordLookup();
		InitIds(0, 1);
		RegisterLargeFileCommands();
		std::atexit(CommandRegistryDeleteAll);
		return true;
	}();
	(void)ready;
	CSession session(CGameInfo("fuzz", "", 0, "game", 0, BASIC_TYPE_LOCAL));
	session.SetState(SESSION_STATE_SYNCHRONIZING);
	session.SetSynchData(new CByteBuffer(data, size));
	session.Synchronize();
	return 0;
}
