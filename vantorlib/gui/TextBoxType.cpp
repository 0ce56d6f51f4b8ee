/*
 * Reads a text box type from script and makes boxes from it. ReadMember collects the keys, Resolve
 * then turns the orientation's name into a number, and GetDefinition copies the result into the
 * struct a new box is built with. A definition taken before Resolve has orientation 0.
 */
#include "gui/TextBoxType.h"

#include <cstdint>

#include "graphics/TextBlock.h"
#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"
#include "gui/GuiPoint.h"
#include "gui/TextBox.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CTextBoxType::CTextBoxType(CGuiManager& manager) : CGuiType(manager)
{
}

CTextBoxType::~CTextBoxType() = default;

CGuiType* CTextBoxType::Make(CGuiManager& manager)
{
	return new CTextBoxType(manager);
}

void CTextBoxType::ReadMember(CScriptReader& reader, int keyword)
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
		// Localised once here, so the boxes get finished text.
		m_Text = Localise(m_Text);
		break;
	case KEYWORD_MAXWIDTH:
		reader.ReadInt(m_MaxWidth);
		break;
	case KEYWORD_MAXHEIGHT:
		reader.ReadInt(m_MaxHeight);
		break;
	case KEYWORD_POSITION:
		reader.ReadPoint(m_Position.x, m_Position.y);
		break;
	case KEYWORD_BORDERSIZE:
		reader.ReadPoint(m_BorderSize.x, m_BorderSize.y);
		break;
	case KEYWORD_FIXEDSIZE:
		reader.ReadBool(m_FixedSize);
		break;
	case KEYWORD_FORMAT:
		ReadTextFormat(reader, m_Format);
		break;
	case KEYWORD_ORIENTATION:
		reader.ReadString(m_OrientationName);
		break;
	case KEYWORD_TEXTBLOCK:
		// Each block sits on the heap, so the plain pointers handed out by GetDefinition stay
		// valid as the vector grows.
		m_TextBlocks.push_back(std::make_unique<CTextBlock>());
		reader.ReadObject(*m_TextBlocks.back());
		break;
	default:
		CGuiType::ReadMember(reader, keyword);
		break;
	}
}

void CTextBoxType::Resolve(CTernarySearchTree&)
{
	m_Orientation = ParseOrientation(m_OrientationName);
}

STextBoxDefinition CTextBoxType::GetDefinition() const
{
	STextBoxDefinition definition;
	definition.name = GetName();
	definition.font = m_Font;
	definition.textureFile = m_TextureFile;
	definition.position = UnpackPoint(PackPoint(m_Position));
	definition.format = m_Format;
	definition.borderSize = m_BorderSize;
	definition.text = m_Text;
	// The cast keeps the low 16 bits: 65546 becomes 10.
	definition.maxWidth = static_cast<uint16_t>(m_MaxWidth);
	definition.maxHeight = static_cast<uint16_t>(m_MaxHeight);
	definition.fixedSize = m_FixedSize;
	definition.orientation = m_Orientation;
	// The definition does not own the blocks, so this type must outlive its users' access to them.
	for (const auto& block : m_TextBlocks)
		definition.textBlocks.push_back(block.get());
	return definition;
}

CGuiObject* CTextBoxType::CreateControl(EGuiKind kind, CScene*, SPoint area)
{
	// A kind other than a text box gives null.
	return kind == GUI_KIND_TEXTBOX ? CreateTextBox(area) : nullptr;
}

CTextBox* CTextBoxType::CreateTextBox(SPoint area)
{
	CGuiManager& manager = GetManager();
	return new CTextBox(manager.GetGraphics(), manager, GetDefinition(), nullptr, area, this);
}
