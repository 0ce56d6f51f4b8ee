/*
 * Builds the texts the chat shows: localised notices, colour escapes and cleaned foreign text.
 */
#include "chat/ChatText.h"

#include "script/GuiSettings.h"
#include "script/SystemSettings.h"
#include "script/TextObject.h"

#include <algorithm>

std::string ChatLocalise(const std::string& key, std::initializer_list<std::pair<const char*, std::string>> variables)
{
	CTextObject text(key);
	for (const auto& [name, value] : variables)
		text.AddVariable(name, value);
	return text.Render(GetSystemSettings()->GetGui().GetTextAttributes());
}

std::string ChatColourEscape(int colour)
{
	static const char letters[] = {'W', 'R', 'Y', 'G', 'P'};
	// The range check keeps the index inside the table: 4 gives 'P', while -1 or 7 falls back to
	// 'W'.
	const int index = colour >= 0 && colour < 5 ? colour : 0;
	return std::string{'\xA7', letters[index]};
}

std::string CleanChatText(const std::string& text, std::size_t maxLength)
{
	std::string clean;
	std::copy_if(text.begin(), text.end(), std::back_inserter(clean), [](char c) { return c != '\xA7'; });
	// Cut after the escapes are gone, so the limit counts only bytes that stay.
	if (clean.size() > maxLength)
		clean.resize(maxLength);
	return clean;
}
