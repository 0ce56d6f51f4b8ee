// Raised when the high-resolution clock cannot be found or read.
#pragma once

#include "core/Exception.h"

class CClockException : public CException
{
public:
	using CException::CException;
};
