// Moves one file-sized buffer, such as the saved game of a multiplayer game, from one machine to
// another and lets every machine follow the receiver's progress; this carrier sends the data as
// commands of at most one kilobyte.
#pragma once

#include "core/ByteBuffer.h"
#include "script/Id.h"

#include <cstdint>
#include <deque>
#include <string>

class CCommand;
class CSession;
class CTcpException;

class CLargeFileTransfer : public CId
{
public:
	static constexpr int CHUNK_SIZE = 1024;
	static constexpr std::size_t MAXIMUM_NAME_LENGTH = 255;

	// A null id draws a new dynamic one. The peer is the receiving machine on the sending side.
	CLargeFileTransfer(const CIdPair& id, int32_t peerMachineId);
	~CLargeFileTransfer() override;

	virtual void AttachSession(CSession* session);
	virtual void Start(const CByteBuffer& buffer);
	virtual void SendNextChunk();
	virtual bool IsComplete() const;
	// The received data; null while none can be given.
	virtual const CByteBuffer* GetData() const;
	virtual void Update();
	// A receiving transfer whose stream was lost connects to the sender again and goes on from the start of the
	// message: false where it cannot, as the command carrier, which has no stream, or a stream that brought another
	// size than announced.
	virtual bool Reconnect() { return false; }

	// The name is kept as a plain file name: no folders, no "..", at most MAXIMUM_NAME_LENGTH bytes.
	void SetNameAndChecksum(const std::string& name, int32_t checksum);
	const std::string& GetName() const { return m_Name; }
	int32_t GetChecksum() const { return m_Checksum; }
	const std::string& GetErrorText() const { return m_ErrorText; }
	int GetErrorCode() const { return m_ErrorCode; }
	// Whether the current error was shown already; from now on it counts as shown.
	bool TakeErrorShown();
	bool IsOk() const { return m_Ok; }
	void MarkComplete() { m_ReceivedCount = m_ExpectedCount; }
	float GetProgress() const;
	// Tells every machine that this machine has the whole file.
	void PostDone();
	void AddChunk(const CByteBuffer& chunk);
	void SetExpectedCount(int32_t count) { m_ExpectedCount = count; }
	int32_t GetExpectedCount() const { return m_ExpectedCount; }
	int32_t GetReceivedCount() const { return m_ReceivedCount; }
	int32_t GetPeerMachineId() const { return m_PeerMachineId; }
	CSession* GetSession() const { return m_Session; }
	std::size_t GetQueuedChunkCount() const { return m_ChunkQueue.size(); }

	// The transfer of this machine that carries the id, or null; commands find their transfer here.
	static CLargeFileTransfer* Find(const CIdPair& id);
	// The file name alone, as a received name is kept.
	static std::string MakePlainName(const std::string& name);

protected:
	// Hands the command to the session's node; without a session the command is dropped.
	void PostCommand(CCommand* command);
	// Records a transport error: the failed step and the description are logged.
	void RecordError(const std::string& step, const CTcpException& exception);
	void RecordError(const std::string& step, const std::string& description, int code);
	// The transfer goes on: it counts as working again; the same error again is not shown again.
	void ClearError();
	int32_t GetOwnMachineId() const;

	std::deque<CByteBuffer> m_ChunkQueue;
	CByteBuffer m_ReceivedData;
	int32_t m_ExpectedCount = 0;
	int32_t m_ReceivedCount = 0;
	CSession* m_Session = nullptr;
	int32_t m_PeerMachineId;

private:
	std::string m_Name;
	int32_t m_Checksum = -1;
	bool m_Ok = true;
	std::string m_ErrorText = "undefined error";
	int m_ErrorCode = 0;
	bool m_ErrorShown = true;
};

// Registers the prototypes of "starttransfer", "sendchunk" and "chunkreceived".
void RegisterLargeFileCommands();
