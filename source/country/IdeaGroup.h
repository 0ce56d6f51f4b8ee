// A group of ideas that a country adopts level by level: level n means the group's first n ideas in their order.
#pragma once

#include "triggers/AndTrigger.h"

#include <string>
#include <vector>

class CCountryTag;
class CIdea;

class CIdeaGroup
{
public:
	// Registers the name as a keyword; a country's saved block keys the group's level with it.
	explicit CIdeaGroup(const std::string& name);

	// Every group but the "none" placeholder.
	bool IsReal() const { return m_Real; }
	const std::string& GetName() const { return m_Name; }
	int GetKeyword() const { return m_Keyword; }
	std::string GetLocalisedName() const;

	// In the order of the file.
	const std::vector<const CIdea*>& GetIdeas() const { return m_Ideas; }
	int GetIdeaCount() const { return static_cast<int>(m_Ideas.size()); }
	void AddIdea(const CIdea* idea) { m_Ideas.push_back(idea); }

	// The conditions for a country to take the group; empty, every country may.
	const CAndTrigger& GetTrigger() const { return m_Trigger; }
	CAndTrigger& GetTrigger() { return m_Trigger; }
	// Whether the conditions hold in a scope of the country.
	bool IsAllowed(const CCountryTag& country) const;

private:
	friend class IdeaDatabase;
	struct SPlaceholder
	{
	};
	explicit CIdeaGroup(SPlaceholder);

	std::string m_Name;
	int m_Keyword;
	bool m_Real = true;
	std::vector<const CIdea*> m_Ideas;
	CAndTrigger m_Trigger;
};
