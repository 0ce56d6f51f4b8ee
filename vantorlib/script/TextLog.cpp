#include "script/TextLog.h"

#include <iostream>

void LogText(ETextLogChannel channel, int line, const std::string& text)
{
	std::cerr << channel << " [internationalizedtext:" << line << "]: " << text;
}
