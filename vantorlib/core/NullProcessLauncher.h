// The launcher of the null system interface: starts nothing and is never running.
#pragma once

#include "core/ProcessLauncher.h"

class CNullProcessLauncher : public CProcessLauncher
{
public:
	void Terminate() override {}
	bool IsRunning() override { return false; }
};
