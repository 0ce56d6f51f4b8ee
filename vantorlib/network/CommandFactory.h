// Turns the keyword of a statement into a new command, for readers of command streams.
#pragma once

#include "script/ObjectFactory.h"

class CCommandFactory : public CObjectFactory
{
public:
	CPersistent* Create(CScriptReader& reader, int keyword) override;
};
