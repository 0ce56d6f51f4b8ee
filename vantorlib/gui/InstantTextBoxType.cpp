/*
 * Reads the keys of an instant text box and builds boxes from them. ReadMember stores the values,
 * Resolve turns the orientation name into its number, and GetDefinition packs everything for the
 * box's constructor. Resolve must therefore run before boxes are made, or they use orientation 0.
 * The type is not changed by the boxes made from it.
 */
#include "gui/InstantTextBoxType.h"

#include <cstdint>

#include "gui/GuiManager.h"
#include "gui/GuiOrientation.h"
#include "gui/InstantTextBox.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	// "left" 0, "right" 1, "center" or "centre" 2, "justified" 3; any other word leaves the format as it was.
	void ReadInstantTextFormat(CScriptReader& reader, int& format)
	{
		// Both spellings of the centre give 2, whereas the base class's ReadTextFormat knows just
		// "centre". Words match in exact letter case.
		static const struct
		{
			const char* word;
			int format;
		} formats[] = {{"left", 0}, {"right", 1}, {"center", 2}, {"centre", 2}, {"justified", 3}};
		std::string word;
		reader.ReadString(word);
		for (const auto& entry : formats)
			if (word == entry.word)
				format = entry.format;
	}
}

CGuiType* CInstantTextBoxType::Make(CGuiManager& manager)
{
	return new CInstantTextBoxType(manager);
}

void CInstantTextBoxType::ReadMember(CScriptReader& reader, int keyword)
{
	std::string ignored;
	switch (keyword)
	{
	case KEYWORD_FONT: reader.ReadString(m_Font); break;
	// Read into a throwaway string so that the reader moves on to the next key.
	case KEYWORD_TEXTUREFILE: reader.ReadString(ignored); break;
	case KEYWORD_POSITION: reader.ReadPoint(m_Position.x, m_Position.y); break;
	case KEYWORD_FORMAT: ReadInstantTextFormat(reader, m_Format); break;
	case KEYWORD_BORDERSIZE: reader.ReadPoint(m_BorderSize.x, m_BorderSize.y); break;
	case KEYWORD_TEXT:
		reader.ReadString(m_Text);
		// The key is replaced by its text at once, so a later change of language does not reach
		// this type.
		m_Text = Localise(m_Text);
		break;
	case KEYWORD_MAXHEIGHT: reader.ReadInt(m_MaxHeight); break;
	case KEYWORD_MAXWIDTH: reader.ReadInt(m_MaxWidth); break;
	case KEYWORD_FIXEDSIZE: reader.ReadBool(m_FixedSize); break;
	// Just the name is kept here; Resolve numbers it after all files are read.
	case KEYWORD_ORIENTATION: reader.ReadString(m_OrientationName); break;
	case KEYWORD_ALLWAYSTRANSPARENT: reader.ReadBool(m_AllwaysTransparent); break;
	default: CGuiType::ReadMember(reader, keyword); break;
	}
}

void CInstantTextBoxType::Resolve(CTernarySearchTree&)
{
	m_Orientation = ParseOrientation(m_OrientationName);
}

STextBoxDefinition CInstantTextBoxType::GetDefinition() const
{
	STextBoxDefinition definition;
	definition.name = GetName();
	definition.font = m_Font;
	definition.position = m_Position;
	definition.format = m_Format;
	definition.borderSize = m_BorderSize;
	definition.text = m_Text;
	// Limits outside 0 to 65535 wrap: 70000 becomes 4464.
	definition.maxWidth = static_cast<uint16_t>(m_MaxWidth);
	definition.maxHeight = static_cast<uint16_t>(m_MaxHeight);
	definition.fixedSize = m_FixedSize;
	definition.orientation = m_Orientation;
	definition.alwaysTransparent = m_AllwaysTransparent;
	return definition;
}

CGuiObject* CInstantTextBoxType::CreateControl(EGuiKind kind, CScene*, SPoint area)
{
	// The null render parent puts the box under the interface root; any kind but the instant text
	// box gives null.
	return kind == GUI_KIND_INSTANT_TEXTBOX ? CreateInstance(nullptr, area) : nullptr;
}

CInstantTextBox* CInstantTextBoxType::CreateInstance(CRenderObject* renderParent, SPoint parentSize)
{
	CGuiManager& manager = GetManager();
	// The box copies what it needs from the temporary definition and is given this type as its
	// own.
	return new CInstantTextBox(manager.GetGraphics(), manager, GetDefinition(), renderParent, parentSize, this);
}
