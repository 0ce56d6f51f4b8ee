/*
 * Collects a list box's keys from a script and builds list boxes from them. ReadMember stores the
 * raw keys, Resolve must then run to turn the orientation name into a number and fill gaps from
 * the parents, and only after that does GetDefinition give the finished values that CreateListBox
 * hands on.
 */
#include "gui/ListBoxType.h"

#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"
#include "gui/GuiParentChain.h"
#include "gui/ListBox.h"
#include "gui/ScrollbarType.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	// One zero coordinate is enough to count as unset: (0, 40) is replaced by the ancestor's whole
	// point, not just its x.
	bool IsListBoxPointSet(SPoint point)
	{
		return point.x != 0 && point.y != 0;
	}
}

CGuiType* CListBoxType::Make(CGuiManager& manager)
{
	return new CListBoxType(manager);
}

void CListBoxType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_PARENT: reader.ReadString(m_Parent); break;
	case KEYWORD_ORIENTATION: reader.ReadString(m_OrientationName); break;
	case KEYWORD_BACKGROUND: reader.ReadString(m_Background); break;
	case KEYWORD_POSITION: reader.ReadPoint(m_Position.x, m_Position.y); break;
	case KEYWORD_OFFSET: reader.ReadPoint(m_Offset.x, m_Offset.y); break;
	case KEYWORD_SIZE: reader.ReadPoint(m_Size.x, m_Size.y); break;
	case KEYWORD_BORDERSIZE: reader.ReadPoint(m_BorderSize.x, m_BorderSize.y); break;
	case KEYWORD_SCROLLBARTYPE: reader.ReadString(m_ScrollbarType); break;
	case KEYWORD_ALLWAYSTRANSPARENT: reader.ReadBool(m_AllwaysTransparent); break;
	case KEYWORD_DROPDOWN: reader.ReadString(m_DropDown); break;
	case KEYWORD_HEADING: reader.ReadString(m_Heading); break;
	case KEYWORD_MEMBERNAME: reader.ReadString(m_MemberName); break;
	case KEYWORD_PRIORITY: reader.ReadFloat(m_Priority); break;
	// Both keys write m_Step, so the one read last stands.
	case KEYWORD_STEP:
	case KEYWORD_SPACING: reader.ReadInt(m_Step); break;
	case KEYWORD_HORIZONTAL: reader.ReadBool(m_Horizontal); break;
	default: CGuiType::ReadMember(reader, keyword); break;
	}
}

void CListBoxType::Resolve(CTernarySearchTree& types)
{
	// Only this type's own name is parsed; an ancestor's orientation is not taken over.
	m_Orientation = ParseOrientation(m_OrientationName);
	WalkGuiParents(*this, types, [this](const CListBoxType& ancestor) {
		CopyUnsetKeys(ancestor);
		return true;
	});
}

void CListBoxType::CopyUnsetKeys(const CListBoxType& ancestor)
{
	// A value already filled is left alone, so the ancestor visited first wins; a point that is
	// still unset after the copy is tried again with the next one.
	for (auto point : {&CListBoxType::m_Size, &CListBoxType::m_Position, &CListBoxType::m_BorderSize})
		if (!IsListBoxPointSet(this->*point))
			this->*point = ancestor.*point;
	if (m_Background.empty())
		m_Background = ancestor.m_Background;
}

SListBoxDefinition CListBoxType::GetDefinition() const
{
	SListBoxDefinition definition;
	definition.name = GetName();
	definition.background = m_Background;
	definition.position = m_Position;
	definition.offset = m_Offset;
	definition.size = m_Size;
	definition.borderSize = m_BorderSize;
	definition.orientation = m_Orientation;
	definition.allwaysTransparent = m_AllwaysTransparent;
	return definition;
}

CGuiObject* CListBoxType::CreateControl(EGuiKind kind, CScene*, SPoint)
{
	// The scene and area are ignored, and any other kind gets null.
	return kind == GUI_KIND_LISTBOX ? CreateListBox() : nullptr;
}

CListBox* CListBoxType::CreateListBox()
{
	CGuiManager& manager = GetManager();
	const SListBoxDefinition definition = GetDefinition();
	if (m_ScrollbarType.empty())
		return new CListBox(manager.GetGraphics(), manager, definition, nullptr, this);
	// The cast also gives null for a type of another kind, so a name that is known but is no
	// scrollbar type is logged too.
	const auto* scrollbarType = dynamic_cast<const CScrollbarType*>(manager.FindType(m_ScrollbarType));
	if (scrollbarType == nullptr)
	{
		LogUnresolvedName("scrollbarType", m_ScrollbarType);
		return new CListBox(manager.GetGraphics(), manager, definition, nullptr, this);
	}
	const SScrollbarDefinition scrollbar = scrollbarType->GetDefinition();
	return new CListBox(manager.GetGraphics(), manager, definition, &scrollbar, this);
}
