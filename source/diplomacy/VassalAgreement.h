// A vassal bond: the first country is the overlord of the second.
#pragma once

#include "diplomacy/Agreement.h"

#include <vector>

class CVassalAgreement : public CAgreement
{
public:
	// A vassal bond lasts until it is ended.
	bool IsExpired() const override { return false; }
	int GetType() const override;
	// Links both relations and sets the overlord of both countries anew.
	void Apply() override;
	void Remove() override;

	// The countries whose overlord the country is now, in database order; fresher than a country's cached list.
	static std::vector<CCountryTag> FindVassals(const CCountryTag& overlord);

private:
	void Link(CAgreement* agreement) const;
};
