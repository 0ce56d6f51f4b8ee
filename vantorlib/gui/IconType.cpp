/*
 * Collects an icon's keys from its ".gui" block and turns them into a CIcon. Reading fills the
 * members, which keep their defaults for absent keys; CreateControl later packs them into a
 * placement. One type can make many icons, since creating one changes nothing in it.
 */
#include "gui/IconType.h"

#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"
#include "gui/Icon.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CGuiType* CIconType::Make(CGuiManager& manager)
{
	return new CIconType(manager);
}

void CIconType::ReadMember(CScriptReader& reader, int keyword)
{
	// Needed for "3dposition", which reaches here as a number token.
	switch (GuiKeywordOf(reader, keyword))
	{
	case KEYWORD_SPRITETYPE:
	case KEYWORD_BUTTONMESH:
		reader.ReadString(m_SpriteName);
		break;
	case KEYWORD_POSITION:
		reader.ReadPoint(m_Position2D.x, m_Position2D.y);
		m_Is2D = true;
		break;
	case KEYWORD_3DPOSITION:
		reader.ReadVector3(m_Position3D);
		// With "position" 5 7 followed by "3dposition" 1 2 3 the icon is 3D at (1, 2, 3), and the
		// 2D point is kept but not used.
		m_Is2D = false;
		break;
	case KEYWORD_SCALE:
		reader.ReadFloat(m_Scale);
		break;
	case KEYWORD_ORIENTATION:
	{
		std::string name;
		reader.ReadString(name);
		m_Orientation = ParseOrientation(name);
		break;
	}
	case KEYWORD_FRAME:
		reader.ReadInt(m_Frame);
		break;
	case KEYWORD_ROTATION:
		reader.ReadFloat(m_Rotation);
		break;
	default:
		CGuiType::ReadMember(reader, keyword);
		break;
	}
}

CGuiObject* CIconType::CreateControl(EGuiKind, CScene* parent, SPoint area)
{
	CIcon::SPlacement placement;
	placement.twoDimensional = m_Is2D;
	placement.position = m_Is2D ? SVector3{static_cast<float>(m_Position2D.x), static_cast<float>(m_Position2D.y), 0.0f}
								: SVector3{m_Position3D[0], m_Position3D[1], m_Position3D[2]};
	placement.orientation = m_Orientation;
	placement.area = area;
	placement.scale = m_Scale;
	placement.rotation = m_Rotation;
	CGuiManager& manager = GetManager();
	// The scene is passed for 3D icons only. The kind asked for is not looked at: this type makes
	// an icon for any.
	auto* icon = new CIcon(manager.GetGraphics(), manager, m_SpriteName, m_Is2D ? nullptr : parent, placement, nullptr, this);
	// The placement carries no frame, so it is set once the icon exists.
	icon->SetFrame(m_Frame);
	return icon;
}
