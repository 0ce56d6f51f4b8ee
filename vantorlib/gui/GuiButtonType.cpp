/*
 * Collects a button type's script keys and builds several kinds of control from them. ReadMember
 * fills the members, Resolve then completes them from the parent chain and turns the orientation
 * name into a number, and only after that should controls be created. Most controls receive a copy
 * of the settings through GetDefinition, so one type can build many controls; CreateButton passes
 * its few values directly.
 */
#include "gui/GuiButtonType.h"

#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/GuiButton.h"
#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"
#include "gui/GuiParentChain.h"
#include "gui/GuiPoint.h"
#include "gui/MultiSpriteButton.h"
#include "gui/TooltipButton.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	// These stand in for missing tooltip keys and pass through Localise in GetDefinition just as
	// real keys do.
	const char* const BUTTON_TOOLTIP_PLACEHOLDER = "Please add Text";
	const char* const BUTTON_DELAYED_TOOLTIP_PLACEHOLDER = "Please add Text To the delayTooltip";
}

CGuiType* CGuiButtonType::Make(CGuiManager& manager)
{
	return new CGuiButtonType(manager);
}

void CGuiButtonType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_UPSPRITE:
		reader.ReadString(m_UpSprite);
		break;
	case KEYWORD_DOWNSPRITE:
		reader.ReadString(m_DownSprite);
		break;
	case KEYWORD_OVERSPRITE:
		reader.ReadString(m_OverSprite);
		break;
	case KEYWORD_DISSABLESPRITE:
		reader.ReadString(m_DissableSprite);
		break;
	case KEYWORD_QUADTEXTURESPRITE:
	case KEYWORD_SPRITETYPE:
		reader.ReadString(m_QuadTextureSprite);
		break;
	case KEYWORD_BUTTONFONT:
	case KEYWORD_ORIGO:
		reader.ReadString(m_ButtonFont);
		break;
	case KEYWORD_BUTTONTEXT:
		reader.ReadString(m_ButtonText);
		// Localised at once, unlike the tooltip texts, which stay keys until GetDefinition because
		// descendants may still copy them.
		m_ButtonText = Localise(m_ButtonText);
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
	case KEYWORD_PARENT:
		reader.ReadString(m_Parent);
		break;
	case KEYWORD_UPSOUND:
		reader.ReadString(m_UpSound);
		break;
	case KEYWORD_DOWNSOUND:
		reader.ReadString(m_DownSound);
		break;
	case KEYWORD_OVERSOUND:
		reader.ReadString(m_OverSound);
		break;
	case KEYWORD_CLICKSOUND:
		reader.ReadString(m_ClickSound);
		break;
	case KEYWORD_SHORTCUT:
		reader.ReadString(m_Shortcut);
		break;
	case KEYWORD_LUACLICK:
		reader.ReadString(m_LuaClick);
		break;
	case KEYWORD_POSITION:
		reader.ReadPoint(m_Position.x, m_Position.y);
		break;
	case KEYWORD_SIZE:
		reader.ReadPoint(m_Size.x, m_Size.y);
		break;
	case KEYWORD_BORDERSIZE:
		reader.ReadPoint(m_BorderSize.x, m_BorderSize.y);
		break;
	case KEYWORD_SCALE:
		reader.ReadFloat(m_Scale);
		break;
	case KEYWORD_ROTATION:
		reader.ReadFloat(m_Rotation);
		break;
	case KEYWORD_FORMAT:
		ReadTextFormat(reader, m_Format);
		break;
	case KEYWORD_ORIENTATION:
		// Only the name is kept here; m_Orientation stays 0 until Resolve parses it.
		reader.ReadString(m_OrientationName);
		break;
	default:
		CGuiType::ReadMember(reader, keyword);
		break;
	}
}

// The parent name is part of the test but is never copied, so a type without a parent never counts
// as complete. Within the walk the parent is known to be set, and the result depends on the other
// three keys.
bool CGuiButtonType::HasEveryInheritedKey() const
{
	return !m_DelayedTooltipText.empty() && !m_TooltipText.empty() && !m_Parent.empty() && !m_QuadTextureSprite.empty();
}

// A filled member is never overwritten, so the nearest ancestor wins: if the parent has tooltip
// text "P" and the grandparent "G", the type keeps "P". Sounds, fonts, texts and sizes are not
// inherited.
void CGuiButtonType::CopyUnsetKeys(const CGuiButtonType& ancestor)
{
	for (auto member : {&CGuiButtonType::m_DelayedTooltipText, &CGuiButtonType::m_TooltipText, &CGuiButtonType::m_QuadTextureSprite})
		if ((this->*member).empty())
			this->*member = ancestor.*member;
}

void CGuiButtonType::Resolve(CTernarySearchTree& types)
{
	// Without a parent the whole block is skipped, so such a type keeps empty tooltips and gets no
	// placeholder.
	if (!HasEveryInheritedKey() && !m_Parent.empty())
	{
		WalkGuiParents(*this, types, [this](const CGuiButtonType& ancestor) {
			CopyUnsetKeys(ancestor);
			// The result asks for the next ancestor as long as a key is still missing.
			return !HasEveryInheritedKey();
		});
		// Filled only after the walk; an earlier placeholder would look like a set key and block
		// the ancestors' texts. A sprite type that is still empty stays empty.
		if (m_TooltipText.empty())
			m_TooltipText = BUTTON_TOOLTIP_PLACEHOLDER;
		if (m_DelayedTooltipText.empty())
			m_DelayedTooltipText = BUTTON_DELAYED_TOOLTIP_PLACEHOLDER;
	}
	m_Orientation = ParseOrientation(m_OrientationName);
}

SButtonDefinition CGuiButtonType::GetDefinition() const
{
	SButtonDefinition definition;
	definition.name = GetName();
	// Packed and unpacked as in CreateButton, so both ways of building a control place it alike;
	// GetPosition returns the point as it was read.
	definition.position = UnpackPoint(PackPoint(m_Position));
	definition.size = m_Size;
	definition.spriteType = m_QuadTextureSprite;
	definition.buttonText = m_ButtonText;
	definition.buttonFont = m_ButtonFont;
	definition.format = m_Format;
	definition.borderSize = m_BorderSize;
	definition.orientation = m_Orientation;
	definition.rotation = m_Rotation;
	definition.scale = m_Scale;
	definition.shortcut = m_Shortcut;
	definition.tooltip = m_Tooltip;
	// The localised texts go into the copy only, so the type keeps its keys for GetTooltipKey and
	// GetDelayedTooltipKey. The separate m_Tooltip is handed over as it was read.
	definition.tooltipText = Localise(m_TooltipText);
	definition.delayedTooltipText = Localise(m_DelayedTooltipText);
	definition.overSound = m_OverSound;
	definition.downSound = m_DownSound;
	definition.upSound = m_UpSound;
	definition.clickSound = m_ClickSound;
	return definition;
}

// Controls start without a render parent. The area reaches only buttons and check boxes, the scene
// is not used, and a kind this type cannot build gives null, which the caller must expect.
CGuiObject* CGuiButtonType::CreateControl(EGuiKind kind, CScene*, SPoint area)
{
	CGuiManager& manager = GetManager();
	switch (kind)
	{
	case GUI_KIND_BUTTON:
		return new CGuiButton(manager.GetGraphics(), manager, GetDefinition(), nullptr, area, this);
	case GUI_KIND_CHECKBOX:
		return CreateCheckBox(area);
	case GUI_KIND_MULTISPRITE_BUTTON:
		return new CMultiSpriteButton(manager.GetGraphics(), manager, GetDefinition(), nullptr, this);
	case GUI_KIND_BACKGROUND:
		return CreateButton();
	default:
		return nullptr;
	}
}

CCheckBox* CGuiButtonType::CreateCheckBox(SPoint area)
{
	CGuiManager& manager = GetManager();
	return new CCheckBox(manager.GetGraphics(), manager, GetDefinition(), nullptr, area, this);
}

// Passes only the sprite type, tooltip and position as values; anything else the button needs has
// to come from the type pointer.
CButton* CGuiButtonType::CreateButton()
{
	CGuiManager& manager = GetManager();
	return new CButton(nullptr, this, manager.GetGraphics(), manager, m_QuadTextureSprite, m_Tooltip, UnpackPoint(PackPoint(m_Position)));
}

CTooltipButton* CGuiButtonType::CreateTooltipButton(CRenderObject* renderParent)
{
	CGuiManager& manager = GetManager();
	return new CTooltipButton(manager.GetGraphics(), manager, GetDefinition(), renderParent, this);
}
