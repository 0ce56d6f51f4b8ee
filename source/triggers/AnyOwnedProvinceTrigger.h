// "any_owned_province": holds when some province the scope's country owns fulfils the block.
#pragma once

#include "triggers/IteratingScopeTrigger.h"

class CAnyOwnedProvinceTrigger : public CIteratingScopeTrigger
{
public:
	CAnyOwnedProvinceTrigger() = default;

protected:
	bool VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const override;
	std::string GetLabel(CScriptScope& scope) const override;
};
