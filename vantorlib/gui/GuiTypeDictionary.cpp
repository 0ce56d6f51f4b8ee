/*
 * Owns nested types in a vector and indexes them by name in a search tree that holds bare
 * pointers. Types are read first and resolved together afterwards, so one may refer to another
 * declared later.
 */
#include "gui/GuiTypeDictionary.h"

#include "gui/GuiType.h"
#include "script/ScriptReader.h"

CGuiTypeDictionary::CGuiTypeDictionary() = default;

CGuiTypeDictionary::~CGuiTypeDictionary() = default;

CGuiType* CGuiTypeDictionary::Read(std::unique_ptr<CGuiType> type, CScriptReader& reader, const std::string& sourceFile)
{
	if (!type)
		return nullptr;
	type->SetSourceFile(sourceFile);
	reader.ReadObject(*type);
	// The name is known only after ReadObject. The tree's pointer stays valid when the vector
	// grows, because just the unique_ptr moves, not the type.
	m_ByName.Add(type->GetName(), reinterpret_cast<CTernarySearchTree::Value>(type.get()));
	m_Types.push_back(std::move(type));
	return m_Types.back().get();
}

CGuiType* CGuiTypeDictionary::Find(const std::string& name) const
{
	return reinterpret_cast<CGuiType*>(m_ByName.Find(name));
}

void CGuiTypeDictionary::ResolveAll()
{
	m_ByName.Walk([this](const std::string&, CTernarySearchTree::Value value) { reinterpret_cast<CGuiType*>(value)->Resolve(m_ByName); });
}
