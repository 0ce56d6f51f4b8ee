// Many lobby clients driven from one thread, each with a connection of its own from a loopback
// address of its own, as thousands of players on their machines: for the load test and the benchmark.
#pragma once

#include "LobbyWireClient.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CLobbyLoadClients
{
public:
	// Clients that share one source address; the server takes only a few machines from one.
	static constexpr std::size_t CLIENTS_PER_ADDRESS = 4;

	// Addresses of one network (an IPv4 /24) before the next network's.
	static constexpr std::size_t ADDRESSES_PER_NETWORK = 250;

	// The clients, not connected yet, so many to a source address and so many addresses to a network.
	explicit CLobbyLoadClients(std::size_t count, std::size_t perAddress = CLIENTS_PER_ADDRESS, std::size_t perNetwork = ADDRESSES_PER_NETWORK);
	~CLobbyLoadClients();
	CLobbyLoadClients(const CLobbyLoadClients&) = delete;
	CLobbyLoadClients& operator=(const CLobbyLoadClients&) = delete;

	std::size_t GetCount() const { return m_Clients.size(); }
	CLobbyWireClient& operator[](std::size_t index) { return *m_Clients[index]; }

	// Services the clients whose data arrived, waiting up to the milliseconds for some, and now and
	// then every client.
	void Pump(int waitMilliseconds);
	// Pumps until the test holds or the seconds pass; returns the test's last answer.
	bool PumpUntil(const std::function<bool()>& done, double seconds);
	// Connects every client to the loopback port, a few at a time as the server admits them; false
	// when not all were admitted within the seconds.
	bool ConnectAll(uint16_t port, double seconds);
	// Sends what waits on every connection.
	void FlushAll();
	// Connects again, from a new socket, every client that was refused or let go, as a flood that
	// never gives up would; the connections remade.
	std::size_t Reconnect(uint16_t port);
	// Puts a new client, from the address (in host byte order) and connected to the port, in place of client i.
	void Remake(std::size_t index, uint32_t address, uint16_t port);
	// The clients admitted and still connected.
	std::size_t CountAdmitted() const;
	// The clients admitted and still connected, or refused or let go at least once: what the server
	// has answered.
	std::size_t CountAnswered() const;
	// Logs client i in as Name(i) with the password, no more than underWay logins at once, trying again a login
	// refused for the logins under way. The users' database ids; empty unless every login was answered 1, with the
	// message of the day, within the seconds.
	std::vector<uint32_t> LogInAll(const std::string& password, double seconds, std::size_t underWay = SIZE_MAX);
	// Client i joins the room i / size with "/join"; false unless every room filled within the seconds.
	// The clients fill their rooms whole.
	// What the clients were told is dropped.
	bool JoinRooms(const std::vector<uint32_t>& ids, const std::string& password, std::size_t roomSize, double seconds);
	// Drops what the clients were told, once the seconds passed.
	void Drain(double seconds);

	// The account name of client i.
	static std::string Name(std::size_t client);
	// Accounts for that many clients in the SQLite database of the default game at the path, with
	// the cheapest hash.
	static void AddAccounts(const std::string& databasePath, std::size_t count, const std::string& password);

	// The raised limit of open files: every client holds a socket. False when it cannot be had.
	static bool RaiseOpenFileLimit(std::size_t clients);

private:
	// A new client in the place, from the address (in host byte order), watched for what arrives.
	void MakeClient(std::size_t index, uint32_t address);

	std::vector<std::unique_ptr<CLobbyWireClient>> m_Clients;
	// How often each client was connected again.
	std::vector<std::size_t> m_Remade;
	int m_Poll = -1;
	// When every client was serviced last, in milliseconds of the steady clock.
	int64_t m_LastFullPump = 0;
};
