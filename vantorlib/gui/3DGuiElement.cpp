/*
 * Ties a drawing surface to a GUI object, so that a view can draw in a rectangle and listen to the
 * input on it. The constructor works out the placement once from the type and the screen size,
 * then attaches, sizes, places and registers the surface. Picking marks the element as hovered,
 * and HandleInput passes events to the listeners only under that mark. The element owns the
 * surface, while the render parent is only pointed to.
 */
#include "gui/3DGuiElement.h"

#include "graphics/Graphics.h"
#include "gui/3DGuiSurface.h"
#include "gui/GuiManager.h"
#include "gui/GuiPoint.h"
#include "gui/ThreeDGuiType.h"

namespace
{
	SPoint PlacementOf(const CThreeDGuiType& type, SPoint screen)
	{
		const SPoint position = type.GetPosition();
		// On an 800 x 600 screen a type position of (10, 20) gives (410, -280) here, from 400 + 10
		// and 300 - 600 + 20, and (10, 1200) for "CENTRE". The halves are integer divisions, so an
		// odd size loses its half pixel.
		if (type.GetOrientation() == "LOWER_LEFT")
			return {screen.x / 2 + position.x, screen.y / 2 - screen.y + position.y};
		if (type.GetOrientation() == "CENTRE")
			return {position.x, 2 * screen.y};
		return {0, 0};
	}
}

C3DGuiElement::C3DGuiElement(const CThreeDGuiType& type, CGuiManager& manager, CRenderObject* renderParent)
	: CGuiObject(&type, &manager)
	, m_RenderParent(renderParent)
	, m_Surface(std::make_unique<C3DGuiSurface>(PackPoint(manager.GetScreenSize())))
	, m_Size(type.GetSize())
	, m_Placement(PlacementOf(type, manager.GetScreenSize()))
{
	if (m_RenderParent != nullptr)
		m_Surface->AttachLast(m_RenderParent);
	m_Surface->SetHitSize(m_Size);
	m_Surface->SetPosition(m_Placement.x, m_Placement.y);
	manager.GetRegistry().Register(this, m_Surface.get());
}

C3DGuiElement::~C3DGuiElement()
{
	m_Surface->Hide();
	// The surface is freed with this element, so it must leave its render parent first, or the
	// parent would keep a pointer to a dead child.
	m_Surface->Detach();
}

void C3DGuiElement::SetPickRank(int)
{
	SetHovered(true);
}

void C3DGuiElement::HandleInput(CInputEvent& event, CMouse* mouse)
{
	if (IsHovered())
		Notify([&](CGuiInputListener* listener) { listener->OnGuiInput(event, mouse); });
}

void C3DGuiElement::Show()
{
	m_Surface->Show();
	SetHovered(true);
	SetVisible(true);
}

void C3DGuiElement::Hide()
{
	m_Surface->Hide();
	SetHovered(true);
	SetVisible(false);
}

void C3DGuiElement::SetRenderParent(CRenderObject* parent)
{
	m_RenderParent = parent;
	m_Surface->AttachLast(parent);
}

void C3DGuiElement::ShowSurface()
{
	m_Surface->Show();
}

void C3DGuiElement::HideSurface()
{
	m_Surface->Hide();
}
