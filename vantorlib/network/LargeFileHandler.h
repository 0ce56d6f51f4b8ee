// The screen that receives files from the other machines of a game: it is told of every transfer
// that reaches this machine and of every machine's progress.
#pragma once

#include "script/Id.h"

class CLargeFileTransfer;
class CSession;

class CLargeFileHandler : public CId
{
public:
	static constexpr CIdPair HANDLER_ID{26, 27};

	// Becomes this machine's handler until it is destroyed.
	CLargeFileHandler();
	~CLargeFileHandler() override;

	virtual void ReportProgress(int userMachineId, float fraction, bool done) = 0;
	// A transfer made for this machine by its sender's announcement; the handler owns the transfers
	// handed to it here and may be handed one it already holds again.
	virtual void RegisterTransfer(CLargeFileTransfer* transfer) = 0;
	virtual CSession* GetSession() = 0;
};

// This machine's handler, or null when none exists.
CLargeFileHandler* GetLargeFileHandler();
