// Text from other machines (player names, chat) shown without the inline codes of the bitmap fonts.
#pragma once

#include <string>

class CInlineCodes
{
public:
	// The text without the bytes that open an inline code: the flag's '@', the numbered symbol's '{', the
	// symbol byte 0xA4, the icon's 0xA3 and the colour's 0xA7. Every other character stays, so the text reads
	// as typed and no font draws a picture or changes colour for it.
	static std::string Strip(const std::string& text);
	// Whether the byte opens an inline code.
	static bool OpensCode(char c);
};
