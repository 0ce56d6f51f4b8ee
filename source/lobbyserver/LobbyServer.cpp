#include "lobbyserver/LobbyServer.h"

#include "core/DatabaseException.h"
#include "core/Log.h"
#include "core/StopRequest.h"
#include "metaserver/ClientLog.h"
#include "metaserver/LoginQueue.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverChannel.h"
#include "metaserver/MetaserverCommand.h"
#include "metaserver/MetaserverConfiguration.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/MetaserverIds.h"
#include "metaserver/StoredGameReader.h"
#include "network/GameInfo.h"
#include "network/HostServer.h"
#include "network/MetaServerHost.h"
#include "network/Session.h"
#include "script/KeywordRegistry.h"

#include <algorithm>

namespace
{
	// How long a round waits for the network while nothing else is to be done, in milliseconds.
	constexpr int LOBBY_IDLE_WAIT = 5;
	// While passwords are compared or stored games read, rounds come quicker, so that the answers go out soon.
	constexpr int LOBBY_LOGIN_WAIT = 1;
	// How long the commands a connection has dropped are counted before their count is logged.
	constexpr std::chrono::minutes DROPPED_COMMANDS_PERIOD{1};
}

CLobbyServer::CLobbyServer(const CMetaserverConfiguration& configuration)
	: m_IdleTimeout(configuration.GetIdleTimeout())
	, m_Application(std::make_unique<CMetaserverApplication>(configuration.GetPasswordCost(), configuration.GetLoginFailures()))
	, m_NextSecond(std::chrono::steady_clock::now() + std::chrono::seconds(1))
{
	CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
	database.Query(database.IsDefaultGame() ? STATEMENT_RESET_USER_IDLETIMES : STATEMENT_RESET_GAME_USER_IDLETIMES);
	try
	{
		m_Application->GetStoredGameReader().Open(database);
	}
	catch (const CDatabaseException& failure)
	{
		// A database at its limit of connections still serves the lobby: the stored games are read here.
		CLog("lobbyserver", __LINE__, LOG_KERNEL_RELEASE) << "Stored games are read on the main loop: no second connection to the database: "
														  << failure.GetText() << std::endl;
	}
	m_Application->SetQuotas(configuration.GetMaxOpenGames(), configuration.GetMaxKeptGames(), configuration.GetMaxStoredMegabytes());
	// Every login joins the general channel: a server whose configuration lacks it lists it first.
	const auto& configured = configuration.GetChannels();
	if (std::none_of(configured.begin(), configured.end(), [](const auto& channel) { return channel->GetName() == CMetaserverChannel::GENERAL; }))
		m_Application->AddChannel(std::make_unique<CMetaserverChannel>(CMetaserverChannel::GENERAL, CMetaserverChannel::TYPE_SERVER, false));
	for (const auto& channel : configuration.GetChannels())
		m_Application->AddChannel(std::make_unique<CMetaserverChannel>(*channel));
	m_Application->SetMessageOfTheDay(configuration.GetMessageOfTheDay());

	m_Session = std::make_unique<CSession>(METASERVER_SESSION_NAME, CHostServer::LOOPBACK_NAME, BASIC_TYPE_METASERVER_HOST,
		configuration.GetListenPort(), configuration.GetPeerCount(), 0, 0, configuration.GetVersion());
	m_Host = dynamic_cast<CMetaServerHost*>(m_Session->GetNode());
	const uint16_t wanted = configuration.GetListenPort();
	if (m_Host == nullptr || m_Host->GetNetworkHost() == nullptr || (wanted != 0 && m_Host->GetPort() != wanted))
		throw CException("lobbyserver", __LINE__, "Cannot listen on port " + std::to_string(wanted) + ": it is taken or not allowed");
	// Connections that never log in hold only a share of the places, and only for a while; logins under way
	// hold only a share of those, and each keeps its connection's place until it is answered.
	const SAdmissionLimits limits = SAdmissionLimits::For(static_cast<std::size_t>(configuration.GetLoginPeerCount()));
	m_Host->SetLoginLimits(limits, configuration.GetLoginTimeout());
	m_Application->GetLogins().SetLimits(limits);
	m_Application->SetLoginObserver([host = m_Host](int32_t machine, bool loggedIn) { host->SetMachineLoggedIn(machine, loggedIn); });
	m_Host->SetLoginUnderWay([logins = &m_Application->GetLogins()](uint32_t machine) { return logins->HasLoginUnderWay(static_cast<int32_t>(machine)); });
	CLog("lobbyserver", __LINE__, LOG_KERNEL_RELEASE) << "Lobby server " << configuration.GetName() << " listening on port " << GetPort()
													  << " for " << configuration.GetPeerCount() << " clients" << std::endl;
}

CLobbyServer::~CLobbyServer()
{
	for (auto& [machine, rate] : m_CommandRates)
		LogDroppedCommands(machine, rate);
	m_Application->LogoutAll();
	m_Application->SetLoginObserver(nullptr);
}

uint16_t CLobbyServer::GetPort() const
{
	return m_Host->GetPort();
}

void CLobbyServer::Run()
{
	while (!CStopRequest::IsRaised())
	{
		// Logins that wait out a slow-down need no quick rounds.
		const CLoginQueue& logins = m_Application->GetLogins();
		const bool answering = logins.GetPendingCount() > logins.GetWaitingCount() || m_Application->GetStoredGameReader().GetPendingCount() > 0;
		Step(answering ? LOBBY_LOGIN_WAIT : LOBBY_IDLE_WAIT);
	}
}

void CLobbyServer::Step(int waitMilliseconds)
{
	m_Session->SetNetworkWait(waitMilliseconds);
	m_Session->Update();
	bool answered = RunReceived();
	// The games finished in this round are scored before anyone can ask for the ladder again.
	m_Application->WorkOffLadderQueue();
	CLoginQueue& logins = m_Application->GetLogins();
	for (const int32_t machine : m_Session->TakeDroppedMachines())
	{
		if (const auto rate = m_CommandRates.find(static_cast<uint32_t>(machine)); rate != m_CommandRates.end())
		{
			LogDroppedCommands(rate->first, rate->second);
			m_CommandRates.erase(rate);
		}
		logins.DropMachine(machine);
		m_Application->LogoutMachine(machine);
		answered = true;
	}
	const std::size_t pending = logins.GetPendingCount();
	logins.FinishReady();
	answered = answered || logins.GetPendingCount() != pending;
	CStoredGameReader& reads = m_Application->GetStoredGameReader();
	const std::size_t reading = reads.GetPendingCount();
	reads.FinishReady();
	answered = answered || reads.GetPendingCount() != reading;
	CountIdleSeconds();
	if (answered)
	{
		// The answers leave now rather than after the next round's wait.
		m_Session->SetNetworkWait(0);
		m_Session->Update();
	}
}

bool CLobbyServer::RunReceived()
{
	const std::vector<CRawCommandRecord> records = m_Host->TakeRawCommands();
	for (const CRawCommandRecord& record : records)
	{
		Execute(record);
		++m_ReceivedCount;
	}
	return !records.empty();
}

bool CLobbyServer::TakeCommand(const CRawCommandRecord& record)
{
	const auto now = m_Now();
	SCommandRate& rate = m_CommandRates.try_emplace(record.machineId, SCommandRate{CTokenBucket(COMMANDS_AT_ONCE, COMMANDS_PER_SECOND, now), record.address})
							 .first->second;
	if (rate.budget.Take(1, now))
		return true;
	// The first dropped command of a minute is logged, the rest counted: two lines a minute at most for a
	// connection, and as lines of its address's requests they count against the address's bound and the server's,
	// however often the address connects anew.
	if (rate.dropped++ == 0)
	{
		rate.since = now;
		const CMetaserverApplication::CRequestScope scope(*m_Application, CClientLog::AddressClient(record.address));
		LogMetaserverLine("lobbyserver", __LINE__,
			"Commands from machine " + std::to_string(record.machineId) + " (" + CClientLog::AddressClient(record.address)
				+ ") beyond the rate of a connection are dropped");
	}
	return false;
}

void CLobbyServer::LogDroppedCommands(uint32_t machine, SCommandRate& rate)
{
	if (rate.dropped == 0)
		return;
	const CMetaserverApplication::CRequestScope scope(*m_Application, CClientLog::AddressClient(rate.address));
	LogMetaserverLine("lobbyserver", __LINE__,
		std::to_string(rate.dropped) + " commands from machine " + std::to_string(machine) + " (" + CClientLog::AddressClient(rate.address)
			+ ") beyond the rate of a connection were dropped");
	rate.dropped = 0;
}

void CLobbyServer::Execute(const CRawCommandRecord& record)
{
	if (!TakeCommand(record))
		return;
	const std::unique_ptr<CCommand> command(CMetaServerHost::ReadRawCommand(record));
	// Every line the command writes counts against its sender: his account, or his address.
	const auto* lobbyCommand = dynamic_cast<const CMetaserverCommand*>(command.get());
	const CMetaserverApplication::CRequestScope scope(
		*m_Application, lobbyCommand != nullptr ? lobbyCommand->GetRequestClient() : CClientLog::AddressClient(record.address));
	if (command == nullptr || !command->IsAllowedFrom(command->GetSenderMachine()))
	{
		LogMetaserverFailure(__LINE__, "A command from machine " + std::to_string(record.machineId) + " that no client may send was dropped");
		return;
	}
	try
	{
		command->Execute();
	}
	catch (const CDatabaseException& failure)
	{
		LogMetaserverFailure(__LINE__, "Executing exception: " + failure.GetText());
	}
	catch (const CException& failure)
	{
		LogMetaserverFailure(__LINE__, "Executing " + GetKeywordText(command->GetType()) + " failed: " + failure.GetText());
	}
}

void CLobbyServer::CountIdleSeconds()
{
	const auto now = std::chrono::steady_clock::now();
	while (now >= m_NextSecond)
	{
		m_Application->CountIdleSecond(m_IdleTimeout);
		m_Application->EndChatRuns();
		m_Application->FlushRequestLog();
		for (auto& [machine, rate] : m_CommandRates)
		{
			if (now - rate.since >= DROPPED_COMMANDS_PERIOD)
				LogDroppedCommands(machine, rate);
		}
		m_NextSecond += std::chrono::seconds(1);
	}
}
