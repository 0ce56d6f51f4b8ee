/*
 * Turns commands into a keyword with a block and back. Reading clones the registry's prototype for
 * the keyword and lets the reader fill the clone from the block. The binary pair runs the same
 * functions over a buffer in memory.
 */
#include "network/CommandStream.h"

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "network/Command.h"
#include "network/CommandRegistry.h"
#include "script/BinaryLexer.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/Token.h"

void WriteCommand(CScriptWriter& writer, const CCommand& command)
{
	// The key is the virtual type, but reading looks it up among the prototypes' registry keys, so
	// the two must agree for a command to come back as its own class.
	writer.WriteKey(command.GetType());
	command.Write(writer);
}

CCommand* ReadCommand(CScriptReader& reader)
{
	if (!reader.ReadStatement())
		return nullptr;
	return ReadCommandOfStatement(reader);
}

CCommand* ReadCommandOfStatement(CScriptReader& reader)
{
	const int keyword = reader.GetKey().type;
	// Neither token has a value to skip, so this check comes before the one for a block.
	if (keyword == TOKEN_CLOSE_BRACE || keyword == TOKEN_END)
		return nullptr;
	// A command is always a block; anything else is passed over.
	CCommand* command = reader.GetValue().type == TOKEN_OPEN_BRACE ? CommandFactoryCreate(reader, keyword) : nullptr;
	if (command == nullptr)
	{
		reader.SkipValue();
		return nullptr;
	}
	reader.ReadObject(*command);
	return command;
}

CByteBuffer WriteCommandBinary(const CCommand& command)
{
	CByteBuffer data;
	CScriptWriter writer(new CMemoryFile(&data, true, FILE_BINARY, false), true);
	WriteCommand(writer, command);
	return data;
}

CCommand* ReadCommandBinary(const CByteBuffer& data, const std::string& readerName)
{
	CByteBuffer copy(data);
	CScriptReader reader(new CBinaryLexer(new CMemoryFile(&copy, false, FILE_BINARY, false), true), readerName, true);
	return ReadCommand(reader);
}
