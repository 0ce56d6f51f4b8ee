// The outline of the box the player drags over the map to select units: a closed white line of two pixels through
// the press position and the mouse, drawn with the interface while the drag is far enough to be a box.
#pragma once

#include "core/Mouse.h"

class CGraphics;
class CLineStripObject;

class CDragBox
{
public:
	static constexpr float LINE_WIDTH = 2.0f;
	// The four corners and the first once more.
	static constexpr int OUTLINE_POINTS = 5;

	explicit CDragBox(CGraphics& graphics);
	// The outline leaves the graphics object.
	~CDragBox();
	CDragBox(const CDragBox&) = delete;
	CDragBox& operator=(const CDragBox&) = delete;

	// Shows the outline from the press to the mouse while a box is dragged; hides it otherwise.
	void Update(bool boxDrag, SPoint press, SPoint mouse);
	bool IsShown() const;
	const CLineStripObject& GetOutline() const { return *m_Outline; }

private:
	CGraphics& m_Graphics;
	CLineStripObject* m_Outline;
};
