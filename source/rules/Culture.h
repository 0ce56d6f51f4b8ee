// The people of a province or a country: a named culture within its culture group.
#pragma once

#include <string>

class CCultureGroup;

class CCulture
{
public:
	// Registers the name as a keyword and renders its localised name now.
	CCulture(const std::string& name, CCultureGroup* group);
	virtual ~CCulture() = default;
	CCulture(const CCulture&) = delete;
	CCulture& operator=(const CCulture&) = delete;

	// Every culture read from the cultures file; false for the "noculture" placeholder.
	virtual bool IsValid() const { return true; }

	int GetNameId() const { return m_NameId; }
	const std::string& GetName() const { return m_Name; }
	const std::string& GetLocalisedName() const { return m_LocalisedName; }
	CCultureGroup* GetGroup() const { return m_Group; }

private:
	int m_NameId;
	std::string m_Name;
	std::string m_LocalisedName;
	CCultureGroup* m_Group;
};
