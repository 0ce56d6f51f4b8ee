// The type "guiButtonType" (also a window's "checkboxType" and "multiSpriteButtonType"): a button's sprites, texts,
// tooltips, sounds, shortcut and geometry, with the keys it leaves unset taken from its "parent" chain.
#pragma once

#include <string>

#include "gui/ButtonDefinition.h"
#include "gui/GuiType.h"

class CButton;
class CCheckBox;
class CRenderObject;
class CTooltipButton;

class CGuiButtonType : public CGuiType
{
public:
	using CGuiType::CGuiType;

	static CGuiType* Make(CGuiManager& manager);

	// The button's keys ("spriteType" and "quadTextureSprite" are one key, as are "origo" and "buttonFont"; a
	// "buttonText" is localised as it is read), then the base keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Takes the sprite type and the tooltip keys it lacks from the parent chain; a chain that ends with a tooltip
	// key still empty gives it a placeholder text. Then numbers the orientation.
	void Resolve(CTernarySearchTree& types) override;
	// Text buttons, check boxes and multi-sprite buttons for a window's lists, plain buttons for its background.
	CGuiObject* CreateControl(EGuiKind kind, CScene* parent, SPoint area) override;
	// A check box anchored in the area, as radio button groups make their members.
	CCheckBox* CreateCheckBox(SPoint area);
	CButton* CreateButton();
	// A sprite button with the type's tooltips, under the render parent (the interface layer without one).
	CTooltipButton* CreateTooltipButton(CRenderObject* renderParent);

	// What the controls are built with: the position cut to 16 bits a coordinate, the tooltip keys localised.
	SButtonDefinition GetDefinition() const;
	const std::string& GetParentName() const { return m_Parent; }
	const std::string& GetLuaClick() const { return m_LuaClick; }
	const std::string& GetButtonText() const { return m_ButtonText; }
	const std::string& GetSpriteType() const { return m_QuadTextureSprite; }
	const std::string& GetButtonFont() const { return m_ButtonFont; }
	const std::string& GetTooltipKey() const { return m_TooltipText; }
	const std::string& GetDelayedTooltipKey() const { return m_DelayedTooltipText; }
	const std::string& GetUpSprite() const { return m_UpSprite; }
	const std::string& GetDownSprite() const { return m_DownSprite; }
	const std::string& GetOverSprite() const { return m_OverSprite; }
	const std::string& GetDisabledSprite() const { return m_DissableSprite; }
	int GetFormat() const { return m_Format; }
	int GetOrientation() const { return m_Orientation; }
	SPoint GetPosition() const { return m_Position; }

private:
	// Whether every key the chain can give is set.
	bool HasEveryInheritedKey() const;
	void CopyUnsetKeys(const CGuiButtonType& ancestor);

	std::string m_UpSprite;
	std::string m_DownSprite;
	std::string m_ButtonFont;
	std::string m_OverSprite;
	std::string m_DissableSprite;
	std::string m_QuadTextureSprite;
	std::string m_Tooltip;
	std::string m_Parent;
	std::string m_OverSound;
	std::string m_ClickSound;
	std::string m_DownSound;
	std::string m_UpSound;
	std::string m_LuaClick;
	std::string m_Shortcut;
	std::string m_ButtonText;
	std::string m_TooltipText;
	std::string m_DelayedTooltipText;
	SPoint m_Position;
	std::string m_OrientationName = "UPPER_LEFT";
	int m_Orientation = 0;
	SPoint m_Size;
	int m_Format = 2;
	float m_Rotation = 0.0f;
	float m_Scale = 1.0f;
	SPoint m_BorderSize;
};
