// A province of the running game: who owns and controls it, and everything it holds.
#pragma once

#include "country/CountryTag.h"
#include "script/Persistent.h"

class CProvince : public CPersistent
{
public:
	explicit CProvince(int id) : m_Id(id) {}

	int GetId() const { return m_Id; }
	const CCountryTag& GetOwner() const { return m_Owner; }
	const CCountryTag& GetController() const { return m_Controller; }
	// The owner tag is valid.
	bool HasOwner() const { return m_Owner.IsValid(); }

private:
	int m_Id = 0;
	CCountryTag m_Owner;
	CCountryTag m_Controller;
};
