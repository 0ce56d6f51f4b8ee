/*
 * Reads the keys of a 3D button type, fills the gaps from its ancestors and builds buttons from
 * the result. The order matters: ReadMember stores the raw keys, Resolve then completes them, and
 * only after that does GetDefinition give the full set that Create3DButton hands to a button.
 * Texts stay localisation keys until GetDefinition, which looks them up anew on each call.
 */
#include "gui/3dButtonType.h"

#include "gui/3DButton.h"
#include "gui/GuiManager.h"
#include "gui/GuiParentChain.h"
#include "gui/GuiPoint.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	const char* const THREED_NO_TOOLTIP = "NOTOOLTIP";
	const char* const THREED_TOOLTIP_PLACEHOLDER = "Please add Text";
	const char* const THREED_DELAYED_TOOLTIP_PLACEHOLDER = "Please add Text To the delayTooltip";
}

CGuiType* C3dButtonType::Make(CGuiManager& manager)
{
	return new C3dButtonType(manager);
}

void C3dButtonType::ReadMember(CScriptReader& reader, int keyword)
{
	// The keyword is translated first, and the cases test the result; the base class gets the
	// original keyword, not the translated one.
	switch (GuiKeywordOf(reader, keyword))
	{
	case KEYWORD_BUTTONMESH:
		reader.ReadString(m_ButtonMesh);
		break;
	case KEYWORD_TEXTUREFILE:
		reader.ReadString(m_TextureFile);
		break;
	case KEYWORD_PARENT:
		reader.ReadString(m_Parent);
		break;
	case KEYWORD_TOOLTIP:
		reader.ReadString(m_Tooltip);
		break;
	case KEYWORD_TOOLTIPTEXT:
		reader.ReadString(m_TooltipText);
		break;
	case KEYWORD_DELAYEDTOOLTIPTEXT:
		reader.ReadString(m_DelayedTooltipText);
		break;
	case KEYWORD_BUTTONTEXT:
		reader.ReadString(m_ButtonText);
		break;
	case KEYWORD_BUTTONFONT:
		reader.ReadString(m_ButtonFont);
		break;
	case KEYWORD_POSITION:
		reader.ReadPoint(m_Position.x, m_Position.y);
		break;
	case KEYWORD_3DPOSITION:
	{
		// Zeroed first, so the vector starts from a known value before the reader fills it.
		float position[3] = {0.0f, 0.0f, 0.0f};
		reader.ReadVector3(position);
		m_Position3D = {position[0], position[1], position[2]};
		break;
	}
	default:
		CGuiType::ReadMember(reader, keyword);
		break;
	}
}

bool C3dButtonType::HasEveryInheritedKey() const
{
	// Tells Resolve both whether to start the walk and when to stop it. The texture file and the
	// 3D position are not asked for, as they are not inherited. The parent name is, but Resolve
	// returns early when it is empty, so it never holds up a walk.
	return m_Position.x >= 0 && m_Position.y >= 0 && !m_ButtonFont.empty() && !m_ButtonText.empty() && !m_Tooltip.empty() &&
		   !m_DelayedTooltipText.empty() && !m_TooltipText.empty() && !m_Parent.empty() && !m_ButtonMesh.empty();
}

void C3dButtonType::CopyUnsetKeys(const C3dButtonType& ancestor)
{
	// The position is taken as a pair: (-1, 40) is replaced as a whole by the ancestor's, and the
	// 40 is lost. Zero counts as set.
	if (m_Position.x < 0 || m_Position.y < 0)
		m_Position = ancestor.m_Position;
	// Only empty keys are filled, so the first ancestor visited that has a key decides it and
	// later ones cannot overwrite it. A new inheritable string key must be added both here and in
	// HasEveryInheritedKey.
	for (auto member : {&C3dButtonType::m_ButtonFont, &C3dButtonType::m_ButtonText, &C3dButtonType::m_Tooltip,
			 &C3dButtonType::m_DelayedTooltipText, &C3dButtonType::m_TooltipText, &C3dButtonType::m_ButtonMesh})
		if ((this->*member).empty())
			this->*member = ancestor.*member;
}

void C3dButtonType::Resolve(CTernarySearchTree& types)
{
	// A type without a parent leaves here with its keys as read, before the placeholders below.
	if (HasEveryInheritedKey() || m_Parent.empty())
		return;
	WalkGuiParents(*this, types, [this](const C3dButtonType& ancestor) {
		CopyUnsetKeys(ancestor);
		// The walk goes on while a key is still missing. A button with a texture and no text
		// anywhere in its chain therefore looks at every ancestor.
		return !HasEveryInheritedKey();
	});
	if (m_Tooltip.empty())
		m_Tooltip = THREED_NO_TOOLTIP;
	if (m_TooltipText.empty())
		m_TooltipText = THREED_TOOLTIP_PLACEHOLDER;
	if (m_DelayedTooltipText.empty())
		m_DelayedTooltipText = THREED_DELAYED_TOOLTIP_PLACEHOLDER;
}

SButtonDefinition C3dButtonType::GetDefinition() const
{
	SButtonDefinition definition;
	definition.name = GetName();
	// Packing and unpacking keeps the low 16 bits of each coordinate: an x of 70000 comes out as
	// 4464.
	definition.position = UnpackPoint(PackPoint(m_Position));
	definition.buttonText = Localise(m_ButtonText);
	definition.buttonFont = m_ButtonFont;
	definition.tooltip = m_Tooltip;
	definition.tooltipText = Localise(m_TooltipText);
	definition.delayedTooltipText = Localise(m_DelayedTooltipText);
	definition.buttonMesh = m_ButtonMesh;
	definition.textureFile = m_TextureFile;
	definition.position3D = m_Position3D;
	return definition;
}

CGuiObject* C3dButtonType::CreateControl(EGuiKind kind, CScene* parent, SPoint)
{
	// Any other kind gives null, which the caller must expect.
	return kind == GUI_KIND_THREED_BUTTON ? Create3DButton(parent) : nullptr;
}

C3DButton* C3dButtonType::Create3DButton(CScene* parent)
{
	CGuiManager& manager = GetManager();
	// The button gets its own copy of the definition and this type as its type. It is returned as
	// a plain new object that the type keeps no hold of.
	return new C3DButton(manager.GetGraphics(), manager, GetDefinition(), parent != nullptr ? *parent : manager.GetScene(), this);
}
