// The GUI's view of the graphics object's pick: which GUI object owns each render object the interface draws, and
// which of them lie under the pointer, front first.
//
// Windows register their root, 3D GUI elements their surface, controls their sprite. The registrations live in the
// graphics object; the pick and the keyboard order follow the draw order of its interface tree: the interface root's
// subtree, then the top layer's.
#pragma once

#include <vector>

class CGraphics;
class CGuiObject;
class CRenderObject;

class CGuiElementRegistry
{
public:
	explicit CGuiElementRegistry(CGraphics& graphics) : m_Graphics(graphics) {}

	// An owner may register several objects and an object several owners; the first registration counts.
	void Register(CGuiObject* owner, CRenderObject* object);
	// Takes out every registration of the owner, and the owner from the last hit list.
	void Unregister(const CGuiObject* owner);
	// Forgets every registration, the pickable 3D objects and the hit list.
	void Clear();
	// The shown owners of the drawn objects under the screen point, front first, each told its rank; a 3D model's
	// handler under the point comes before them. A node is drawn while it is shown, and its children are visited
	// while it shows them, whether or not it is shown itself.
	const std::vector<CGuiObject*>& Pick(int x, int y);
	// The shown owners of the drawn registered objects, the last drawn first.
	void CollectVisible(std::vector<CGuiObject*>& out) const;

private:
	CGraphics& m_Graphics;
	std::vector<CGuiObject*> m_Hits;
};
