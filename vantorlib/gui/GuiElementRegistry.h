// Which GUI object owns each render object the interface draws, and which of them lie under the pointer, front first.
//
// Windows register their root, 3D GUI elements their surface, controls their sprite. The pick and the keyboard order
// follow the draw order of the graphics object's interface tree: the interface root's subtree, then the top layer's.
#pragma once

#include <unordered_map>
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
	// Forgets every registration and the hit list.
	void Clear();
	// The visible owners of the drawn objects under the screen point, front first. A node is drawn while it is
	// shown, and its children are visited while it shows them, whether or not it is shown itself. Every owner
	// listed is told its rank, the last first.
	const std::vector<CGuiObject*>& Pick(int x, int y);
	// The visible owners of the registered objects in the interface tree, the last drawn first.
	void CollectVisible(std::vector<CGuiObject*>& out) const;

private:
	struct SRegistration
	{
		CGuiObject* owner;
		CRenderObject* object;
	};

	using OwnerMap = std::unordered_map<const CRenderObject*, CGuiObject*>;

	// Each registered object with the owner of its first registration whose owner is visible.
	OwnerMap VisibleOwners() const;

	CGraphics& m_Graphics;
	std::vector<SRegistration> m_Registrations;
	std::vector<CGuiObject*> m_Hits;
};
