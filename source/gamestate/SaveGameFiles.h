// Where saved games live and how the game writes them: the save folder, the names a save may have, saves
// written whole (CWholeFile), and the autosave rotation.
#pragma once

#include "core/Date.h"

#include <cstdint>
#include <string>

class CByteBuffer;
class CPersistent;

class CSaveGameFiles
{
public:
	static constexpr const char* EXTENSION = ".vrn";
	// The longest name a save may have.
	static constexpr std::size_t MAX_NAME = 100;
	// The largest save the game reads: 256 MiB.
	static constexpr std::uint64_t MAX_BYTES = std::uint64_t{256} << 20;

	// "save games/", or with a mod "mod/<mod>/save games/".
	static std::string GetFolder();
	// The path of the save of that name in the save folder, the extension added when the name lacks it.
	// A save name is a plain file name: false, with the reason in error, for an empty or long name, one
	// with a folder, "." or "..", or control characters.
	static bool MakePath(const std::string& name, std::string& path, std::string& error);

	// The object written as saved games hold it: at top level, without braces, in the text form.
	static std::string WriteText(const CPersistent& object);
	// The same text as bytes, for a reader that takes them where they lie.
	static CByteBuffer WriteBytes(const CPersistent& object);
	// A saved game of that size is no larger than a save may be; false with the reason, naming the save, in error.
	static bool CheckSize(const std::string& name, std::uint64_t bytes, std::string& error);
	// A save of the file tree, whole, read straight into the text; false with the reason in error, for one
	// larger than a save may be too.
	static bool ReadWhole(const std::string& path, std::string& text, std::string& error);

	// The running game's state checksum as the machines compare it, the sums apart by spaces.
	static std::string GetStateChecksumText();
	// The game just loaded from the save at the path is logged with its state checksum, to compare with the one
	// logged when the save was written.
	static void LogLoaded(const std::string& path);
	// Saves the running game under the name; path tells where. A written save is logged with the state checksum.
	static bool Save(const std::string& name, std::string& path, std::string& error);
	// Saves the running game as "autosave"; once that is written, the autosave before becomes
	// "oldautosave" and the one before that "olderautosave".
	static bool Autosave(std::string& error);
	// Whether the player's autosave setting (AUTOSAVE_NEVER to AUTOSAVE_FIVE_YEAR) asks for an autosave in the
	// month that begins at the date: every month, January and July, January, or January of years divisible by 5.
	static bool IsAutosaveDue(int setting, const CDate& date);

private:
	static void LogSaved(const std::string& path);
};
