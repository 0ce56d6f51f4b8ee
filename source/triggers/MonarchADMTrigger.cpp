/*
 * Gives the shared ruler skill trigger the ADM getter and text keys.
 */
#include "triggers/MonarchADMTrigger.h"

#include "country/Monarch.h"

CMonarchADMTrigger::CMonarchADMTrigger()
	: CMonarchSkillTrigger(&CMonarch::GetADM, "HAVE_MONARCH_WITH_HIGHER_AMD_THEN", "HAVE_MONARCH_WITH_LOWER_AMD_THEN")
{
}
