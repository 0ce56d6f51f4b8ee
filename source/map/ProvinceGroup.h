// A named group of provinces that scripts and the rules refer to by name: the base of continents and regions.
#pragma once

#include "script/Persistent.h"

#include <string>
#include <vector>

class CProvinceGroup : public CPersistent
{
public:
	const std::string& GetName() const { return m_Name; }
	const std::string& GetDisplayName() const { return m_DisplayName; }
	// In file order; a province named twice is there twice.
	const std::vector<int>& GetProvinceIds() const { return m_ProvinceIds; }

protected:
	// The display name is the localised text of the name, taken now.
	explicit CProvinceGroup(const std::string& name);

	std::vector<int> m_ProvinceIds;

private:
	std::string m_Name;
	std::string m_DisplayName;
};
