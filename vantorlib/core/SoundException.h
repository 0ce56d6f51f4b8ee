// Raised when the sound system cannot be created; start-up then goes on silently.
#pragma once

#include "core/Exception.h"

class CSoundException : public CException
{
public:
	using CException::CException;
};
