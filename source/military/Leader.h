// A general or admiral of a country; empty leader slots hold the one shared placeholder leader.
#pragma once

#include "country/CountryTag.h"
#include "script/Id.h"

#include <string>

class CLeader : public CId
{
public:
	CLeader() = default;

	// The shared placeholder "NO_LEADER", made on first use.
	static CLeader* GetNoLeader();

	// True for a real leader, false for the placeholder.
	virtual bool IsReal() const { return true; }

	const std::string& GetName() const { return m_Name; }
	void SetName(const std::string& name) { m_Name = name; }
	// The country the leader serves.
	const CCountryTag& GetCountry() const { return m_Country; }
	void SetCountry(const CCountryTag& country) { m_Country = country; }

private:
	std::string m_Name;
	CCountryTag m_Country;
};
