// A guarantee of independence: the first country guarantees the second, for two years from its start.
#pragma once

#include "diplomacy/Agreement.h"

class CGuaranteeAgreement : public CAgreement
{
public:
	// Two years of 365 days.
	static constexpr int DURATION_HOURS = 17520;

	bool IsExpired() const override;
	int GetType() const override;
	void Apply() override;
	void Remove() override;

private:
	void Link(CAgreement* agreement) const;
};
