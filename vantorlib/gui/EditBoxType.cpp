#include "gui/EditBoxType.h"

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

CEditBoxType::SDefinition CEditBoxType::GetDefinition(SPoint area) const
{
	return {GetName(), m_TextureFile, m_Font, UnpackPoint(PackPoint(m_Position)), m_Text, UnpackPoint(PackPoint(m_Size)), m_Cursor, m_Orientation,
		m_BorderSize, area};
}

CGuiObject* CEditBoxType::CreateControl(EGuiKind kind, CScene*, SPoint)
{
	return kind == GUI_KIND_EDITBOX ? ReportNoControl("edit box") : nullptr;
}
