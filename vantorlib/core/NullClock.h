// The clock of the null system interface: never runs and always reads 0.
#pragma once

#include "core/Clock.h"

class CNullClock : public CClock
{
public:
	void Start() override {}
	void Reset() override {}
	void Stop() override {}
	void Resume() override {}
	double GetSeconds() override { return 0.0; }
	bool IsRunning() override { return false; }
};
