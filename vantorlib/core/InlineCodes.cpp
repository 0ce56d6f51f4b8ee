#include "core/InlineCodes.h"

#include <algorithm>

std::string CInlineCodes::Strip(const std::string& text)
{
	std::string plain = text;
	plain.erase(std::remove_if(plain.begin(), plain.end(), [](char c) { return c == '@' || c == '{' || c == '\xA4' || c == '\xA3' || c == '\xA7'; }),
		plain.end());
	return plain;
}
