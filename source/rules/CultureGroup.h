// A family of related cultures, with the colour the culture map shows for all of them.
#pragma once

#include "core/List.h"
#include "graphics/Color.h"

#include <string>

class CCulture;

class CCultureGroup
{
public:
	// Registers the name as a keyword; the localised name is rendered now unless the group is the
	// "noculturegroup" placeholder, which has none.
	CCultureGroup(const std::string& name, int index);
	virtual ~CCultureGroup() = default;
	CCultureGroup(const CCultureGroup&) = delete;
	CCultureGroup& operator=(const CCultureGroup&) = delete;

	// Every group read from the cultures file; false for the "noculturegroup" placeholder.
	virtual bool IsValid() const { return m_Index != 0; }

	// The cultures of the group in file order; the group does not own them.
	const CList<CCulture*>& GetCultures() const { return m_Cultures; }
	void AddCulture(CCulture* culture) { m_Cultures.PushBack(culture); }
	const std::string& GetName() const { return m_Name; }
	const std::string& GetLocalisedName() const { return m_LocalisedName; }
	// The position in the database's group list; 0 for the placeholder.
	int GetIndex() const { return m_Index; }
	// White until the colour file gives one.
	const CColor& GetColor() const { return m_Color; }
	void SetColor(const CColor& color) { m_Color.Assign(color); }
	int GetNameId() const { return m_NameId; }

private:
	CList<CCulture*> m_Cultures;
	std::string m_Name;
	std::string m_LocalisedName;
	int m_Index;
	CColor m_Color;
	int m_NameId;
};
