/*
 * Builds and searches a tree whose nodes own their properties and children by value, in vectors.
 * Lookups scan in order and look only at direct members, so the first of several equal names wins.
 */
#include "graphics/AssetNode.h"

#include <iterator>

CAssetNode& CAssetNode::AddChild(const std::string& name)
{
	return m_Children.emplace_back(name);
}

// The reference points into the vector, so adding another property can invalidate it.
CAssetProperty& CAssetNode::AddProperty(CAssetProperty property)
{
	return m_Properties.emplace_back(std::move(property));
}

const CAssetProperty* CAssetNode::FindProperty(const std::string& name) const
{
	for (const CAssetProperty& property : m_Properties)
		if (property.GetName() == name)
			return &property;
	return nullptr;
}

const CAssetNode* CAssetNode::FindChild(const std::string& name) const
{
	for (const CAssetNode& child : m_Children)
		if (child.GetName() == name)
			return &child;
	return nullptr;
}

void CAssetNode::Append(CAssetNode&& other)
{
	m_Properties.insert(m_Properties.end(), std::make_move_iterator(other.m_Properties.begin()),
		std::make_move_iterator(other.m_Properties.end()));
	m_Children.insert(m_Children.end(), std::make_move_iterator(other.m_Children.begin()), std::make_move_iterator(other.m_Children.end()));
	// Moved-from elements would still count as members, so the other node is emptied here.
	other.m_Properties.clear();
	other.m_Children.clear();
}
