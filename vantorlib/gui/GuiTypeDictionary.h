// The types declared inside another ".gui" type (a group's members, a scroll bar's parts): owned, and found by name
// in any letter case.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/TernarySearchTree.h"

class CGuiType;
class CScriptReader;

class CGuiTypeDictionary
{
public:
	CGuiTypeDictionary();
	~CGuiTypeDictionary();

	// Lets the new type read the statement's block as part of the file and files it under the name it read; a later
	// type of one name hides the earlier. Null stays null (the keyword made no type).
	CGuiType* Read(std::unique_ptr<CGuiType> type, CScriptReader& reader, const std::string& sourceFile);
	CGuiType* Find(const std::string& name) const;
	// Resolves the types found by name with the dictionary as their scope.
	void ResolveAll();

private:
	std::vector<std::unique_ptr<CGuiType>> m_Types;
	CTernarySearchTree m_ByName;
};
