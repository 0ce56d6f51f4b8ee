// The version both machines of a two-process lockstep test announce: equal, so the client is let in.
#pragma once

#include "script/Version.h"

inline CVersion LockstepVersion()
{
	CVersion version("Talvora");
	version.SetExecutable(668);
	version.SetData(667);
	return version;
}
