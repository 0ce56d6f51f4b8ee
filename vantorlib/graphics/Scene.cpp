/*
 * Ties an object's place in the list, its owner mark and its link to the root together: Add sets
 * them, Remove undoes them and leaves the object to the caller, and Clear also deletes.
 * ApplyLights works on a separate list of lights that must still be alive.
 */
#include "graphics/Scene.h"

#include "core/Log.h"
#include "core/LogChannels.h"

#include <algorithm>

#include "graphics/Light.h"
#include "graphics/RenderDevice.h"

CScene::CScene()
{
	SetIdentity(m_LastRootMatrix);
}

CScene::~CScene()
{
	Clear();
}

// The object must not be null or already in the scene, since Clear deletes each entry of the list.
void CScene::Add(CRenderObject* object)
{
	m_Dirty = true;
	object->SetOwner(this);
	object->AttachLast(&m_Root);
	m_Objects.push_back(object);
}

bool CScene::Remove(CRenderObject* object)
{
	const auto found = std::find(m_Objects.begin(), m_Objects.end(), object);
	if (found == m_Objects.end())
		return false;
	m_Objects.erase(found);
	m_Ordered.erase(std::remove(m_Ordered.begin(), m_Ordered.end(), object), m_Ordered.end());
	object->Detach();
	// The owner mark is left alone when it names another scene.
	if (object->GetOwner() == this)
		object->SetOwner(nullptr);
	return true;
}

void CScene::Clear()
{
	std::vector<CRenderObject*> objects;
	// Emptying the member first means a call back into the scene during the deletes cannot change
	// the vector being walked.
	objects.swap(m_Objects);
	m_Ordered.clear();
	for (CRenderObject* object : objects)
	{
		object->Detach();
		object->SetOwner(nullptr);
		delete object;
	}
}

// Reads the owner of each object, so they must still be alive; nothing is detached or deleted.
void CScene::Forget()
{
	for (CRenderObject* object : m_Objects)
		if (object->GetOwner() == this)
			object->SetOwner(nullptr);
	m_Objects.clear();
	m_Ordered.clear();
}

void CScene::Update()
{
	const SMatrix& root = m_Root.GetLocalMatrix();
	for (int row = 0; row < 4; ++row)
		for (int column = 0; column < 3; ++column)
			if (root.m[row][column] != m_LastRootMatrix.m[row][column])
				m_Dirty = true;
	m_Root.SetWorldMatrix(root);
	m_Root.UpdateWorldMatrix();
	m_LastRootMatrix = root;
	m_Dirty = false;
}

int CScene::ApplyLights(CRenderDevice& device) const
{
	uint32_t index = 0;
	int extra = 0;
	for (const CLight* light : m_Lights)
	{
		if (index == LIGHT_SLOTS)
		{
			extra += light->IsShown() ? 1 : 0;
			continue;
		}
		// A hidden light does not use up its slot: shown, hidden, shown fills slots 0 and 1 and
		// returns 2.
		if (!light->IsShown())
		{
			device.LightEnable(index, false);
			continue;
		}
		device.SetLight(index, light->GetLight());
		device.LightEnable(index, true);
		++index;
	}
	for (uint32_t slot = index; slot < LIGHT_SLOTS; ++slot)
		device.LightEnable(slot, false);
	if (extra > 0 && !m_ExtraLightsLogged)
	{
		m_ExtraLightsLogged = true;
		CLog("graphics", __LINE__, LOG_VANTOR_ERROR) << "Scene shows " << extra << " lights beyond the " << LIGHT_SLOTS
													 << " the device has; they are left out" << std::endl;
	}
	return static_cast<int>(index);
}
