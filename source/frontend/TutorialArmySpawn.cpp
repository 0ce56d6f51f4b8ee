/*
 * Reads a tutorial army from script: the four flank keywords share one regiment reader, the rest
 * go to the base class, and the unit made is a CArmy.
 */
#include "frontend/TutorialArmySpawn.h"

#include "military/Army.h"
#include "script/Keywords.h"

void CTutorialArmySpawn::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_LEFT || keyword == KEYWORD_CENTER || keyword == KEYWORD_RIGHT || keyword == KEYWORD_RESERVES)
		ReadRegiment(reader);
	else
		CTutorialUnitSpawn::ReadMember(reader, keyword);
}

std::unique_ptr<CUnit> CTutorialArmySpawn::MakeUnit() const
{
	return std::make_unique<CArmy>();
}
