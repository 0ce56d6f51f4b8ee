// Raised when the component services of the platform cannot be initialised.
#pragma once

#include "core/Exception.h"

class CComInitException : public CException
{
public:
	using CException::CException;
};
