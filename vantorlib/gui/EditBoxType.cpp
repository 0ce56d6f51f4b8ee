/*
 * Reads an edit box type key by key and turns it into controls. The orientation arrives as a name
 * and gets its number only in Resolve, so a box made before that is built with orientation 0.
 * GetDefinition gathers the members into one value, and CreateEditBox hands it to the new box with
 * the type itself.
 */
#include "gui/EditBoxType.h"

#include "gui/EditBox.h"
#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"
#include "gui/GuiPoint.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CGuiType* CEditBoxType::Make(CGuiManager& manager)
{
	return new CEditBoxType(manager);
}

void CEditBoxType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_TEXTUREFILE:
		reader.ReadString(m_TextureFile);
		break;
	case KEYWORD_FONT:
		reader.ReadString(m_Font);
		break;
	case KEYWORD_TEXT:
		reader.ReadString(m_Text);
		m_Text = Localise(m_Text);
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
	case KEYWORD_CURSOR:
		reader.ReadPoint(m_Cursor.x, m_Cursor.y);
		break;
	case KEYWORD_ORIENTATION:
		reader.ReadString(m_OrientationName);
		break;
	default:
		CGuiType::ReadMember(reader, keyword);
		break;
	}
}

void CEditBoxType::Resolve(CTernarySearchTree&)
{
	m_Orientation = ParseOrientation(m_OrientationName);
}

SEditBoxDefinition CEditBoxType::GetDefinition() const
{
	// The values follow the order of SEditBoxDefinition's fields; a field inserted there must be
	// inserted here too.
	return {GetName(), m_Font, m_TextureFile, UnpackPoint(PackPoint(m_Position)), UnpackPoint(PackPoint(m_Size)), m_BorderSize, m_Text,
		m_Orientation, m_Cursor};
}

CGuiObject* CEditBoxType::CreateControl(EGuiKind kind, CScene*, SPoint area)
{
	// A window skips a null answer and goes on with its next child.
	return kind == GUI_KIND_EDITBOX ? CreateEditBox(area) : nullptr;
}

CEditBox* CEditBoxType::CreateEditBox(SPoint area)
{
	CGuiManager& manager = GetManager();
	// No render parent yet: a window hangs the box under its root afterwards, through
	// SetRenderParent.
	return new CEditBox(manager.GetGraphics(), manager, GetDefinition(), nullptr, area, this);
}
