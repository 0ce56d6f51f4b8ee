/*
 * Turns each posted command into bytes and queues a freshly read copy in the nodes it concerns; a
 * node's Update later moves its queue to the commands to run and then advances the tick. Nodes
 * reach one another through a process-wide list that the constructor joins and the destructor
 * leaves, so a command posted on one node can arrive at the others.
 */
#include "network/LocalServer.h"

#include "core/ByteBuffer.h"
#include "network/Command.h"
#include "network/CommandStream.h"
#include "network/Session.h"


#include <algorithm>
#include <vector>

namespace
{
	// Every local node of the process; changed only on the main thread, when a node is made or destroyed.
	std::vector<CLocalServer*>& GetLocalNodes()
	{
		static std::vector<CLocalServer*> nodes;
		return nodes;
	}
}

CLocalServer::CLocalServer(CSession* session)
	: CServer(session)
{
	GetLocalNodes().push_back(this);
}

CLocalServer::~CLocalServer()
{
	std::vector<CLocalServer*>& nodes = GetLocalNodes();
	nodes.erase(std::remove(nodes.begin(), nodes.end(), this), nodes.end());
}

bool CLocalServer::Connect(bool, int)
{
	m_Session->SetState(SESSION_STATE_CONNECTED);
	return true;
}

void CLocalServer::Disconnect(int)
{
	m_Session->SetState(SESSION_STATE_DISCONNECTED);
}

void CLocalServer::PostCommand(CCommand* command)
{
	if (command == nullptr)
		return;
	// The validity check may ask which machine posts the command.
	const int32_t sender = m_Session->GetOwnMachineId();
	command->SetSenderMachine(sender);
	if (!command->IsValid())
	{
		delete command;
		return;
	}
	// Stamped only after the check above, so a rejected command uses up no identity.
	command->SetTickStamp(GetTickStamp(m_Session->GetCurrentTick()));
	if (!command->IsTargetAsynchronous())
		command->SetIdentity(static_cast<uint32_t>(m_NextIdentity.fetch_add(1)));

	const CByteBuffer data = WriteCommandBinary(*command);
	const int32_t receiver = command->GetPrivateReceiver();
	for (CLocalServer* node : GetLocalNodes())
	{
		const int32_t machine = node->m_Session->GetOwnMachineId();
		// A private command reaches only the nodes of its sender and receiver: sent by 1 to 2, it
		// skips node 3.
		if (receiver != CCommand::UNKNOWN_MACHINE && machine != sender && machine != receiver)
			continue;
		CCommand* copy = ReadCommandBinary(data, node->m_Session->GetSessionName());
		if (copy == nullptr)
			continue;
		copy->SetSenderMachine(sender);
		node->m_Queue.Push(copy);
	}
	delete command;
}

void CLocalServer::Update(bool)
{
	for (CCommand* command : m_Queue.TakeAll())
	{
		CCommand* clone = command->Clone(m_Session->GetSessionName());
		clone->SetIdentity(command->GetIdentity());
		m_LocalCommands.PushBack(clone);
		delete command;
	}
	m_Session->AdvanceTick();
}

bool CLocalServer::HasWaitingCommands() const
{
	// Commands still in the queue count too, since they join m_LocalCommands only at the next
	// Update.
	return CServer::HasWaitingCommands() || !m_Queue.IsEmpty();
}

int CLocalServer::WaitForConnection(double)
{
	return 3;
}

void CLocalServer::SendCommands()
{
}
