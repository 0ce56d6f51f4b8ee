// A land unit: regiments under up to four leaders, marching and fighting on land.
#pragma once

#include "military/Unit.h"

class CArmy : public CUnit
{
public:
	CArmy() = default;

	int GetKind() const override { return 0; }
};
