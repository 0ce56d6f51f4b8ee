// Fuzz target for what a session connection carries, as the host and a client read it: the 8-byte
// control messages with the version a joining machine sends, and the command packets. Whatever comes,
// reading ends without a crash, and a command the host relays reads back as what it relayed.

#include "core/ByteBuffer.h"
#include "core/NullLogger.h"
#include "network/Command.h"
#include "network/CommandStream.h"
#include "network/ControlMessage.h"
#include "network/EnetServer.h"
#include "network/CommandRegistry.h"
#include "network/LargeFileTransfer.h"
#include "script/KeywordRegistry.h"
#include "script/Version.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace
{
	// The machine a received packet is taken to come from.
	constexpr int32_t SENDER = 2;

	void ReadControlMessage(const uint8_t* data, size_t size)
	{
		CControlMessage message;
		if (!CControlMessage::Parse(data, size, message))
			return;
		// A join request carries the version of the joining machine.
		CVersion version("");
		if (CControlMessage::ReadVersion(data, size, version, "fuzz"))
			version.IsSameVersion(CVersion("Talvora"));
	}

	void ReadCommandPacket(const uint8_t* data, size_t size)
	{
		std::unique_ptr<CCommand> command(CEnetServer::ReadCommandPacket(data, size, "fuzz"));
		if (!command)
			return;
		// The host checks the command for its sender, then relays it; a client reads the relayed bytes.
		command->SetSenderMachine(SENDER);
		if (command->IsValid())
			command->IsAllowedFrom(SENDER);
		const CByteBuffer relayed = WriteCommandBinary(*command);
		if (relayed.GetSize() > CControlMessage::MAX_COMMAND_SIZE)
			return;
		std::unique_ptr<CCommand> received(CEnetServer::ReadCommandPacket(relayed.GetData(), relayed.GetSize(), "fuzz"));
		if (!received || !(WriteCommandBinary(*received) == relayed))
			std::abort();
		// The session keeps a clone of a journaled command.
		std::unique_ptr<CCommand> kept(received->Clone("fuzz"));
		if (!(WriteCommandBinary(*kept) == relayed))
			std::abort();
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static bool ready = [] {
		SetLogger(new CNullLogger());
		EnsureKeywordLookup();
		RegisterLargeFileCommands();
		std::atexit(CommandRegistryDeleteAll);
		return true;
	}();
	(void)ready;
	if (size == 0)
		return 0;
	// The first byte chooses the channel the rest arrived on.
	if (data[0] & 1)
		ReadControlMessage(data + 1, size - 1);
	else
		ReadCommandPacket(data + 1, size - 1);
	return 0;
}
