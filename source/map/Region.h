// A named region: a group of provinces, possibly overlapping others, that scripts refer to by name.
#pragma once

#include "map/ProvinceGroup.h"

class CRegion : public CProvinceGroup
{
public:
	explicit CRegion(const std::string& name) : CProvinceGroup(name) {}

	// "provinces" = { id id ... }; other keys are passed over.
	void ReadMember(CScriptReader& reader, int keyword) override;
};
