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
	std::vector<CRenderObject*> finished;
	std::erase_if(m_TimedObjects, [&finished](CRenderObject* object) {
		if (!object->IsFinished())
			return false;
		finished.push_back(object);
		return true;
	});
	for (CRenderObject* object : finished)
		DeleteObject(object, nullptr);
}
