// Raised when a worker thread cannot be started.
#pragma once

#include "core/Exception.h"

class CThreadException : public CException
{
public:
	using CException::CException;
};
