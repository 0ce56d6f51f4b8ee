/*
 * Wraps a TBB concurrent queue of raw pointers that the queue owns between Push and TakeAll.
 */
#include "network/CommandQueue.h"

#include "network/Command.h"

#include <tbb/concurrent_queue.h>

struct CCommandQueue::SQueue
{
	tbb::concurrent_queue<CCommand*> commands;
};

CCommandQueue::CCommandQueue()
	: m_Queue(std::make_unique<SQueue>())
{
}

CCommandQueue::~CCommandQueue()
{
	for (CCommand* command : TakeAll())
		delete command;
}

void CCommandQueue::Push(CCommand* command)
{
	m_Queue->commands.push(command);
}

bool CCommandQueue::IsEmpty() const
{
	return m_Queue->commands.empty();
}

// A command pushed while the loop runs may still be taken in this call; otherwise it waits for the
// next.
std::vector<CCommand*> CCommandQueue::TakeAll()
{
	std::vector<CCommand*> taken;
	CCommand* command = nullptr;
	while (m_Queue->commands.try_pop(command))
		taken.push_back(command);
	return taken;
}
