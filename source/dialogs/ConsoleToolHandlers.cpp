/*
 * Carries out the console commands that open windows, reload interface files, effects and the map,
 * toggle debugging aids and change the display. Each handler receives only the arguments, so
 * words[0] is the first word after the command, and answers with a success flag and a text for the
 * console. The running state, its interface and its shown map are reached through small helpers
 * that give null when one of them is absent. Two values outlast a call: whether the crash command
 * is allowed, and the last window opened by command, which is looked up in the interface before it
 * is used.
 */
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ai/AIController.h"
#include "application/FogOfWar.h"
#include "application/IdlerMap.h"
#include "application/InGameIdler.h"
#include "application/MapModeControls.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/StringUtils.h"
#include "core/VirtualFileSystem.h"
#include "dialogs/ConsoleHandlers.h"
#include "dialogs/ConsoleWindow.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "graphics/EffectManager.h"
#include "graphics/Graphics.h"
#include "graphics/TextureManager.h"
#include "gui/FileReloadListener.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "maprender/GraphicalMap.h"
#include "rules/Defines.h"
#include "rules/MapRenderingOptions.h"
#include "rules/Settings.h"
#include "script/GraphicsSettings.h"

namespace
{
// Off until SetDeveloperRun turns it on, so the crash command is refused by default.
bool g_ConsoleDeveloperRun = false;
// The window the "window" command opened last; the interface owns it.
CFixedWindow* g_ConsoleOpenedWindow = nullptr;

// The trailing slash lets this serve both as the prefix stripped from a typed name and as the one
// put before each listed file.
const char* const CONSOLE_RELOAD_FOLDER = "interface/";
const char* const CONSOLE_RELOAD_SUFFIX = ".gui";

// A row of the list that "debug render" prints when no flag is named.
struct SConsoleRenderFlag
{
	const char* label;
	std::uint32_t bit;
};
// This table serves the printed list only; toggling by name goes through
// CMapRenderingOptions::GetRenderFlagByName. RENDER_LINES and RENDER_INFO have no row, as "debug
// lines" and "debug info" toggle them.
const SConsoleRenderFlag CONSOLE_RENDER_FLAGS[] = {{"Borders", RENDER_BORDERS}, {"Text", RENDER_TEXT}, {"Overlay", RENDER_OVERLAY},
	{"Objects", RENDER_OBJECTS}, {"MapObjects", RENDER_MAPOBJECTS}, {"Rivers", RENDER_RIVERS}, {"Water", RENDER_WATER},
	{"WaterBorders", RENDER_WATERBORDERS}, {"Effects", RENDER_EFFECTS}};
const char* const CONSOLE_RULE = "----------------------------------\n";

// Both outcomes count as success; the flag only picks the text. Callers normally pass the new
// state, but the assert option passes the old one with its texts swapped to match.
CConsoleResult ConsoleToggle(bool on, const char* whenOn, const char* whenOff)
{
	return {true, on ? whenOn : whenOff};
}

// A reference into the shared settings, so a toggle made through it changes the settings
// themselves and not a copy.
CMapRenderingOptions& ConsoleRenderOptions()
{
	return CSettings::GetInstance()->GetMapRenderingOptions();
}

// Null when no main-loop state runs, so callers must test the result.
CGuiManager* ConsoleGui()
{
	CIdler* state = CConsoleHandlers::GetState();
	return state != nullptr ? state->GetGui() : nullptr;
}

// The command's window, when the interface still holds it.
CFixedWindow* ConsoleLiveWindow()
{
	CGuiManager* gui = ConsoleGui();
	// Without an interface nothing can be looked up, so the stored pointer is kept but not handed
	// out.
	if (g_ConsoleOpenedWindow == nullptr || gui == nullptr)
		return nullptr;
	// The stored pointer is only compared with the interface's objects, not followed, because the
	// interface may have let the window go by itself. A window no longer found is forgotten, so
	// the next call returns null at once.
	const auto& objects = gui->GetObjects();
	if (std::find(objects.begin(), objects.end(), static_cast<CGuiObject*>(g_ConsoleOpenedWindow)) == objects.end())
		g_ConsoleOpenedWindow = nullptr;
	return g_ConsoleOpenedWindow;
}

// Null both when no state runs and when the state shows no map.
CGraphicalMap* ConsoleShownMap()
{
	CIdler* state = CConsoleHandlers::GetState();
	CIdlerMap* map = state != nullptr ? state->GetShownMap() : nullptr;
	return map != nullptr ? &map->GetMap() : nullptr;
}

// Only a ".gui" name inside the interface folder: "x.gui" or "interface/x.gui".
bool IsConsoleReloadName(const std::string& word)
{
	std::string name = word;
	// Searching backwards from position 0 can match only at the start, which makes this a prefix
	// test.
	if (name.rfind(CONSOLE_RELOAD_FOLDER, 0) == 0)
		name.erase(0, std::string(CONSOLE_RELOAD_FOLDER).size());
	const std::string suffix = CONSOLE_RELOAD_SUFFIX;
	// At least one character must stand before the suffix, so ".gui" alone fails.
	// "interface/x.gui" has become "x.gui" and passes; "interface/sub/x.gui" has become
	// "sub/x.gui" and fails on the slash.
	return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
		name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
}

std::string ListConsoleRenderFlags()
{
	const std::uint32_t flags = ConsoleRenderOptions().GetRenderFlags();
	std::string text = std::string(CONSOLE_RULE) + "Render options:\n";
	// CConsoleWindow::ShowReply splits at these newlines, so each flag gets its own output line.
	for (const SConsoleRenderFlag& flag : CONSOLE_RENDER_FLAGS)
		text += std::string("\t\t") + flag.label + ":\t" + ((flags & flag.bit) != 0 ? "yes\n" : "no\n");
	return text + CONSOLE_RULE;
}

CConsoleResult DebugRender(const CConsoleHandlers::Words& words)
{
	// words[0] is still "render" itself, so a flag's name can only be words[1].
	if (words.size() < 2)
		return {true, ListConsoleRenderFlags()};
	// The name is upper-cased in a copy, so "rivers" and "Rivers" ask for the same flag.
	std::string name = words[1];
	StringToUpper(name);
	ConsoleRenderOptions().ToggleRenderFlags(CMapRenderingOptions::GetRenderFlagByName(name.c_str()));
	return {true, std::string()};
}

CConsoleResult DebugTextures()
{
	if (CGraphics* graphics = GetGraphics())
	{
		graphics->GetTextureManager().LogInfo();
		CLog("console", __LINE__, LOG_APPLICATION_DEBUG) << SLogLines{graphics->GetVideoMemoryReport()} << std::endl;
	}
	return {true, "Texture info has been written to the debug log."};
}

CConsoleResult DebugFogOfWar()
{
	// The switch is flipped before the state updates, so the update runs under the new setting.
	CFogOfWar::SetEnabled(!CFogOfWar::IsEnabled());
	if (CIdler* state = CConsoleHandlers::GetState())
		state->UpdateFogOfWar();
	return {true, CFogOfWar::IsEnabled() ? "Fog of war turned on" : "Fog of war turned off"};
}

CConsoleResult DebugWireframe()
{
	CGraphics* graphics = GetGraphics();
	if (graphics == nullptr)
		return {true, std::string()};
	graphics->SetWireframe(!graphics->IsWireframe());
	// The state is read back after the change, so the reply tells what the graphics now hold.
	return ConsoleToggle(graphics->IsWireframe(), "Wireframe ON", "Wireframe OFF");
}

}

void CConsoleHandlers::SetDeveloperRun(bool developer)
{
	g_ConsoleDeveloperRun = developer;
}

void CConsoleHandlers::CloseCommandWindow()
{
	// ConsoleLiveWindow filters out a window the interface has already dropped, which must not be
	// released again. The pointer is cleared in either case, so a second call does nothing.
	if (CFixedWindow* window = ConsoleLiveWindow())
		window->Release();
	g_ConsoleOpenedWindow = nullptr;
}

CConsoleResult CConsoleHandlers::Window(const Words& words)
{
	if (words.empty())
		return {false, "Please specify the option (open/close)"};
	if (words[0] == "open")
	{
		CGuiManager* gui = ConsoleGui();
		if (words.size() < 2)
			return {false, "Please specify the window name."};
		// Only one command window is kept at a time. The former one goes before the new name is
		// tried, so it is closed even when that name proves unknown.
		CloseCommandWindow();
		// A missing interface and an unknown name both leave null here and share one failure
		// reply.
		g_ConsoleOpenedWindow = gui != nullptr ? gui->CreateWindow(words[1]) : nullptr;
		if (g_ConsoleOpenedWindow == nullptr)
			return {false, "Couldn't find such window name."};
		g_ConsoleOpenedWindow->Show();
		return {true, "Window opened"};
	}
	if (words[0] == "close")
	{
		// Closing when nothing is open is not an error: the command succeeds with an empty text.
		if (ConsoleLiveWindow() == nullptr)
			return {true, std::string()};
		CloseCommandWindow();
		return {true, "Window closed"};
	}
	return {false, "Invalid option"};
}

CConsoleResult CConsoleHandlers::Reload(const Words& words)
{
	if (words.empty())
		return {false, "Please specify a file name"};
	// Both spellings are caught ahead of the ".gui" check below, which would refuse them.
	if (words[0] == "defines" || words[0] == "defines.lua")
	{
		std::string problem;
		// On failure the loader's own description of the problem becomes the reply.
		if (!LoadDefines(problem))
			return {false, problem};
		return {true, words[0] + " reloaded!"};
	}
	// The name is checked first, so ReloadFile is not called for a name outside the accepted form.
	if (!IsConsoleReloadName(words[0]) || !ReloadFile(words[0]))
		return {false, "Failed to reload file."};
	return {true, words[0] + " reloaded!"};
}

CConsoleResult CConsoleHandlers::ReloadInterface(const Words& words)
{
	if (!words.empty())
		return {false, "Invalid arguments count"};
	std::vector<std::string> files;
	CVirtualFileSystem::GetFiles("interface", files, CONSOLE_RELOAD_SUFFIX, nullptr);
	bool reloaded = true;
	// ReloadFile stands to the left of &&, so the remaining files are still reloaded after one
	// fails; the other way round, the first failure would skip the rest. An empty list counts as
	// success.
	for (const std::string& file : files)
		reloaded = ReloadFile(CONSOLE_RELOAD_FOLDER + file) && reloaded;
	return {reloaded, reloaded ? "Interface reloaded." : "Failed to reload file."};
}

CConsoleResult CConsoleHandlers::ReloadFx(const Words& words)
{
	if (words.empty())
		return {false, "Please specify effect name"};
	// These three words all reload the whole shown map; any other word is taken as the name of a
	// single effect.
	if (words[0] == "map" || words[0] == "mapname" || words[0] == "postfx")
	{
		CGraphicalMap* map = ConsoleShownMap();
		if (map == nullptr || !map->Reload())
			return {false, "Reload failed"};
		return {true, "Map reloaded!"};
	}
	CGraphics* graphics = GetGraphics();
	const bool reloaded = graphics != nullptr && graphics->GetEffectManager().ReloadEffect(words[0], graphics->GetDevice());
	return {reloaded, reloaded ? words[0] + " reloaded!" : "Reload failed"};
}

CConsoleResult CConsoleHandlers::Crash(const Words& words)
{
	(void)words;
	if (!g_ConsoleDeveloperRun)
		return {false, "Command available only for developers."};
	// The line is logged first because std::abort ends the process without running destructors. It
	// does not return, so no result is needed after it.
	CLog("console", __LINE__, LOG_GAME) << "The console's crash command stops the program." << std::endl;
	std::abort();
}

CConsoleResult CConsoleHandlers::Fullscreen(const Words& words)
{
	(void)words;
	CGraphics* graphics = GetGraphics();
	if (graphics == nullptr)
		return {false, "No display to change."};
	CGraphicsSettings& settings = graphics->GetSettings();
	// The setting is flipped first because the call below passes it on as the new mode; the screen
	// size and refresh rate stay as they were.
	settings.SetFullScreen(!settings.IsFullScreen());
	graphics->ChangeDisplayMode(graphics->GetScreenWidth(), graphics->GetScreenHeight(), settings.GetRefreshRate(), settings.IsFullScreen());
	return ConsoleToggle(settings.IsFullScreen(), "Entered fullscreen mode.", "Exited fullscreen mode.");
}

CConsoleResult CConsoleHandlers::Debug(const Words& words)
{
	if (words.empty())
		return {false, "Please specify some arguments."};
	const std::string& option = words[0];
	if (option == "lines")
	{
		ConsoleRenderOptions().ToggleRenderFlags(RENDER_LINES);
		return {true, "Toggled debug lines"};
	}
	if (option == "info")
	{
		ConsoleRenderOptions().ToggleRenderFlags(RENDER_INFO);
		return {true, "Toggled debug info"};
	}
	if (option == "assert")
	{
		// The old value picks the reply, which is why the texts stand in reverse: popups that were
		// on are now off.
		const bool wasOn = CMessageHandler::MessagePopupsEnabled();
		CMessageHandler::SetMessagePopupsEnabled(!wasOn);
		return ConsoleToggle(wasOn, "Asserts are now turned OFF.", "Asserts are now turned ON.");
	}
	if (option == "textures")
		return DebugTextures();
	if (option == "simulate")
	{
		if (CIdler* state = CConsoleHandlers::GetState())
			state->ToggleSimulation();
		return {true, "Switching simulation mode."};
	}
	if (option == "fow")
		return DebugFogOfWar();
	if (option == "tooltip")
	{
		CMapRenderingOptions& options = ConsoleRenderOptions();
		options.SetDraw(DRAW_TOOLTIPS, !options.GetDraw(DRAW_TOOLTIPS));
		return ConsoleToggle(options.GetDraw(DRAW_TOOLTIPS), "Tooltip enabled", "Tooltip disabled");
	}
	// ToggleYesMen supplies the reply text itself.
	if (option == "yesmen")
		return {true, CAIController::ToggleYesMen()};
	if (option == "wireframe")
		return DebugWireframe();
	// All the words are handed on, because the optional flag name follows the option.
	if (option == "render")
		return DebugRender(words);
	return {false, "Unknown argument"};
}

CConsoleResult CConsoleHandlers::Tutorial(const Words& words)
{
	if (!words.empty() && words[0] == "reload")
	{
		if (!ReloadFile("interface/tutorial.gui"))
			return {false, "Failed to reload file."};
		return {true, "Tutorial reloaded."};
	}
	// Without a word the chapter becomes 0; "tutorial 2" sets it to 2.
	const int chapter = words.empty() ? 0 : StringToInt(words[0]);
	CGameState::GetInstance()->SetTutorialChapter(chapter);
	return {true, "Tutorial chapter set to " + IntToString(chapter) + "."};
}

CConsoleResult CConsoleHandlers::MapMode(const Words& words)
{
	if (words.empty())
		return {false, "Please specify a mapmode."};
	// Lower-cased before the lookup, so the case in which the name is typed does not matter.
	std::string name = words[0];
	StringToLower(name);
	const CMapModeControls::SMode* mode = CMapModeControls::FindConsoleMode(name.c_str());
	if (mode == nullptr)
		return {false, "Unknown mapmode"};
	if (auto* state = dynamic_cast<CInGameIdler*>(GetState()))
		state->GetMapModes().SelectMapMode(mode->mode);
	return {true, "Mapmode changed to " + name};
}

CConsoleResult CConsoleHandlers::Set(const Words& words)
{
	CGraphicalMap* map = ConsoleShownMap();
	if (words.size() < 2 || map == nullptr)
		return {true, std::string()};
	// Numbers left out count as 0: "set hsv 0.5" passes 0.5, 0 and 0. The setting's name is
	// words[0], so value 0 comes from words[1]; words after the third number are ignored.
	float values[3] = {};
	for (std::size_t index = 0; index < 3 && index + 1 < words.size(); ++index)
		values[index] = StringToFloat(words[index + 1]);
	// "level" uses the first two values only, the other two settings all three.
	if (words[0] == "hsv")
		map->SetHSVTweak(values[0], values[1], values[2]);
	else if (words[0] == "color_balance")
		map->SetColorBalance(values[0], values[1], values[2]);
	else if (words[0] == "level")
		map->SetLevelValue(values[0], values[1]);
	return {true, std::string()};
}

CConsoleResult CConsoleHandlers::Help(const Words& words)
{
	if (words.size() >= 2)
		return {false, "Invalid arguments count."};
	// The command list belongs to the state's console window, so help has to go through the
	// running state to reach it.
	CIdler* state = GetState();
	const CConsoleWindow* console = state != nullptr ? state->GetConsole() : nullptr;
	if (console == nullptr)
		return {false, "Failed to access current console, unable to print help messages."};
	const CConsoleCommandList& commands = console->GetCommandList();
	// Without a word the reply lists the commands; with one word it is the help on that command.
	return {true, words.empty() ? commands.ListCommands() : commands.PrintHelp(words[0])};
}
