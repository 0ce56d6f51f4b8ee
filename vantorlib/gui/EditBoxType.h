// The type "editBoxType": a text input field's background, font, localised initial text, geometry, anchor, border
// and text-cursor offset.
#pragma once

#include <string>

#include "gui/GuiType.h"

class CEditBoxType : public CGuiType
{
public:
	// What an edit box is built with: the position and the size cut to 16 bits a coordinate.
	struct SDefinition
	{
		std::string name;
		std::string textureFile;
		std::string font;
		SPoint position;
		// Localised already.
		std::string text;
		SPoint size;
		SPoint cursor;
		int orientation = 0;
		SPoint borderSize;
		// The area the orientation anchors in.
		SPoint area;
	};

	using CGuiType::CGuiType;

	static CGuiType* Make(CGuiManager& manager);

	// The field's keys ("text" is localised as it is read), then the base keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Numbers the orientation; no name is the upper left corner.
	void Resolve(CTernarySearchTree& types) override;
	// The program has no edit box control yet: logged, and none is built.
	CGuiObject* CreateControl(EGuiKind kind, CScene* parent, SPoint area) override;

	SDefinition GetDefinition(SPoint area) const;

private:
	SPoint m_BorderSize;
	SPoint m_Cursor;
	std::string m_TextureFile;
	std::string m_Font;
	std::string m_Text;
	SPoint m_Position;
	SPoint m_Size;
	int m_Orientation = 0;
	std::string m_OrientationName;
};
