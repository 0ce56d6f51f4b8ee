// Helpers of the script tests: tokenizers, readers and writers over memory, and the log capture.
#pragma once

#include "CapturedLog.h"
#include "MemoryWriter.h"

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "script/BinaryLexer.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextLexer.h"

#include <memory>
#include <string>
#include <vector>

// Bytes written as numbers, for binary token streams.
inline std::string Bytes(std::initializer_list<int> bytes)
{
	// Zero bytes are kept as data, and a number above 127, such as 0xEE, becomes the char with the
	// same bit pattern.
	std::string text;
	for (int b : bytes)
		text.push_back(static_cast<char>(b));
	return text;
}

inline CMemoryFile* MemoryFileOver(const std::string& bytes, EFileMode mode)
{
	// The buffer is made with the length given, so zero bytes in binary input do not end it early.
	auto file = new CMemoryFile(new CByteBuffer(bytes.data(), bytes.size()), false, mode, true);
	file->SetName("test.txt");
	return file;
}

inline std::unique_ptr<CLexer> TextLexerOver(const std::string& text)
{
	return std::make_unique<CTextLexer>(MemoryFileOver(text, FILE_TEXT), true);
}

inline std::unique_ptr<CLexer> BinaryLexerOver(const std::string& bytes)
{
	return std::make_unique<CBinaryLexer>(MemoryFileOver(bytes, FILE_BINARY), true);
}

inline std::unique_ptr<CScriptReader> ScriptReaderOver(const std::string& data, bool binary)
{
	// The two branches have unrelated pointer types, so one is cast to CLexer* and the other then
	// converts to it by itself; without the cast the conditional would not compile.
	CLexer* lexer = binary ? static_cast<CLexer*>(new CBinaryLexer(MemoryFileOver(data, FILE_BINARY), true))
	                       : new CTextLexer(MemoryFileOver(data, FILE_TEXT), true);
	return std::make_unique<CScriptReader>(lexer, "test.txt", true);
}

