// A personal quality of a general or an admiral: a named modifier in a group of levels, in the land or the naval list.
#pragma once

#include "rules/NamedModifier.h"

#include <string>

class CTrait : public CNamedModifier
{
public:
	// Renders the trait's and the group's localised names now.
	CTrait(const std::string& name, const std::string& groupName, int group, int level, int index);
	// The null trait: "null" in the group "null", without localised texts.
	CTrait();

	const std::string& GetLocalisedGroupName() const { return m_LocalisedGroupName; }
	// Counted from 1 over the whole file.
	int GetGroup() const { return m_Group; }
	// The position within the group, from 0.
	int GetLevel() const { return m_Level; }
	// The position in the list of all traits; 0 for the null trait.
	int GetIndex() const { return m_Index; }
	// Every trait but the null trait.
	bool IsReal() const { return m_Index > 0; }

private:
	std::string m_LocalisedGroupName;
	int m_Group = 0;
	int m_Level = 0;
	int m_Index = 0;
};
