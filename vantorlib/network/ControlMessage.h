// The 8-byte control message of a session connection (kind and value, little-endian), its optional
// payload, and the limits every node puts on what arrives from the wire.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CByteBuffer;
class CVersion;

struct CControlMessage
{
	// Shorter packets on the control channel are dropped.
	static constexpr std::size_t HEADER_SIZE = 8;
	// The largest packet a node accepts at all (the synchronisation journal is the largest).
	static constexpr std::size_t MAX_PACKET_SIZE = 8 * 1024 * 1024;
	// The largest command packet a game's client sends; a command is a handful of statements.
	static constexpr std::size_t MAX_COMMAND_SIZE = 64 * 1024;
	// The largest command a lobby's client sends: a launch or an update carries the game's packed saved
	// game, which grows with the world.
	static constexpr std::size_t MAX_LOBBY_COMMAND_SIZE = MAX_PACKET_SIZE;
	// The largest payload of a version message.
	static constexpr std::size_t MAX_VERSION_SIZE = 4096;
	// The longest game name of a game-info reply.
	static constexpr std::size_t MAX_GAME_NAME = 255;

	uint32_t kind = 0;
	uint32_t value = 0;

	// Reads the header; false for a packet shorter than the header.
	static bool Parse(const void* data, std::size_t length, CControlMessage& out);
	static CByteBuffer Build(uint32_t kind, uint32_t value);
	// The header followed by the key "version" and the record's block in binary token form.
	static CByteBuffer BuildWithVersion(uint32_t kind, uint32_t value, const CVersion& version);
	// Reads the version payload after the header into the record; false when the packet has none,
	// it is too long or it holds no "version" block.
	static bool ReadVersion(const void* data, std::size_t length, CVersion& out, const std::string& readerName);
	// A join request: the version, then the digest of the game's password when one was typed (the key
	// "password" after the version block).
	static CByteBuffer BuildJoinRequest(const CVersion& version, const std::string& passwordDigest);
	// Reads both; a request without a password gives an empty digest.
	static bool ReadJoinRequest(const void* data, std::size_t length, CVersion& out, std::string& passwordDigest,
		const std::string& readerName);
	// The longest password digest a join request may carry.
	static constexpr std::size_t MAX_PASSWORD_DIGEST = 64;
};
