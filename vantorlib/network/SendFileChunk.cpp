/*
 * Carries one piece of a file as a command. The sending constructor fills in the data, the id of
 * the transfer's pair and the peer's address; on the receiving side Execute looks up that id and
 * hands the data to the transfer found.
 */
#include "network/SendFileChunk.h"

#include "core/Log.h"
#include "network/LargeFileTransfer.h"
#include "network/Server.h"
#include "network/Session.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CSendFileChunk::CSendFileChunk()
	: CCommand(KEYWORD_SENDCHUNK)
{
}

CSendFileChunk::CSendFileChunk(const CLargeFileTransfer& transfer, const CByteBuffer& chunk)
	: CCommand(KEYWORD_SENDCHUNK)
	, m_Data(chunk)
	, m_Handler(transfer.GetPair())
{
	CLog("largefile", __LINE__, LOG_MESSAGING_DEBUG) << "Sening blob size " << chunk.GetSize() << std::endl;
	// Without a session or node the target address and port are not set here.
	if (const CSession* session = transfer.GetSession(); session && session->GetNode())
	{
		SetTargetHost(session->GetNode()->GetMachineAddress(transfer.GetPeerMachineId()));
		SetTargetPort(session->GetNode()->GetMachinePort(transfer.GetPeerMachineId()));
	}
	SetTargetAsynchronous(true);
}

void CSendFileChunk::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteByteBuffer(KEYWORD_DATA, m_Data);
	writer.WriteId(KEYWORD_HANDLER, m_Handler);
	CCommand::WriteMembers(writer);
}

void CSendFileChunk::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_DATA)
		reader.ReadByteBuffer(m_Data);
	else if (keyword == KEYWORD_HANDLER)
		reader.ReadId(m_Handler);
	else
		CCommand::ReadMember(reader, keyword);
}

bool CSendFileChunk::IsValid() const
{
	// An empty chunk is invalid, and so is one larger than CHUNK_SIZE; exactly that size passes.
	return !m_Data.IsEmpty() && m_Data.GetSize() <= static_cast<std::size_t>(CLargeFileTransfer::CHUNK_SIZE);
}

CCommand* CSendFileChunk::Clone(std::string) const
{
	return new CSendFileChunk(*this);
}

void CSendFileChunk::Execute()
{
	// When no transfer has this id, the chunk is dropped without an error.
	if (CLargeFileTransfer* transfer = CLargeFileTransfer::Find(m_Handler))
		transfer->AddChunk(m_Data);
}
