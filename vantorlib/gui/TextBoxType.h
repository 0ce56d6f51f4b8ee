// The type "textBoxType": a text box's background, font, localised text, size limits, alignment, anchor, border
// and the "textblock" blocks it hands to its boxes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/GuiType.h"
#include "gui/TextBoxDefinition.h"

class CTextBox;

class CTextBoxType : public CGuiType
{
public:
	explicit CTextBoxType(CGuiManager& manager);
	~CTextBoxType() override;

	static CGuiType* Make(CGuiManager& manager);

	// The box's keys ("text" is localised as it is read; "format" knows "left", "right" and "centre"; every
	// "textblock" is kept in file order, faulty or not), then the base keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Numbers the orientation; no name is the upper left corner.
	void Resolve(CTernarySearchTree& types) override;
	// Text boxes for a window's lists.
	CGuiObject* CreateControl(EGuiKind kind, CScene* parent, SPoint area) override;
	CTextBox* CreateTextBox(SPoint area);

	// What the boxes are built with: the limits cut to 16 bits, the position to 16 bits a coordinate.
	STextBoxDefinition GetDefinition() const;
	int GetOrientation() const { return m_Orientation; }
	size_t GetTextBlockCount() const { return m_TextBlocks.size(); }

private:
	SPoint m_BorderSize;
	std::string m_TextureFile;
	std::string m_Font;
	std::string m_Text;
	int m_MaxWidth = 0;
	int m_MaxHeight = 0;
	SPoint m_Position;
	bool m_FixedSize = false;
	int m_Orientation = 0;
	std::string m_OrientationName;
	int m_Format = 0;
	std::vector<std::unique_ptr<CTextBlock>> m_TextBlocks;
};
