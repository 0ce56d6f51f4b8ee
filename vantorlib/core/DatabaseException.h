// Raised by the lobby server's SQL interface when a query fails.
#pragma once

#include "core/Exception.h"

class CDatabaseException : public CException
{
public:
	using CException::CException;
};
