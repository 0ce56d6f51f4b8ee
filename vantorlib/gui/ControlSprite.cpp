/*
 * Holds the one render object a control is drawn with and guards the calls on it against a null
 * object. The object hangs under the render parent, or under the interface root when that is null;
 * one private lookup decides this for both attach operations. Swapping the object goes through
 * Reset, which removes the old one from the graphics object before storing the new.
 */
#include "gui/ControlSprite.h"

#include "graphics/Graphics.h"

CControlSprite::CControlSprite(CGraphics& graphics, CRenderObject* object, CRenderObject* renderParent)
	: m_Graphics(graphics)
	, m_Object(object)
	, m_RenderParent(renderParent)
{
}

CControlSprite::~CControlSprite()
{
	Reset(nullptr);
}

void CControlSprite::Replace(CRenderObject* object)
{
	if (object == nullptr)
		return;
	// The old object's place must be read before Reset, which has the graphics object remove it.
	CRenderObject* previous = m_Object != nullptr ? m_Object->GetPrevious() : nullptr;
	CRenderObject* parent = m_Object != nullptr ? m_Object->GetParent() : nullptr;
	Reset(object);
	if (parent == nullptr)
		return;
	object->Detach();
	// No previous sibling means the old object was its parent's first child, so the new one goes
	// in front.
	if (previous != nullptr)
		object->InsertAfter(previous);
	else
		object->AttachFirst(parent);
}

void CControlSprite::Reset(CRenderObject* object)
{
	if (m_Object != nullptr)
		m_Graphics.RemoveObject(m_Object, false);
	m_Object = object;
}

void CControlSprite::Show(bool shown)
{
	if (m_Object == nullptr)
		return;
	if (shown)
		m_Object->Show();
	else
		m_Object->Hide();
}

void CControlSprite::Withdraw()
{
	if (m_Object == nullptr)
		return;
	m_Object->Detach();
	m_Object->Hide();
}

void CControlSprite::SetRenderParent(CRenderObject* parent)
{
	// Stored first, because AttachToLayer asks Layer for the node to hang under.
	m_RenderParent = parent;
	AttachToLayer();
}

void CControlSprite::AttachToLayer()
{
	if (m_Object != nullptr)
		m_Object->AttachLast(Layer());
}

void CControlSprite::DetachFromLayers()
{
	if (m_Object != nullptr)
		m_Object->AttachFirst(Layer());
}

void CControlSprite::SetState(int state)
{
	if (m_Object != nullptr)
		m_Object->SetFrame(state);
}

int CControlSprite::GetState() const
{
	return m_Object != nullptr ? m_Object->GetFrame() : 0;
}

SPoint CControlSprite::GetScreenPosition() const
{
	float x = 0.0f;
	float y = 0.0f;
	if (m_Object != nullptr)
		m_Object->GetScreenPosition(x, y);
	return SPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

void CControlSprite::SetPosition(SPoint position)
{
	if (m_Object != nullptr)
		m_Object->SetPosition(position.x, position.y);
}

uint32_t CControlSprite::GetSize() const
{
	return m_Object != nullptr ? m_Object->GetSize() : 0;
}

CRenderObject* CControlSprite::Layer() const
{
	return m_RenderParent != nullptr ? m_RenderParent : &m_Graphics.GetInterfaceRoot();
}
