#include "gui/3DButton.h"

#include "graphics/GfxEntity.h"
#include "graphics/Graphics.h"
#include "graphics/ObjectType.h"
#include "graphics/PickRay.h"
#include "graphics/Scene.h"
#include "gui/GuiAssets.h"
#include "gui/GuiManager.h"

namespace
{
	bool Has3DTooltip(const std::string& tooltipType)
	{
		return !tooltipType.empty() && tooltipType != "NOTOOLTIP";
	}

	std::string TooltipOf3DButton(const SButtonDefinition& definition, const std::string& text)
	{
		return Has3DTooltip(definition.tooltip) ? text : std::string();
	}
}

C3DButton::C3DButton(CGraphics& graphics, CGuiManager& manager, const SButtonDefinition& definition, CScene& scene, const CGuiType* type,
	std::unique_ptr<CClock> clock)
	: CGuiControl(type, &manager)
	, m_Graphics(graphics)
	, m_Scene(scene)
	, m_Position(definition.position)
	, m_Position3D(definition.position3D)
	, m_Entity(graphics.CreateObject(definition.buttonMesh, scene))
	, m_Tooltip(TooltipOf3DButton(definition, definition.tooltipText), TooltipOf3DButton(definition, definition.delayedTooltipText),
		  std::move(clock))
{
	if (m_Entity == nullptr)
		ReportMissingGuiAsset("mesh type", definition.buttonMesh, definition.name);
	if (!definition.buttonText.empty())
	{
		m_Font = FindGuiFont(graphics, definition.buttonFont, definition.name);
		m_SurfaceText = definition.buttonText;
		if (m_Entity != nullptr)
			m_Entity->SetText(&graphics, definition.buttonText, m_Font, 2);
	}
	else
		m_SurfaceTexture = definition.textureFile;
	if (m_Entity != nullptr)
		manager.GetRegistry().Register(this, m_Entity);
	SetPosition3D(m_Position3D.x, m_Position3D.y, m_Position3D.z);
	if (m_Entity != nullptr)
		m_Entity->SetFrame(1);
}

C3DButton::~C3DButton()
{
	GetManager()->GetRegistry().Unregister(this);
	m_Graphics.DeleteObject(m_Entity, &m_Scene);
}

void C3DButton::Release()
{
	if (m_Entity != nullptr)
	{
		m_Entity->Detach();
		m_Entity->Hide();
	}
	GetManager()->GetRegistry().Unregister(this);
	CGuiObject::Release();
}

void C3DButton::Show()
{
	SetVisible(true);
	if (m_Entity != nullptr)
		m_Entity->Show();
}

void C3DButton::Hide()
{
	SetVisible(false);
	if (m_Entity != nullptr)
		m_Entity->Hide();
}

void C3DButton::SetPosition3D(float x, float y, float z)
{
	m_Position3D = SVector3{x, y, z};
	if (m_Entity != nullptr)
		m_Entity->SetTransform(0.0f, 0.0f, 0.0f, m_Position3D);
}

void C3DButton::SetPosition(SPoint position)
{
	SetPosition3D(static_cast<float>(position.x), static_cast<float>(position.y), 0.0f);
}

void C3DButton::RefreshAppearance(CMouse* mouse)
{
	(void)mouse;
	const int state = GetButtonState();
	ShowLook(state);
	if (state == STATE_HOVER)
		m_Tooltip.Hover(m_Position);
	else
		m_Tooltip.Reset();
}

void C3DButton::ShowLook(int look)
{
	if (look == GetReserved())
		return;
	SetReserved(look);
	if (m_Entity != nullptr)
		m_Entity->SetFrame(look + 1);
}

float C3DButton::IntersectRay(const SPickRay& ray) const
{
	const auto* entity = dynamic_cast<const CGfxEntity*>(m_Entity);
	if (entity == nullptr || entity->GetType() == nullptr || !entity->IsShown())
		return -1.0f;
	const SVector3 origin{ray.origin.x - m_Position3D.x, ray.origin.y - m_Position3D.y, ray.origin.z - m_Position3D.z};
	return entity->GetType()->IntersectRay(origin, ray.direction, false);
}
