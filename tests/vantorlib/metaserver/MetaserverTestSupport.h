// Helpers of the lobby tests: persistent objects written to and read from memory.
#pragma once

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "network/Command.h"
#include "network/CommandStream.h"
#include "script/BinaryLexer.h"
#include "script/Persistent.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextLexer.h"

#include <memory>
#include <string>

// The object's members as a top-level object writes them.
inline std::string WrittenObject(const CPersistent& object, bool binary)
{
	CByteBuffer buffer;
	{
		CMemoryFile file(&buffer, true, binary ? FILE_BINARY : FILE_TEXT, false);
		CScriptWriter writer(&file, false);
		writer.WriteTopLevel(object);
	}
	return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

// The command as packets and queues carry it: its keyword, then its block.
inline std::string WrittenCommand(const CCommand& command, bool binary)
{
	CByteBuffer buffer;
	{
		CScriptWriter writer(new CMemoryFile(&buffer, true, binary ? FILE_BINARY : FILE_TEXT, false), true);
		WriteCommand(writer, command);
	}
	return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

// A reader of that name over the bytes.
inline std::unique_ptr<CScriptReader> ReaderOf(const std::string& bytes, bool binary, const std::string& readerName)
{
	auto* file = new CMemoryFile(new CByteBuffer(bytes.data(), bytes.size()), false, binary ? FILE_BINARY : FILE_TEXT, true);
	CLexer* lexer = binary ? static_cast<CLexer*>(new CBinaryLexer(file, true)) : new CTextLexer(file, true);
	return std::make_unique<CScriptReader>(lexer, readerName, true);
}

// Reads the bytes into the object as a top-level object, through a reader of that name.
inline void ReadObjectFrom(const std::string& bytes, bool binary, CPersistent& object, const std::string& readerName = "test")
{
	object.Read(*ReaderOf(bytes, binary, readerName));
}

// The first command of the bytes, as the session of that name reads it; null when there is none.
inline std::unique_ptr<CCommand> ReadCommandFrom(const std::string& bytes, bool binary, const std::string& readerName)
{
	return std::unique_ptr<CCommand>(ReadCommand(*ReaderOf(bytes, binary, readerName)));
}
