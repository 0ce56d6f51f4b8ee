/*
 * Puts a clickable mesh into a 3D scene and keeps its look and tooltip in step with the button
 * state. The constructor creates the mesh and enters it in the manager's registry, views pick it
 * through IntersectRay, and RefreshAppearance passes the state on to the mesh and the tooltip. The
 * mesh may be missing, so code that reaches into it tests for null first. The 2D position places
 * the tooltip and is kept apart from the 3D one, which places the mesh.
 */
#include "gui/3DButton.h"

#include "graphics/GfxEntity.h"
#include "graphics/Graphics.h"
#include "graphics/ObjectType.h"
#include "graphics/PickRay.h"
#include "gui/GuiAssets.h"
#include "gui/GuiManager.h"

C3DButton::C3DButton(CGraphics& graphics, CGuiManager& manager, const SButtonDefinition& definition, CScene& scene, const CGuiType* type,
	std::unique_ptr<CClock> clock)
	: CGuiControl(type, &manager)
	, m_Position(definition.position)
	, m_Position3D(definition.position3D)
	, m_Entity(graphics, graphics.CreateObject(definition.buttonMesh, scene), nullptr)
	, m_Tooltip(definition.tooltip, definition.tooltipText, definition.delayedTooltipText, std::move(clock))
{
	CRenderObject* entity = m_Entity.Get();
	// A missing mesh does not stop the construction: the button then has no registry entry, and
	// IntersectRay reports a miss for every ray.
	if (entity == nullptr)
		ReportMissingGuiAsset("mesh type", definition.buttonMesh, definition.name);
	if (!definition.buttonText.empty())
	{
		m_Font = FindGuiFont(graphics, definition.buttonFont, definition.name);
		m_SurfaceText = definition.buttonText;
		if (entity != nullptr)
			entity->SetText(&graphics, definition.buttonText, m_Font, 2);
	}
	else
		m_SurfaceTexture = definition.textureFile;
	if (entity != nullptr)
		manager.GetRegistry().Register(this, entity);
	SetPosition3D(m_Position3D.x, m_Position3D.y, m_Position3D.z);
	m_Entity.SetState(1);
}

C3DButton::~C3DButton()
{
	// Covers a button destroyed without Release, which would otherwise leave its entry in the
	// registry.
	GetManager()->GetRegistry().Unregister(this);
}

void C3DButton::Release()
{
	m_Entity.Withdraw();
	GetManager()->GetRegistry().Unregister(this);
	// The base call comes last, so nothing of the button is used after it.
	CGuiObject::Release();
}

void C3DButton::Show()
{
	SetVisible(true);
	m_Entity.Show(true);
}

void C3DButton::Hide()
{
	SetVisible(false);
	m_Entity.Show(false);
}

void C3DButton::SetPosition3D(float x, float y, float z)
{
	m_Position3D = SVector3{x, y, z};
	if (m_Entity.Get() != nullptr)
		m_Entity.Get()->SetTransform(0.0f, 0.0f, 0.0f, m_Position3D);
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
	// The reserved value remembers the last look, so a refresh with an unchanged state does not
	// set the mesh's state again.
	if (look == GetReserved())
		return;
	SetReserved(look);
	// Looks count from 0 and sprite states from 1: look 0 becomes state 1, the one the constructor
	// sets, and look 2 becomes state 3.
	m_Entity.SetState(look + 1);
}

float C3DButton::IntersectRay(const SPickRay& ray) const
{
	const auto* entity = dynamic_cast<const CGfxEntity*>(m_Entity.Get());
	if (entity == nullptr || entity->GetType() == nullptr || !entity->IsShown())
		return -1.0f;
	// Moves the ray into the mesh's own space. Subtracting the position is enough because
	// SetPosition3D gives the mesh no rotation: with the mesh at (5, 0, 0), an origin of (0, 0,
	// -10) becomes (-5, 0, -10) and the direction stays. A shift keeps lengths, so the distance
	// also holds in the scene.
	const SVector3 origin{ray.origin.x - m_Position3D.x, ray.origin.y - m_Position3D.y, ray.origin.z - m_Position3D.z};
	return entity->GetType()->IntersectRay(origin, ray.direction, false);
}
