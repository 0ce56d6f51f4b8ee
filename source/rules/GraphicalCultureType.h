// A graphical culture type: the family of models a country's units, forts and ports take on the map. The game
// knows only its name, token and id; the map finds the models by names built from the type's name.
#pragma once

#include <string>

class CGraphicalCultureType
{
public:
	CGraphicalCultureType(const std::string& name, int id, int token) : m_Token(token), m_Name(name), m_Id(id) {}
	virtual ~CGraphicalCultureType() = default;

	int GetToken() const { return m_Token; }
	const std::string& GetName() const { return m_Name; }
	// 0 for the default type, then 1, 2, ... in the order of the file.
	int GetId() const { return m_Id; }
	// The localised text whose key is the type's name.
	virtual std::string GetLocalisedName() const;

private:
	int m_Token;
	std::string m_Name;
	int m_Id;
};
