/*
 * Reads a window type from script, keeps the child types nested in its block, fills unset keys
 * from its parents and makes windows from the result. ReadMember sends each nested block to
 * ReadNestedType, which takes ownership of the child type, enters it by name and lists it by kind.
 * Resolve has to follow the reading, because it works on the finished name dictionary and child
 * lists.
 */
#include "gui/WindowType.h"

#include <algorithm>
#include <set>

#include "core/Log.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"
#include "gui/ThreeDGuiType.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	// The kind of child a nested block of a window type declares; GUI_KIND_DECLARED for any other key.
	EGuiKind NestedKindOf(int keyword)
	{
		switch (keyword)
		{
		case KEYWORD_GUIBUTTONTYPE:
			return GUI_KIND_BUTTON;
		case KEYWORD_MULTISPRITEBUTTONTYPE:
			return GUI_KIND_MULTISPRITE_BUTTON;
		case KEYWORD_3DBUTTONTYPE:
			return GUI_KIND_THREED_BUTTON;
		case KEYWORD_TEXTBOXTYPE:
			return GUI_KIND_TEXTBOX;
		case KEYWORD_INSTANTTEXTBOXTYPE:
			return GUI_KIND_INSTANT_TEXTBOX;
		case KEYWORD_SCROLLBARTYPE:
			return GUI_KIND_SCROLLBAR;
		case KEYWORD_EDITBOXTYPE:
			return GUI_KIND_EDITBOX;
		case KEYWORD_ICONTYPE:
			return GUI_KIND_ICON;
		case KEYWORD_CHECKBOXTYPE:
			return GUI_KIND_CHECKBOX;
		case KEYWORD_WINDOWTYPE:
			return GUI_KIND_WINDOW;
		case KEYWORD_LISTBOXTYPE:
			return GUI_KIND_LISTBOX;
		case KEYWORD_THREEDGUITYPE:
			return GUI_KIND_THREED_GUI;
		case KEYWORD_OVERLAPPINGELEMENTSBOXTYPE:
			return GUI_KIND_OVERLAPPING_BOX;
		default:
			// This value is also the length of m_ChildNames, so it must never be used as an index
			// there.
			return GUI_KIND_DECLARED;
		}
	}

	// One zero coordinate makes the whole pair count as unset: a position of (0, 40) can be
	// replaced by an ancestor's, both numbers together.
	bool IsSet(SPoint point)
	{
		return point.x != 0 && point.y != 0;
	}

	CWindowType* WindowTypeIn(const CTernarySearchTree& types, const std::string& name)
	{
		// The tree stores plain values that were cast from CGuiType pointers, so they must be cast
		// back to exactly that type before dynamic_cast may test for a window type. A name that is
		// not found, or belongs to another kind of type, gives null.
		return dynamic_cast<CWindowType*>(reinterpret_cast<CGuiType*>(types.Find(name)));
	}
}

CWindowType::CWindowType(CGuiManager& manager) : CGuiType(manager)
{
}

CWindowType::~CWindowType() = default;

CGuiType* CWindowType::Make(CGuiManager& manager)
{
	return new CWindowType(manager);
}

void CWindowType::ReadMember(CScriptReader& reader, int keyword)
{
	keyword = GuiKeywordOf(reader, keyword);
	const EGuiKind kind = NestedKindOf(keyword);
	// A child keyword opens a nested type only when a brace follows; with a plain value it goes
	// through the switch below like other keys.
	if (kind != GUI_KIND_DECLARED && reader.GetValueType() == TOKEN_OPEN_BRACE)
	{
		ReadNestedType(reader, keyword, kind);
		return;
	}
	std::string text;
	switch (keyword)
	{
	case KEYWORD_PARENT:
		reader.ReadString(m_Parent);
		break;
	case KEYWORD_BACKGROUND:
		reader.ReadString(m_Background);
		break;
	case KEYWORD_POSITION:
		reader.ReadPoint(m_Position.x, m_Position.y);
		break;
	case KEYWORD_SIZE:
		reader.ReadPoint(m_Size.x, m_Size.y);
		break;
	case KEYWORD_ORIENTATION:
		reader.ReadString(text);
		m_Orientation = ParseOrientation(text);
		break;
	case KEYWORD_MOVEABLE:
		reader.ReadInt(m_Moveable);
		break;
	case KEYWORD_FULLSCREEN:
		reader.ReadBool(m_FullScreen);
		break;
	case KEYWORD_CLICK_TO_FRONT:
		reader.ReadBool(m_ClickToFront);
		break;
	case KEYWORD_UPSOUND:
		reader.ReadString(m_UpSound);
		break;
	case KEYWORD_DOWNSOUND:
		reader.ReadString(m_DownSound);
		break;
	case KEYWORD_VERTICALSCROLLBAR:
		reader.ReadString(m_VerticalScrollbar);
		break;
	case KEYWORD_HORIZONTALSCROLLBAR:
		reader.ReadString(m_HorizontalScrollbar);
		break;
	case KEYWORD_HORIZONTALBORDER:
		reader.ReadString(m_HorizontalBorder);
		break;
	case KEYWORD_VERTICALBORDER:
		reader.ReadString(m_VerticalBorder);
		break;
	case KEYWORD_PRIORITY:
		// Kept by the files for the tools that order windows; the game does not use it.
		reader.SkipValue();
		break;
	default:
		CGuiType::ReadMember(reader, keyword);
		break;
	}
}

CGuiType* CWindowType::CreateNestedType(CScriptReader& reader, int keyword, EGuiKind kind)
{
	switch (kind)
	{
	case GUI_KIND_THREED_GUI:
		return new CThreeDGuiType(GetManager());
	case GUI_KIND_MULTISPRITE_BUTTON:
	case GUI_KIND_CHECKBOX:
		// Multi-sprite buttons and checkboxes are described by the plain button type, so its
		// keyword is used to make them; the kind they were declared with survives in the child
		// lists.
		return GetManager().CreateType(reader, KEYWORD_GUIBUTTONTYPE);
	default:
		return GetManager().CreateType(reader, keyword);
	}
}

void CWindowType::ReadNestedType(CScriptReader& reader, int keyword, EGuiKind kind)
{
	std::unique_ptr<CGuiType> type(CreateNestedType(reader, keyword, kind));
	if (!type)
		return;
	type->SetSourceFile(GetSourceFile());
	reader.ReadObject(*type);
	// The name is known only once the block has been read, so entering the type under it comes
	// after ReadObject. The dictionary holds a bare pointer; m_NestedTypes is the owner.
	m_NestedByName.Add(type->GetName(), reinterpret_cast<CTernarySearchTree::Value>(type.get()));
	m_ChildNames[kind].push_back(type->GetName());
	if (kind != GUI_KIND_MULTISPRITE_BUTTON)
		m_DeclarationOrder.push_back({type->GetName(), kind});
	// The move comes last because it empties the local pointer that the lines above still use.
	m_NestedTypes.push_back(std::move(type));
}

void CWindowType::Resolve(CTernarySearchTree& types)
{
	for (const auto& nested : m_NestedTypes)
		nested->Resolve(m_NestedByName);
	// This runs before inheritance, so only a background named by this type itself is taken out of
	// its lists.
	DropBackgroundFromLists();
	InheritFromParents(types);
	// Coming after the parent walk, the screen's size replaces both an own and an inherited size.
	if (m_FullScreen)
		m_Size = GetManager().GetScreenSize();
}

void CWindowType::DropBackgroundFromLists()
{
	if (m_Background.empty())
		return;
	for (EGuiKind kind : {GUI_KIND_BUTTON, GUI_KIND_MULTISPRITE_BUTTON})
		std::erase(m_ChildNames[kind], m_Background);
	// Multi-sprite buttons never enter the declaration order, so only the plain button kind has to
	// be matched here.
	std::erase_if(m_DeclarationOrder,
		[this](const SDeclaredChild& child) { return child.kind == GUI_KIND_BUTTON && child.name == m_Background; });
}

// Lets the parent walk stop as soon as an ancestor has nothing left to give; other keys, such as
// sounds and scrollbars, are not inherited.
bool CWindowType::HasEveryInheritedKey() const
{
	return IsSet(m_Size) && IsSet(m_Position) && !m_Background.empty() && !m_VerticalBorder.empty() && !m_HorizontalBorder.empty();
}

// Called from the nearest ancestor outwards, so a key filled by a near one counts as set and a
// farther one cannot replace it.
void CWindowType::CopyUnsetKeys(const CWindowType& ancestor)
{
	if (!IsSet(m_Size))
		m_Size = ancestor.m_Size;
	if (!IsSet(m_Position))
		m_Position = ancestor.m_Position;
	for (auto member : {&CWindowType::m_Background, &CWindowType::m_VerticalBorder, &CWindowType::m_HorizontalBorder})
		if ((this->*member).empty())
			this->*member = ancestor.*member;
}

void CWindowType::InheritFromParents(CTernarySearchTree& types)
{
	// Starting with this type in the set also catches a type that names itself. With A naming B
	// and B naming A, the walk from A copies from B, meets A again and stops with a log line; what
	// B gave is kept.
	std::set<const CWindowType*> visited = {this};
	std::string name = m_Parent;
	while (!name.empty() && !HasEveryInheritedKey())
	{
		const CWindowType* ancestor = WindowTypeIn(types, name);
		if (ancestor == nullptr)
		{
			LogParentProblem("names no window type", name);
			return;
		}
		if (!visited.insert(ancestor).second)
		{
			LogParentProblem("comes round again at", name);
			return;
		}
		CopyUnsetKeys(*ancestor);
		name = ancestor->m_Parent;
	}
}

void CWindowType::LogParentProblem(const std::string& problem, const std::string& name) const
{
	CLog("windowtype", __LINE__, LOG_VANTOR_ERROR)
		<< "The parent chain of window type " << GetName() << " (" << GetSourceFile() << ") " << problem << " \"" << name << "\"" << std::endl;
}

CGuiObject* CWindowType::CreateControl(EGuiKind kind, CScene* parent, SPoint area)
{
	return kind == GUI_KIND_WINDOW ? CreateWindow(parent, area) : nullptr;
}

CFixedWindow* CWindowType::CreateWindow(CScene* parent, SPoint area, C2DObject* layer)
{
	return new CFixedWindow(*this, GetManager(), parent, area, layer);
}

CGuiType* CWindowType::FindNestedType(const std::string& name) const
{
	return reinterpret_cast<CGuiType*>(m_NestedByName.Find(name));
}

// Looks just one level up: a child nested in the parent's own parent is not found. The parent is
// looked up by name in the manager at each call, so this does not depend on Resolve.
CGuiType* CWindowType::FindChildType(const std::string& name) const
{
	if (CGuiType* own = FindNestedType(name))
		return own;
	if (m_Parent.empty())
		return nullptr;
	const CWindowType* parent = dynamic_cast<const CWindowType*>(GetManager().FindType(m_Parent));
	return parent != nullptr ? parent->FindNestedType(name) : nullptr;
}
