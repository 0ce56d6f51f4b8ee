// One named node of an asset file's tree: its typed properties and its child nodes, both in file order.
#pragma once

#include <string>
#include <vector>

#include "graphics/AssetProperty.h"

class CAssetNode
{
public:
	// Longer names are cut to this many characters.
	static constexpr size_t MAX_NAME = 63;

	CAssetNode() = default;
	explicit CAssetNode(const std::string& name) : m_Name(name.substr(0, MAX_NAME)) {}

	const std::string& GetName() const { return m_Name; }
	const std::vector<CAssetProperty>& GetProperties() const { return m_Properties; }
	const std::vector<CAssetNode>& GetChildren() const { return m_Children; }
	std::vector<CAssetNode>& GetChildren() { return m_Children; }
	bool IsEmpty() const { return m_Properties.empty() && m_Children.empty(); }

	// Appends an empty child of that name and answers it.
	CAssetNode& AddChild(const std::string& name);
	CAssetProperty& AddProperty(CAssetProperty property);
	// The first property, or child, whose name equals the text exactly; null when there is none.
	const CAssetProperty* FindProperty(const std::string& name) const;
	const CAssetNode* FindChild(const std::string& name) const;
	// Moves every property and child of the other node to the end of this one's.
	void Append(CAssetNode&& other);

private:
	std::string m_Name;
	std::vector<CAssetProperty> m_Properties;
	std::vector<CAssetNode> m_Children;
};
