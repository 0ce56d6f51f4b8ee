// What each kind of peace term costs in war score, the unit wars are scored in: a peace is fair when its terms cost
// no more than the winner's score.
#pragma once

#include "core/FixedPoint.h"

class CCountryTag;

// The cost in percent of war score of one term of the kind (a "po_*" keyword token) that the receiving side's leader
// demands. second and third are the countries the term names ("---" when it names none), amount the gold of a gold
// term and province the demanded province of a province term (-1 for none). At least 1.000.
CFixedPoint GetPeaceTermCost(const CCountryTag& receiver, int term, const CCountryTag& second, const CCountryTag& third,
	int amount, int province);
