// The type "iconType": a picture of a window, 2D at a screen position or 3D at a point of the window's scene.
#pragma once

#include "gui/GuiType.h"

class CIconType : public CGuiType
{
public:
	using CGuiType::CGuiType;

	static CGuiType* Make(CGuiManager& manager);

	// "spriteType" and "buttonMesh" (the picture), "position" (makes the icon 2D), "3dposition" (makes it 3D;
	// the later of the two wins), "scale", "orientation", "frame", "rotation", then the base keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	bool IsIcon() const override { return true; }
	// The icon of a window's list: placed by the orientation in the window's area, or in the window's scene when 3D,
	// showing the type's frame.
	CGuiObject* CreateControl(EGuiKind kind, CScene* parent, SPoint area) override;

	const std::string& GetSpriteName() const { return m_SpriteName; }
	bool Is2D() const { return m_Is2D; }
	SPoint GetPosition2D() const { return m_Position2D; }
	const float* GetPosition3D() const { return m_Position3D; }
	float GetScale() const { return m_Scale; }
	int GetOrientation() const { return m_Orientation; }
	int GetFrame() const { return m_Frame; }
	float GetRotation() const { return m_Rotation; }

private:
	std::string m_SpriteName;
	bool m_Is2D = true;
	SPoint m_Position2D;
	float m_Position3D[3] = {0.0f, 0.0f, 0.0f};
	float m_Scale = 1.0f;
	int m_Orientation = 0;
	int m_Frame = 1;
	float m_Rotation = 0.0f;
};
