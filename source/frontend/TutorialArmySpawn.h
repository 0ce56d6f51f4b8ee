// An army a tutorial page raises: its regiments listed by flank ("left", "center", "right", "reserves"); the
// army's own placement picks their flank, the lists only their order.
#pragma once

#include "frontend/TutorialUnitSpawn.h"

class CTutorialArmySpawn : public CTutorialUnitSpawn
{
public:
	void ReadMember(CScriptReader& reader, int keyword) override;

protected:
	std::unique_ptr<CUnit> MakeUnit() const override;
};
