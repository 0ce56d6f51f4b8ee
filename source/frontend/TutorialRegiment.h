// One regiment or ship of a unit a tutorial page raises: its name, template and experience.
#pragma once

#include "core/FixedPoint.h"
#include "script/Persistent.h"

#include <string>

class CBrigade;
class CSubUnit;

class CTutorialRegiment : public CPersistent
{
public:
	// An unknown template is logged with the file and line and the default template taken.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// A new sub-unit at full strength, experience held within 0 ... 100, with a new id.
	CSubUnit* Create() const;

private:
	std::string m_Name;
	const CBrigade* m_Template = nullptr;
	CFixedPoint m_Experience;
};
