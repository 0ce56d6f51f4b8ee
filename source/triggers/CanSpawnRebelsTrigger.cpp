#include "triggers/CanSpawnRebelsTrigger.h"


bool CCanSpawnRebelsTrigger::Evaluate(CScriptScope&) const
{
	return false;
}

std::string CCanSpawnRebelsTrigger::GetTooltip(CScriptScope&, bool, int) const
{
	return std::string();
}
