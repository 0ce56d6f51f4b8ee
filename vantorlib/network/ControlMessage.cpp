#include "network/ControlMessage.h"

#include "core/ByteBuffer.h"
#include "core/Exception.h"
#include "core/MemoryFile.h"
#include "script/BinaryLexer.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/Token.h"
#include "script/Version.h"

#include <cstring>

namespace
{
	uint32_t ReadLittleEndian(const uint8_t* bytes)
	{
		return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
			static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
	}
}

bool CControlMessage::Parse(const void* data, std::size_t length, CControlMessage& out)
{
	if (data == nullptr || length < HEADER_SIZE)
		return false;
	const uint8_t* bytes = static_cast<const uint8_t*>(data);
	out.kind = ReadLittleEndian(bytes);
	out.value = ReadLittleEndian(bytes + 4);
	return true;
}

CByteBuffer CControlMessage::Build(uint32_t kind, uint32_t value)
{
	CByteBuffer message;
	message.AppendLong(static_cast<int32_t>(kind));
	message.AppendLong(static_cast<int32_t>(value));
	return message;
}

CByteBuffer CControlMessage::BuildWithVersion(uint32_t kind, uint32_t value, const CVersion& version)
{
	CByteBuffer message = Build(kind, value);
	CScriptWriter writer(new CMemoryFile(&message, true, FILE_BINARY, false), true);
	writer.WriteObject(KEYWORD_VERSION, version);
	return message;
}

bool CControlMessage::ReadVersion(const void* data, std::size_t length, CVersion& out, const std::string& readerName)
{
	if (data == nullptr || length <= HEADER_SIZE || length > HEADER_SIZE + MAX_VERSION_SIZE)
		return false;
	CByteBuffer payload(static_cast<const uint8_t*>(data) + HEADER_SIZE, length - HEADER_SIZE);
	try
	{
		CScriptReader reader(new CBinaryLexer(new CMemoryFile(&payload, false, FILE_BINARY, false), true), readerName, true);
		if (!reader.ReadStatement() || reader.GetKey().type != KEYWORD_VERSION ||
			reader.GetValue().type != TOKEN_OPEN_BRACE)
			return false;
		reader.ReadObject(out);
		return !reader.IsStopped();
	}
	catch (const CException&)
	{
		return false;
	}
}
