#include "gui/GuiElementRegistry.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "gui/GuiObject.h"

namespace
{
	// Appends the nodes of the subtree in draw order: a node before its children, siblings in order. With
	// drawnOnly, a hidden node is left out and the children of a node that hides them are not visited.
	void AppendInDrawOrder(CRenderObject* node, bool drawnOnly, std::vector<CRenderObject*>& out)
	{
		for (; node != nullptr; node = node->GetNext())
		{
			if (!drawnOnly || node->IsShown())
				out.push_back(node);
			if (!drawnOnly || node->AreChildrenShown())
				AppendInDrawOrder(node->GetFirstChild(), drawnOnly, out);
		}
	}

	std::vector<CRenderObject*> InterfaceDrawOrder(CGraphics& graphics, bool drawnOnly)
	{
		std::vector<CRenderObject*> order;
		for (C2DObject* root : {&graphics.GetInterfaceRoot(), &graphics.GetTopLayerRoot()})
		{
			root->UpdateWorldMatrix();
			if (!drawnOnly || root->AreChildrenShown())
				AppendInDrawOrder(root->GetFirstChild(), drawnOnly, order);
		}
		return order;
	}
}

void CGuiElementRegistry::Register(CGuiObject* owner, CRenderObject* object)
{
	m_Registrations.push_back({owner, object});
}

void CGuiElementRegistry::Unregister(const CGuiObject* owner)
{
	std::erase_if(m_Registrations, [owner](const SRegistration& entry) { return entry.owner == owner; });
	std::erase(m_Hits, owner);
}

void CGuiElementRegistry::Clear()
{
	m_Registrations.clear();
	m_Hits.clear();
}

CGuiElementRegistry::OwnerMap CGuiElementRegistry::VisibleOwners() const
{
	OwnerMap owners;
	for (const SRegistration& entry : m_Registrations)
		if (entry.owner->IsVisible())
			owners.emplace(entry.object, entry.owner);
	return owners;
}

const std::vector<CGuiObject*>& CGuiElementRegistry::Pick(int x, int y)
{
	m_Hits.clear();
	const std::vector<CRenderObject*> drawn = InterfaceDrawOrder(m_Graphics, true);
	const OwnerMap owners = VisibleOwners();
	const SVector3 noRay{};
	for (auto node = drawn.rbegin(); node != drawn.rend(); ++node)
	{
		const auto owner = owners.find(*node);
		if (owner != owners.end() && (*node)->HitTest(static_cast<float>(x), static_cast<float>(y), nullptr, noRay, false) > 0.0f)
			m_Hits.push_back(owner->second);
	}
	const std::vector<CGuiObject*> hits = m_Hits;
	for (int rank = static_cast<int>(hits.size()) - 1; rank >= 0; --rank)
		hits[rank]->SetPickRank(rank);
	return m_Hits;
}

void CGuiElementRegistry::CollectVisible(std::vector<CGuiObject*>& out) const
{
	const std::vector<CRenderObject*> order = InterfaceDrawOrder(m_Graphics, false);
	const OwnerMap owners = VisibleOwners();
	for (auto node = order.rbegin(); node != order.rend(); ++node)
	{
		const auto owner = owners.find(*node);
		if (owner != owners.end())
			out.push_back(owner->second);
	}
}
