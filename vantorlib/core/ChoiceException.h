// Raised when a list control's single selection is set while several entries are selected.
#pragma once

#include "core/Exception.h"

class CChoiceException : public CException
{
public:
	using CException::CException;
};
