// "any_known_country": holds when some other country on the map, rebels aside, fulfils the block.
#pragma once

#include "triggers/IteratingScopeTrigger.h"

class CAnyKnownCountryTrigger : public CIteratingScopeTrigger
{
public:
	CAnyKnownCountryTrigger() = default;

protected:
	bool VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const override;
	std::string GetLabel(CScriptScope& scope) const override;
};
