// "any_ally": holds when some member of the scope country's coalition, itself included, fulfils the block.
#pragma once

#include "triggers/IteratingScopeTrigger.h"

class CAnyAllyTrigger : public CIteratingScopeTrigger
{
public:
	CAnyAllyTrigger() = default;

protected:
	bool VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const override;
	std::string GetLabel(CScriptScope& scope) const override;
};
