// A clickable picture: a sprite placed in screen pixels by an orientation within an area, or a 3D object of a scene,
// with a scale, a rotation and a hover highlight colour.
#pragma once

#include <cstdint>
#include <string>

#include "core/Matrix.h"
#include "graphics/Color.h"
#include "gui/ControlSprite.h"
#include "gui/GuiControl.h"

class CGraphics;
class CScene;

class CIcon : public CGuiControl
{
public:
	struct SPlacement
	{
		SVector3 position;
		bool twoDimensional = true;
		float scale = 1.0f;
		// ParseOrientation's number; 2D icons are placed by it within the area.
		int orientation = 0;
		SPoint area;
		float rotation = 0.0f;
	};

	// The sprite (2D) or object type (3D) of that name; a missing one is logged once and the icon has no picture.
	CIcon(CGraphics& graphics, CGuiManager& manager, const std::string& name, CScene* scene, const SPlacement& placement,
		CRenderObject* renderParent, const CGuiType* type = nullptr);
	~CIcon() override;

	void UpdateFrame(CMouse* mouse) override;
	void Release() override;
	void Show() override;
	void Hide() override;
	SPoint GetPosition() const override { return m_Position; }
	void SetFrame(int frame);
	int GetFrame() const;
	SPoint GetScreenPosition() const;
	void SetRenderParent(CRenderObject* parent) override;
	// The icon shows the colour until hovered, and white while hovered.
	void SetHighlightColour(const CColor& colour, bool flag);
	// The picture's state is the icon's plus one: 1 "up", 2 "down", 3 "over", 4 "disable".
	void SetButtonState(int state) override;
	void SetPosition3D(float x, float y, float z) override;
	void SetPosition(SPoint position) override;
	void SetSpriteObject(CRenderObject* object) override;
	void SetSpriteByName(const std::string& name) override;
	CRenderObject* GetSpriteObject() const override { return m_Object.Get(); }
	uint32_t GetSpriteSize() const override;
	void SetScale(float scale) override;
	float GetScale() const override { return m_Scale; }
	void ReleaseHold() override;
	void AttachToLayer() { m_Object.AttachToLayer(); }
	void DetachFromLayers() { m_Object.DetachFromLayers(); }
	// Drawn in the hover colour while set.
	void SetForcedHighlight(bool forced) { m_ForcedHighlight = forced; }

protected:
	// The look follows SetButtonState and the highlight alone.
	void RefreshAppearance(CMouse* mouse) override { (void)mouse; }

private:
	void CreateRenderObject(const std::string& name);
	// Registers the new picture and gives it the icon's look, frame and place.
	void TakeSprite(CRenderObject* object);
	void ApplyHighlight();
	void ApplyTransform();

	CGraphics& m_Graphics;
	CScene* m_Scene;
	CControlSprite m_Object;
	SPlacement m_Placement;
	SPoint m_Position;
	float m_Scale;
	bool m_HighlightOn = false;
	CColor m_HighlightColour;
	bool m_HighlightFlag = true;
	bool m_ForcedHighlight = false;
	int m_Frame = 0;
};
