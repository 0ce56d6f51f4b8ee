// A vassal bond: the first country is the overlord of the second.
#pragma once

#include "diplomacy/Agreement.h"

class CVassalAgreement : public CAgreement
{
public:
	// A vassal bond lasts until it is ended.
	bool IsExpired() const override { return false; }
	int GetType() const override;
	// Links both relations and sets the overlord of both countries anew.
	void Apply() override;
	void Remove() override;

private:
	void Link(CAgreement* agreement) const;
};
