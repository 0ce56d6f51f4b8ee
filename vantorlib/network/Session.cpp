/*
 * Runs a session's commands on this machine, over a node chosen by the basic type. Posted commands
 * go to the node; each Update polls it, then takes its local and received lists and executes,
 * counts and deletes what they hold. Executed local commands that ask for it are cloned into the
 * journal, which a joining machine receives as bytes and replays in Synchronize before it becomes
 * connected. The executing flag ties this together: a command may call Update from inside its
 * execution, which polls the node but runs nothing. The rest passes calls to the node or keeps
 * machines, bans, state and listeners.
 */
#include "network/Session.h"

#include "core/ByteBuffer.h"
#include "core/Exception.h"
#include "core/Log.h"
#include "core/MemoryFile.h"
#include "core/SynchedRandom.h"
#include "network/Command.h"
#include "network/CommandStream.h"
#include "network/HostServer.h"
#include "network/LocalServer.h"
#include "network/MetaServerHost.h"
#include "network/ProxyServer.h"
#include "network/Server.h"
#include "script/BinaryLexer.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/KeywordRegistry.h"
#include "script/Persistent.h"
#include "script/ScriptReader.h"
#include "script/Token.h"

namespace
{
	CLog SessionLog(int line)
	{
		return CLog("session", line, LOG_MESSAGING_DEBUG);
	}
}

// The connection limit and bandwidths are not taken from the record and keep the defaults of their
// members. CreateNode reads those and the port, so it runs after all members are set.
CSession::CSession(const CGameInfo& record)
	: m_GameType(record.GetType())
	, m_HostAddressText(record.GetAddressText())
	, m_Port(record.GetPort())
	, m_SessionName(record.GetSessionName())
	, m_GameInfo(record)
	, m_OwnVersion(record.GetVersion())
{
	CreateNode(record.GetBasicType(), record.GetAddressText(), record.GetAddress());
	Initialise(record.GetBasicType());
}

CSession::CSession(const std::string& sessionName, const std::string& hostAddressText, int32_t basicType,
	int32_t port, int32_t maximumConnections, int32_t incomingBandwidth, int32_t outgoingBandwidth,
	const CVersion& ownVersion)
	: m_HostAddressText(hostAddressText)
	, m_Port(port)
	, m_MaximumConnections(maximumConnections)
	, m_IncomingBandwidth(incomingBandwidth)
	, m_OutgoingBandwidth(outgoingBandwidth)
	, m_SessionName(sessionName)
	, m_GameInfo(sessionName, hostAddressText, port, "Default Game", 0, 0, basicType, 1)
	, m_OwnVersion(ownVersion)
{
	switch (basicType)
	{
	case BASIC_TYPE_CLIENT:
		m_GameType = 2;
		break;
	case BASIC_TYPE_HOST:
		m_GameType = 3;
		break;
	case BASIC_TYPE_METASERVER_HOST:
		m_GameType = 4;
		break;
	// A local session ends up here with game type 5. An unknown basic type does too, but
	// CreateNode then throws and the session is not built.
	default:
		m_GameType = 5;
		break;
	}
	CreateNode(basicType, hostAddressText, 0);
	Initialise(basicType);
}

CSession::~CSession()
{
	// The node goes first because it holds a plain pointer to this session. Left to the automatic
	// order it would outlive members declared after it, such as the journal.
	m_Node.reset();
	if (!m_SessionName.empty())
		UnregisterSession(m_SessionName);
	for (CCommand* command : m_LocalCommandVector)
		delete command;
	m_SynchJournal.ClearOwnedList();
}

void CSession::CreateNode(int32_t basicType, const std::string& addressText, uint32_t address)
{
	const uint16_t port = static_cast<uint16_t>(m_Port);
	const uint32_t incoming = static_cast<uint32_t>(m_IncomingBandwidth);
	const uint32_t outgoing = static_cast<uint32_t>(m_OutgoingBandwidth);
	switch (basicType)
	{
	case BASIC_TYPE_LOCAL:
		m_Node = std::make_unique<CLocalServer>(this);
		break;
	case BASIC_TYPE_CLIENT:
		// A non-empty address text wins over the numeric address; the number is used only when the
		// text is empty.
		if (!addressText.empty())
			m_Node = std::make_unique<CProxyServer>(this, addressText, port, incoming, outgoing);
		else
			m_Node = std::make_unique<CProxyServer>(this, address, port, incoming, outgoing);
		break;
	case BASIC_TYPE_HOST:
		if (!addressText.empty())
			m_Node = std::make_unique<CHostServer>(this, addressText, port, m_MaximumConnections, incoming, outgoing);
		else
			m_Node = std::make_unique<CHostServer>(this, address, port, m_MaximumConnections, incoming, outgoing);
		break;
	case BASIC_TYPE_METASERVER_HOST:
		m_Node = std::make_unique<CMetaServerHost>(this, addressText, port, static_cast<std::size_t>(m_MaximumConnections));
		break;
	default:
		throw CException(__FILE__, __LINE__, "No network node for basic type " + std::to_string(basicType));
	}
}

// Local and hosting sessions have nobody to wait for and start connected; the state is set
// directly, so no event is raised. Only a host enters its own id among the machines.
void CSession::Initialise(int32_t basicType)
{
	m_Hosting = basicType == BASIC_TYPE_HOST || basicType == BASIC_TYPE_LOCAL;
	m_Local = basicType == BASIC_TYPE_LOCAL;
	if (basicType == BASIC_TYPE_LOCAL || basicType == BASIC_TYPE_HOST)
		m_State = SESSION_STATE_CONNECTED;
	if (basicType == BASIC_TYPE_HOST)
		m_Machines.PushBack(m_OwnMachineId);
	// Registration comes after CreateNode, which may throw: the destructor of a session whose
	// constructor threw does not run and so could not unregister it.
	RegisterSession(m_SessionName, this);
}

void CSession::PostCommand(CCommand* command)
{
	m_Node->PostCommand(command);
}

// While connected, local commands run before received ones. While synchronising only received ones
// run, and local ones stay in the node's list until the state changes. In any other state the node
// is polled but nothing is executed.
bool CSession::Update()
{
	if (m_ServerLost)
	{
		// The flag is cleared before the listeners are told, so an Update called from a listener
		// does not raise the same two events again.
		m_ServerLost = false;
		NotifyListeners(SESSION_EVENT_SERVER_LOST);
		NotifyListeners(SESSION_EVENT_HOST_LOST);
	}
	// Polling comes before the execution check, so a long command that calls Update keeps the
	// network served while its own run goes on.
	m_Node->Update(false);
	if (m_Executing)
	{
		SessionLog(__LINE__) << "Update within execution. Skipping." << std::endl;
		return true;
	}
	if (m_State == SESSION_STATE_CONNECTED)
	{
		ExecuteLocalCommands();
		ExecuteReceivedCommands();
	}
	else if (m_State == SESSION_STATE_SYNCHRONIZING)
	{
		ExecuteReceivedCommands();
	}
	return true;
}

void CSession::SetNetworkWait(int milliseconds)
{
	m_Node->SetServiceTimeout(milliseconds);
}

int CSession::GetNetworkWait() const
{
	return m_Node->GetServiceTimeout();
}

void CSession::ExecuteLocalCommands()
{
	CList<CCommand*>& local = m_Node->GetLocalCommands();
	// The commands move to a vector of the session, leaving the node's list free to take new
	// arrivals while these run. Nested updates return before reaching this method, so the vector
	// does not change during the loop below.
	for (CCommand* command : local)
		m_LocalCommandVector.push_back(command);
	local.ListClear();

	for (CCommand* command : m_LocalCommandVector)
	{
		// A command that is not admitted is skipped without being counted as refused; it is still
		// deleted with the others at the end.
		if (!m_Node->AdmitCommand(*command))
			continue;
		// Validity is tested just before each command's turn rather than for the whole batch,
		// because an earlier command of the same frame may have changed the game.
		if (!command->IsValid())
		{
			++m_RefusedCounts[command->GetType()];
			if (IsRandomLogEnabled())
			{
				SessionLog(__LINE__) << "Atempted to execute invalid order with token "
									 << GetKeywordText(command->GetType()) << std::endl;
			}
			continue;
		}
		if (IsRandomLogEnabled())
		{
			SessionLog(__LINE__) << "Executing command " << GetKeywordText(command->GetType()) << " "
								 << command->GetIdentity() << std::endl;
		}
		ExecuteAndRecord(*command);
		// The journal needs its own copy because the original is deleted at the end of this
		// method. Refused commands do not get this far, so the journal holds only what was really
		// executed.
		if (command->ShouldStoreForSynch())
			m_SynchJournal.PushBack(command->Clone(m_SessionName));
	}

	// A command that polled the node from inside its execution may have brought the next commands
	// into the list: they stay for the next frame instead of being cleared with this one's.
	std::vector<CCommand*> arrived;
	for (CCommand* command : local)
		arrived.push_back(command);
	// ClearCommands deletes what the list holds, so the list is emptied first; otherwise the
	// commands kept in the vector would be put back as dangling pointers.
	local.ListClear();
	m_Node->ClearCommands();
	for (CCommand* command : arrived)
		m_Node->GetLocalCommands().PushBack(command);
	for (CCommand* command : m_LocalCommandVector)
		delete command;
	m_LocalCommandVector.clear();
}

// Unlike the local batch, this loop takes the head until the list is empty, so commands that
// arrive while one of them runs are executed in the same call. Nothing is journaled here.
void CSession::ExecuteReceivedCommands()
{
	CList<CCommand*>& received = m_Node->GetReceivedCommands();
	while (!received.IsEmpty())
	{
		CCommand* command = received.GetHead()->m_Value;
		// The command leaves the list before it runs, so a poll from inside its execution cannot
		// disturb the entry being worked on.
		received.Remove(received.GetHead());
		const uint32_t identity = command->GetIdentity();
		// Identity 0 is exempt from the search for doubles, so several commands carrying it can
		// all run. An invalid command is not recorded, and a later copy of it is judged afresh.
		if (identity != 0 && IsExecutedIdentity(identity))
		{
			SessionLog(__LINE__) << "Command double! Skipping." << std::endl;
		}
		else if (command->IsValid())
		{
			ExecuteAndRecord(*command);
		}
		else
		{
			SessionLog(__LINE__) << "Atempted to execute invalid order with stamp " << command->GetTickStamp() << std::endl;
		}
		delete command;
	}
}

int CSession::GetRefusedCount(int type) const
{
	// A lookup with find leaves the map unchanged, whereas indexing would add an entry for each
	// type asked about.
	const auto found = m_RefusedCounts.find(type);
	return found != m_RefusedCounts.end() ? found->second : 0;
}

int CSession::GetExecutedCount(int kind) const
{
	const auto found = m_ExecutedCounts.find(kind);
	return found != m_ExecutedCounts.end() ? found->second : 0;
}

// The kind is counted before the run and the identity recorded after it. While the flag is up,
// Update only polls and Synchronize returns at once.
void CSession::ExecuteAndRecord(CCommand& command)
{
	++m_ExecutedCounts[command.GetCountedKind()];
	m_Executing = true;
	command.Execute();
	m_Executing = false;
	RecordIdentity(command.GetIdentity());
}

void CSession::RecordIdentity(uint32_t identity)
{
	m_ExecutedIdentities.PushBack(identity);
	// The 101st identity pushes out the oldest, leaving 100. A double is therefore recognised only
	// until 100 further commands have been executed after the first copy.
	if (m_ExecutedIdentities.GetCount() > IDENTITY_WINDOW)
		m_ExecutedIdentities.Remove(m_ExecutedIdentities.GetHead());
}

bool CSession::IsExecutedIdentity(uint32_t identity) const
{
	return m_ExecutedIdentities.FindFrom(m_ExecutedIdentities.GetHead(), identity) != nullptr;
}

// Acts only in the synchronising state and outside a command's execution. The order matters: the
// journal rebuilds the game, the buffered commands that arrived meanwhile follow, and only then
// does the state become connected, which lets local commands run.
void CSession::Synchronize()
{
	if (m_Executing)
		return;
	SessionLog(__LINE__) << "REQUESTING SYNCH" << std::endl;
	if (m_State != SESSION_STATE_SYNCHRONIZING)
		return;
	// No data means the host had nothing to replay, so the session is connected at once.
	if (!m_SynchData)
	{
		SetState(SESSION_STATE_CONNECTED);
		Update();
		SessionLog(__LINE__) << "Connected with previously empty gamestate" << std::endl;
		return;
	}

	ReadSynchData();
	SessionLog(__LINE__) << "Executing " << m_SynchJournal.GetCount() << " commands." << std::endl;
	Update();

	int replayed = 0;
	for (CCommand* command : m_SynchJournal)
	{
		// The journal comes from the host: a command that no longer fits the game is passed over.
		if (command->IsValid())
		{
			// Replay raises the flag by hand instead of using ExecuteAndRecord, so replayed
			// commands add neither to the executed counts nor to the window of identities.
			m_Executing = true;
			command->Execute();
			m_Executing = false;
		}
		// The node is polled after every fifth command so that a long replay does not leave the
		// connection unserved: with 12 commands that is after the 5th and the 10th. Passed-over
		// commands count too.
		if (++replayed % 5 == 0)
			Update();
	}

	// Buffered commands are executed but not deleted here; they stay in the node's list, which
	// owns them.
	for (CCommand* command : m_Node->GetBufferedCommands())
	{
		m_Executing = true;
		if (command->IsValid())
			command->Execute();
		else
			SessionLog(__LINE__) << "Atempted to execute invalid order with stamp " << command->GetTickStamp() << std::endl;
		m_Executing = false;
	}

	SetState(SESSION_STATE_CONNECTED);
	Update();
	SessionLog(__LINE__) << "REQUESTING SYNCHED" << std::endl;
}

// Turns the received bytes into commands appended to the journal, which Synchronize then replays.
// Each command read is either handed to the journal or deleted on the spot.
void CSession::ReadSynchData()
{
	CScriptReader reader(new CBinaryLexer(new CMemoryFile(m_SynchData.get(), false, FILE_BINARY, false), true),
		m_SessionName, true);
	bool inList = false;
	while (reader.ReadStatement())
	{
		const CToken& key = reader.GetKey();
		// The brace that closes the list ends the reading, as does the end of the data; anything
		// after it is ignored.
		if (key.type == TOKEN_CLOSE_BRACE || key.type == TOKEN_END)
			break;
		// Only the first such block is entered. Continuing without reading a command makes the
		// next statement the first one inside the braces.
		if (!inList && key.type == KEYWORD_COMMANDLIST && reader.GetValue().type == TOKEN_OPEN_BRACE)
		{
			// The enclosing block of the journal: its statements are the commands.
			inList = true;
			continue;
		}
		CCommand* command = ReadCommandOfStatement(reader);
		if (command == nullptr)
			continue;
		// This test must follow the read, since the reader may stop part way through a command
		// that was already created.
		if (reader.IsStopped())
		{
			// The data broke off inside the command: it is not replayed half read.
			delete command;
			break;
		}
		if (!command->ShouldStoreForSynch())
		{
			// Only journaled kinds of command belong in a journal; others are not replayed.
			SessionLog(__LINE__) << "Dropped " << GetKeywordText(command->GetType()) << " from the synchronisation data"
								 << std::endl;
			delete command;
			continue;
		}
		m_SynchJournal.PushBack(command);
	}
}

bool CSession::Connect(int argument)
{
	return m_Node->Connect(false, argument);
}

void CSession::Disconnect(int argument)
{
	m_Node->Disconnect(argument);
}

int CSession::WaitForConnection(double seconds)
{
	return m_Node->WaitForConnection(seconds);
}

void CSession::BeginWaitForConnection(double seconds)
{
	m_Node->BeginWaitForConnection(seconds);
}

int CSession::StepWaitForConnection()
{
	return m_Node->StepWaitForConnection();
}

uint32_t CSession::GetAddress() const
{
	return m_Node->GetAddress();
}

uint16_t CSession::GetPort() const
{
	return m_Node->GetPort();
}

void CSession::DropMachine(int machineId)
{
	m_Node->DropMachine(machineId);
}

void CSession::StartLocalGameSearch(int32_t gameType)
{
	m_Node->StartLocalGameSearch();
	m_WantedGameType = gameType;
}

void CSession::GetLocalGames()
{
	m_Node->GetLocalGames();
}

bool CSession::IsSearching() const
{
	return m_Node->IsSearching();
}

std::vector<CGameInfo> CSession::GetLocalGameList() const
{
	std::vector<CGameInfo> games;
	for (auto* node = m_Node->GetLocalGameList().GetRecords().GetHead(); node != nullptr; node = node->m_Next)
	{
		// Entries marked as removed can still be linked in the list, so they are skipped along
		// with games of other types.
		if (!node->m_Removed && node->m_Value->GetType() == m_WantedGameType)
			games.push_back(*node->m_Value);
	}
	return games;
}

void CSession::SetOwnMachineId(int32_t id)
{
	m_OwnMachineId = id;
	SessionLog(__LINE__) << "Machine id " << id << " assigned" << std::endl;
}

void CSession::AddMachine(int32_t id)
{
	m_Machines.PushBack(id);
}

// For the machines 1, 3, 2, 3 and id 3, both entries of 3 go, 3 is recorded as dropped twice, and
// 1 is returned.
int32_t CSession::RemoveMachine(int32_t id)
{
	int32_t other = 0;
	// The lock keeps a removed entry linked until the walk is over, so its m_Next can still be
	// followed.
	m_Machines.Lock();
	for (auto* node = m_Machines.GetHead(); node != nullptr; node = node->m_Next)
	{
		if (node->m_Removed)
			continue;
		if (node->m_Value == id)
		{
			m_Machines.Remove(node);
			m_DroppedMachines.PushBack(id);
		}
		else if (other == 0)
		{
			other = node->m_Value;
		}
	}
	m_Machines.Unlock();
	return other;
}

std::vector<int32_t> CSession::TakeDroppedMachines()
{
	std::vector<int32_t> dropped;
	for (int32_t id : m_DroppedMachines)
		dropped.push_back(id);
	m_DroppedMachines.ListClear();
	return dropped;
}

// The address comes from the node, so the machine must be banned while the node still knows it;
// for an unknown id nothing is stored. A ban covers the address, hence every machine that shares
// it.
void CSession::BanMachine(int32_t id)
{
	const uint32_t address = m_Node->GetMachineAddress(id);
	if (address != 0xFFFFFFFF)
		m_BanList.PushBack(address);
}

bool CSession::IsBanned(uint32_t address) const
{
	return m_BanList.FindFrom(m_BanList.GetHead(), address) != nullptr;
}

void CSession::SetState(int32_t state)
{
	const int32_t previous = m_State;
	// The new state is stored before the listeners are told, so a listener that asks for the state
	// sees the new one.
	m_State = state;
	if (state == SESSION_STATE_CONNECTED && previous != SESSION_STATE_CONNECTED)
		NotifyListeners(SESSION_EVENT_CONNECTED);
	else if (state == SESSION_STATE_SYNCHRONIZING && previous != SESSION_STATE_SYNCHRONIZING)
		NotifyListeners(SESSION_EVENT_SYNCHRONIZING);
	else if (state == SESSION_STATE_DROPPED)
		NotifyListeners(SESSION_EVENT_DROPPED);
}

void CSession::NotifyListeners(int event)
{
	// A listener may leave while it is told; a nested notification leaves the unlock to the outer one.
	const bool nested = m_Listeners.IsLocked();
	m_Listeners.Lock();
	for (auto* node = m_Listeners.GetHead(); node != nullptr; node = node->m_Next)
	{
		if (!node->m_Removed)
			node->m_Value->OnSessionEvent(event);
	}
	if (!nested)
		m_Listeners.Unlock();
}

// Earlier data is deleted, and null leaves none, which Synchronize treats as an empty game state.
void CSession::SetSynchData(CByteBuffer* data)
{
	m_SynchData.reset(data);
}

void CSession::SetHostedGameRecord(CPersistent* record)
{
	m_HostedGameRecord.reset(record);
}
