// One entry of the chat input's slash command table: the command's name and the window operation that takes the rest
// of the input line.
#pragma once

#include <string>

class CChatWindow;

struct CSlashCommand
{
	using Handler = void (CChatWindow::*)(const std::string& argument);

	std::string name;
	Handler handler = nullptr;
	std::string help;
};
