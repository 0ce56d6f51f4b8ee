/*
 * Reads a layout's named position blocks and answers lookups by name; ReadMember fills the owning
 * list and the name index together, and FindPosition reads only the index.
 */
#include "gui/LayoutType.h"

#include "gui/PositionType.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CLayoutType::CLayoutType(CGuiManager& manager) : CGuiType(manager)
{
}

CLayoutType::~CLayoutType() = default;

CGuiType* CLayoutType::Make(CGuiManager& manager)
{
	return new CLayoutType(manager);
}

void CLayoutType::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_POSITIONTYPE)
	{
		CGuiType::ReadMember(reader, keyword);
		return;
	}
	auto position = std::make_unique<CPositionType>(GetManager());
	position->SetSourceFile(GetSourceFile());
	reader.ReadObject(*position);
	// The index keeps a bare pointer, so it is taken before the move empties position.
	m_ByName.Add(position->GetName(), reinterpret_cast<CTernarySearchTree::Value>(position.get()));
	m_Positions.push_back(std::move(position));
}

const CPositionType* CLayoutType::FindPosition(const std::string& name) const
{
	return reinterpret_cast<const CPositionType*>(m_ByName.Find(name));
}
