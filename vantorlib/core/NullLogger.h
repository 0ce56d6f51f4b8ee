// The logger in place before start-up installs the router and after shutdown removes it: it discards every line.
#pragma once

#include "core/Logger.h"

class CNullLogger : public CLogger
{
public:
	void Write(std::uint32_t, const std::string&, int, const std::string&) override {}
};
