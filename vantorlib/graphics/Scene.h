// A container of 3D render objects that a scene pass draws: the map's units, buildings, texts and lights.
//
// The objects hang under the scene's root, so that Update gives each its world matrix from the root down; the
// scene pass walks them in the order added. Up to eight shown lights go to the device before the scene is drawn.
#pragma once

#include <deque>
#include <vector>

#include "graphics/3DObject.h"

class CLight;
class CRenderDevice;

class CScene
{
public:
	// The device's fixed-function lights.
	static constexpr int LIGHT_SLOTS = 8;

	CScene();
	// As Clear.
	virtual ~CScene();
	CScene(const CScene&) = delete;
	CScene& operator=(const CScene&) = delete;

	// Appends the object under the scene's root and makes the scene its owner; the scene deletes it in Clear.
	void Add(CRenderObject* object);
	// Takes the object out of the scene and its ordered list, without deleting it; false when the scene did not hold it.
	bool Remove(CRenderObject* object);
	const std::vector<CRenderObject*>& GetObjects() const { return m_Objects; }
	// Detaches and deletes every object.
	virtual void Clear();
	// Lets go of every object without touching it.
	virtual void Forget();

	// Gives every object under the root its world matrix (local times parent's), and clears the dirty flag.
	virtual void Update();
	void SetDirty() { m_Dirty = true; }
	bool IsDirty() const { return m_Dirty; }
	C3DObject& GetRoot() { return m_Root; }

	// A list of objects in an order of the caller's, kept beside the scene's own.
	void PushOrdered(CRenderObject* object) { m_Ordered.push_back(object); }
	void ClearOrdered() { m_Ordered.clear(); }
	const std::deque<CRenderObject*>& GetOrdered() const { return m_Ordered; }

	// The lights are not owned.
	void AddLight(CLight* light) { m_Lights.push_back(light); }
	void ClearLights() { m_Lights.clear(); }
	const std::vector<CLight*>& GetLights() const { return m_Lights; }
	// Sets the shown lights on the device from index 0 and switches the other slots off; answers how many were set.
	// Shown lights beyond the device's slots are left out, logged the first time.
	int ApplyLights(CRenderDevice& device) const;

private:
	std::vector<CRenderObject*> m_Objects;
	std::deque<CRenderObject*> m_Ordered;
	C3DObject m_Root;
	std::vector<CLight*> m_Lights;
	bool m_Dirty = true;
	SMatrix m_LastRootMatrix;
	mutable bool m_ExtraLightsLogged = false;
};
