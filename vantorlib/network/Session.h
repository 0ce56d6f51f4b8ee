// The one object through which game code changes the shared game, executing every machine's commands in order.
#pragma once

#include "core/ListenerList.h"
#include "network/GameInfo.h"
#include "network/SessionListener.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CByteBuffer;
class CCommand;
class CGameInfoList;
class CPersistent;
class CServer;

// Session states; the session sets 0 and 4 itself, the client node the others.
enum ESessionState : int32_t
{
	SESSION_STATE_DISCONNECTED = 0,
	SESSION_STATE_CONNECTED = 4,
	SESSION_STATE_ASYNCHRONOUSLY_CONNECTED = 5,
	SESSION_STATE_SYNCHRONIZING = 6,
	SESSION_STATE_DROPPED = 8,
	SESSION_STATE_BANNED = 9,
	SESSION_STATE_VERSION_MISMATCH = 14,
	SESSION_STATE_BAD_PASSWORD = 15,
};

class CSession : public CListenerList<CSessionListener>
{
public:
	// How many identities of executed commands are kept to find doubles.
	static constexpr int IDENTITY_WINDOW = 100;

	// A session as the record describes it; its basic type chooses the node.
	explicit CSession(const CGameInfo& record);
	CSession(const std::string& sessionName, const std::string& hostAddressText, int32_t basicType, int32_t port,
		int32_t maximumConnections, int32_t incomingBandwidth, int32_t outgoingBandwidth, const CVersion& ownVersion);
	~CSession() override;
	CSession(const CSession&) = delete;
	CSession& operator=(const CSession&) = delete;

	// Hands the command to the node, which owns it from then on. May be called from any thread
	// when the node allows it (the local node does).
	void PostCommand(CCommand* command);
	// The work of one frame: polls the node and executes this frame's commands.
	bool Update();
	// How long an update waits for the network when nothing has arrived (milliseconds). A game's frames
	// keep the node's own wait; a loop that polls between pieces of its own work may wait none, so that
	// what it posted runs at once.
	void SetNetworkWait(int milliseconds);
	int GetNetworkWait() const;
	// Replays the received synchronisation data when this machine joins a running session.
	void Synchronize();
	void ExecuteReceivedCommands();

	bool Connect(int argument);
	void Disconnect(int argument);
	int WaitForConnection(double seconds);
	// The same wait a step at a time: steps answer CServer::WAITING until the wait is over.
	void BeginWaitForConnection(double seconds);
	int StepWaitForConnection();
	uint32_t GetAddress() const;
	uint16_t GetPort() const;
	void DropMachine(int machineId);

	void StartLocalGameSearch(int32_t gameType);
	void GetLocalGames();
	bool IsSearching() const;
	// Copies of the node's found games whose type is the wanted one, in the node's order.
	std::vector<CGameInfo> GetLocalGameList() const;

	void SetOwnMachineId(int32_t id);
	int32_t GetOwnMachineId() const { return m_OwnMachineId; }
	int32_t GetNextMachineId() const { return m_NextMachineId; }
	void SetNextMachineId(int32_t id) { m_NextMachineId = id; }
	void AddMachine(int32_t id);
	// Removes every entry of the id and records it as dropped once per entry; returns the first other
	// id met, 0 when there is none.
	int32_t RemoveMachine(int32_t id);
	const CList<int32_t>& GetMachines() const { return m_Machines; }
	// The machines that left since the last call.
	std::vector<int32_t> TakeDroppedMachines();
	void BanMachine(int32_t id);
	bool IsBanned(uint32_t address) const;
	void DisableHostMigration() { m_HostMigration = false; }

	// Entering 4 notifies event 0, entering 6 event 8, setting 8 event 9 every time.
	void SetState(int32_t state);
	int32_t GetState() const { return m_State; }
	void NotifyListeners(int event);

	// The current tick; the node advances it, posting threads read it for the stamp.
	int32_t GetCurrentTick() const { return m_CurrentTick.load(std::memory_order_relaxed); }
	void SetCurrentTick(int32_t tick) { m_CurrentTick.store(tick, std::memory_order_relaxed); }
	void AdvanceTick() { m_CurrentTick.fetch_add(1, std::memory_order_relaxed); }

	bool IsHosting() const { return m_Hosting; }
	// A local session has no node on the network: no other machine ever executes its commands.
	bool IsLocal() const { return m_Local; }
	bool IsExecuting() const { return m_Executing; }
	// How many local commands of the keyword were refused as invalid when their turn came.
	int GetRefusedCount(int type) const;
	// How many commands of the kind (CCommand::GetCountedKind) this machine has run.
	int GetExecutedCount(int kind) const;
	int32_t GetGameType() const { return m_GameType; }
	void SetGameType(int32_t type) { m_GameType = type; }
	const std::string& GetSessionName() const { return m_SessionName; }
	const std::string& GetHostAddressText() const { return m_HostAddressText; }
	uint32_t GetHostAddress() const { return m_HostAddress; }
	void SetHostAddress(uint32_t address) { m_HostAddress = address; }
	int32_t GetSessionPort() const { return m_Port; }
	int32_t GetMaximumConnections() const { return m_MaximumConnections; }
	const CGameInfo& GetGameInfo() const { return m_GameInfo; }
	CServer* GetNode() const { return m_Node.get(); }

	// The commands that a joining machine replays, oldest first; the session owns them.
	CList<CCommand*>& GetSynchJournal() { return m_SynchJournal; }
	const CList<CCommand*>& GetSynchJournal() const { return m_SynchJournal; }
	// The journal received from the host; the session takes ownership.
	void SetSynchData(CByteBuffer* data);
	const CByteBuffer* GetSynchData() const { return m_SynchData.get(); }
	const CList<uint32_t>& GetExecutedIdentities() const { return m_ExecutedIdentities; }

	// This program's version, sent to machines that ask, and the one the host reported.
	void SetVersion(const CVersion& version) { m_OwnVersion = version; }
	const CVersion& GetVersion() const { return m_OwnVersion; }
	void SetHostVersion(const CVersion& version) { m_HostVersion = version; }
	const CVersion& GetHostVersion() const { return m_HostVersion; }

	void SetServerLost() { m_ServerLost = true; }
	// The record of the hosted game that the lobby client announced; a replaced record is deleted.
	void SetHostedGameRecord(CPersistent* record);
	CPersistent* GetHostedGameRecord() const { return m_HostedGameRecord.get(); }

private:
	// The node the basic type asks for.
	void CreateNode(int32_t basicType, const std::string& addressText, uint32_t address);
	void Initialise(int32_t basicType);
	void ExecuteLocalCommands();
	// Executes a command and records its identity; raises the executing flag around it.
	void ExecuteAndRecord(CCommand& command);
	void RecordIdentity(uint32_t identity);
	bool IsExecutedIdentity(uint32_t identity) const;
	void ReadSynchData();

	int32_t m_WantedGameType = 0;
	int32_t m_State = SESSION_STATE_DISCONNECTED;
	int32_t m_GameType = 0;
	bool m_Hosting = false;
	bool m_Local = false;
	std::unique_ptr<CServer> m_Node;
	std::vector<CCommand*> m_LocalCommandVector;
	std::atomic<int32_t> m_CurrentTick{0};
	CList<int32_t> m_Machines;
	int32_t m_NextMachineId = 2;
	int32_t m_OwnMachineId = 1;
	CList<int32_t> m_DroppedMachines;
	std::string m_HostAddressText;
	uint32_t m_HostAddress = 0;
	int32_t m_Port = 0;
	int32_t m_MaximumConnections = 10000;
	int32_t m_IncomingBandwidth = 0;
	int32_t m_OutgoingBandwidth = 0;
	std::string m_SessionName;
	CList<CCommand*> m_SynchJournal;
	CList<uint32_t> m_BanList;
	std::unique_ptr<CByteBuffer> m_SynchData;
	CGameInfo m_GameInfo;
	std::unique_ptr<CPersistent> m_HostedGameRecord;
	CVersion m_OwnVersion;
	CVersion m_HostVersion{""};
	CList<uint32_t> m_ExecutedIdentities;
	std::map<int, int> m_RefusedCounts;
	std::map<int, int> m_ExecutedCounts;
	bool m_Executing = false;
	bool m_HostMigration = false;
	bool m_ServerLost = false;
};
