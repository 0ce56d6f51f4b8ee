// The type "instantTextBoxType": the font, localised text, position, box limits, alignment, border and anchor of the
// text boxes that the views set often.
#pragma once

#include <string>

#include "gui/GuiType.h"
#include "gui/TextBoxDefinition.h"

class CInstantTextBox;
class CRenderObject;

class CInstantTextBoxType : public CGuiType
{
public:
	using CGuiType::CGuiType;

	static CGuiType* Make(CGuiManager& manager);

	// The box's keys ("text" is localised as it is read; "format" knows "left", "right", "center" or "centre" and
	// "justified"; "textureFile" is read and dropped), then the base keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Numbers the orientation; no name is the upper left corner.
	void Resolve(CTernarySearchTree& types) override;
	// Instant text boxes for a window's list, anchored in the window's area.
	CGuiObject* CreateControl(EGuiKind kind, CScene* parent, SPoint area) override;
	// A box under the render parent (none: the interface root), anchored in the parent's size.
	CInstantTextBox* CreateInstance(CRenderObject* renderParent, SPoint parentSize);

	// What the boxes are built with: the limits cut to 16 bits.
	STextBoxDefinition GetDefinition() const;
	int GetOrientation() const { return m_Orientation; }

private:
	std::string m_Font;
	std::string m_Text;
	SPoint m_Position;
	SPoint m_BorderSize;
	int m_Format = 0;
	int m_MaxWidth = 0;
	int m_MaxHeight = 0;
	bool m_FixedSize = false;
	bool m_AllwaysTransparent = false;
	int m_Orientation = 0;
	std::string m_OrientationName;
};
