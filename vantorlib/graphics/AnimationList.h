// An animation list file of "gfx/models/animations": "animation" blocks naming asset files, each read and
// registered in the animation manager as it is read.
//
//   animation = { name = "walk" file = "gfx/models/animations/walk.anim" }
#pragma once

#include <string>

#include "script/Persistent.h"

class CAnimationManager;

class CAnimationList : public CPersistent
{
public:
	explicit CAnimationList(CAnimationManager& manager) : m_Manager(manager) {}

	// Reads every list file of the folder ending in ".asset"; answers how many animations were registered.
	static int LoadFolder(CAnimationManager& manager, const std::string& folder);

	// "animation": an entry whose file exists is loaded; one without is passed over.
	void ReadMember(CScriptReader& reader, int keyword) override;
	int GetLoadedCount() const { return m_Loaded; }

private:
	CAnimationManager& m_Manager;
	int m_Loaded = 0;
};
