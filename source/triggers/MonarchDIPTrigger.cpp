/*
 * Gives the shared ruler skill trigger the DIP getter and text keys.
 */
#include "triggers/MonarchDIPTrigger.h"

#include "country/Monarch.h"

CMonarchDIPTrigger::CMonarchDIPTrigger()
	: CMonarchSkillTrigger(&CMonarch::GetDIP, "HAVE_MONARCH_WITH_HIGHER_DIP_THEN", "HAVE_MONARCH_WITH_LOWER_DIP_THEN")
{
}
