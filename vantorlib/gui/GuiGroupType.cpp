/*
 * Reads a group's block and takes what the group leaves out from its parent. Reading stores the
 * parent as a name, looked up later, so a group may be read before its parent.
 */
#include "gui/GuiGroupType.h"

#include <memory>

#include "gui/GuiManager.h"
#include "gui/GuiParentChain.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CGuiGroupType::CGuiGroupType(CGuiManager& manager, int memberTypeKeyword, int memberNameKeyword)
	: CGuiType(manager)
	, m_MemberTypeKeyword(memberTypeKeyword)
	, m_MemberNameKeyword(memberNameKeyword)
{
}

CGuiGroupType::~CGuiGroupType() = default;

void CGuiGroupType::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == m_MemberTypeKeyword)
	{
		m_MemberTypes.Read(std::unique_ptr<CGuiType>(GetManager().CreateType(reader, keyword)), reader, GetSourceFile());
		return;
	}
	if (keyword == m_MemberNameKeyword)
	{
		std::string name;
		reader.ReadString(name);
		if (!name.empty())
			m_MemberNames.push_back(name);
		return;
	}
	switch (keyword)
	{
	case KEYWORD_PARENT:
		reader.ReadString(m_Parent);
		break;
	case KEYWORD_PRIORITY:
		reader.ReadUnsignedShort(m_Priority);
		break;
	default:
		CGuiType::ReadMember(reader, keyword);
		break;
	}
}

void CGuiGroupType::Resolve(CTernarySearchTree& types)
{
	m_MemberTypes.ResolveAll();
	if (m_Priority != 0)
		return;
	// The nearest nonzero priority wins: with a parent at 0 and a grandparent at 5, the group gets
	// 5. An ancestor with another member type keyword ends the search.
	WalkGuiParents(*this, types, [this](const CGuiGroupType& ancestor) {
		if (ancestor.m_MemberTypeKeyword != m_MemberTypeKeyword)
			return false;
		m_Priority = ancestor.m_Priority;
		return m_Priority == 0;
	});
}

CGuiType* CGuiGroupType::FindMemberType(const std::string& name) const
{
	if (CGuiType* own = m_MemberTypes.Find(name))
		return own;
	const auto* parent = dynamic_cast<const CGuiGroupType*>(GetManager().FindType(m_Parent));
	// Asks the parent's own dictionary, not its FindMemberType, so a member type declared in a
	// grandparent is not found.
	CGuiType* inherited = parent != nullptr ? parent->m_MemberTypes.Find(name) : nullptr;
	if (inherited == nullptr)
		LogUnresolvedName("member", name);
	return inherited;
}
