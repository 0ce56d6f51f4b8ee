/*
 * Drives many lobby clients from one thread through a single epoll set. Each socket is registered
 * under its client's index, so Pump can service just the clients with data, and the waiting
 * methods call Pump until a condition over the clients holds. Connecting comes first, then logging
 * in, then joining rooms, which needs the ids the login returned. Replies stay in each client's
 * list until taken, and each phase empties the lists for the next.
 */
#include "LobbyLoadClients.h"

#include "lobbyserver/LobbyAccounts.h"
#include "lobbyserver/SqliteDatabase.h"
#include "metaserver/ChannelUserListCommand.h"
#include "metaserver/LobbyMessageCommand.h"
#include "metaserver/LoginQueue.h"
#include "metaserver/LoginResponseCommand.h"
#include "metaserver/MotdCommand.h"
#include "metaserver/RequestLoginCommand.h"

#include <sys/epoll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace
{
	// Every client is serviced at least this often, for the network library's own timers.
	constexpr int64_t LOAD_FULL_PUMP_MILLISECONDS = 20;
	// Connections waiting for admission at once; the server takes only a few dozen waiting.
	constexpr std::size_t LOAD_CONNECTING_AT_ONCE = 24;

	int64_t LoadNowMilliseconds()
	{
		return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
	}
}

CLobbyLoadClients::CLobbyLoadClients(std::size_t count, std::size_t perAddress, std::size_t perNetwork)
	: m_Poll(epoll_create1(EPOLL_CLOEXEC))
{
	m_Clients.resize(count);
	m_Remade.resize(count);
	for (std::size_t i = 0; i < count; ++i)
	{
		// 127.2.0.1 onwards, a few clients each.
		const std::size_t address = i / std::max<std::size_t>(perAddress, 1);
		// Clamped to 250 so that the last byte of an address stays within 1 to 250. With 4 clients
		// to an address and 8 addresses to a network, client 37 has address 9, which is network 1,
		// place 1: 0x7F020001 + 0x101, or 127.2.1.2.
		const std::size_t network = std::clamp<std::size_t>(perNetwork, 1, 250);
		MakeClient(i, 0x7F020001u + static_cast<uint32_t>((address / network) << 8 | address % network));
	}
}

void CLobbyLoadClients::MakeClient(std::size_t index, uint32_t address)
{
	// The old socket leaves the epoll set while its descriptor is still open. The assignment below
	// builds the new client before it destroys the old one, so both sockets exist for a moment.
	if (m_Clients[index] != nullptr)
		epoll_ctl(m_Poll, EPOLL_CTL_DEL, m_Clients[index]->GetSocket(), nullptr);
	m_Clients[index] = std::make_unique<CLobbyWireClient>(address);
	if (!m_Clients[index]->IsCreated())
		throw std::runtime_error("cannot make lobby client " + std::to_string(index));
	epoll_event watch{};
	watch.events = EPOLLIN;
	// Pump finds the client by this index, which stays right when the client in the place is
	// replaced.
	watch.data.u64 = index;
	epoll_ctl(m_Poll, EPOLL_CTL_ADD, m_Clients[index]->GetSocket(), &watch);
}

CLobbyLoadClients::~CLobbyLoadClients()
{
	m_Clients.clear();
	close(m_Poll);
}

bool CLobbyLoadClients::RaiseOpenFileLimit(std::size_t clients)
{
	rlimit limit{};
	if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
		return false;
	// Leaves 256 descriptors beyond the clients' for whatever else the process opens: 2000 clients
	// ask for 2256. Only the soft limit is raised, so a lower hard limit means false.
	const rlim_t wanted = static_cast<rlim_t>(clients) + 256;
	if (limit.rlim_cur >= wanted)
		return true;
	if (limit.rlim_max < wanted)
		return false;
	limit.rlim_cur = wanted;
	return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

void CLobbyLoadClients::Pump(int waitMilliseconds)
{
	// One call takes at most 256 events. The watch is level-triggered, so sockets left over are
	// reported again by the next call.
	epoll_event ready[256];
	const int count = epoll_wait(m_Poll, ready, 256, waitMilliseconds);
	for (int i = 0; i < count; ++i)
		m_Clients[ready[i].data.u64]->Pump();
	// ENet resends and times out only while a host is serviced, so a client to which nothing
	// arrives needs its turn too.
	const int64_t now = LoadNowMilliseconds();
	if (now - m_LastFullPump < LOAD_FULL_PUMP_MILLISECONDS)
		return;
	m_LastFullPump = now;
	for (const auto& client : m_Clients)
		client->Pump();
}

bool CLobbyLoadClients::PumpUntil(const std::function<bool()>& done, double seconds)
{
	const auto start = std::chrono::steady_clock::now();
	// The condition is asked before each pump and may do work of its own, as in ConnectAll and
	// LogInAll, where it also sends. One that holds at once returns true without pumping.
	while (!done())
	{
		if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
			return done();
		Pump(1);
	}
	return true;
}

bool CLobbyLoadClients::ConnectAll(uint16_t port, double seconds)
{
	// Clients are started in index order, and admitted counts the unbroken run of admitted ones
	// from client 0. At first clients 0 to 23 connect; client 24 follows once client 0 is
	// admitted. A refused client stops the run, so the call ends with false when the time is up.
	std::size_t started = 0;
	std::size_t admitted = 0;
	const auto progress = [&] {
		while (admitted < started && m_Clients[admitted]->IsAdmitted())
			++admitted;
		while (started < m_Clients.size() && started - admitted < LOAD_CONNECTING_AT_ONCE)
			m_Clients[started++]->Connect(port);
		return admitted == m_Clients.size();
	};
	return PumpUntil(progress, seconds);
}

void CLobbyLoadClients::Remake(std::size_t index, uint32_t address, uint16_t port)
{
	MakeClient(index, address);
	m_Clients[index]->Connect(port);
	++m_Remade[index];
}

std::size_t CLobbyLoadClients::Reconnect(uint16_t port)
{
	std::size_t remade = 0;
	for (std::size_t i = 0; i < m_Clients.size(); ++i)
	{
		if (!m_Clients[i]->IsRefused() && !m_Clients[i]->IsDisconnected())
			continue;
		// The new client's flags start as false and its command list empty; only m_Remade
		// remembers the earlier connection.
		MakeClient(i, m_Clients[i]->GetSourceAddress());
		m_Clients[i]->Connect(port);
		++m_Remade[i];
		++remade;
	}
	return remade;
}

std::size_t CLobbyLoadClients::CountAdmitted() const
{
	return static_cast<std::size_t>(std::count_if(m_Clients.begin(), m_Clients.end(),
		[](const auto& client) { return client->IsAdmitted() && !client->IsDisconnected() && !client->IsRefused(); }));
}

std::size_t CLobbyLoadClients::CountAnswered() const
{
	std::size_t answered = 0;
	for (std::size_t i = 0; i < m_Clients.size(); ++i)
	{
		const CLobbyWireClient& client = *m_Clients[i];
		// A remade client stays counted while its new connection still waits for an answer.
		if (m_Remade[i] > 0 || client.IsRefused() || client.IsDisconnected() || client.IsAdmitted())
			++answered;
	}
	return answered;
}

void CLobbyLoadClients::FlushAll()
{
	for (const auto& client : m_Clients)
		client->Flush();
}

std::string CLobbyLoadClients::Name(std::size_t client)
{
	return "load" + std::to_string(client);
}

void CLobbyLoadClients::AddAccounts(const std::string& databasePath, std::size_t count, const std::string& password)
{
	CSqliteDatabase database(databasePath, CMetaserverDatabase::DEFAULT_GAME);
	CLobbyAccounts accounts(database, CLobbyPasswords::LeastCost());
	for (std::size_t i = 0; i < count; ++i)
		accounts.AddUser(Name(i), "normal", password);
}

std::vector<uint32_t> CLobbyLoadClients::LogInAll(const std::string& password, double seconds, std::size_t underWay)
{
	const auto logIn = [&](std::size_t i) { m_Clients[i]->Send(CRequestLoginCommand(Name(i), password, CObjectRef())); };
	// Clients below answered have their message of the day, those from answered up to sent are
	// under way, and the rest have not begun. A login refused for another reason gets no retry and
	// holds answered back until the time runs out.
	std::size_t sent = 0;
	std::size_t answered = 0;
	// When each client slowed by the server may try again; unset for the others.
	std::vector<std::optional<std::chrono::steady_clock::time_point>> retryAt(m_Clients.size());
	const bool all = PumpUntil([&] {
		bool flush = false;
		const auto now = std::chrono::steady_clock::now();
		// A login refused because too many are under way ("crowded", or the bound of logins under way, which the
		// server answers as a failure of its database) is sent again, as a player tries again; a login slowed (its
		// address was charged a failure for a crowding refusal beside another of its logins) is sent again once the
		// seconds the answer names are over.
		for (std::size_t i = answered; i < sent; ++i)
		{
			if (retryAt[i] && now >= *retryAt[i])
			{
				retryAt[i].reset();
				logIn(i);
				flush = true;
				continue;
			}
			// No answer yet, or one already taken for a retry, leaves the list without a response,
			// and the client is passed over.
			const auto answers = CommandsOf<CLoginResponseCommand>(m_Clients[i]->GetCommands());
			if (answers.size() != 1)
				continue;
			const int result = answers.front()->GetResult();
			if (result == LOGIN_SLOWED)
			{
				// The seconds are read before TakeCommands destroys the answer that holds them. An
				// answer naming 0 seconds still waits 1.
				retryAt[i] = now + std::chrono::seconds(std::max(1, answers.front()->GetRetrySeconds()));
				m_Clients[i]->TakeCommands();
			}
			else if (result == LOGIN_CROWDED || result == LOGIN_DATABASE_FAILURE)
			{
				// The refusal is removed so that the next answer is again the only one; with two
				// in the list the client would be passed over.
				m_Clients[i]->TakeCommands();
				logIn(i);
				flush = true;
			}
		}
		while (answered < sent && CommandsOf<CMotdCommand>(m_Clients[answered]->GetCommands()).size() == 1)
			++answered;
		// The players arrive as earlier ones are answered, no more than underWay logins at once.
		for (; sent < m_Clients.size() && sent - answered < underWay; flush = true)
			logIn(sent++);
		if (flush)
			FlushAll();
		return answered == m_Clients.size();
	}, seconds);
	std::vector<uint32_t> ids;
	// When the time ran out the loop is skipped and the list stays empty. The local received must
	// outlive answers, whose pointers lead into it.
	for (std::size_t i = 0; all && i < m_Clients.size(); ++i)
	{
		const auto received = m_Clients[i]->TakeCommands();
		const auto answers = CommandsOf<CLoginResponseCommand>(received);
		if (answers.size() != 1 || answers.front()->GetResult() != 1)
			return {};
		ids.push_back(answers.front()->GetUserId());
	}
	return ids;
}

bool CLobbyLoadClients::JoinRooms(const std::vector<uint32_t>& ids, const std::string& password, std::size_t roomSize, double seconds)
{
	for (std::size_t i = 0; i < m_Clients.size(); ++i)
		m_Clients[i]->Send(CLobbyMessageCommand("/join room" + std::to_string(i / roomSize), ids[i], Name(i), password));
	FlushAll();
	// A room is full once a joiner was told of all its members.
	std::set<std::string> fullRooms;
	// The client count must be a multiple of roomSize, which must not be 0. 2000 clients in rooms
	// of 50 make 40 rooms, and client 137 joins room2.
	const std::size_t rooms = m_Clients.size() / roomSize;
	const bool full = PumpUntil([&] {
		for (const auto& client : m_Clients)
		{
			// The lists are read without being taken, so each pass sees the earlier ones again;
			// the set counts a room once however often it appears.
			for (const CChannelUserListCommand* list : CommandsOf<CChannelUserListCommand>(client->GetCommands()))
			{
				if (list->GetUsers().size() == roomSize)
					fullRooms.insert(list->GetChannel());
			}
		}
		return fullRooms.size() == rooms;
	}, seconds);
	// Late notices of the joins are dropped too, so that a caller counting commands afterwards
	// starts from none.
	Drain(0.2);
	return full;
}

void CLobbyLoadClients::Drain(double seconds)
{
	// The condition never holds, so this pumps for the whole time.
	PumpUntil([] { return false; }, seconds);
	for (const auto& client : m_Clients)
		client->TakeCommands();
}
