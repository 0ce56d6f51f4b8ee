// A container of 3D render objects that a scene pass draws: the map's units, buildings, texts and lights.
#pragma once

#include <vector>

class CRenderObject;

class CScene
{
public:
	// Appends the object, which the scene does not own, and makes the scene its owner.
	void Add(CRenderObject* object);
	// Takes the object out; false when the scene did not hold it.
	bool Remove(CRenderObject* object);
	const std::vector<CRenderObject*>& GetObjects() const { return m_Objects; }

private:
	std::vector<CRenderObject*> m_Objects;
};
