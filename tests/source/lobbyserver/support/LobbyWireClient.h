// A lobby client for the tests that speaks the wire over a bare ENet connection, as the game's lobby
// client would: it asks to be admitted, sends commands in their binary form and reads back every
// command the server sends it. It may be bound to any loopback address, so that many clients come
// from many machines.
#pragma once

#include "network/Command.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

class CLobbyWireClient
{
public:
	// The source address in host byte order (127.x.y.z); 0 for any.
	explicit CLobbyWireClient(uint32_t sourceAddress = 0);
	~CLobbyWireClient();
	CLobbyWireClient(const CLobbyWireClient&) = delete;
	CLobbyWireClient& operator=(const CLobbyWireClient&) = delete;

	// Starts the connection to the loopback port; Pump brings it up and asks to be admitted. Throws
	// std::runtime_error when the client could not be made (its source address is no loopback one).
	void Connect(uint16_t port);
	// Handles whatever has arrived, without waiting.
	void Pump();
	// Sends nothing once the connection is gone.
	void Send(const CCommand& command);
	// Sends what waits now rather than at the next pump.
	void Flush();
	// Leaves at once without logging out, as a client whose game ended would.
	void Drop();
	// Leaves without logging out with a word the server acknowledges, sent again until it is: Pump tells
	// when the connection is over.
	void Leave();

	bool IsCreated() const { return m_Host != nullptr; }
	// The source address in host byte order; 0 for any.
	uint32_t GetSourceAddress() const { return m_SourceAddress; }
	// The connection's socket, for waiting on many clients at once.
	int GetSocket() const;
	bool IsAdmitted() const { return m_Admitted; }
	bool IsRefused() const { return m_Refused; }
	bool IsDisconnected() const { return m_Disconnected; }
	int32_t GetMachine() const { return m_Machine; }

	// The commands received, in order, since the last take.
	std::vector<std::unique_ptr<CCommand>> TakeCommands();
	std::size_t GetCommandCount() const { return m_Commands.size(); }
	const std::vector<std::unique_ptr<CCommand>>& GetCommands() const { return m_Commands; }

private:
	void OnControl(const uint8_t* data, std::size_t length);

	uint32_t m_SourceAddress = 0;
	ENetHost* m_Host = nullptr;
	ENetPeer* m_Peer = nullptr;
	bool m_Admitted = false;
	bool m_Refused = false;
	bool m_Disconnected = false;
	int32_t m_Machine = 0;
	std::vector<std::unique_ptr<CCommand>> m_Commands;
};

// The received commands of that class, in order.
template <class T>
std::vector<const T*> CommandsOf(const std::vector<std::unique_ptr<CCommand>>& commands)
{
	std::vector<const T*> found;
	for (const auto& command : commands)
	{
		if (const T* typed = dynamic_cast<const T*>(command.get()))
			found.push_back(typed);
	}
	return found;
}
// The pointers would outlive the commands of a list taken for the call.
template <class T>
std::vector<const T*> CommandsOf(std::vector<std::unique_ptr<CCommand>>&& commands) = delete;
