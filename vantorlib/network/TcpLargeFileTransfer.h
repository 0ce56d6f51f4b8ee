// The transfer of a saved game over the bulk-data stream: the data goes as one message, and only the
// announcement and the progress travel as commands.
#pragma once

#include "network/LargeFileTransfer.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

class CTcpServer;
class CTcpSocket;

// The TCP end that the transfers of a machine share, with the number of transfers that made it and
// whether the game-setup screen keeps it beyond them.
struct SLargeFileEndpoint
{
	std::unique_ptr<CTcpSocket> socket;
	int32_t users = 0;
	bool keep = false;
};

// This machine's shared end.
SLargeFileEndpoint& GetLargeFileEndpoint();
// The end is no longer kept: it goes once no transfer uses it.
void ReleaseLargeFileEndpoint();
// A hosting machine listens for its guests from the moment it hosts the game, and nothing else makes it listen: the
// shared end becomes a listening server, kept until released. False, with the reason, when the port cannot be
// listened on; the machine then has no end.
bool OpenLargeFileServer(std::string& error);

class CTcpLargeFileTransfer : public CLargeFileTransfer
{
public:
	CTcpLargeFileTransfer(const CIdPair& id, int32_t peerMachineId);
	~CTcpLargeFileTransfer() override;

	void AttachSession(CSession* session) override;
	void Start(const CByteBuffer& buffer) override;
	void SendNextChunk() override {}
	const CByteBuffer* GetData() const override { return m_ReceivedMessage.get(); }
	void Update() override;
	bool Reconnect() override;

	// Another end than the machine's shared one, for a process that plays both machines.
	void UseEndpoint(SLargeFileEndpoint* endpoint) { m_Endpoint = endpoint; }
	// The secret by which the receiving machine proves to the sender that it is the receiver: drawn by
	// the sender when it starts, sent to the receiver alone with the announcement of the transfer. A receiver whose
	// end is connected for another transfer connects anew: the later transfer replaces the one before.
	uint64_t GetSecret() const { return m_Secret; }
	void SetSecret(uint64_t secret);
	// A new secret from the system's random source, never 0.
	static uint64_t DrawSecret();
	std::size_t GetPendingSendCount() const { return m_PendingSends.size(); }

private:
	struct SPendingSend
	{
		uint32_t address;
		uint16_t port;
		std::unique_ptr<CByteBuffer> buffer;
	};

	void RetryPendingSends();
	// The receiver's connection went before it had the file whole: the file waits for its next connection.
	void OfferAgainIfLost(const CTcpServer& server);
	void ReportProgress();
	// False when the message on its way is not the announced size; the transfer then ends with an error.
	bool IsAnnouncedSize();

	SLargeFileEndpoint* m_Endpoint;
	std::list<SPendingSend> m_PendingSends;
	// The file as the sender offers it, kept until the receiver has it whole, and whether the receiver was connected
	// at the last update.
	std::unique_ptr<CByteBuffer> m_Offered;
	bool m_PeerConnected = false;
	int32_t m_LastReportedCount = 0;
	std::unique_ptr<CByteBuffer> m_ReceivedMessage;
	bool m_SizeMismatch = false;
	uint64_t m_Secret = 0;
};
