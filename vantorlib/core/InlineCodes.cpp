/*
 * Drops single bytes, not whole codes: the text "{12" comes out as "12".
 */
#include "core/InlineCodes.h"

#include <algorithm>

std::string CInlineCodes::Strip(const std::string& text)
{
	std::string plain = text;
	plain.erase(std::remove_if(plain.begin(), plain.end(), OpensCode), plain.end());
	return plain;
}

bool CInlineCodes::OpensCode(char c)
{
	return c == '@' || c == '{' || c == '\xA4' || c == '\xA3' || c == '\xA7';
}
