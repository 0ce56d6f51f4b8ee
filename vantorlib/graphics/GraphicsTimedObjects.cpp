// The graphics object's objects that end by themselves, and deleting 3D objects.
#include "graphics/Graphics.h"

#include <algorithm>

#include "graphics/RenderObject.h"
#include "graphics/Scene.h"

void CGraphics::DeleteObject(CRenderObject* object, CScene* scene)
{
	if (object == nullptr)
		return;
	object->Hide();
	if (CScene* owner = object->GetOwner() != nullptr ? object->GetOwner() : scene)
		owner->Remove(object);
	delete object;
}

void CGraphics::RemoveObject(CRenderObject* object)
{
	const auto owned = std::find(m_Owned2DObjects.begin(), m_Owned2DObjects.end(), object);
	if (owned != m_Owned2DObjects.end())
		m_Owned2DObjects.erase(owned);
	DeleteObject(object, nullptr);
}

void CGraphics::AddTimedObject(CRenderObject* object)
{
	m_TimedObjects.push_back(object);
}

void CGraphics::RemoveTimedObject(CRenderObject* object)
{
	const auto found = std::find(m_TimedObjects.begin(), m_TimedObjects.end(), object);
	if (found != m_TimedObjects.end())
		m_TimedObjects.erase(found);
}

void CGraphics::UpdateTimedObjects()
{
	// One at a time: deleting an object may delete others it carries, which leave the list themselves.
	for (;;)
	{
		const auto found = std::find_if(m_TimedObjects.begin(), m_TimedObjects.end(), [](const CRenderObject* object) { return object->IsFinished(); });
		if (found == m_TimedObjects.end())
			return;
		CRenderObject* object = *found;
		m_TimedObjects.erase(found);
		DeleteObject(object, nullptr);
	}
}
