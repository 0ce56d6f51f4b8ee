/*
 * GetName returns a reference, so the empty name lives in a static.
 */
#include "core/NullCriticalSection.h"

const std::string& CNullCriticalSection::GetName() const
{
	static const std::string empty;
	return empty;
}
