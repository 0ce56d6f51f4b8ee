// A text with its font, colour, alignment and box, as a "textblock" block of the ".gfx" and ".gui" files gives it.
#pragma once

#include <string>

#include "graphics/Color.h"
#include "script/Persistent.h"

class CTextBlock : public CPersistent
{
public:
	enum EFormat
	{
		FORMAT_LEFT = 0,
		FORMAT_RIGHT = 1,
		FORMAT_CENTRE = 2,
	};

	CTextBlock() = default;
	CTextBlock(const CTextBlock&) = default;
	CTextBlock& operator=(const CTextBlock&) = default;

	// Text blocks are read, never written.
	void WriteMembers(CScriptWriter&) const override {}
	// "font", "size", "position", "color", "format" and "text"; any other key is skipped without an error.
	// "position" keeps the box's bottom-right corner: the size grows by the old position minus the new one.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Reads the block; WasReadWithoutErrors tells afterwards whether the reader found fault with it.
	void Read(CScriptReader& reader) override;
	void PostRead() override { m_ReadWithoutErrors = true; }
	bool WasReadWithoutErrors() const { return m_ReadWithoutErrors; }

	const CColor& GetColor() const { return m_Color; }
	void SetColor(const CColor& color) { m_Color = color; }
	const std::string& GetFont() const { return m_Font; }
	void SetFont(const std::string& font) { m_Font = font; }
	const std::string& GetText() const { return m_Text; }
	void SetText(const std::string& text) { m_Text = text; }
	int GetX() const { return m_X; }
	int GetY() const { return m_Y; }
	int GetWidth() const { return m_Width; }
	int GetHeight() const { return m_Height; }
	int GetFormat() const { return m_Format; }

private:
	void ReadPosition(CScriptReader& reader);
	void ReadFormat(CScriptReader& reader);

	CColor m_Color;
	std::string m_Font;
	std::string m_Text;
	int m_X = 0;
	int m_Y = 0;
	int m_Width = 0;
	int m_Height = 0;
	int m_Format = FORMAT_LEFT;
	bool m_ReadWithoutErrors = true;
};
