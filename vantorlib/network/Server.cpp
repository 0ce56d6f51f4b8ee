#include "network/Server.h"

#include "core/ByteBuffer.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/MemoryFile.h"
#include "core/SystemInterface.h"
#include "network/Command.h"
#include "network/CommandStream.h"
#include "network/GameInfo.h"
#include "network/NetMessage.h"
#include "network/Session.h"
#include "script/Keywords.h"
#include "script/ScriptWriter.h"

CServer::CServer(CSession* session)
	: m_Session(session)
	, m_Clock(GetSystemInterface()->CreateClock())
{
}

CServer::~CServer()
{
	m_BufferedCommands.ClearOwnedList();
	m_ReceivedCommands.ClearOwnedList();
	m_LocalCommands.ClearOwnedList();
}

void CServer::InitNetwork()
{
}

bool CServer::Connect(bool, int)
{
	return false;
}

void CServer::Disconnect(int)
{
}

int CServer::SendToPeer(const void*, std::size_t, int, bool)
{
	return -1;
}

std::vector<CGameInfo> CServer::GetGameList()
{
	return {};
}

void CServer::StartLocalGameSearch()
{
}

void CServer::GetLocalGames()
{
}

bool CServer::IsSearching() const
{
	return false;
}

void CServer::ClearCommands()
{
	m_LocalCommands.ClearOwnedList();
}

void CServer::DropMachine(int)
{
}

uint32_t CServer::GetMachineAddress(int) const
{
	return 0xFFFFFFFF;
}

uint16_t CServer::GetMachinePort(int) const
{
	return 0xFFFF;
}

bool CServer::IsTickReady(int) const
{
	return true;
}

uint32_t CServer::GetAddress() const
{
	return 0;
}

std::string CServer::DescribePeer(int peerIndex) const
{
	return "peer " + std::to_string(peerIndex);
}

CByteBuffer CServer::BuildGameState() const
{
	CByteBuffer message;
	message.AppendLong(NET_GAME_STATE);
	message.AppendLong(0);
	const CList<CCommand*>& journal = m_Session->GetSynchJournal();
	if (journal.IsEmpty())
		return message;
	CScriptWriter writer(new CMemoryFile(&message, true, FILE_BINARY, false), true);
	writer.WriteKey(KEYWORD_COMMANDLIST);
	writer.BeginBlock(false);
	for (CCommand* command : journal)
		WriteCommand(writer, *command);
	writer.EndBlock(false);
	return message;
}

void CServer::SendGameState(int peerIndex)
{
	const CByteBuffer message = BuildGameState();
	if (SendToPeer(message.GetData(), message.GetSize(), peerIndex, true) < 0)
		CLog("server", __LINE__, LOG_MESSAGING_DEBUG) << "Failed to send gamestate to " << DescribePeer(peerIndex) << std::endl;
}
