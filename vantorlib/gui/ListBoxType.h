// The type "listBoxType": a list box's area, background picture, anchor, row inset and the scrollbar type beside it.
#pragma once

#include <string>

#include "gui/GuiType.h"
#include "gui/ListBoxDefinition.h"

class CListBox;

class CListBoxType : public CGuiType
{
public:
	using CGuiType::CGuiType;

	static CGuiType* Make(CGuiManager& manager);

	// The list's keys ("step" and "spacing" set one number), then the base keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Numbers the orientation, then takes the size, position, background and border size it leaves unset from the
	// "parent" chain of list box types (points count as set when both coordinates are not 0, the background when
	// not empty).
	void Resolve(CTernarySearchTree& types) override;
	// List boxes for a window's list.
	CGuiObject* CreateControl(EGuiKind kind, CScene* parent, SPoint area) override;
	// A list box with the scrollbar of "scrollbarType"; a name that finds no scrollbar type is logged and the list
	// has none.
	CListBox* CreateListBox();

	SListBoxDefinition GetDefinition() const;
	const std::string& GetParentName() const { return m_Parent; }
	const std::string& GetScrollbarType() const { return m_ScrollbarType; }
	// Kept with the type for the views; the list box itself does not use them.
	float GetPriority() const { return m_Priority; }
	int GetStep() const { return m_Step; }
	bool IsHorizontal() const { return m_Horizontal; }

private:
	void CopyUnsetKeys(const CListBoxType& ancestor);

	std::string m_Parent;
	std::string m_OrientationName;
	int m_Orientation = 0;
	std::string m_Background;
	SPoint m_Position;
	SPoint m_Offset;
	SPoint m_Size;
	SPoint m_BorderSize;
	std::string m_ScrollbarType;
	bool m_AllwaysTransparent = false;
	std::string m_DropDown;
	std::string m_Heading;
	std::string m_MemberName;
	float m_Priority = 0.0f;
	int m_Step = 1;
	bool m_Horizontal = false;
};
