#include "graphics/Scene.h"

#include <algorithm>

#include "graphics/RenderObject.h"

void CScene::Add(CRenderObject* object)
{
	m_Objects.push_back(object);
	object->SetOwner(this);
}

bool CScene::Remove(CRenderObject* object)
{
	const auto found = std::find(m_Objects.begin(), m_Objects.end(), object);
	if (found == m_Objects.end())
		return false;
	m_Objects.erase(found);
	if (object->GetOwner() == this)
		object->SetOwner(nullptr);
	return true;
}
