// A clickable mesh of a 3D interface scene: shows a text or a texture on its surface, takes the look of its state,
// and shows a tooltip once the pointer rests on it.
#pragma once

#include <memory>
#include <string>

#include "gui/ButtonDefinition.h"
#include "gui/ControlSprite.h"
#include "gui/GuiControl.h"
#include "gui/HoverTooltip.h"

struct SPickRay;

class CClock;
class CGraphics;
class CScene;

class C3DButton : public CGuiControl
{
public:
	// The mesh of the definition's "buttonMesh" in the scene at its 3D position, showing its text in its font or,
	// without a text, its texture; a missing mesh type or font is logged once. Without a clock the system
	// interface makes one.
	C3DButton(CGraphics& graphics, CGuiManager& manager, const SButtonDefinition& definition, CScene& scene, const CGuiType* type = nullptr,
		std::unique_ptr<CClock> clock = nullptr);
	~C3DButton() override;

	void SetLayer(float layer) override { (void)layer; }
	void Release() override;
	void Show() override;
	void Hide() override;
	SPoint GetPosition() const override { return m_Position; }
	void SetPosition3D(float x, float y, float z) override;
	// The mesh goes to (x, y, 0); the 2D position the tooltip follows stays.
	void SetPosition(SPoint position) override;
	CFont* GetFont() const override { return m_Font; }
	CRenderObject* GetEntity() const { return m_Entity.Get(); }
	const SVector3& GetPosition3D() const { return m_Position3D; }
	// What the surface shows: the text, or else the texture file.
	const std::string& GetSurfaceText() const { return m_SurfaceText; }
	const std::string& GetSurfaceTexture() const { return m_SurfaceTexture; }
	const CTooltipInfo* GetTooltip() const { return m_Tooltip.GetShown(); }
	// How far along the ray (a ray of the scene's camera) the mesh is hit; negative when the ray misses it. Views
	// find the 3D button under the pointer with it.
	float IntersectRay(const SPickRay& ray) const;

protected:
	void RefreshAppearance(CMouse* mouse) override;

private:
	void ShowLook(int look);

	SPoint m_Position;
	SVector3 m_Position3D;
	CControlSprite m_Entity;
	CFont* m_Font = nullptr;
	CHoverTooltip m_Tooltip;
	std::string m_SurfaceText;
	std::string m_SurfaceTexture;
};
