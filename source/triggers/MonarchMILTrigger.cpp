/*
 * Gives the shared ruler skill trigger the MIL getter and text keys.
 */
#include "triggers/MonarchMILTrigger.h"

#include "country/Monarch.h"

CMonarchMILTrigger::CMonarchMILTrigger()
	: CMonarchSkillTrigger(&CMonarch::GetMIL, "HAVE_MONARCH_WITH_HIGHER_MIL_THEN", "HAVE_MONARCH_WITH_LOWER_MIL_THEN")
{
}
