// A city with the land provinces attached to it: diplomacy hands them over together, the computer player asks
// about them together and the map colours them alike.
#pragma once

#include "script/Persistent.h"

#include <vector>

class CProvinceGroup : public CPersistent
{
public:
	// "city_province" and, when there are members, "province_list".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// The city's province id; -1 in a new group.
	int GetCity() const { return m_City; }
	void SetCity(int city) { m_City = city; }
	// The attached provinces, without the city itself.
	const std::vector<int>& GetMembers() const { return m_Members; }
	void AddMember(int id) { m_Members.push_back(id); }

private:
	int m_City = -1;
	std::vector<int> m_Members;
};
