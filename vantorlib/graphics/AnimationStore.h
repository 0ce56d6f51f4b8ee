// The graphics object's store of named animation controllers that animated ".x" models can switch to by name.
//
// No part of the engine registers controllers in it: every lookup enters its name with position 0 and finds none.
#pragma once

#include <map>
#include <string>

class CAnimationStore
{
public:
	// Whether a controller stands under the name; a name not in the index yet is entered with position 0.
	bool Find(const std::string& name);
	// The name's 1-based position, 0 for none; -1 for a name not in the index.
	int GetPosition(const std::string& name) const;

private:
	std::map<std::string, int> m_Index;
};
