/*
 * Holds the constant table of console commands and gives indexed access to it. A command list
 * takes pointers to these records, matches typed words against their names and aliases, and calls
 * the handler with the words that follow. The table is never changed, so the pointers stay valid
 * while the program runs. The usage text is built from the same records, which keeps help and
 * listing in step with the table.
 */
#include "dialogs/ConsoleCommand.h"

#include <array>

#include "dialogs/ConsoleHandlers.h"

namespace
{
using H = CConsoleHandlers;

// The array size must match the number of records: a larger size would leave trailing records with
// a null name, which the lookup compares as a string. Both counts must match their lists too,
// since the loops trust them. The argument count and texts serve the usage line only; handlers
// check their own words. Lookup takes the first match and is case-sensitive, so "TestCombat" must
// be typed with its capitals.
const std::array<CConsoleCommand, 37> CONSOLE_COMMANDS = {{
	{1, "onaction", 0, {}, "Perform an OnAction Event.", &H::OnAction, 1, {"event tag"}},
	{1, "TestCombat", 0, {}, "TestCombat.", &H::TestCombat, 0, {}},
	{1, "annex", 0, {}, "Annex a given country.", &H::Annex, 1, {"country tag"}},
	{1, "window", 1, {"wnd"}, "Opens or closes the specified window", &H::Window, 2, {"Arguments: open/close", "window gui name"}},
	{1, "reload", 0, {}, "Reloads the gui or defines file", &H::Reload, 1, {".gui file name/defines"}},
	{1, "reloadinterface", 0, {}, "Reloads the entire interface", &H::ReloadInterface, 0, {}},
	{1, "reloadfx", 0, {}, "Reloads the shader", &H::ReloadFx, 1, {"Arguments: *.fx filename"}},
	{1, "event", 0, {}, "Executes an event", &H::Event, 2, {"event id", "<country_TAG/province_ID>"}},
	{1, "decision", 0, {}, "Execute a decision in the given country, or the player's country if unspecified.", &H::Decision, 2,
		{"Decision tag", "[Target country tag]"}},
	{1, "tag", 0, {}, "Switch control to another country", &H::Tag, 1, {"country_TAG"}},
	{1, "own", 0, {}, "Claim ownership over a given province.", &H::Own, 2, {"Province ID", "<Target country tag>"}},
	{1, "control", 0, {}, "Take control of a given province.", &H::Control, 1, {"Province ID"}},
	{1, "die", 0, {}, "Kill off the monarch in a given country.", &H::Die, 1, {"Country tag"}},
	{1, "government", 0, {}, "Set a new government type.", &H::Government, 2, {"Country tag", "Government tag"}},
	{1, "set_global_flag", 0, {}, "Sets a global flag.", &H::SetGlobalFlag, 1, {"flag"}},
	{1, "clr_global_flag", 0, {}, "clear a global flag.", &H::ClearGlobalFlag, 1, {"flag"}},
	{1, "has_global_flag", 0, {}, "Check if a global flag is set.", &H::HasGlobalFlag, 1, {"flag"}},
	{1, "view_ai", 0, {}, "Enable AI View.", &H::ViewAI, 0, {}},
	{1, "view", 0, {}, "View another country's stats.", &H::View, 1, {"Country tag"}},
	{1, "cash", 0, {}, "Add some cash.", &H::Cash, 0, {}},
	{1, "prestige", 0, {}, "Increase prestige.", &H::Prestige, 0, {}},
	{1, "diplomat", 0, {}, "Add diplomats.", &H::Diplomat, 0, {}},
	{1, "insta_build", 0, {}, "Toggle insta building.", &H::InstaBuild, 0, {}},
	{1, "revolt", 0, {}, "Creates revolt at specified location", &H::Revolt, 2, {"<revolt type>", "province id"}},
	{1, "morehumans", 1, {"humans"}, "Adds more humans", &H::MoreHumans, 1, {"num"}},
	{1, "crash", 0, {}, "Crash the program", &H::Crash, 0, {}},
	{1, "idea", 0, {}, "Add Idea Points", &H::Idea, 0, {}},
	{1, "debug_events", 0, {}, "Counts all fired events", &H::DebugEvents, 0, {}},
	{1, "dump_events", 0, {}, "Prints event debug to game log", &H::DumpEvents, 0, {}},
	{1, "fullscreen", 0, {}, "Toggle fullscreen", &H::Fullscreen, 0, {}},
	{1, "debug", 0, {}, "Various debugging actions", &H::Debug, 1,
		{"Arguments: lines/info/textures/simulate/fow/tooltip/yesmen/wireframe/render"}},
	{1, "tutorial", 0, {}, "set/reload tutorial chapter.", &H::Tutorial, 1, {"Arguments: reload/<tutorial chapter>"}},
	{1, "calculateandwriteprovinceconnections", 0, {},
		"Calculates new province connections and writes the file to the user directory.", &H::WriteProvinceConnections, 0, {}},
	{1, "mapmode", 0, {}, "Change mapmode.", &H::MapMode, 1, {"Mapmode type (int)"}},
	{1, "set", 0, {}, "set parameters", &H::Set, 1, {"set type values ( hsv(3), color_balance(3), level(2) )"}},
	{0, "test_retreat", 0, {}, "Test retreat from province", &H::TestRetreat, 1, {"From (province id)"}},
	{1, "help", 0, {}, "Print out all console commands or a specific command description.", &H::Help, 1, {"command name"}},
}};
}

bool IsReleaseBuild()
{
	// While this is true, a record whose first field is 0, here "test_retreat", is refused and not
	// listed.
	return true;
}

std::size_t GetConsoleCommandCount()
{
	return CONSOLE_COMMANDS.size();
}

const CConsoleCommand* GetConsoleCommand(std::size_t index)
{
	// With 37 records, index 36 gives "help" and index 37 gives null.
	return index < CONSOLE_COMMANDS.size() ? &CONSOLE_COMMANDS[index] : nullptr;
}

std::string FormatConsoleUsage(const CConsoleCommand& command)
{
	// For "window" the result is "window(wnd) [Arguments: open/close] [window gui name]"; a
	// command without aliases gets no parentheses.
	std::string usage = command.name;
	if (command.aliasCount > 0)
	{
		usage += "(";
		// The comma goes before each alias but the first, so none trails before the closing
		// parenthesis.
		for (int alias = 0; alias < command.aliasCount; ++alias)
			usage += (alias > 0 ? "," : "") + std::string(command.aliases[alias]);
		usage += ")";
	}
	for (int argument = 0; argument < command.argumentCount; ++argument)
		usage += " [" + std::string(command.arguments[argument]) + "]";
	return usage;
}
