// The work a thread runs: an object with one Run operation.
#pragma once

class CRunnable
{
public:
	virtual ~CRunnable() = default;
	virtual void Run() = 0;
};
