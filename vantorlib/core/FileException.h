// Raised when a file cannot be opened, read or written.
#pragma once

#include "core/Exception.h"

class CFileException : public CException
{
public:
	using CException::CException;
};
