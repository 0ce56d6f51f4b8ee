/*
 * Passes the owner's country tag to the base and remembers the owner.
 */
#include "ai/AISubAgent.h"

CAISubAgent::CAISubAgent(CAIAgent* owner) : CAIAgent(owner->GetCountryTag()), m_Owner(owner)
{
}
