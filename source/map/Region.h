// A named region: a group of provinces, possibly overlapping others, that scripts refer to by name.
#pragma once

#include "map/NamedProvinceGroup.h"

class CRegion : public CNamedProvinceGroup
{
public:
	explicit CRegion(const std::string& name) : CNamedProvinceGroup(name) {}

	// "provinces" = { id id ... }; other keys are passed over.
	void ReadMember(CScriptReader& reader, int keyword) override;
};
