// "any_core_province": holds when some province the scope's country has a core on fulfils the block.
#pragma once

#include "triggers/IteratingScopeTrigger.h"

class CAnyCoreProvinceTrigger : public CIteratingScopeTrigger
{
public:
	CAnyCoreProvinceTrigger() = default;

protected:
	bool VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const override;
	std::string GetLabel(CScriptScope& scope) const override;
};
