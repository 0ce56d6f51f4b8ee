// A named region: a group of provinces, possibly overlapping others, that scripts refer to by name.
#pragma once

#include "script/Persistent.h"

#include <string>
#include <vector>

class CRegion : public CPersistent
{
public:
	// The display name is the localised text of the name, taken now.
	explicit CRegion(const std::string& name);

	// "provinces" = { id id ... }; other keys are passed over.
	void ReadMember(CScriptReader& reader, int keyword) override;

	const std::string& GetName() const { return m_Name; }
	const std::string& GetDisplayName() const { return m_DisplayName; }
	// In file order; a province named twice is there twice.
	const std::vector<int>& GetProvinceIds() const { return m_ProvinceIds; }

private:
	std::vector<int> m_ProvinceIds;
	std::string m_Name;
	std::string m_DisplayName;
};
