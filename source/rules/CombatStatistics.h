// Strength estimates of regiments and armies, and the developer's combat statistics run: test battles between
// two brigade templates at growing sizes, each pairing logged with its win counts beside the two estimates.
#pragma once

#include "core/FixedPoint.h"

class CArmy;
class CBrigade;
class CCountryTag;
class CProvince;
class CSubUnit;
class CUnit;

// A regiment's worth in battle: its attack, weighed by how early it fires, and its defence, under its country's
// modifiers, times its men and its morale (counted up to 2.000).
CFixedPoint EstimateSubUnitStrength(const CSubUnit& subUnit);
// The sum of the army's regiments times the mean of its three flank leaders' prowess, each boosted by the
// commander's; attacking selects the leaders' offensive skill, else their defensive. The province does not
// change the value.
CFixedPoint EstimateArmyStrength(const CUnit& army, const CProvince* province, bool attacking);
// A new army of the country in the province with count regiments made from the template.
CArmy* BuildTestArmy(const CCountryTag& tag, CProvince* province, int count, const CBrigade* brigade);

// The battles a pairing that the statistics run fights unless told otherwise.
inline constexpr int COMBAT_STATISTICS_BATTLES = 100;

// The statistics run: for 1 to 9 defending regiments against 4 fewer up to as many attackers, the run's battles a
// pairing each, one log line per pairing on the AI channel; the game log says when it starts and ends. It turns
// message pop-ups off. It draws the synchronised stream on one machine only, so in a multiplayer game it refuses
// and returns false.
bool RunCombatStatistics();
// The battles a pairing of the next runs, at least 1; COMBAT_STATISTICS_BATTLES until set.
void SetCombatStatisticsBattles(int battles);
int GetCombatStatisticsBattles();
// Raised while the run's battles are fought: they let no other army join and book nothing at their end.
bool IsCombatStatisticsRunning();
