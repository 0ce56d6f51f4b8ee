// The type "editBoxType": a text input field's background, font, localised initial text, geometry, anchor, border
// and text-cursor offset.
#pragma once

#include <string>

#include "gui/EditBoxDefinition.h"
#include "gui/GuiType.h"

class CEditBox;

class CEditBoxType : public CGuiType
{
public:
	using CGuiType::CGuiType;

	static CGuiType* Make(CGuiManager& manager);

	// The field's keys ("text" is localised as it is read), then the base keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Numbers the orientation; no name is the upper left corner.
	void Resolve(CTernarySearchTree& types) override;
	// Edit boxes for a window's list.
	CGuiObject* CreateControl(EGuiKind kind, CScene* parent, SPoint area) override;
	// An edit box anchored in the area (a window's size, or the screen's).
	CEditBox* CreateEditBox(SPoint area);

	// What the edit boxes are built with: the position and the size cut to 16 bits a coordinate.
	SEditBoxDefinition GetDefinition() const;

private:
	SPoint m_BorderSize;
	SPoint m_Cursor;
	std::string m_TextureFile;
	std::string m_Font;
	std::string m_Text;
	SPoint m_Position;
	SPoint m_Size;
	int m_Orientation = 0;
	std::string m_OrientationName;
};
