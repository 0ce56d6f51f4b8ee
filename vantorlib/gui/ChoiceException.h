// The error of a selection asked for single choice while several of its entries are chosen.
#pragma once

#include "core/Exception.h"

class CChoiceException : public CException
{
public:
	CChoiceException() : CException("Choice.cpp", 250, "Error: Single Choice set while multiple choices selected.") {}
};
