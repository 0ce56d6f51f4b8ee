// A navy a tutorial page raises: its ships listed as "squadron".
#pragma once

#include "frontend/TutorialUnitSpawn.h"

class CTutorialNavySpawn : public CTutorialUnitSpawn
{
public:
	void ReadMember(CScriptReader& reader, int keyword) override;

protected:
	std::unique_ptr<CUnit> MakeUnit() const override;
};
