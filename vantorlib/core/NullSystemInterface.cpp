/*
 * Makes the null clock, launcher and system information. Each call allocates a new object and
 * keeps no pointer to it, so nothing here deletes it.
 */
#include "core/NullSystemInterface.h"

#include "core/NullClock.h"
#include "core/NullProcessLauncher.h"
#include "core/NullSystemInformation.h"

CClock* CNullSystemInterface::CreateClock()
{
	return new CNullClock;
}

CProcessLauncher* CNullSystemInterface::CreateProcessLauncher(const std::string&, const std::vector<std::string>&)
{
	return new CNullProcessLauncher;
}

CSystemInformation* CNullSystemInterface::CreateSystemInformation()
{
	return new CNullSystemInformation;
}

const std::string& CNullSystemInterface::GetThreadValue(const std::string&)
{
	// Static because the caller gets a reference that must outlive the call.
	static const std::string empty;
	return empty;
}
