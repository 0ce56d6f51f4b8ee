/*
 * Reads a scrollbar type from script, completes it from its ancestors and turns it into the
 * definition that scrollbars are built from. ReadMember stores the parts only as names. Resolve
 * then fills the unset keys and remembers the parent found beside this type, so it has to run
 * before GetDefinition for inherited values to count. GetDefinition looks the names up as nested
 * button and icon types and copies out what they hold, and CreateScrollbar passes the result to a
 * new scrollbar.
 */
#include "gui/ScrollbarType.h"

#include <memory>

#include "core/Clock.h"
#include "core/FixedPoint.h"
#include "gui/GuiButtonType.h"
#include "gui/GuiManager.h"
#include "gui/GuiParentChain.h"
#include "gui/IconType.h"
#include "gui/Scrollbar.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	// The value of "horizontal" that counts as unset, so that a parent's is taken.
	constexpr int UnsetScrollbarLayout = -10;

	// One zero coordinate is enough to make the whole point unset: (0, 20) gives way to an
	// ancestor's (5, 30) in both coordinates.
	bool IsScrollbarPointSet(SPoint point)
	{
		return point.x != 0 && point.y != 0;
	}

	// Keeps the limit as the raw fixed-point integer, the form the definition carries, so 2.5 is
	// stored as 2500.
	void ReadScrollbarLimit(CScriptReader& reader, int32_t& limit)
	{
		CFixedPoint value;
		reader.ReadFixedPoint(value);
		limit = value.GetRaw();
	}
}

CGuiType* CScrollbarType::Make(CGuiManager& manager)
{
	return new CScrollbarType(manager);
}

void CScrollbarType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_GUIBUTTONTYPE:
	case KEYWORD_ICONTYPE:
		// The new nested type is handed over as a unique_ptr, so its ownership passes to the
		// dictionary along with the reading.
		m_NestedTypes.Read(std::unique_ptr<CGuiType>(GetManager().CreateType(reader, keyword)), reader, GetSourceFile());
		break;
	case KEYWORD_PARENT: reader.ReadString(m_Parent); break;
	case KEYWORD_SLIDER: reader.ReadString(m_Slider); break;
	case KEYWORD_TRACK: reader.ReadString(m_Track); break;
	case KEYWORD_LEFTBUTTON: reader.ReadString(m_LeftButton); break;
	case KEYWORD_RIGHTBUTTON: reader.ReadString(m_RightButton); break;
	case KEYWORD_POSITION: reader.ReadPoint(m_Position.x, m_Position.y); break;
	case KEYWORD_SIZE: reader.ReadPoint(m_Size.x, m_Size.y); break;
	case KEYWORD_BORDERSIZE: reader.ReadPoint(m_BorderSize.x, m_BorderSize.y); break;
	case KEYWORD_PRIORITY: reader.ReadFloat(m_Priority); break;
	case KEYWORD_MAXVALUE: reader.ReadFloat(m_MaxValue); break;
	case KEYWORD_MINVALUE: reader.ReadFloat(m_MinValue); break;
	case KEYWORD_STEPSIZE: reader.ReadFloat(m_StepSize); break;
	case KEYWORD_STARTVALUE: reader.ReadFloat(m_StartValue); break;
	case KEYWORD_HORIZONTAL: reader.ReadInt(m_Horizontal); break;
	case KEYWORD_LOCKABLE: reader.ReadBool(m_Lockable); break;
	case KEYWORD_DRAG: reader.ReadBool(m_Drag); break;
	case KEYWORD_RANGELIMITMIN: ReadScrollbarLimit(reader, m_RangeLimitMin); break;
	case KEYWORD_RANGELIMITMAX: ReadScrollbarLimit(reader, m_RangeLimitMax); break;
	case KEYWORD_RANGELIMITMINICON: reader.ReadString(m_RangeLimitMinIcon); break;
	case KEYWORD_RANGELIMITMAXICON: reader.ReadString(m_RangeLimitMaxIcon); break;
	case KEYWORD_USERANGELIMIT: reader.ReadBool(m_UseRangeLimit); break;
	default: CGuiType::ReadMember(reader, keyword); break;
	}
}

void CScrollbarType::Resolve(CTernarySearchTree& types)
{
	m_NestedTypes.ResolveAll();
	// The tree's result has to be cast back to CGuiType before the dynamic_cast can test its kind;
	// a parent of another kind leaves m_ScopeParent null.
	m_ScopeParent = m_Parent.empty() ? nullptr : dynamic_cast<const CScrollbarType*>(reinterpret_cast<CGuiType*>(types.Find(m_Parent)));
	if (HasEveryInheritedKey())
		return;
	// The callback returns true while a key is still unset. A key filled by one ancestor no longer
	// counts as unset, so a later one can't replace it.
	WalkGuiParents(*this, types, [this](const CScrollbarType& ancestor) {
		CopyUnsetKeys(ancestor);
		return !HasEveryInheritedKey();
	});
}

// A number that is meant to be 0, such as a minimum of 0, keeps this false, so ancestors are still
// consulted for it.
bool CScrollbarType::HasEveryInheritedKey() const
{
	return !m_Track.empty() && !m_Slider.empty() && !m_RightButton.empty() && !m_LeftButton.empty() && IsScrollbarPointSet(m_Position) &&
		m_Priority != 0.0f && IsScrollbarPointSet(m_Size) && IsScrollbarPointSet(m_BorderSize) && m_MaxValue != 0.0f && m_MinValue != 0.0f &&
		m_StepSize != 0.0f && m_StartValue != 0.0f && m_Horizontal != UnsetScrollbarLayout;
}

// With a minimum of 0 here and 10 in the ancestor, the result is 10. Lockable, drag, the range
// limits and their icons are not copied, so these stay as this type has them.
void CScrollbarType::CopyUnsetKeys(const CScrollbarType& ancestor)
{
	for (auto name : {&CScrollbarType::m_Track, &CScrollbarType::m_Slider, &CScrollbarType::m_RightButton, &CScrollbarType::m_LeftButton})
		if ((this->*name).empty())
			this->*name = ancestor.*name;
	for (auto point : {&CScrollbarType::m_Position, &CScrollbarType::m_Size, &CScrollbarType::m_BorderSize})
		if (!IsScrollbarPointSet(this->*point))
			this->*point = ancestor.*point;
	for (auto number : {&CScrollbarType::m_Priority, &CScrollbarType::m_MaxValue, &CScrollbarType::m_MinValue, &CScrollbarType::m_StepSize,
			 &CScrollbarType::m_StartValue})
		if (this->*number == 0.0f)
			this->*number = ancestor.*number;
	if (m_Horizontal == UnsetScrollbarLayout)
		m_Horizontal = ancestor.m_Horizontal;
}

CGuiType* CScrollbarType::FindPartType(const std::string& name) const
{
	if (CGuiType* own = m_NestedTypes.Find(name))
		return own;
	// The parent from Resolve comes first, because a type declared within a group may be one the
	// manager can't find by name. Only the parent's own nested types are searched, not those of
	// its parent in turn.
	const auto* parent = m_ScopeParent != nullptr ? m_ScopeParent : dynamic_cast<const CScrollbarType*>(GetManager().FindType(m_Parent));
	return parent != nullptr ? parent->m_NestedTypes.Find(name) : nullptr;
}

SButtonDefinition CScrollbarType::ButtonDefinitionOf(const std::string& name) const
{
	if (const auto* button = dynamic_cast<const CGuiButtonType*>(FindPartType(name)))
		return button->GetDefinition();
	LogUnresolvedName("button", name);
	return {};
}

// The slider and the track are declared as button types too, but only their sprite is used.
std::string CScrollbarType::SpriteOf(const std::string& name) const
{
	if (const auto* button = dynamic_cast<const CGuiButtonType*>(FindPartType(name)))
		return button->GetSpriteType();
	LogUnresolvedName("button", name);
	return {};
}

SScrollbarLimitIcon CScrollbarType::LimitIconOf(const std::string& name) const
{
	// A limit icon is optional, so an unnamed one returns before the lookup and nothing is logged;
	// its empty sprite name means no mark.
	if (name.empty())
		return {};
	if (const auto* icon = dynamic_cast<const CIconType*>(FindPartType(name)))
		return {icon->GetSpriteName(), icon->GetPosition2D()};
	LogUnresolvedName("icon", name);
	return {};
}

// The parts are looked up anew on each call, so a name that can't be resolved is logged again for
// every scrollbar made.
SScrollbarDefinition CScrollbarType::GetDefinition() const
{
	SScrollbarDefinition definition;
	definition.name = GetName();
	definition.leftButton = ButtonDefinitionOf(m_LeftButton);
	definition.rightButton = ButtonDefinitionOf(m_RightButton);
	definition.sliderSprite = SpriteOf(m_Slider);
	definition.trackSprite = SpriteOf(m_Track);
	definition.position = m_Position;
	definition.size = m_Size;
	definition.borderSize = m_BorderSize;
	definition.minValue = m_MinValue;
	definition.maxValue = m_MaxValue;
	definition.stepSize = m_StepSize;
	definition.startValue = m_StartValue;
	definition.horizontal = m_Horizontal;
	definition.lockable = m_Lockable;
	definition.drag = m_Drag;
	definition.rangeLimitMin = m_RangeLimitMin;
	definition.rangeLimitMax = m_RangeLimitMax;
	definition.useRangeLimit = m_UseRangeLimit;
	definition.rangeLimitMinIcon = LimitIconOf(m_RangeLimitMinIcon);
	definition.rangeLimitMaxIcon = LimitIconOf(m_RangeLimitMaxIcon);
	return definition;
}

CGuiObject* CScrollbarType::CreateControl(EGuiKind kind, CScene*, SPoint)
{
	// Any other kind yields null, and the scene and the point are ignored: the scrollbar takes its
	// place from its own definition.
	return kind == GUI_KIND_SCROLLBAR ? CreateScrollbar() : nullptr;
}

CScrollbar* CScrollbarType::CreateScrollbar()
{
	CGuiManager& manager = GetManager();
	return new CScrollbar(manager.GetGraphics(), manager, GetDefinition(), this);
}
