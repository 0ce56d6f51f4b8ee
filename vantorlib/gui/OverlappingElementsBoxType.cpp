/*
 * Fills a set of members from script keys and turns them into overlapping boxes. ReadMember stores
 * one value per call and passes keys it does not know to the base type; GetDefinition then bundles
 * the members for CreateBox, so a box gets the values read up to that moment. A key left out keeps
 * its default from the header.
 */
#include "gui/OverlappingElementsBoxType.h"

#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CGuiType* COverlappingElementsBoxType::Make(CGuiManager& manager)
{
	return new COverlappingElementsBoxType(manager);
}

void COverlappingElementsBoxType::ReadMember(CScriptReader& reader, int keyword)
{
	std::string orientation;
	switch (keyword)
	{
	case KEYWORD_PARENT:
		reader.ReadString(m_Parent);
		break;
	case KEYWORD_POSITION:
		reader.ReadPoint(m_Position.x, m_Position.y);
		break;
	case KEYWORD_SIZE:
		reader.ReadPoint(m_Size.x, m_Size.y);
		break;
	case KEYWORD_ORIENTATION:
		reader.ReadString(orientation);
		m_Orientation = ParseOrientation(orientation);
		break;
	case KEYWORD_FORMAT:
		ReadFormat(reader);
		break;
	case KEYWORD_SPACING:
		reader.ReadInt(m_Spacing);
		break;
	case KEYWORD_FIRST_ON_TOP:
		reader.ReadBool(m_FirstOnTop);
		break;
	default:
		CGuiType::ReadMember(reader, keyword);
		break;
	}
}

// Matches lower case only; any other word leaves the alignment as it was.
void COverlappingElementsBoxType::ReadFormat(CScriptReader& reader)
{
	std::string word;
	reader.ReadString(word);
	if (word == "centre" || word == "center")
		m_Format = FORMAT_CENTRE;
	else if (word == "right")
		m_Format = FORMAT_RIGHT;
	else if (word == "left")
		m_Format = FORMAT_LEFT;
}

SOverlappingBoxDefinition COverlappingElementsBoxType::GetDefinition() const
{
	// The values must follow the struct's member order: format and orientation are both int, so a
	// swap would still compile.
	return {GetName(), m_Position, m_Size, m_Format, m_Orientation, m_Spacing, m_FirstOnTop};
}

CGuiObject* COverlappingElementsBoxType::CreateControl(EGuiKind kind, CScene*, SPoint)
{
	return kind == GUI_KIND_OVERLAPPING_BOX ? CreateBox() : nullptr;
}

COverlappingElementsBox* COverlappingElementsBoxType::CreateBox()
{
	CGuiManager& manager = GetManager();
	return new COverlappingElementsBox(manager.GetGraphics(), manager, GetDefinition(), manager.GetScreenSize(), this);
}
