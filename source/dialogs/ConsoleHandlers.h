// What the console's commands do: each handler takes the words after the command word and answers with a reply.
// They act at once on the local game, the interface and the graphics; the console never runs them in a
// multiplayer game.
#pragma once

#include <string>
#include <vector>

#include "dialogs/ConsoleCommand.h"

class CCountryTag;
class CIdler;
class CProvince;

class CConsoleHandlers
{
public:
	using Words = std::vector<std::string>;

	// The cheats that change the game.
	static CConsoleResult OnAction(const Words& words);
	static CConsoleResult TestCombat(const Words& words);
	static CConsoleResult Annex(const Words& words);
	static CConsoleResult Event(const Words& words);
	static CConsoleResult Decision(const Words& words);
	static CConsoleResult Tag(const Words& words);
	static CConsoleResult Own(const Words& words);
	static CConsoleResult Control(const Words& words);
	static CConsoleResult Die(const Words& words);
	static CConsoleResult Government(const Words& words);
	static CConsoleResult SetGlobalFlag(const Words& words);
	static CConsoleResult ClearGlobalFlag(const Words& words);
	static CConsoleResult HasGlobalFlag(const Words& words);
	static CConsoleResult ViewAI(const Words& words);
	static CConsoleResult View(const Words& words);
	static CConsoleResult Cash(const Words& words);
	static CConsoleResult Prestige(const Words& words);
	static CConsoleResult Diplomat(const Words& words);
	static CConsoleResult InstaBuild(const Words& words);
	static CConsoleResult Revolt(const Words& words);
	static CConsoleResult MoreHumans(const Words& words);
	static CConsoleResult Idea(const Words& words);
	static CConsoleResult DebugEvents(const Words& words);
	static CConsoleResult DumpEvents(const Words& words);
	static CConsoleResult WriteProvinceConnections(const Words& words);
	static CConsoleResult TestRetreat(const Words& words);

	// The tools of the interface, the graphics and the developer.
	static CConsoleResult Window(const Words& words);
	static CConsoleResult Reload(const Words& words);
	static CConsoleResult ReloadInterface(const Words& words);
	static CConsoleResult ReloadFx(const Words& words);
	static CConsoleResult Crash(const Words& words);
	static CConsoleResult Fullscreen(const Words& words);
	static CConsoleResult Debug(const Words& words);
	static CConsoleResult Tutorial(const Words& words);
	static CConsoleResult MapMode(const Words& words);
	static CConsoleResult Set(const Words& words);
	static CConsoleResult Help(const Words& words);

	// "crash" stops the program only in a developer's run ("-debug" on the command line).
	static void SetDeveloperRun(bool developer);
	// The "window" command's window goes (before the interface that made it).
	static void CloseCommandWindow();

	// A country tag typed by the user: found by its first three letters, and neither "---" nor "XXX".
	static bool FindValidTag(const std::string& word, CCountryTag& tag);
	// The province of a typed number, when the province table holds it; null otherwise.
	static CProvince* FindTypedProvince(const std::string& word);
	// The main-loop state the game reports to; null when none is a main-loop state.
	static CIdler* GetState();
	// The local player's country.
	static const CCountryTag& GetPlayerTag();
};
