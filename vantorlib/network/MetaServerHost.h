// The network node of the lobby server: admits lobby clients with machine ids and keeps every command
// packet they send, with its sender, for the lobby server's own handling; it relays nothing.
#pragma once

#include "network/HostServer.h"

#include "core/ByteBuffer.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// One command packet as a lobby client sent it.
struct CRawCommandRecord
{
	uint32_t address = 0;
	uint16_t port = 0;
	// The admitted machine that sent it.
	uint32_t machineId = 0;
	CByteBuffer bytes;
	std::string sourceName;
};

class CMetaServerHost : public CHostServer
{
public:
	// Packets beyond this many untaken records are dropped until the lobby server takes them.
	static constexpr std::size_t MAX_RAW_COMMANDS = 4096;
	// ... and beyond this many bytes of them: a command may carry a packed saved game.
	static constexpr std::size_t MAX_RAW_COMMAND_BYTES = 64 * 1024 * 1024;

	CMetaServerHost(CSession* session, const std::string& addressText, uint16_t port, std::size_t peerCount);
	~CMetaServerHost() override;

	void Disconnect(int argument) override;
	// Main thread only. A command of this server goes to its target alone when it is asynchronous,
	// and otherwise runs here and reaches every client at the next update. Logins, registrations and
	// commands that carry a password never run here in the open nor reach other clients: they go to
	// their target alone.
	void PostCommand(CCommand* command) override;
	void Update(bool migrating) override;
	int WaitForConnection(double seconds) override;
	void DropMachine(int machineId) override;
	uint16_t GetMachinePort(int machineId) const override;
	uint32_t GetAddress() const override;
	void SendCommands() override;

	// The received command packets in arrival order; the caller takes them over.
	std::vector<CRawCommandRecord> TakeRawCommands();
	// The command a record holds, read under the session's name (its source name) and addressed back
	// to its sender's address and port, with the sender's machine; null when the bytes hold none.
	static CCommand* ReadRawCommand(const CRawCommandRecord& record);
	std::size_t GetRawCommandCount() const { return m_RawCommands.size(); }
	// Command types that carry a password besides the built-in login and registration commands.
	static void AddPrivateCommandType(int type);
	static bool IsPrivateCommandType(int type);

protected:
	void OnControlMessage(ENetPeer* peer, const CControlMessage& message, const uint8_t* data, std::size_t length) override;
	void OnCommandPacket(ENetPeer* peer, const uint8_t* data, std::size_t length) override;
	bool OnDisconnect(ENetPeer* peer) override;

private:
	void AdmitLobbyClient(ENetPeer* peer);
	void SendVersion(ENetPeer* peer);
	static std::set<int>& GetPrivateCommandTypes();

	std::vector<CByteBuffer> m_PendingBroadcasts;
	std::vector<CRawCommandRecord> m_RawCommands;
	std::size_t m_RawCommandBytes = 0;
};
