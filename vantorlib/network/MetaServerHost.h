// The network node of the lobby server: admits lobby clients with machine ids and keeps every command
// packet they send, with its sender, for the lobby server's own handling; it relays nothing. Clients
// that have not logged in yet may be held to a share of the places and to a time after admission, so
// that connections which never log in cannot keep newcomers out (ADMISSION.md beside the lobby server
// tells the whole model).
#pragma once

#include "network/HostServer.h"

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

	// A client that has not logged in this long after its admission or logout gives its place to a
	// newcomer when the places are full: an honest client logs in within a second or two.
	static constexpr Clock::duration LOGIN_GRACE = std::chrono::seconds(3);

	// A network (an IPv4 /24) holds at most this share of the places of clients not logged in, and
	// never fewer than an address may hold.
	static constexpr std::size_t NETWORK_SHARE_DIVISOR = 4;

	// An admitted client counts as not logged in until the lobby server says a user logged in over it,
	// and again once its last user logged out. At most `count` such clients at once, and of one network
	// at most `count` / NETWORK_SHARE_DIVISOR (a newcomer beyond is refused): when they are that many,
	// or the server is full, a newcomer takes the place of one of them past LOGIN_GRACE since its
	// admission or logout whose login keeps no place: of the network that holds the most places not
	// logged in now, of its address that holds the most, the oldest; otherwise it is refused. Each is
	// let go `seconds` after its admission or logout. 0 lifts either limit. A client whose login keeps
	// its place (the lobby server says which) is let go neither way.
	void SetLoginLimits(std::size_t count, double seconds);
	// What a login of the machine holds, as the lobby server tells it: nothing; a wait, during which
	// the client is not let go for its time; or its connection's place against newcomers as well.
	enum ELoginHold
	{
		LOGIN_HOLD_NONE,
		LOGIN_HOLD_WAIT,
		LOGIN_HOLD_PLACE,
	};
	using LoginUnderWay = std::function<ELoginHold(uint32_t machine)>;
	void SetLoginUnderWay(LoginUnderWay underWay) { m_LoginUnderWay = std::move(underWay); }
	void SetTimeSource(TimeSource source) { m_Now = std::move(source); }
	// Main thread: a user logged in (true) or out (false) over the machine's connection.
	void SetMachineLoggedIn(int32_t machine, bool loggedIn);
	std::size_t GetNotLoggedInCount() const { return m_NotLoggedIn.size(); }

protected:
	void OnControlMessage(ENetPeer* peer, const CControlMessage& message, const uint8_t* data, std::size_t length) override;
	void OnCommandPacket(ENetPeer* peer, const uint8_t* data, std::size_t length) override;
	bool OnDisconnect(ENetPeer* peer) override;

private:
	void AdmitLobbyClient(ENetPeer* peer);
	void SendVersion(ENetPeer* peer);
	static std::set<int>& GetPrivateCommandTypes();
	void MarkNotLoggedIn(uint32_t machine);
	// Whether clients not logged in may be one more; a refusal is logged.
	bool HasLoginRoomFor(const ENetPeer* peer) const;
	// Whether the newcomer's network holds fewer than its share of them; a refusal is logged.
	bool HasNetworkRoomFor(const ENetPeer* peer) const;
	std::size_t GetNetworkShare() const;
	std::size_t CountNotLoggedInOf(uint32_t network) const;
	// Lets a client not logged in go for the newcomer, when the places are full.
	void MakeRoomFor(const ENetPeer* peer);
	// The client not logged in whose place a newcomer takes; 0 when none.
	uint32_t FindLateLogin() const;
	// Lets go of the clients that did not log in in time, once no login of theirs is under way.
	void DropLateLogins();
	ELoginHold GetLoginHold(uint32_t machine) const { return m_LoginUnderWay ? m_LoginUnderWay(machine) : LOGIN_HOLD_NONE; }
	void DropClient(uint32_t machine, const char* why);

	std::vector<CByteBuffer> m_PendingBroadcasts;
	std::vector<CRawCommandRecord> m_RawCommands;
	std::size_t m_RawCommandBytes = 0;
	std::size_t m_MaxNotLoggedIn = 0;
	Clock::duration m_LoginTime = Clock::duration::zero();
	// The users logged in over each machine.
	std::unordered_map<uint32_t, int> m_Logins;
	// The admitted machines without a user, since when; their deadlines in that order, stale ones
	// passed over.
	std::unordered_map<uint32_t, Clock::time_point> m_NotLoggedIn;
	std::deque<std::pair<uint32_t, Clock::time_point>> m_LoginDeadlines;
	LoginUnderWay m_LoginUnderWay;
	// A client was let go outside the network's own events.
	bool m_Dropped = false;
	TimeSource m_Now = [] { return Clock::now(); };
};
