// The network node of single play: commands posted on any thread run in posting order, no network.
#pragma once

#include "network/CommandQueue.h"
#include "network/Server.h"

#include <atomic>
#include <memory>

class CLocalServer : public CServer
{
public:
	explicit CLocalServer(CSession* session);
	~CLocalServer() override;

	// Sets the session's state to connected; listeners hear of it when it was not.
	bool Connect(bool retry, int argument) override;
	void Disconnect(int argument) override;
	// Safe from any thread: checks the command, stamps tick and identity, and queues a copy made
	// through the binary token form for every local node of the process.
	void PostCommand(CCommand* command) override;
	// Hands over the queued commands in posting order and advances the session's tick.
	void Update(bool flag) override;
	bool HasWaitingCommands() const override;
	int WaitForConnection(double seconds) override;
	void SendCommands() override;

	// The identity the next posted command gets.
	uint32_t GetNextIdentity() const { return static_cast<uint32_t>(m_NextIdentity.load()); }

private:

	CCommandQueue m_Queue;
	std::atomic<int32_t> m_NextIdentity{1};
};
