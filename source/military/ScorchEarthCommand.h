// The order that scorches the earth of the province where a unit stands, so that enemies find no supply there for
// months; only the owner of the unit hears of it.
#pragma once

#include "military/UnitCommand.h"

class CUnit;

class CScorchEarthCommand : public CUnitCommandOf<CScorchEarthCommand>
{
public:
	// Why a unit may not scorch the earth where it stands, in the order they are tested.
	enum ERefusal
	{
		SCORCH_ALLOWED = 0,
		SCORCH_NO_IDEA = 1,
		SCORCH_ALREADY_SCORCHED = 2,
		SCORCH_NOT_OWN_PROVINCE = 3,
		SCORCH_NOT_AT_WAR = 4,
		SCORCH_RETREATING = 5,
	};

	CScorchEarthCommand();
	explicit CScorchEarthCommand(const CUnit& unit);
	CScorchEarthCommand(const CScorchEarthCommand& other) = default;

	// The unit exists and its country may scorch the earth where it stands.
	bool IsValid() const override;
	// The province is scorched for the define's months and its modifiers rebuilt; the owner's player is told.
	void Execute() override;

	// The country's answer whether the unit may scorch the earth where it stands; 0 when it may.
	static int CanScorchEarth(const CUnit& unit);
};
