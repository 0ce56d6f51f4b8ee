/*
 * Reads the keys of a drop-down menu type from a script, fills gaps from its ancestors and creates
 * menus from the result. Reading comes first, then Resolve, then CreateMenu, because the menu
 * copies its position, size and names from the type when it is constructed. Only background,
 * position and size are inherited; heading, button, priority and orientation stay the type's own.
 */
#include "gui/DropDownMenuType.h"

#include "gui/DropDownMenu.h"
#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"
#include "gui/GuiParentChain.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	bool IsMenuPointSet(SPoint point)
	{
		// A point such as (0, 40) counts as unset, so an ancestor's point replaces both
		// coordinates, the 40 included.
		return point.x != 0 && point.y != 0;
	}
}

CGuiType* CDropDownMenuType::Make(CGuiManager& manager)
{
	return new CDropDownMenuType(manager);
}

void CDropDownMenuType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_PARENT:
		reader.ReadString(m_Parent);
		break;
	case KEYWORD_BACKGROUND:
		reader.ReadString(m_Background);
		break;
	case KEYWORD_DROPDOWN:
		reader.ReadString(m_DropDown);
		break;
	case KEYWORD_HEADING:
		reader.ReadString(m_Heading);
		break;
	case KEYWORD_POSITION:
		reader.ReadPoint(m_Position.x, m_Position.y);
		break;
	case KEYWORD_SIZE:
		reader.ReadPoint(m_Size.x, m_Size.y);
		break;
	case KEYWORD_PRIORITY:
		reader.ReadFloat(m_Priority);
		break;
	case KEYWORD_ORIENTATION:
		reader.ReadString(m_OrientationName);
		break;
	default:
		CGuiType::ReadMember(reader, keyword);
		break;
	}
}

bool CDropDownMenuType::HasEveryInheritedKey() const
{
	return !m_Background.empty() && IsMenuPointSet(m_Position) && IsMenuPointSet(m_Size);
}

void CDropDownMenuType::CopyUnsetKeys(const CDropDownMenuType& ancestor)
{
	// Only gaps are filled, so a value taken from one ancestor is not overwritten by the next one
	// visited.
	if (m_Background.empty())
		m_Background = ancestor.m_Background;
	if (!IsMenuPointSet(m_Position))
		m_Position = ancestor.m_Position;
	if (!IsMenuPointSet(m_Size))
		m_Size = ancestor.m_Size;
}

void CDropDownMenuType::Resolve(CTernarySearchTree& types)
{
	if (!HasEveryInheritedKey())
		WalkGuiParents(*this, types, [this](const CDropDownMenuType& ancestor) {
			CopyUnsetKeys(ancestor);
			return !HasEveryInheritedKey();
		});
	// The name is turned into its number here rather than while reading, so the default name is
	// converted too when the script gives none.
	m_Orientation = ParseOrientation(m_OrientationName);
}

CDropDownMenu* CDropDownMenuType::CreateMenu()
{
	CGuiManager& manager = GetManager();
	return new CDropDownMenu(manager.GetGraphics(), manager, *this);
}
