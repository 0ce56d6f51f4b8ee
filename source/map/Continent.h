// A named continent: the provinces that scripts and the rules take together under its name.
#pragma once

#include "map/NamedProvinceGroup.h"

class CContinent : public CNamedProvinceGroup
{
public:
	explicit CContinent(const std::string& name) : CNamedProvinceGroup(name) {}

	// The province ids up to the closing brace.
	void Read(CScriptReader& reader) override;
};
