// What the graphics object's pick asks of the objects that own what it finds under the pointer: the GUI objects.
#pragma once

class CRenderObject;

class CPickHandler
{
public:
	virtual ~CPickHandler() = default;

	// The object's place in the hit list of the last pick: 0 for the frontmost, then 1, 2 and so on.
	virtual void SetPickRank(int rank) = 0;
	// The pick passes over objects that are not shown.
	virtual bool IsShown() const = 0;
};

// An entry of the pick's hit list: a 3D pickable or the owner of a 2D object, with the render object found.
struct SPickHit
{
	CPickHandler* handler = nullptr;
	CRenderObject* object = nullptr;
	bool threeDimensional = false;

	bool operator==(const SPickHit& other) const = default;
};
