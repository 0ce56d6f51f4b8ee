/*
 * Describes a file to its receiver and gets that machine ready for the data. The sender builds the
 * command from its transfer, WriteMembers and ReadMember carry it through the script format under
 * matching keywords, and Execute finds the transfer with that id or creates one of the kind the
 * carrier selects. Secret, name, checksum and expected size are set before the handler registers
 * the transfer. Handing the key on clears it in the command.
 */
#include "network/StartFileTransfer.h"

#include "core/Log.h"
#include "network/LargeFileHandler.h"
#include "network/LargeFileTransfer.h"
#include "network/Server.h"
#include "network/Session.h"
#include "network/TcpLargeFileTransfer.h"
#include "network/TcpSocket.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <cinttypes>
#include <cstdio>

CStartFileTransfer::CStartFileTransfer()
	: CCommand(KEYWORD_STARTTRANSFER)
{
}

CStartFileTransfer::CStartFileTransfer(const CLargeFileTransfer& transfer, int32_t carrier)
	: CCommand(KEYWORD_STARTTRANSFER)
	, m_Size(transfer.GetExpectedCount())
	, m_Handler(transfer.GetPair())
	, m_Checksum(transfer.GetChecksum())
	, m_Name(transfer.GetName())
	, m_Carrier(carrier)
{
	if (const CSession* session = transfer.GetSession(); session && session->GetNode())
	{
		SetTargetHost(session->GetNode()->GetMachineAddress(transfer.GetPeerMachineId()));
		SetTargetPort(session->GetNode()->GetMachinePort(transfer.GetPeerMachineId()));
	}
	SetTargetAsynchronous(true);
}

void CStartFileTransfer::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_SIZE, m_Size);
	writer.WriteId(KEYWORD_HANDLER, m_Handler);
	writer.WriteInt(KEYWORD_DATA, m_Checksum);
	writer.WriteString(KEYWORD_NAME, m_Name);
	// Left out while unset: a freshly built reader then keeps its initial -1, which Execute treats
	// as a stream.
	if (m_Carrier != -1)
		writer.WriteInt(KEYWORD_TYPE, m_Carrier);
	if (m_Key != 0)
		writer.WriteString(KEYWORD_KEY, KeyText(m_Key));
	CCommand::WriteMembers(writer);
}

void CStartFileTransfer::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_SIZE:
		reader.ReadInt(m_Size);
		break;
	case KEYWORD_HANDLER:
		reader.ReadId(m_Handler);
		break;
	case KEYWORD_DATA:
		reader.ReadInt(m_Checksum);
		break;
	case KEYWORD_NAME:
		reader.ReadString(m_Name);
		break;
	case KEYWORD_TYPE:
		reader.ReadInt(m_Carrier);
		break;
	case KEYWORD_KEY:
	{
		std::string text;
		reader.ReadString(text);
		m_Key = KeyFromText(text);
		break;
	}
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

// The size counts chunks when the data comes as commands and bytes when it comes over the stream,
// so the limit for carrier 0 is divided by the chunk size. A command whose size was not read still
// holds -1 and is invalid.
bool CStartFileTransfer::IsValid() const
{
	const int64_t largest = m_Carrier == 0 ? CTcpSocket::MAXIMUM_MESSAGE_SIZE / CLargeFileTransfer::CHUNK_SIZE
										   : CTcpSocket::MAXIMUM_MESSAGE_SIZE;
	return m_Size >= 0 && m_Size <= largest;
}

uint64_t CStartFileTransfer::TakeKey()
{
	// The secret is for the transfer alone: the command kept for machines that join later holds none.
	const uint64_t key = m_Key;
	m_Key = 0;
	return key;
}

std::string CStartFileTransfer::KeyText(uint64_t key)
{
	// Sixteen digits and the closing zero: a key of 255 becomes 00000000000000ff.
	char text[17];
	std::snprintf(text, sizeof(text), "%016" PRIx64, key);
	return text;
}

uint64_t CStartFileTransfer::KeyFromText(const std::string& text)
{
	// Sixteen hexadecimal digits fill 64 bits exactly, so a text that passes this test can make
	// stoull neither overflow nor throw.
	if (text.empty() || text.size() > 16 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
		return 0;
	return std::stoull(text, nullptr, 16);
}

CCommand* CStartFileTransfer::Clone(std::string) const
{
	return new CStartFileTransfer(*this);
}

void CStartFileTransfer::Execute()
{
	CLog("largefile", __LINE__, LOG_MESSAGING_DEBUG) << "CStartFileTransfer Name: " << m_Name << " size: " << m_Size << std::endl;
	CLargeFileHandler* handler = GetLargeFileHandler();
	// A transfer already known by this id is updated in place instead of being created a second
	// time.
	if (CLargeFileTransfer* transfer = CLargeFileTransfer::Find(m_Handler))
	{
		if (auto* overStream = dynamic_cast<CTcpLargeFileTransfer*>(transfer); overStream && m_Key != 0)
			overStream->SetSecret(TakeKey());
		transfer->SetNameAndChecksum(m_Name, m_Checksum);
		transfer->SetExpectedCount(m_Size);
		if (handler)
			handler->RegisterTransfer(transfer);
		return;
	}
	if (!handler)
		return;
	CLargeFileTransfer* transfer = nullptr;
	if (m_Carrier == 0)
		transfer = new CLargeFileTransfer(m_Handler, -1);
	else
	{
		auto* overStream = new CTcpLargeFileTransfer(m_Handler, -1);
		// The secret must be set before AttachSession, which may build the connecting client with
		// it.
		if (m_Key != 0)
			overStream->SetSecret(TakeKey());
		transfer = overStream;
	}
	transfer->AttachSession(handler->GetSession());
	transfer->SetNameAndChecksum(m_Name, m_Checksum);
	transfer->SetExpectedCount(m_Size);
	handler->RegisterTransfer(transfer);
}
