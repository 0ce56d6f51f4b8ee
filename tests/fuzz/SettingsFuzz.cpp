// Fuzz target for the files a player or a mod writes by hand: "settings.txt" with the engine's and the
// game's keys, and a mod file; whatever they hold, reading them and writing the settings back end
// without a crash.

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "core/NullLogger.h"
#include "rules/DirectorySettings.h"
#include "rules/Settings.h"
#include "script/KeywordRegistry.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextLexer.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static bool ready = [] {
		SetLogger(new CNullLogger());
		EnsureKeywordLookup();
		return true;
	}();
	(void)ready;
	if (size == 0)
		return 0;
	// The first byte chooses the file.
	const bool settingsFile = data[0] & 1;
	auto* file = new CMemoryFile(new CByteBuffer(data + 1, size - 1), false, FILE_TEXT, true);
	file->SetName(settingsFile ? "settings.txt" : "mod/fuzz.mod");
	CScriptReader reader(new CTextLexer(file, true), "UNNAMED_SESSION", true);
	if (settingsFile)
	{
		CSettings settings;
		settings.Read(reader);
		reader.GetFirstProblem();
		CByteBuffer written;
		CMemoryFile output(&written, true, FILE_TEXT, false);
		CScriptWriter writer(&output, false);
		settings.WriteMembers(writer);
	}
	else
	{
		CDirectorySettings mod;
		mod.Read(reader);
		reader.GetFirstProblem();
		for (int content = 0; content < CONTENT_DIRECTORY_COUNT; ++content)
			mod.GetModPath(content);
	}
	return 0;
}
