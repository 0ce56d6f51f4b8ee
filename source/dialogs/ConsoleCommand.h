// The developer console's commands: one constant record per command word with its aliases, help texts and handler,
// and the reply a command gives.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The reply of a console command: whether it succeeded, and its text, lines separated by "\n".
struct CConsoleResult
{
	bool success = false;
	std::string text;
};

using ConsoleCommandHandler = CConsoleResult (*)(const std::vector<std::string>& words);

struct CConsoleCommand
{
	static constexpr int MAX_ALIASES = 3;
	static constexpr int MAX_ARGUMENTS = 10;

	// 1: usable in a release build; 0: for developers only.
	int release;
	const char* name;
	int aliasCount;
	const char* aliases[MAX_ALIASES];
	const char* description;
	ConsoleCommandHandler handler;
	int argumentCount;
	const char* arguments[MAX_ARGUMENTS];
};

// The release switch: developer commands are refused and left out of the listing while it holds.
bool IsReleaseBuild();
std::size_t GetConsoleCommandCount();
// The record at the index; null past the table.
const CConsoleCommand* GetConsoleCommand(std::size_t index);
// The name, the aliases in parentheses joined by ",", then each argument's description in brackets.
std::string FormatConsoleUsage(const CConsoleCommand& command);
