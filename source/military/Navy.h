// A naval unit: ships of one country, at sea or in a port.
#pragma once

#include "military/Unit.h"

class CNavy : public CUnit
{
public:
	CNavy() = default;

	int GetKind() const override { return 1; }
};
