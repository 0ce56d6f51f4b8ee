#include "gui/Icon.h"

#include "graphics/Graphics.h"
#include "graphics/Scene.h"
#include "graphics/SpriteObject.h"
#include "gui/GuiAssets.h"
#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"

CIcon::CIcon(CGraphics& graphics, CGuiManager& manager, const std::string& name, CScene* scene, const SPlacement& placement,
	CRenderObject* renderParent, const CGuiType* type)
	: CGuiControl(type, &manager)
	, m_Graphics(graphics)
	, m_Scene(scene)
	, m_RenderParent(renderParent)
	, m_Placement(placement)
	, m_Scale(placement.scale)
{
	CreateRenderObject(name);
}

CIcon::~CIcon()
{
	GetManager()->GetRegistry().Unregister(this);
	RemoveRenderObject();
}

void CIcon::CreateRenderObject(const std::string& name)
{
	RemoveRenderObject();
	if (m_Placement.twoDimensional)
	{
		m_Object = CreateGuiSprite(m_Graphics, name, m_RenderParent, GetTypeName());
		if (m_Object == nullptr)
			return;
		m_Object->SetScale(m_Scale);
		if (auto* sprite = dynamic_cast<CSpriteObject*>(m_Object))
			sprite->SetOrientation(m_Placement.rotation);
		const SPoint offset = OrientationOffset(m_Placement.orientation, m_Placement.area);
		SetPosition(SPoint{static_cast<int>(m_Placement.position.x) + offset.x, static_cast<int>(m_Placement.position.y) + offset.y});
	}
	else
	{
		m_Object = m_Scene != nullptr ? m_Graphics.CreateObject(name, *m_Scene) : nullptr;
		if (m_Object == nullptr)
		{
			ReportMissingGuiAsset("object type", name, GetTypeName());
			return;
		}
		SetPosition3D(m_Placement.position.x, m_Placement.position.y, m_Placement.position.z);
		if (m_RenderParent != nullptr)
			m_Object->AttachLast(m_RenderParent);
	}
	GetManager()->GetRegistry().Register(this, m_Object);
}

void CIcon::RemoveRenderObject()
{
	if (m_Object == nullptr)
		return;
	GetManager()->GetRegistry().Unregister(this);
	if (m_Placement.twoDimensional)
		m_Graphics.RemoveObject(m_Object);
	else
		m_Graphics.DeleteObject(m_Object, m_Scene);
	m_Object = nullptr;
}

void CIcon::UpdateFrame(CMouse* mouse)
{
	ApplyHighlight();
	CGuiControl::UpdateFrame(mouse);
}

void CIcon::ApplyHighlight()
{
	if (!m_HighlightOn || m_Object == nullptr)
		return;
	if (m_ForcedHighlight || IsHovered())
		m_Object->SetColor(CColor(1.0f, 1.0f, 1.0f, 1.0f), true);
	else
		m_Object->SetColor(m_HighlightColour, m_HighlightFlag);
}

void CIcon::SetHighlightColour(const CColor& colour, bool flag)
{
	m_HighlightOn = true;
	m_HighlightColour = colour;
	m_HighlightFlag = flag;
	m_ForcedHighlight = false;
	if (m_Object != nullptr)
		m_Object->SetColor(colour, flag);
}

void CIcon::Release()
{
	if (m_Object != nullptr)
	{
		m_Object->Detach();
		m_Object->Hide();
	}
	CGuiObject::Release();
}

void CIcon::Show()
{
	if (IsHeldHidden())
		return;
	SetVisible(true);
	if (m_Object != nullptr)
		m_Object->Show();
}

void CIcon::Hide()
{
	SetVisible(false);
	if (m_Object != nullptr)
		m_Object->Hide();
}

void CIcon::SetFrame(int frame)
{
	m_Frame = frame;
	if (m_Object != nullptr)
		m_Object->SetFrameIndex(static_cast<int16_t>(frame));
}

int CIcon::GetFrame() const
{
	return m_Object != nullptr ? m_Object->GetFrameIndex() : m_Frame;
}

SPoint CIcon::GetScreenPosition() const
{
	float x = 0.0f;
	float y = 0.0f;
	if (m_Object != nullptr)
		m_Object->GetScreenPosition(x, y);
	return SPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

void CIcon::SetRenderParent(CRenderObject* parent)
{
	m_RenderParent = parent;
	if (m_Object != nullptr)
		m_Object->AttachLast(parent);
}

void CIcon::SetButtonState(int state)
{
	CGuiControl::SetButtonState(state);
	if (m_Object != nullptr)
		m_Object->SetFrame(state + 1);
}

void CIcon::SetPosition3D(float x, float y, float z)
{
	m_Placement.position = SVector3{x, y, z};
	ApplyTransform();
}

void CIcon::ApplyTransform()
{
	if (m_Object == nullptr || m_Placement.twoDimensional)
		return;
	m_Object->SetTransform(0.0f, 0.0f, 0.0f, m_Placement.position);
	m_Object->SetScale(m_Scale);
	m_Object->SetRotationY(m_Placement.rotation);
}

void CIcon::SetPosition(SPoint position)
{
	m_Position = position;
	if (m_Object != nullptr && m_Placement.twoDimensional)
		m_Object->SetPosition(position.x, position.y);
}

void CIcon::SetSpriteObject(CRenderObject* object)
{
	if (object == nullptr)
		return;
	CRenderObject* previous = m_Object != nullptr ? m_Object->GetPrevious() : nullptr;
	const bool first = m_Object != nullptr && m_Object->GetParent() != nullptr && m_Object->GetParent()->GetFirstChild() == m_Object;
	RemoveRenderObject();
	m_Object = object;
	if (m_RenderParent != nullptr)
	{
		object->Detach();
		if (previous != nullptr)
			object->InsertAfter(previous);
		else if (first)
			object->AttachFirst(m_RenderParent);
	}
	GetManager()->GetRegistry().Register(this, object);
	object->SetFrame(GetButtonState() + 1);
	object->SetFrameIndex(static_cast<int16_t>(m_Frame));
	object->SetScale(m_Scale);
	SetPosition(m_Position);
}

void CIcon::SetSpriteByName(const std::string& name)
{
	if (m_Graphics.GetSpriteType(name) == nullptr)
		return;
	const bool shown = m_Object != nullptr && m_Object->IsShown();
	RemoveRenderObject();
	m_Object = m_Graphics.CreateSprite(name, m_RenderParent);
	if (m_Object == nullptr)
		return;
	if (shown)
		m_Object->Show();
	GetManager()->GetRegistry().Register(this, m_Object);
	m_Object->SetFrame(GetButtonState() + 1);
	m_Object->SetFrameIndex(static_cast<int16_t>(m_Frame));
	SetPosition(m_Position);
}

uint32_t CIcon::GetSpriteSize() const
{
	return m_Object != nullptr ? m_Object->GetSize() : 0;
}

void CIcon::SetScale(float scale)
{
	m_Scale = scale;
	if (m_Object == nullptr)
		return;
	if (m_Placement.twoDimensional)
		m_Object->SetScale(scale);
	else
		ApplyTransform();
}

void CIcon::ReleaseHold()
{
	CGuiControl::ReleaseHold();
	Show();
}

void CIcon::AttachToLayer()
{
	if (m_Object != nullptr)
		m_Object->AttachLast(Layer());
}

void CIcon::DetachFromLayers()
{
	if (m_Object != nullptr)
		m_Object->AttachFirst(Layer());
}

CRenderObject* CIcon::Layer() const
{
	return m_RenderParent != nullptr ? m_RenderParent : &m_Graphics.GetInterfaceRoot();
}
