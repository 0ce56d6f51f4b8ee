// The network node of the lobby server: admits lobby clients with machine ids and keeps every command
// packet they send, with its sender, for the lobby server's own handling; it relays nothing. Clients
// that have not logged in yet may be held to a share of the places and to a time after admission, so
// that connections which never log in cannot keep newcomers out (ADMISSION.md beside the lobby server
// tells the whole model).
#pragma once

#include "network/HostServer.h"
#include "network/LoginPlaces.h"

#include "core/ByteBuffer.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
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
	using Clock = std::chrono::steady_clock;
	// Where the node reads the time; the steady clock's unless a test sets another.
	using TimeSource = std::function<Clock::time_point()>;

	// Packets beyond this many untaken records are dropped until the lobby server takes them.
	static constexpr std::size_t MAX_RAW_COMMANDS = 4096;
	// ... and beyond this many bytes of them: a command may carry a packed saved game.
	static constexpr std::size_t MAX_RAW_COMMAND_BYTES = 64 * 1024 * 1024;

	// Takes `peerCount` clients, with room besides for as many connections as may wait for admission.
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

	// Clients not logged in and the logins under way are held to `limits`, as CLoginPlaces tells; each
	// client not logged in is let go `seconds` after its admission or logout (0: never), unless its login
	// is under way. A newcomer admitted in another's place lets that one go.
	void SetLoginLimits(const SAdmissionLimits& limits, double seconds);
	// Whether a login of the machine is under way, as the lobby server tells it: such a client is let go
	// neither for a newcomer nor for its time until its login is answered.
	void SetLoginUnderWay(CLoginPlaces::LoginUnderWay underWay) { m_Places.SetLoginUnderWay(std::move(underWay)); }
	void SetTimeSource(TimeSource source) { m_Now = std::move(source); }
	// Main thread: a user logged in (true) or out (false) over the machine's connection.
	void SetMachineLoggedIn(int32_t machine, bool loggedIn);
	std::size_t GetNotLoggedInCount() const { return m_Places.GetNotLoggedInCount(); }
	const CLoginPlaces& GetPlaces() const { return m_Places; }

protected:
	void OnControlMessage(ENetPeer* peer, const CControlMessage& message, const uint8_t* data, std::size_t length) override;
	void OnCommandPacket(ENetPeer* peer, const uint8_t* data, std::size_t length) override;
	bool OnDisconnect(ENetPeer* peer) override;

private:
	void AdmitLobbyClient(ENetPeer* peer);
	void SendVersion(ENetPeer* peer);
	static std::set<int>& GetPrivateCommandTypes();
	// Lets go of the clients that did not log in in time, once no login of theirs is under way.
	void DropLateLogins();
	void DropClient(uint32_t machine, const char* why);

	std::vector<CByteBuffer> m_PendingBroadcasts;
	std::vector<CRawCommandRecord> m_RawCommands;
	std::size_t m_RawCommandBytes = 0;
	std::size_t m_PeerCount = 0;
	CLoginPlaces m_Places;
	// A client was let go outside the network's own events.
	bool m_Dropped = false;
	TimeSource m_Now = [] { return Clock::now(); };
};
