/*
 * Cuts a buffer into chunks, queues them and moves them between machines as commands posted
 * through the attached session, while a process-wide table lets a transfer be found by its id.
 * Start posts only the announcement; data leaves through SendNextChunk, one chunk per call, and
 * AddChunk posts the next while any are queued. Completion is a comparison of received and
 * expected counts, so the expected count has to be set before the first AddChunk, which otherwise
 * ignores its data.
 */
#include "network/LargeFileTransfer.h"

#include "core/Log.h"
#include "core/TcpException.h"
#include "network/CommandRegistry.h"
#include "network/FileChunkReceived.h"
#include "network/SendFileChunk.h"
#include "network/Session.h"
#include "network/StartFileTransfer.h"

#include <map>

namespace
{
	std::map<CIdPair, CLargeFileTransfer*>& GetTransfers()
	{
		static std::map<CIdPair, CLargeFileTransfer*> transfers;
		return transfers;
	}

	CLog LargeFileLog(int line)
	{
		return CLog("largefile", line, LOG_MESSAGING_DEBUG);
	}
}

CLargeFileTransfer::CLargeFileTransfer(const CIdPair& id, int32_t peerMachineId)
	: CId(id)
	, m_PeerMachineId(peerMachineId)
{
	// GetPair is used instead of the parameter because a null id has been replaced by a drawn one;
	// a second transfer with the same id takes over the entry.
	GetTransfers()[GetPair()] = this;
}

CLargeFileTransfer::~CLargeFileTransfer()
{
	auto found = GetTransfers().find(GetPair());
	// The entry may already belong to a newer transfer with the same id, which must stay findable.
	if (found != GetTransfers().end() && found->second == this)
		GetTransfers().erase(found);
}

CLargeFileTransfer* CLargeFileTransfer::Find(const CIdPair& id)
{
	auto found = GetTransfers().find(id);
	return found == GetTransfers().end() ? nullptr : found->second;
}

std::string CLargeFileTransfer::MakePlainName(const std::string& name)
{
	const std::size_t cut = name.find_last_of("/\\");
	std::string plain = cut == std::string::npos ? name : name.substr(cut + 1);
	std::string kept;
	for (char c : plain)
		if (static_cast<unsigned char>(c) >= 0x20 && c != ':')
			kept += c;
	// Tested after the filter, because a name such as ".:." turns into ".." only there.
	if (kept == "." || kept == "..")
		kept.clear();
	if (kept.size() > MAXIMUM_NAME_LENGTH)
		kept.resize(MAXIMUM_NAME_LENGTH);
	return kept;
}

void CLargeFileTransfer::AttachSession(CSession* session)
{
	m_Session = session;
}

void CLargeFileTransfer::Start(const CByteBuffer& buffer)
{
	const std::size_t size = buffer.GetSize();
	// Rounds up: 2500 bytes give 3523 / 1024 = 3 chunks, and an empty buffer gives none.
	m_ExpectedCount = static_cast<int32_t>((size + CHUNK_SIZE - 1) / CHUNK_SIZE);
	if (m_Session)
		m_Session->Update();
	for (int32_t i = 0; i < m_ExpectedCount; ++i)
	{
		CByteBuffer chunk = buffer.Slice(static_cast<std::size_t>(i) * CHUNK_SIZE, static_cast<std::size_t>(i + 1) * CHUNK_SIZE);
		LargeFileLog(__LINE__) << "Appending #" << i << " size: " << chunk.GetSize() << std::endl;
		m_ChunkQueue.push_back(std::move(chunk));
	}
	PostCommand(new CStartFileTransfer(*this, 0));
}

void CLargeFileTransfer::SendNextChunk()
{
	if (m_ChunkQueue.empty())
		return;
	PostCommand(new CSendFileChunk(*this, m_ChunkQueue.front()));
	m_ChunkQueue.pop_front();
}

bool CLargeFileTransfer::IsComplete() const
{
	return m_ReceivedCount == m_ExpectedCount;
}

const CByteBuffer* CLargeFileTransfer::GetData() const
{
	return &m_ReceivedData;
}

void CLargeFileTransfer::Update()
{
}

void CLargeFileTransfer::SetNameAndChecksum(const std::string& name, int32_t checksum)
{
	m_Name = MakePlainName(name);
	m_Checksum = checksum;
}

bool CLargeFileTransfer::TakeErrorShown()
{
	const bool shown = m_ErrorShown;
	m_ErrorShown = true;
	return shown;
}

float CLargeFileTransfer::GetProgress() const
{
	if (m_ExpectedCount <= 0)
		return 0.0f;
	return static_cast<float>(m_ReceivedCount) / static_cast<float>(m_ExpectedCount);
}

void CLargeFileTransfer::PostDone()
{
	PostCommand(new CFileChunkReceived(GetOwnMachineId(), 1.0f, true));
}

void CLargeFileTransfer::AddChunk(const CByteBuffer& chunk)
{
	if (IsComplete())
		return;
	m_ReceivedData.Append(chunk);
	++m_ReceivedCount;
	if (!m_ChunkQueue.empty())
		SendNextChunk();
	// Even a fraction of 1 goes out with done false; PostDone is what reports done.
	const float fraction = m_ExpectedCount < 1 ? 0.0f : static_cast<float>(m_ReceivedCount) / static_cast<float>(m_ExpectedCount);
	PostCommand(new CFileChunkReceived(GetOwnMachineId(), fraction, false));
}

void CLargeFileTransfer::PostCommand(CCommand* command)
{
	if (!m_Session)
	{
		// Ownership came with the call, so a command that cannot be posted is freed here.
		delete command;
		return;
	}
	m_Session->PostCommand(command);
}

void CLargeFileTransfer::ClearError()
{
	m_Ok = true;
}

void CLargeFileTransfer::RecordError(const std::string& step, const CTcpException& exception)
{
	RecordError(step, exception.GetDescription(), exception.GetErrorCode());
}

void CLargeFileTransfer::RecordError(const std::string& step, const std::string& description, int code)
{
	// Only a changed description makes the error due for showing again; a repeat that differs just
	// in its code does not.
	if (description != m_ErrorText)
		m_ErrorShown = false;
	m_ErrorText = description;
	m_ErrorCode = code;
	LargeFileLog(__LINE__) << step << std::endl;
	LargeFileLog(__LINE__) << description << std::endl;
	m_Ok = false;
}

int32_t CLargeFileTransfer::GetOwnMachineId() const
{
	return m_Session ? m_Session->GetOwnMachineId() : 0;
}

void RegisterLargeFileCommands()
{
	RegisterCommandPrototype(new CStartFileTransfer);
	RegisterCommandPrototype(new CSendFileChunk);
	RegisterCommandPrototype(new CFileChunkReceived);
}
