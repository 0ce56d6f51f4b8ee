// The lobby server's word to a client whose login it no longer accepts (a command carried a wrong
// password digest); the client's connection handler takes it.
#pragma once

#include "metaserver/MetaserverReply.h"

class CNotConnectedCommand : public CMetaserverReply
{
public:
	CNotConnectedCommand();
	CNotConnectedCommand(uint32_t host, uint16_t port);

	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
};
