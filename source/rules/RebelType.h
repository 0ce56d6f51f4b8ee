// A kind of rebel movement: where it is at home (among a nation, a culture, both, or anywhere) and the country
// it favours.
#pragma once

#include "country/CountryTag.h"

#include <string>

class CRebelType
{
public:
	// Where the movement counts as at home.
	enum EArea : int
	{
		AREA_NATION = 0,
		AREA_CULTURE = 1,
		AREA_NATION_CULTURE = 2,
		AREA_ALL = 3,
	};

	explicit CRebelType(const std::string& name) : m_Name(name) {}

	const std::string& GetName() const { return m_Name; }
	int GetArea() const { return m_Area; }
	void SetArea(int area) { m_Area = area; }
	// The country the movement favours; "---" for none.
	const CCountryTag& GetFriend() const { return m_Friend; }
	void SetFriend(const CCountryTag& tag) { m_Friend = tag; }

private:
	std::string m_Name;
	int m_Area = AREA_ALL;
	CCountryTag m_Friend;
};
