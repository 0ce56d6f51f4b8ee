/*
 * Keeps one picture, a 2D sprite or a 3D object, in step with the icon's state, frame, scale and
 * place. The icon holds its own copies of frame, scale and position, so they outlast a change of
 * picture. Whenever the picture changes, the manager's registry must be told, since it pairs the
 * control with its render object. Most methods accept an icon without a picture.
 */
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
	, m_Object(graphics, nullptr, renderParent)
	, m_Placement(placement)
	, m_Scale(placement.scale)
{
	CreateRenderObject(name);
}

CIcon::~CIcon()
{
	// Done here because m_Object, and the picture with it, is destroyed after this body.
	GetManager()->GetRegistry().Unregister(this);
}

void CIcon::CreateRenderObject(const std::string& name)
{
	// The old pairing goes before the old picture does. If no new picture can be made, the icon
	// stays unregistered.
	GetManager()->GetRegistry().Unregister(this);
	m_Object.Reset(nullptr);
	if (m_Placement.twoDimensional)
	{
		m_Object.Reset(CreateGuiSprite(m_Graphics, name, m_Object.GetRenderParent(), GetTypeName()));
		CRenderObject* sprite = m_Object.Get();
		if (sprite == nullptr)
			return;
		sprite->SetScale(m_Scale);
		if (auto* typed = dynamic_cast<CSpriteObject*>(sprite))
			typed->SetOrientation(m_Placement.rotation);
		// The anchor is added just once, here: position (10, 20) with offset (400, 0) is stored as
		// (410, 20). Later SetPosition calls take the final pixels.
		const SPoint offset = OrientationOffset(m_Placement.orientation, m_Placement.area);
		SetPosition(SPoint{static_cast<int>(m_Placement.position.x) + offset.x, static_cast<int>(m_Placement.position.y) + offset.y});
	}
	else
	{
		// A 3D icon needs a scene; without one it is reported as missing, like an unknown name.
		m_Object.Reset(m_Scene != nullptr ? m_Graphics.CreateObject(name, *m_Scene) : nullptr);
		if (m_Object.Get() == nullptr)
		{
			ReportMissingGuiAsset("object type", name, GetTypeName());
			return;
		}
		SetPosition3D(m_Placement.position.x, m_Placement.position.y, m_Placement.position.z);
		if (m_Object.GetRenderParent() != nullptr)
			m_Object.AttachToLayer();
	}
	GetManager()->GetRegistry().Register(this, m_Object.Get());
}

void CIcon::UpdateFrame(CMouse* mouse)
{
	ApplyHighlight();
	CGuiControl::UpdateFrame(mouse);
}

void CIcon::ApplyHighlight()
{
	// The colour is set anew each frame, and not at all until SetHighlightColour has switched the
	// highlight on.
	CRenderObject* object = m_Object.Get();
	if (!m_HighlightOn || object == nullptr)
		return;
	if (m_ForcedHighlight || IsHovered())
		object->SetColor(CColor(1.0f, 1.0f, 1.0f, 1.0f), true);
	else
		object->SetColor(m_HighlightColour, m_HighlightFlag);
}

void CIcon::SetHighlightColour(const CColor& colour, bool flag)
{
	m_HighlightOn = true;
	m_HighlightColour = colour;
	m_HighlightFlag = flag;
	// A new colour cancels a forced highlight, so SetForcedHighlight must be called after this,
	// not before.
	m_ForcedHighlight = false;
	if (m_Object.Get() != nullptr)
		m_Object.Get()->SetColor(colour, flag);
}

void CIcon::Release()
{
	m_Object.Withdraw();
	CGuiObject::Release();
}

void CIcon::Show()
{
	// A held icon ignores Show until ReleaseHold.
	if (IsHeldHidden())
		return;
	SetVisible(true);
	m_Object.Show(true);
}

void CIcon::Hide()
{
	SetVisible(false);
	m_Object.Show(false);
}

void CIcon::SetFrame(int frame)
{
	// Kept even without a picture, so that TakeSprite can give the frame to a later one.
	m_Frame = frame;
	if (m_Object.Get() != nullptr)
		m_Object.Get()->SetFrameIndex(static_cast<int16_t>(frame));
}

int CIcon::GetFrame() const
{
	return m_Object.Get() != nullptr ? m_Object.Get()->GetFrameIndex() : m_Frame;
}

SPoint CIcon::GetScreenPosition() const
{
	return m_Object.GetScreenPosition();
}

void CIcon::SetRenderParent(CRenderObject* parent)
{
	m_Object.SetRenderParent(parent);
}

void CIcon::SetButtonState(int state)
{
	CGuiControl::SetButtonState(state);
	// State 0 selects picture state 1, "up"; state 3 selects 4, "disable".
	m_Object.SetState(state + 1);
}

void CIcon::SetPosition3D(float x, float y, float z)
{
	m_Placement.position = SVector3{x, y, z};
	ApplyTransform();
}

// Writes position, scale and rotation together, so moving or scaling a 3D icon keeps the other
// values. 2D icons are placed by SetPosition instead.
void CIcon::ApplyTransform()
{
	CRenderObject* object = m_Object.Get();
	if (object == nullptr || m_Placement.twoDimensional)
		return;
	object->SetTransform(0.0f, 0.0f, 0.0f, m_Placement.position);
	object->SetScale(m_Scale);
	object->SetRotationY(m_Placement.rotation);
}

void CIcon::SetPosition(SPoint position)
{
	m_Position = position;
	// A 3D icon merely remembers the pixel position; its object does not move.
	if (m_Placement.twoDimensional)
		m_Object.SetPosition(position);
}

void CIcon::SetSpriteObject(CRenderObject* object)
{
	if (object == nullptr)
		return;
	m_Object.Replace(object);
	TakeSprite(object);
	object->SetScale(m_Scale);
}

void CIcon::SetSpriteByName(const std::string& name)
{
	// Checked before the old picture is dropped, so an unknown name leaves the icon as it is.
	if (m_Graphics.GetSpriteType(name) == nullptr)
		return;
	// Read before Reset replaces the picture, so that the new one is shown or hidden like the old.
	const bool shown = m_Object.Get() != nullptr && m_Object.Get()->IsShown();
	m_Object.Reset(m_Graphics.CreateSprite(name, m_Object.GetRenderParent()));
	if (m_Object.Get() == nullptr)
		return;
	m_Object.Show(shown);
	TakeSprite(m_Object.Get());
}

void CIcon::TakeSprite(CRenderObject* object)
{
	GetManager()->GetRegistry().Unregister(this);
	GetManager()->GetRegistry().Register(this, object);
	object->SetFrame(GetButtonState() + 1);
	object->SetFrameIndex(static_cast<int16_t>(m_Frame));
	// m_Position already includes the anchor offset, so the new sprite lands where the old one
	// was.
	SetPosition(m_Position);
}

uint32_t CIcon::GetSpriteSize() const
{
	return m_Object.GetSize();
}

void CIcon::SetScale(float scale)
{
	m_Scale = scale;
	CRenderObject* object = m_Object.Get();
	if (object == nullptr)
		return;
	if (m_Placement.twoDimensional)
		object->SetScale(scale);
	else
		ApplyTransform();
}

void CIcon::ReleaseHold()
{
	// The base call comes first because Show does nothing while the icon is held hidden.
	CGuiControl::ReleaseHold();
	Show();
}
