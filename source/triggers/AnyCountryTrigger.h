// "any_country": the same test as "any_known_country" under a header of its own.
#pragma once

#include "triggers/AnyKnownCountryTrigger.h"

class CAnyCountryTrigger : public CAnyKnownCountryTrigger
{
public:
	CAnyCountryTrigger() = default;

protected:
	std::string GetLabel(CScriptScope& scope) const override;
};
