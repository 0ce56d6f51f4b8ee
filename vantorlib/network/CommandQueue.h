// Commands handed from any thread to the node's update on the main thread, in the order they came.
#pragma once

#include <memory>
#include <vector>

class CCommand;

class CCommandQueue
{
public:
	CCommandQueue();
	// Deletes the commands nobody took.
	~CCommandQueue();
	CCommandQueue(const CCommandQueue&) = delete;
	CCommandQueue& operator=(const CCommandQueue&) = delete;

	// Takes ownership of the command.
	void Push(CCommand* command);
	// Everything queued so far, oldest first; the caller owns the commands.
	std::vector<CCommand*> TakeAll();
	bool IsEmpty() const;

private:
	struct SQueue;
	std::unique_ptr<SQueue> m_Queue;
};
