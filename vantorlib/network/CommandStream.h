// How commands are written to and read from streams: the type keyword as a key, then the command's
// block. Packets, the local queue and the synchronisation journal all carry this form.
#pragma once

#include <string>

class CByteBuffer;
class CCommand;
class CScriptReader;
class CScriptWriter;

void WriteCommand(CScriptWriter& writer, const CCommand& command);
// Reads the next statement as a command; null at the end of the input or for an unknown keyword,
// whose value is then skipped.
CCommand* ReadCommand(CScriptReader& reader);

// The command in binary token form, written at depth 0 so that its block has both braces.
CByteBuffer WriteCommandBinary(const CCommand& command);
// The first command of a binary stream, read by a reader carrying the given name; null when the
// stream holds none.
CCommand* ReadCommandBinary(const CByteBuffer& data, const std::string& readerName);
