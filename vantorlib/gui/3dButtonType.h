// The type "3dButtonType": a button drawn as a mesh of a 3D interface scene, with its texture, screen and scene
// positions, texts and tooltips, taking the keys it leaves unset from its "parent" chain.
#pragma once

#include <string>

#include "core/Matrix.h"
#include "gui/ButtonDefinition.h"
#include "gui/GuiType.h"

class C3DButton;

class C3dButtonType : public CGuiType
{
public:
	using CGuiType::CGuiType;

	static CGuiType* Make(CGuiManager& manager);

	// The button's keys (the texts are kept as localisation keys), then the base keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Takes what it lacks from the parent chain (a position counts as set when neither coordinate is negative); a
	// chain that ends with the tooltip or a tooltip key still empty gives it a placeholder.
	void Resolve(CTernarySearchTree& types) override;
	// 3D buttons for a window's lists, in the parent scene (the manager's scene for none).
	CGuiObject* CreateControl(EGuiKind kind, CScene* parent, SPoint area) override;
	C3DButton* Create3DButton(CScene* parent);

	// What the buttons are built with: the texts localised, the position cut to 16 bits a coordinate.
	SButtonDefinition GetDefinition() const;
	const std::string& GetParentName() const { return m_Parent; }
	const std::string& GetTooltip() const { return m_Tooltip; }
	const std::string& GetTooltipKey() const { return m_TooltipText; }
	SPoint GetPosition() const { return m_Position; }

private:
	bool HasEveryInheritedKey() const;
	void CopyUnsetKeys(const C3dButtonType& ancestor);

	std::string m_Parent;
	std::string m_Tooltip;
	std::string m_ButtonText;
	std::string m_TooltipText;
	std::string m_DelayedTooltipText;
	std::string m_ButtonFont;
	std::string m_ButtonMesh;
	std::string m_TextureFile;
	SPoint m_Position;
	SVector3 m_Position3D;
};
