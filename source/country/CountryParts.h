// What the source files of CCountry share: the scale of its precise prestige and the game-state look-ups its
// passes make.
#pragma once

#include "core/FixedPoint.h"
#include "country/CountryTag.h"

#include <vector>

class CDate;
class CProvince;

namespace NCountryParts
{
// Prestige is kept a hundred times finer than it shows.
inline constexpr CFixedPoint PRESTIGE_PRECISION = CFixedPoint(100);

// The province of that id, or null before the game state exists.
const CProvince* FindProvinceIfStarted(int id);
const CDate& TodaysDate();
// Whether the country of the tag is among the side's members.
bool IsOnSide(const std::vector<CCountryTag>& side, const CCountryTag& tag);
}
