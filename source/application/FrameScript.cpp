#include "application/FrameScript.h"

#include "application/EngineApplication.h"
#include "application/InGameIdler.h"
#include "core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace
{
// The longest script the program reads, and the last frame it may name.
constexpr std::size_t MAX_SCRIPT_BYTES = 1 << 20;
constexpr int MAX_SCRIPT_FRAME = 10000000;

const struct
{
	const char* name;
	std::size_t arguments;
} SCRIPT_ACTIONS[] = {{"key", 1}, {"click", 2}, {"screenshot", 1}, {"close", 0}};

bool ReadScriptNumber(const std::string& text, int& number)
{
	const auto [next, result] = std::from_chars(text.data(), text.data() + text.size(), number);
	return result == std::errc() && next == text.data() + text.size() && !text.empty();
}

void PushScriptKey(const std::string& name)
{
	SDL_Event event{};
	event.key.keysym.scancode = SDL_GetScancodeFromName(name.c_str());
	event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
	for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
	{
		event.type = type;
		event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
		SDL_PushEvent(&event);
	}
}

void PushScriptClick(int x, int y)
{
	if (SDL_Window* window = SDL_GetMouseFocus() != nullptr ? SDL_GetMouseFocus() : SDL_GetKeyboardFocus())
		SDL_WarpMouseInWindow(window, x, y);
	SDL_Event event{};
	event.type = SDL_MOUSEMOTION;
	event.motion.x = x;
	event.motion.y = y;
	SDL_PushEvent(&event);
	for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
	{
		event = SDL_Event{};
		event.type = type;
		event.button.button = SDL_BUTTON_LEFT;
		event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
		event.button.clicks = 1;
		event.button.x = x;
		event.button.y = y;
		SDL_PushEvent(&event);
	}
}
}

bool CFrameScript::Load(const std::string& path, std::string& error)
{
	std::ifstream file(path, std::ios::binary);
	if (!file)
	{
		error = path + ": cannot be read";
		return false;
	}
	std::string text(MAX_SCRIPT_BYTES + 1, '\0');
	file.read(text.data(), static_cast<std::streamsize>(text.size()));
	text.resize(static_cast<std::size_t>(file.gcount()));
	if (text.size() > MAX_SCRIPT_BYTES)
	{
		error = path + ": longer than " + std::to_string(MAX_SCRIPT_BYTES) + " bytes";
		return false;
	}
	return Parse(text, path, error);
}

bool CFrameScript::Parse(const std::string& text, const std::string& fileName, std::string& error)
{
	std::istringstream lines(text);
	std::string line;
	for (int number = 1; std::getline(lines, line); ++number)
	{
		line = line.substr(0, line.find('#'));
		std::istringstream words(line);
		std::string frameText;
		SAction action;
		if (!(words >> frameText))
			continue;
		words >> action.name;
		for (std::string word; words >> word;)
			action.arguments.push_back(word);
		// A key's name may hold spaces ("Keypad +").
		if (action.name == "key" && action.arguments.size() > 1)
		{
			std::string joined = action.arguments[0];
			for (std::size_t i = 1; i < action.arguments.size(); ++i)
				joined += " " + action.arguments[i];
			action.arguments = {joined};
		}
		int frame = 0;
		const auto* known = std::find_if(std::begin(SCRIPT_ACTIONS), std::end(SCRIPT_ACTIONS), [&](const auto& entry) { return action.name == entry.name; });
		const std::string where = fileName + ":" + std::to_string(number) + ": ";
		if (!ReadScriptNumber(frameText, frame) || frame < 0 || frame > MAX_SCRIPT_FRAME)
			error = where + "\"" + frameText + "\" is no frame from 0 to " + std::to_string(MAX_SCRIPT_FRAME);
		else if (known == std::end(SCRIPT_ACTIONS))
			error = where + "unknown action \"" + action.name + "\"";
		else if (action.arguments.size() != known->arguments)
			error = where + "\"" + action.name + "\" takes " + std::to_string(known->arguments) + " values";
		else if (action.name == "key" && SDL_GetScancodeFromName(action.arguments[0].c_str()) == SDL_SCANCODE_UNKNOWN)
			error = where + "no key is named \"" + action.arguments[0] + "\"";
		int x = 0;
		int y = 0;
		if (error.empty() && action.name == "click" && !(ReadScriptNumber(action.arguments[0], x) && ReadScriptNumber(action.arguments[1], y)))
			error = where + "\"click\" takes two whole numbers";
		if (!error.empty())
			return false;
		m_Actions[frame].push_back(std::move(action));
	}
	return true;
}

const std::vector<CFrameScript::SAction>& CFrameScript::GetActions(int frame) const
{
	static const std::vector<SAction> none;
	const auto found = m_Actions.find(frame);
	return found == m_Actions.end() ? none : found->second;
}

void CFrameScript::Apply(int frame, CEngineApplication& application) const
{
	for (const SAction& action : GetActions(frame))
	{
		CLog("framescript", __LINE__, LOG_APPLICATION_DEBUG) << "Frame " << frame << ": " << action.name << std::endl;
		if (action.name == "key")
			PushScriptKey(action.arguments[0]);
		else if (action.name == "click")
			PushScriptClick(std::stoi(action.arguments[0]), std::stoi(action.arguments[1]));
		else if (action.name == "close")
		{
			SDL_Event quit{};
			quit.type = SDL_QUIT;
			SDL_PushEvent(&quit);
		}
		else if (auto* game = dynamic_cast<CInGameIdler*>(application.GetIdler()))
			game->RequestScreenshot(action.arguments[0]);
		else
			CLog("framescript", __LINE__, LOG_ERROR) << "Frame " << frame << ": no game is shown for the screenshot" << std::endl;
	}
}
