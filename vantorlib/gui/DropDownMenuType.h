// The type "dropDownMenuType": the heading, drop-down and background names of a drop-down menu with its place,
// size, priority and anchor; the background, place and size it leaves unset come from its "parent" chain.
#pragma once

#include <string>

#include "gui/GuiType.h"

class CDropDownMenu;

class CDropDownMenuType : public CGuiType
{
public:
	using CGuiType::CGuiType;

	static CGuiType* Make(CGuiManager& manager);

	// The menu's keys, then the base keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Takes the background, position and size it lacks from the parent chain (a point counts as set when neither
	// coordinate is 0), then numbers the orientation.
	void Resolve(CTernarySearchTree& types) override;
	// A menu of the type, hidden and without entries; the caller registers it with the manager.
	CDropDownMenu* CreateMenu();

	const std::string& GetParentName() const { return m_Parent; }
	const std::string& GetBackground() const { return m_Background; }
	const std::string& GetDropDown() const { return m_DropDown; }
	const std::string& GetHeading() const { return m_Heading; }
	SPoint GetPosition() const { return m_Position; }
	SPoint GetSize() const { return m_Size; }
	float GetPriority() const { return m_Priority; }
	int GetOrientation() const { return m_Orientation; }

private:
	bool HasEveryInheritedKey() const;
	void CopyUnsetKeys(const CDropDownMenuType& ancestor);

	std::string m_Parent;
	std::string m_Background;
	std::string m_DropDown;
	std::string m_Heading;
	SPoint m_Position;
	SPoint m_Size;
	float m_Priority = 0.0f;
	std::string m_OrientationName = "UPPER_LEFT";
	int m_Orientation = 0;
};
