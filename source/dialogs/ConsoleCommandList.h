// The commands a console knows, in table order: found by name or alias, listed with their usage, and dispatched.
#pragma once

#include <string>
#include <vector>

#include "dialogs/ConsoleCommand.h"

class CConsoleCommandList
{
public:
	// The list becomes every record of the command table, in order.
	void RegisterCommands();
	// The first record whose name or one of its aliases is the word, compared exactly; null for none.
	const CConsoleCommand* FindCommand(const std::string& word) const;
	// The usage and description of the command of that word, or "Command not found".
	std::string PrintHelp(const std::string& word) const;
	// The usage of every listed record, one a line, without a final line break.
	std::string ListCommands() const;
	// The first word selects the command, which gets the rest; the words hold at least one.
	CConsoleResult Execute(const std::vector<std::string>& words) const;

	const std::vector<const CConsoleCommand*>& GetCommands() const { return m_Commands; }

private:
	std::vector<const CConsoleCommand*> m_Commands;
};
