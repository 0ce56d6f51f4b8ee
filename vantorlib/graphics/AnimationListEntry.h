// One entry of an animation list file: the animation asset file and the name it is registered under.
#pragma once

#include <string>

#include "script/Persistent.h"

class CAnimationListEntry : public CPersistent
{
public:
	// "file" and "name".
	void ReadMember(CScriptReader& reader, int keyword) override;

	const std::string& GetFile() const { return m_File; }
	const std::string& GetName() const { return m_Name; }

private:
	std::string m_File;
	std::string m_Name;
};
