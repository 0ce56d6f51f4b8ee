#include "triggers/LikelyRebelsTrigger.h"


bool CLikelyRebelsTrigger::Evaluate(CScriptScope&) const
{
	return false;
}

std::string CLikelyRebelsTrigger::GetTooltip(CScriptScope&, bool, int) const
{
	return std::string();
}
