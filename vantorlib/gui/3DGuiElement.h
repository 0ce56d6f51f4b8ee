// A rectangle of a window in which a view draws something of its own, typically a 3D picture, and takes the mouse input that falls on it.
#pragma once

#include <memory>

#include "gui/GuiInputListener.h"
#include "gui/GuiObject.h"
#include "gui/Subject.h"

class C3DGuiSurface;
class CThreeDGuiType;

class C3DGuiElement : public CGuiObject, public CSubject<CGuiInputListener>
{
public:
	// Placed from the type's orientation on the screen (W x H): "LOWER_LEFT" at (W / 2 + x, H / 2 - H + y),
	// "CENTRE" at (x, 2 H), any other at (0, 0); the surface hangs shown under the render parent.
	C3DGuiElement(const CThreeDGuiType& type, CGuiManager& manager, CRenderObject* renderParent);
	~C3DGuiElement() override;

	// Under the pointer the element is hovered, whatever lies in front; it never becomes the hover target.
	void SetPickRank(int rank) override;
	// While hovered, every listener gets the event; the event stays unhandled.
	void HandleInput(CInputEvent& event, CMouse* mouse) override;
	void UpdateFrame(CMouse* mouse) override { (void)mouse; }
	void Show() override;
	void Hide() override;
	void SetRenderParent(CRenderObject* parent) override;
	// The surface alone; the element's flags stay.
	void ShowSurface();
	void HideSurface();

	C3DGuiSurface& GetSurface() const { return *m_Surface; }
	SPoint GetPlacement() const { return m_Placement; }
	SPoint GetSize() const { return m_Size; }

private:
	CRenderObject* m_RenderParent;
	std::unique_ptr<C3DGuiSurface> m_Surface;
	SPoint m_Size;
	SPoint m_Placement;
};
