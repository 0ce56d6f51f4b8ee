// How commands travel in packets, local queues and the synchronisation journal: keyword, then block.
#pragma once

#include <string>

class CByteBuffer;
class CCommand;
class CScriptReader;
class CScriptWriter;

void WriteCommand(CScriptWriter& writer, const CCommand& command);
// Reads the next statement as a command; null at the end of the input, and for an unknown keyword
// or a value that is not a block, which is then skipped.
CCommand* ReadCommand(CScriptReader& reader);
// The same for the statement the reader has just read.
CCommand* ReadCommandOfStatement(CScriptReader& reader);

// The command in binary token form, written at depth 0 so that its block has both braces.
CByteBuffer WriteCommandBinary(const CCommand& command);
// The first command of a binary stream, read by a reader carrying the given name; null when the
// stream holds none.
CCommand* ReadCommandBinary(const CByteBuffer& data, const std::string& readerName);
