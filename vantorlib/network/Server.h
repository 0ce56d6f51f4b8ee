// The network node of a session, where commands leave and enter this machine; all nodes derive from it.
#pragma once

#include "core/List.h"
#include "network/GameInfoList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _ENetEvent;
struct _ENetHost;
struct _ENetPeer;
class CByteBuffer;
class CClock;
class CCommand;
class CGameInfo;
class CSession;

class CServer
{
public:
	// How long one poll of the network may wait, in milliseconds.
	static constexpr int SERVICE_TIMEOUT = 15;
	// The channels of every connection: commands, and the 8-byte control messages.
	static constexpr uint8_t COMMAND_CHANNEL = 0;
	static constexpr uint8_t CONTROL_CHANNEL = 1;

	explicit CServer(CSession* session);
	virtual ~CServer();
	CServer(const CServer&) = delete;
	CServer& operator=(const CServer&) = delete;

	// Initialises the network library once for the process; its shutdown runs at exit.
	virtual void InitNetwork();
	// Whether the connection stands.
	virtual bool Connect(bool retry, int argument);
	virtual void Disconnect(int argument);
	// Sends the bytes, reliable, to the connected peer with that IPv4 address (network byte order) and
	// port; nothing when there is none.
	virtual void SendToAddress(const void* data, std::size_t length, uint32_t address, uint16_t port);
	// Sends the bytes on the control channel to the peer at that index, or to every peer for -1; below
	// 0 on failure, which is logged. A node without a network host has no peers and fails.
	virtual int SendToPeer(const void* data, std::size_t length, int peerIndex, bool reliable);
	// Takes ownership: stamps the command and queues or sends it; an invalid command is deleted.
	// Never runs it.
	virtual void PostCommand(CCommand* command) = 0;
	// Polls and fills the local and received command lists for this frame.
	virtual void Update(bool flag) = 0;
	// This machine's commands of the frame, in the order they run; the session takes them out.
	virtual CList<CCommand*>& GetLocalCommands() { return m_LocalCommands; }
	// Asked by the session just before one of this machine's local commands runs: whether it runs. The host checks
	// another machine's command then, against the game as the commands before it left it, and sends each command
	// it runs to the others at that moment, so that they run in its order; any other node runs them all.
	virtual bool AdmitCommand(CCommand& command)
	{
		(void)command;
		return true;
	}
	// Whether commands of this machine wait for the next update to run them.
	virtual bool HasWaitingCommands() const { return !m_LocalCommands.IsEmpty(); }
	// The game type of the contacted host, 0 when none answered.
	virtual int WaitForConnection(double seconds) = 0;
	// The same wait taken a step at a time, so that a frame loop goes on meanwhile: the begin, then steps
	// until one answers with the game type (0 when none answered) instead of WAITING. A node that needs no
	// wait answers at the first step.
	static constexpr int WAITING = -1;
	virtual void BeginWaitForConnection(double seconds) { m_WaitSeconds = seconds; }
	virtual int StepWaitForConnection() { return WaitForConnection(m_WaitSeconds); }
	virtual std::vector<CGameInfo> GetGameList();
	virtual void StartLocalGameSearch();
	virtual void GetLocalGames();
	virtual CGameInfoList& GetLocalGameList() { return m_LocalGameList; }
	virtual bool IsSearching() const;
	// Deletes the local commands and empties their list.
	virtual void ClearCommands();
	virtual void DropMachine(int machineId);
	// 0xFFFFFFFF and 0xFFFF for a machine the node does not know.
	virtual uint32_t GetMachineAddress(int machineId) const;
	virtual uint16_t GetMachinePort(int machineId) const;
	// Commands that arrived before this machine was synchronised.
	virtual CList<CCommand*>& GetBufferedCommands() { return m_BufferedCommands; }
	// Commands from other machines that may run now; the session executes and deletes them.
	virtual CList<CCommand*>& GetReceivedCommands() { return m_ReceivedCommands; }
	virtual bool IsTickReady(int tick) const;
	virtual uint32_t GetAddress() const;
	virtual uint16_t GetPort() const { return m_Port; }
	// A peer has connected: it is not admitted yet, so it carries no machine id.
	virtual void OnConnectionDetected(_ENetEvent* event);
	// Sends the session's synchronisation journal to one peer (BuildGameState).
	virtual void SendGameState(int peerIndex);
	virtual void SendCommands() = 0;

	// The game-state message: the header {18, 0} as two little-endian 32-bit integers, then, when the
	// journal holds commands, the journal as one "commandlist" block in binary token form.
	CByteBuffer BuildGameState() const;
	// The index of the first peer with that IPv4 address (network byte order) and port, or -1; the
	// second counts only peers whose connection is established.
	int FindPeer(uint32_t address, uint16_t port) const;
	int FindConnectedPeer(uint32_t address, uint16_t port) const;
	_ENetHost* GetNetworkHost() const { return m_NetworkHost; }
	CSession* GetSession() const { return m_Session; }
	// The node's own stopwatch, for waits and time-outs.
	CClock& GetClock() const { return *m_Clock; }
	// How long one update waits for the network when nothing has arrived, in milliseconds: a node that
	// is polled once a frame waits its own time; one polled between other work may wait none.
	void SetServiceTimeout(int milliseconds) { m_ServiceTimeout = milliseconds > 0 ? milliseconds : 0; }
	int GetServiceTimeout() const { return m_ServiceTimeout; }
	// The peer's address and port for log lines.
	std::string DescribePeer(int peerIndex) const;
	// The tick as a command carries it: a tick outside the 15-bit stamp is stamped 0.
	static uint16_t GetTickStamp(int32_t tick);

protected:
	// One packet on a channel to one peer; below 0 when ENet refuses it.
	static int SendPacket(_ENetPeer* peer, uint8_t channel, const void* data, std::size_t length, bool reliable = true);

	CSession* m_Session;
	uint16_t m_Port = 0;
	// The network library's host; none for the local node. Derived nodes create and destroy it.
	_ENetHost* m_NetworkHost = nullptr;
	CGameInfoList m_LocalGameList;
	CList<CCommand*> m_BufferedCommands;
	CList<CCommand*> m_ReceivedCommands;
	CList<CCommand*> m_LocalCommands;
	std::unique_ptr<CClock> m_Clock;
	int m_ServiceTimeout = SERVICE_TIMEOUT;
	double m_WaitSeconds = 0.0;
};
