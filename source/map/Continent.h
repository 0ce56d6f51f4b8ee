// A named continent: the provinces that scripts and the rules take together under its name.
#pragma once

#include "map/ProvinceGroup.h"

class CContinent : public CProvinceGroup
{
public:
	explicit CContinent(const std::string& name) : CProvinceGroup(name) {}

	// The province ids up to the closing brace.
	void Read(CScriptReader& reader) override;
};
