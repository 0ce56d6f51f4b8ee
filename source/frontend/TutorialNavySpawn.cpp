/*
 * Adds to the shared unit spawn the squadron blocks, each read as a regiment, and the empty navy
 * that Create fills.
 */
#include "frontend/TutorialNavySpawn.h"

#include "military/Navy.h"
#include "script/Keywords.h"

void CTutorialNavySpawn::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_SQUADRON)
		ReadRegiment(reader);
	else
		CTutorialUnitSpawn::ReadMember(reader, keyword);
}

std::unique_ptr<CUnit> CTutorialNavySpawn::MakeUnit() const
{
	return std::make_unique<CNavy>();
}
