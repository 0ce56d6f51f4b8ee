// The base of the lobby server's answers and pushes: each goes to one client's address and port,
// is kept by the posting session like every lobby command, and is never taken from a client.
#pragma once

#include "metaserver/MetaserverCommand.h"

class CMetaserverReply : public CCommand
{
public:
	CMetaserverReply(int type, uint32_t host, uint16_t port)
		: CCommand(type, host, port, true)
	{
	}

	bool ShouldStoreForSynch() const override { return true; }
	bool IsValid() const override { return true; }
	// Only the server sends it.
	bool IsAllowedFrom(int32_t) const override { return false; }
};
