// The render object a control shows itself with, made by the graphics object and deleted with the control; every
// operation does nothing while the control has none (its art is missing).
#pragma once

#include <cstdint>

#include "core/Mouse.h"

class CGraphics;
class CRenderObject;

class CControlSprite
{
public:
	CControlSprite(CGraphics& graphics, CRenderObject* object, CRenderObject* renderParent);
	~CControlSprite();
	CControlSprite(const CControlSprite&) = delete;
	CControlSprite& operator=(const CControlSprite&) = delete;

	CRenderObject* Get() const { return m_Object; }
	// Deletes the old object and takes the new one, which takes the old one's place in the tree.
	void Replace(CRenderObject* object);
	// Deletes the old object and takes the new one where it hangs (null for none).
	void Reset(CRenderObject* object);
	void Show(bool shown);
	// Out of the render tree and hidden: the control is released.
	void Withdraw();
	// Under the node from now on (the interface root for null).
	void SetRenderParent(CRenderObject* parent);
	CRenderObject* GetRenderParent() const { return m_RenderParent; }
	// Drawn after its siblings, or before them all.
	void AttachToLayer();
	void DetachFromLayers();
	// The button state: 1 "up", 2 "down", 3 "over", 4 "disable".
	void SetState(int state);
	int GetState() const;
	// The drawn top-left corner, truncated to whole pixels.
	SPoint GetScreenPosition() const;
	void SetPosition(SPoint position);
	// Packed width low, height high; 0 without an object.
	uint32_t GetSize() const;

private:
	CRenderObject* Layer() const;

	CGraphics& m_Graphics;
	CRenderObject* m_Object;
	CRenderObject* m_RenderParent;
};
