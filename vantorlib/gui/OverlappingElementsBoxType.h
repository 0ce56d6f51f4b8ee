// The type "OverlappingElementsBoxType": a box whose elements overlap, with its place, size, anchor, alignment,
// spacing and which element lies on top.
#pragma once

#include <string>

#include "gui/GuiType.h"
#include "gui/OverlappingElementsBox.h"

class COverlappingElementsBoxType : public CGuiType
{
public:
	// The alignments of this type: centre 0 and left 2, the reverse of buttons and text boxes.
	enum EFormat
	{
		FORMAT_CENTRE = 0,
		FORMAT_RIGHT = 1,
		FORMAT_LEFT = 2
	};

	using CGuiType::CGuiType;

	static CGuiType* Make(CGuiManager& manager);

	// The box's keys ("center" and "centre" are one alignment; "orientation" is numbered as it is read), then the
	// base keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Boxes for a window's list, anchored in the screen whatever the area.
	CGuiObject* CreateControl(EGuiKind kind, CScene* parent, SPoint area) override;
	COverlappingElementsBox* CreateBox();

	SOverlappingBoxDefinition GetDefinition() const;

	const std::string& GetParentName() const { return m_Parent; }
	SPoint GetPosition() const { return m_Position; }
	SPoint GetSize() const { return m_Size; }
	int GetOrientation() const { return m_Orientation; }
	int GetFormat() const { return m_Format; }
	int GetSpacing() const { return m_Spacing; }
	bool IsFirstOnTop() const { return m_FirstOnTop; }

private:
	void ReadFormat(CScriptReader& reader);

	std::string m_Parent;
	SPoint m_Position;
	SPoint m_Size;
	int m_Orientation = 0;
	int m_Format = FORMAT_LEFT;
	int m_Spacing = 1;
	bool m_FirstOnTop = false;
};
