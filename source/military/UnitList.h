// The lists of armies and navies that countries, provinces and combat sides hold; they do not own the units.
#pragma once

#include "core/List.h"

class CUnit;

class CUnitList : public CList<CUnit*>
{
};
