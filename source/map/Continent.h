// A named continent: the provinces that scripts and the rules take together under its name.
#pragma once

#include "script/Persistent.h"

#include <string>
#include <vector>

class CContinent : public CPersistent
{
public:
	// The display name is the localised text of the name, taken now.
	explicit CContinent(const std::string& name);

	// The province ids up to the closing brace.
	void Read(CScriptReader& reader) override;

	const std::string& GetName() const { return m_Name; }
	const std::string& GetDisplayName() const { return m_DisplayName; }
	// In file order.
	const std::vector<int>& GetProvinceIds() const { return m_ProvinceIds; }

private:
	std::vector<int> m_ProvinceIds;
	std::string m_Name;
	std::string m_DisplayName;
};
