/*
 * Builds and parses the control packets of a connection: a header of two numbers, which a binary
 * script payload may follow. The builders append that payload to the buffer Build returned. Both
 * payload readers end in ReadJoinRequest, which checks the length before parsing and turns a
 * CException from the script classes into false.
 */
#include "network/ControlMessage.h"

#include "core/ByteBuffer.h"
#include "core/Exception.h"
#include "core/MemoryFile.h"
#include "network/NetMessage.h"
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
		// Assembled byte by byte, so the host's byte order and the packet's alignment don't
		// matter: 01 02 00 00 gives 513. Each byte is widened before its shift, as a high byte of
		// 0x80 or more would not fit a signed int.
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
	// Read only to be dropped: a version message and a join request share one layout, so either is
	// accepted here.
	std::string passwordDigest;
	return ReadJoinRequest(data, length, out, passwordDigest, readerName);
}

CByteBuffer CControlMessage::BuildJoinRequest(const CVersion& version, const std::string& passwordDigest)
{
	CByteBuffer message = Build(NET_CONNECT_REQUEST, 0);
	{
		CScriptWriter writer(new CMemoryFile(&message, true, FILE_BINARY, false), true);
		writer.WriteObject(KEYWORD_VERSION, version);
		if (!passwordDigest.empty())
			writer.WriteString(KEYWORD_PASSWORD, passwordDigest);
	}
	return message;
}

bool CControlMessage::ReadJoinRequest(const void* data, std::size_t length, CVersion& out, std::string& passwordDigest,
	const std::string& readerName)
{
	passwordDigest.clear();
	// Payloads of 1 to 4096 bytes pass, so packets of 9 to 4104; the limit covers the version and
	// the digest together.
	if (data == nullptr || length <= HEADER_SIZE || length > HEADER_SIZE + MAX_VERSION_SIZE)
		return false;
	CByteBuffer payload(static_cast<const uint8_t*>(data) + HEADER_SIZE, length - HEADER_SIZE);
	try
	{
		CScriptReader reader(new CBinaryLexer(new CMemoryFile(&payload, false, FILE_BINARY, false), true), readerName, true);
		if (!reader.ReadStatement() || reader.GetKey().type != KEYWORD_VERSION ||
			reader.GetValue().type != TOKEN_OPEN_BRACE)
			return false;
		// Fills the caller's record directly, so after a false result it may hold part of what was
		// sent.
		reader.ReadObject(out);
		if (reader.IsStopped())
			return false;
		// The password is optional: the end of the input or another key here leaves the digest
		// empty and the request still succeeds.
		if (reader.ReadStatement() && reader.GetKey().type == KEYWORD_PASSWORD)
			reader.ReadString(passwordDigest);
		// A digest that is too long is cut, not refused: of 70 characters the first 64 remain.
		if (passwordDigest.size() > MAX_PASSWORD_DIGEST)
			passwordDigest.resize(MAX_PASSWORD_DIGEST);
		return true;
	}
	catch (const CException&)
	{
		return false;
	}
}
