// What the types of groups of like controls share: the member types declared inside the group, the member names
// in file order, a priority, and a "parent" group the priority and further member types come from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/GuiType.h"
#include "gui/GuiTypeDictionary.h"

class CGuiGroupType : public CGuiType
{
public:
	// Reads the member types under the member type keyword and the member names under the member name keyword.
	CGuiGroupType(CGuiManager& manager, int memberTypeKeyword, int memberNameKeyword);
	~CGuiGroupType() override;

	// Nested member types, member names (an empty one is dropped), "parent" and "priority", then the base keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Resolves the member types within the group; a priority of 0 (unset) is taken from the parent chain of
	// groups of the same kind.
	void Resolve(CTernarySearchTree& types) override;

	// The member type of that name: declared in the group, else in its parent group; null, logged, when neither has it.
	CGuiType* FindMemberType(const std::string& name) const;
	const std::string& GetParentName() const { return m_Parent; }
	const std::vector<std::string>& GetMemberNames() const { return m_MemberNames; }
	uint16_t GetPriority() const { return m_Priority; }
	int GetMemberTypeKeyword() const { return m_MemberTypeKeyword; }

private:

	int m_MemberTypeKeyword;
	int m_MemberNameKeyword;
	std::vector<std::string> m_MemberNames;
	std::string m_Parent;
	uint16_t m_Priority = 0;
	CGuiTypeDictionary m_MemberTypes;
};
