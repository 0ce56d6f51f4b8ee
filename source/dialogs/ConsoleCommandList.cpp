/*
 * Keeps pointers to the table's records and answers lookups, help and dispatch from them.
 * RegisterCommands has to run first, as an unfilled list knows no command.
 */
#include "dialogs/ConsoleCommandList.h"

namespace
{
bool IsListedCommand(const CConsoleCommand& command)
{
	return command.release == 1 || !IsReleaseBuild();
}
}

void CConsoleCommandList::RegisterCommands()
{
	// Clearing first lets the registration be repeated without doubling the records.
	m_Commands.clear();
	m_Commands.reserve(GetConsoleCommandCount());
	for (std::size_t index = 0; index < GetConsoleCommandCount(); ++index)
		m_Commands.push_back(GetConsoleCommand(index));
}

const CConsoleCommand* CConsoleCommandList::FindCommand(const std::string& word) const
{
	for (const CConsoleCommand* command : m_Commands)
	{
		if (word == command->name)
			return command;
		for (int alias = 0; alias < command->aliasCount; ++alias)
		{
			if (word == command->aliases[alias])
				return command;
		}
	}
	return nullptr;
}

std::string CConsoleCommandList::PrintHelp(const std::string& word) const
{
	const CConsoleCommand* command = FindCommand(word);
	if (command == nullptr)
		return "Command not found";
	return FormatConsoleUsage(*command) + "\n - " + command->description;
}

std::string CConsoleCommandList::ListCommands() const
{
	std::string text;
	for (std::size_t index = 0; index < m_Commands.size(); ++index)
	{
		if (!IsListedCommand(*m_Commands[index]))
			continue;
		text += FormatConsoleUsage(*m_Commands[index]);
		// No break follows the table's last record; since that is "help", which is always listed,
		// the text ends without one.
		if (index + 1 < m_Commands.size())
			text += "\n";
	}
	return text;
}

CConsoleResult CConsoleCommandList::Execute(const std::vector<std::string>& words) const
{
	// An empty input is treated as an unknown command, which also keeps the step past the first
	// word below valid.
	const CConsoleCommand* command = words.empty() ? nullptr : FindCommand(words.front());
	if (command == nullptr)
		return {false, "Unknown command"};
	if (command->release == 0 && IsReleaseBuild())
		return {false, "Command available only for developers."};
	if (command->handler == nullptr)
		return {false, "Console Error - command has missing action."};
	// The command word is dropped: "own 12 ABC" reaches the handler as "12" and "ABC".
	const std::vector<std::string> arguments(words.begin() + 1, words.end());
	return command->handler(arguments);
}
