/*
 * Passes the GUI's registrations on to the graphics object and keeps just the list of objects hit
 * by the last pick. Pick refills that list and returns a reference to it, so a caller that runs
 * handlers while walking the hits needs a copy.
 */
#include "gui/GuiElementRegistry.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "gui/GuiObject.h"

void CGuiElementRegistry::Register(CGuiObject* owner, CRenderObject* object)
{
	m_Graphics.AddInterfaceOwner(owner, object);
}

void CGuiElementRegistry::Unregister(const CGuiObject* owner)
{
	m_Graphics.RemoveInterfaceOwner(owner);
	// The hits are bare pointers, so an owner about to be deleted has to leave them too.
	std::erase(m_Hits, owner);
}

void CGuiElementRegistry::Clear()
{
	m_Graphics.ClearInterfaceOwners();
	m_Graphics.ClearPickables();
	m_Hits.clear();
}

const std::vector<CGuiObject*>& CGuiElementRegistry::Pick(int x, int y)
{
	const float pointX = static_cast<float>(x);
	const float pointY = static_cast<float>(y);
	m_Graphics.HitTestInterface(pointX, pointY);
	m_Hits.clear();
	// Every handler the GUI registers is one of its objects.
	for (const SPickHit& hit : m_Graphics.Pick(pointX, pointY))
		m_Hits.push_back(static_cast<CGuiObject*>(hit.handler));
	return m_Hits;
}

void CGuiElementRegistry::CollectVisible(std::vector<CGuiObject*>& out) const
{
	std::vector<CPickHandler*> owners;
	m_Graphics.GetInterfaceOwners(owners);
	for (CPickHandler* owner : owners)
		out.push_back(static_cast<CGuiObject*>(owner));
}
