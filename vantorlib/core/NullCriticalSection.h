// A section that locks nothing: entering always succeeds.
#pragma once

#include "core/CriticalSection.h"

class CNullCriticalSection : public CCriticalSection
{
public:
	bool TryEnter(int) override { return true; }
	void Enter() override {}
	void Leave() override {}
	const std::string& GetName() const override;
};
