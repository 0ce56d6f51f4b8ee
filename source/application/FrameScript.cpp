/*
 * Reads a script of timed input and plays it into the running program. Load hands the file's text
 * to Parse, which checks each line and files its action under its frame number. Each Step takes
 * the script one program frame on: Advance settles waits and signals itself and returns the
 * remaining actions, which ApplyScriptAction turns into SDL events or calls on the current state.
 * The frame number, the position within the frame and the state of a wait carry over between
 * calls. A failure is kept in m_Failure and stops the script.
 */
#include "application/FrameScript.h"

#include "application/ElementScreenPosition.h"
#include "application/EngineApplication.h"
#include "application/IdlerMap.h"
#include "application/InGameIdler.h"
#include "core/InterfaceClock.h"
#include "core/Log.h"
#include "core/LogWatch.h"
#include "gui/GuiElementRegistry.h"
#include "gui/GuiManager.h"
#include "gui/GuiObject.h"
#include "map/ProvincePositions.h"
#include "platform/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// The longest script the program reads, and the last frame it may name.
constexpr std::size_t MAX_SCRIPT_BYTES = 1 << 20;
constexpr int MAX_SCRIPT_FRAME = 10000000;

// Each action's name with the number of values Parse demands. "key" and "waitlog" count one
// because Parse joins their words first; a pointer action may also take a single "#NAME" in place
// of its two.
const struct
{
	const char* name;
	std::size_t arguments;
} SCRIPT_ACTIONS[] = {{"key", 1}, {"text", 1}, {"click", 2}, {"rightclick", 2}, {"move", 2}, {"press", 2}, {"release", 2},
	{"screenshot", 1}, {"fastforward", 0}, {"close", 0}, {"waitlog", 1}, {"signal", 1}, {"waitsignal", 1}};

// The longest word a "text" action types: what one text event of the window holds.
constexpr std::size_t MAX_SCRIPT_TEXT = sizeof(SDL_TextInputEvent::text) - 1;

// The actions that take a point on the screen.
bool IsPointerAction(const std::string& name)
{
	return name == "click" || name == "rightclick" || name == "move" || name == "press" || name == "release";
}

// A pointer action's one value "#NAME": the shown interface element of that name.
bool IsElementName(const std::vector<std::string>& arguments)
{
	return arguments.size() == 1 && arguments[0].size() > 1 && arguments[0][0] == '#';
}

bool IsScriptWait(const std::string& name)
{
	return name == "waitlog" || name == "waitsignal";
}

// A signal's name is a plain file name: letters, digits, "_", "-" and ".", not first.
bool IsSignalName(const std::string& name)
{
	// No slash or backslash gets through and a leading dot is refused, so a name such as ".."
	// cannot lead out of the script's folder.
	return !name.empty() && name[0] != '.' && std::all_of(name.begin(), name.end(), [](char c) {
		return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
	});
}

// The rest of the line after the action's name, without the spaces around it.
std::string ReadScriptRest(std::istringstream& words)
{
	std::string rest;
	std::getline(words, rest);
	const std::size_t first = rest.find_first_not_of(" \t\r");
	return first == std::string::npos ? std::string() : rest.substr(first, rest.find_last_not_of(" \t\r") - first + 1);
}

// Where the line's comment begins: at its first "#", except the "#NAME" a pointer action takes as its value.
std::size_t FindScriptComment(const std::string& line)
{
	std::istringstream words(line);
	std::string frame;
	std::string name;
	std::string value;
	// In "5 click #ok # go" the value ends at 11, so the search resumes there and finds the
	// comment at 12. When the value ends the line, tellg gives -1 and there is no comment left to
	// find.
	if (words >> frame >> name >> value && IsPointerAction(name) && IsElementName({value}) && frame.find('#') == std::string::npos &&
		name.find('#') == std::string::npos)
	{
		const std::streamoff after = words.tellg();
		return after < 0 ? std::string::npos : line.find('#', static_cast<std::size_t>(after));
	}
	return line.find('#');
}

// The action as its line names it, for messages.
std::string DescribeScriptAction(const CFrameScript::SAction& action)
{
	std::string text = action.name;
	for (const std::string& argument : action.arguments)
		text += " " + argument;
	return text;
}

bool ReadScriptNumber(const std::string& text, int& number)
{
	// from_chars takes no leading blank or plus sign and stops at the first foreign character, so
	// "12x" is refused by the check that the whole text was read.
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

void PushScriptText(const std::string& text)
{
	SDL_Event event{};
	event.type = SDL_TEXTINPUT;
	// copy writes no terminator; the zeroed event supplies it, as the limit leaves the last byte
	// of the buffer untouched.
	text.copy(event.text.text, MAX_SCRIPT_TEXT);
	SDL_PushEvent(&event);
}

// A coordinate: a whole number, or "@ID" (the province's place, where its units stand) with an optional "+N" or "-N".
struct SScriptCoordinate
{
	int province = 0;
	int value = 0;
};

bool ReadScriptCoordinate(const std::string& text, SScriptCoordinate& coordinate)
{
	if (text.empty() || text[0] != '@')
		return ReadScriptNumber(text, coordinate.value);
	// "@12+5" has its sign at 3, so two characters from 1 give province 12 and the rest gives 5.
	// The plus is skipped because ReadScriptNumber refuses it, while a minus stays in: "@12-5"
	// gives -5.
	const std::size_t sign = text.find_first_of("+-", 1);
	if (!ReadScriptNumber(text.substr(1, sign == std::string::npos ? std::string::npos : sign - 1), coordinate.province) ||
		coordinate.province <= 0)
		return false;
	return sign == std::string::npos || ReadScriptNumber(text.substr(text[sign] == '+' ? sign + 1 : sign), coordinate.value);
}

// The middle of the first shown element of the interface whose type has the name; false when none is shown.
bool FindShownElement(const std::string& name, CEngineApplication& application, SPoint& point)
{
	CGuiManager* gui = application.GetGuiManager();
	if (gui == nullptr)
		return false;
	std::vector<CGuiObject*> shown;
	gui->GetRegistry().CollectVisible(shown);
	for (const CGuiObject* object : shown)
	{
		if (object->GetTypeName() == name && GetElementScreenMiddle(*object, point))
			return true;
	}
	return false;
}

// The screen point of the action's two coordinates; a province's place is where the shown map draws it now.
SPoint ResolveScriptPoint(const std::vector<std::string>& arguments, CEngineApplication& application)
{
	SScriptCoordinate x;
	SScriptCoordinate y;
	ReadScriptCoordinate(arguments[0], x);
	ReadScriptCoordinate(arguments[1], y);
	const CIdlerMap* map = application.GetIdler() != nullptr ? application.GetIdler()->GetShownMap() : nullptr;
	SPoint point{x.value, y.value};
	for (const auto& [coordinate, axis] : {std::pair{&x, &point.x}, std::pair{&y, &point.y}})
	{
		float px = 0.0f;
		float py = 0.0f;
		// The place is added to the offset: with "@12+5" and the province drawn at 300.7, x
		// becomes 305. If no map is shown or the projection fails, the bare offset is used.
		if (coordinate->province > 0 && map != nullptr && map->ProjectProvincePoint(coordinate->province, CProvincePositions::POINT_UNITS, px, py))
			*axis += static_cast<int>(axis == &point.x ? px : py);
	}
	return point;
}

// The actions the running game takes itself.
void ApplyGameAction(const CFrameScript::SAction& action, CIdler& state)
{
	// Of the actions that come here, "screenshot" suits every state; the other is "fastforward",
	// which needs the in-game state and otherwise logs an error without failing the script.
	if (action.name == "screenshot")
		state.RequestScreenshot(action.arguments[0]);
	else if (auto* game = dynamic_cast<CInGameIdler*>(&state))
		game->ToggleFastForward();
	else
		CLog("framescript", __LINE__, LOG_ERROR) << "No game is shown for \"" << action.name << "\"" << std::endl;
}

// Warps the pointer into the program's own window, whether it has the focus or not: programs that share a display
// share one pointer, and their windows may cover each other.
void PushScriptPointer(const std::string& action, SPoint at, const CEngineApplication& application)
{
	if (const CSdlWindow* window = application.GetMainWindow(); window != nullptr && window->GetHandle() != nullptr)
		SDL_WarpMouseInWindow(window->GetHandle(), at.x, at.y);
	// The motion goes into the queue ahead of the buttons, so the move to the point is handled
	// before they are.
	SDL_Event event{};
	event.type = SDL_MOUSEMOTION;
	event.motion.x = at.x;
	event.motion.y = at.y;
	SDL_PushEvent(&event);
	// "press" and "release" each send half a click, so that a "move" between them can drag.
	std::vector<Uint32> types;
	if (action == "click" || action == "rightclick" || action == "press")
		types.push_back(SDL_MOUSEBUTTONDOWN);
	if (action == "click" || action == "rightclick" || action == "release")
		types.push_back(SDL_MOUSEBUTTONUP);
	for (const Uint32 type : types)
	{
		event = SDL_Event{};
		event.type = type;
		event.button.button = action == "rightclick" ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
		event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
		event.button.clicks = 1;
		event.button.x = at.x;
		event.button.y = at.y;
		SDL_PushEvent(&event);
	}
}

// Hands the action to the window's event queue or to the state that runs the game; false when it names an element
// that is not shown.
bool ApplyScriptAction(const CFrameScript::SAction& action, int frame, CEngineApplication& application)
{
	CLog("framescript", __LINE__, LOG_APPLICATION_DEBUG) << "Frame " << frame << ": " << action.name << std::endl;
	if (action.name == "key")
		PushScriptKey(action.arguments[0]);
	else if (action.name == "text")
		PushScriptText(action.arguments[0]);
	else if (IsPointerAction(action.name) && IsElementName(action.arguments))
	{
		SPoint point;
		if (!FindShownElement(action.arguments[0].substr(1), application, point))
			return false;
		PushScriptPointer(action.name, point, application);
	}
	else if (IsPointerAction(action.name))
		PushScriptPointer(action.name, ResolveScriptPoint(action.arguments, application), application);
	else if (action.name == "close")
	{
		SDL_Event quit{};
		quit.type = SDL_QUIT;
		SDL_PushEvent(&quit);
	}
	else if (CIdler* state = application.GetIdler())
		ApplyGameAction(action, *state);
	else
		CLog("framescript", __LINE__, LOG_ERROR) << "Frame " << frame << ": no game is shown for \"" << action.name << "\"" << std::endl;
	return true;
}
}

CFrameScript::CFrameScript() = default;

CFrameScript::~CFrameScript() = default;

bool CFrameScript::Load(const std::string& path, std::string& error)
{
	std::ifstream file(path, std::ios::binary);
	if (!file)
	{
		error = path + ": cannot be read";
		return false;
	}
	// One byte beyond the limit is asked for, so a file of exactly 1048576 bytes passes while a
	// longer one shows itself without being read whole.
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

// error must be empty on entry, as text in it is what marks a line as wrong. Parsing stops at the
// first wrong line, and actions from the lines before it stay stored.
bool CFrameScript::Parse(const std::string& text, const std::string& fileName, std::string& error)
{
	std::istringstream lines(text);
	std::string line;
	for (int number = 1; std::getline(lines, line); ++number)
	{
		line = line.substr(0, FindScriptComment(line));
		std::istringstream words(line);
		std::string frameText;
		SAction action;
		if (!(words >> frameText))
			continue;
		words >> action.name;
		action.line = number;
		// The text is taken unsplit to keep its inner spacing; the word loop below then finds
		// nothing left. Without text there is no value and the count check refuses the line.
		if (action.name == "waitlog")
		{
			if (std::string text = ReadScriptRest(words); !text.empty())
				action.arguments.push_back(text);
		}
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
		// The order of these checks matters: the value count is settled before later branches read
		// arguments[0], which does not exist for a line without values.
		if (!ReadScriptNumber(frameText, frame) || frame < 0 || frame > MAX_SCRIPT_FRAME)
			error = where + "\"" + frameText + "\" is no frame from 0 to " + std::to_string(MAX_SCRIPT_FRAME);
		else if (known == std::end(SCRIPT_ACTIONS))
			error = where + "unknown action \"" + action.name + "\"";
		else if (action.arguments.size() != known->arguments && !(IsPointerAction(action.name) && IsElementName(action.arguments)))
			error = where + "\"" + action.name + "\" takes " + std::to_string(known->arguments) + " values";
		else if (action.name == "key" && SDL_GetScancodeFromName(action.arguments[0].c_str()) == SDL_SCANCODE_UNKNOWN)
			error = where + "no key is named \"" + action.arguments[0] + "\"";
		else if (action.name == "text" && action.arguments[0].size() > MAX_SCRIPT_TEXT)
			error = where + "\"text\" types at most " + std::to_string(MAX_SCRIPT_TEXT) + " bytes";
		else if ((action.name == "signal" || action.name == "waitsignal") && !IsSignalName(action.arguments[0]))
			error = where + "\"" + action.arguments[0] + "\" is no plain file name";
		SScriptCoordinate x;
		SScriptCoordinate y;
		// Read here only as a check. The action keeps the text itself, because where a province is
		// drawn is known only when the action runs.
		if (error.empty() && IsPointerAction(action.name) && !IsElementName(action.arguments) &&
			!(ReadScriptCoordinate(action.arguments[0], x) && ReadScriptCoordinate(action.arguments[1], y)))
			error = where + "\"" + action.name + "\" takes two whole numbers or province places";
		if (!error.empty())
			return false;
		// The watch is made now, not when the wait is reached, so a line logged in between still
		// counts. Waits for the same text share one watch.
		if (action.name == "waitlog" && !m_LogWatches.contains(action.arguments[0]))
			m_LogWatches.emplace(action.arguments[0], std::make_unique<CLogWatch>(action.arguments[0]));
		m_Actions[frame].push_back(std::move(action));
	}
	m_FileName = fileName;
	const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
	m_Folder = folder.empty() ? "." : folder.string();
	return true;
}

const std::vector<CFrameScript::SAction>& CFrameScript::GetActions(int frame) const
{
	static const std::vector<SAction> none;
	const auto found = m_Actions.find(frame);
	return found == m_Actions.end() ? none : found->second;
}

std::vector<CFrameScript::SAction> CFrameScript::Advance(double seconds)
{
	std::vector<SAction> due;
	CInterfaceClock::AdvanceFrame();
	// The frame that began the wait is not counted, as m_WaitStart is set later in that call.
	if (m_WaitStart >= 0.0)
		++m_WaitFrames;
	const std::vector<SAction>& actions = GetActions(m_Frame);
	for (; m_Failure.empty() && m_Next < actions.size(); ++m_Next)
	{
		const SAction& action = actions[m_Next];
		// Waits and signals take effect inside this loop, while the other actions run only after
		// Advance returns: a "signal" after a "click" in one frame creates its file before the
		// click is queued.
		if (IsScriptWait(action.name))
		{
			if (!HasWaitEnded(action))
			{
				// Returning here leaves m_Frame and m_Next on the wait, so the next call tests it
				// again. Actions gathered before it are still handed over, and not a second time.
				HoldWait(action, seconds);
				return due;
			}
			EndWait();
		}
		else if (action.name == "signal")
			WriteSignal(action);
		else
			due.push_back(action);
	}
	if (m_Failure.empty())
	{
		++m_Frame;
		m_Next = 0;
	}
	return due;
}

bool CFrameScript::HasWaitEnded(const SAction& action) const
{
	if (action.name == "waitlog")
		return m_LogWatches.at(action.arguments[0])->HasSeen();
	// The error_code form reports a failed lookup as false instead of throwing, so the wait goes
	// on.
	std::error_code error;
	return std::filesystem::exists(m_Folder + "/" + action.arguments[0], error);
}

void CFrameScript::HoldWait(const SAction& action, double seconds)
{
	// The first call only notes the time. A wait begun at 100 seconds fails on the first frame
	// later than 1000. Times must not be negative, since a negative start means that no wait
	// holds.
	if (m_WaitStart < 0.0)
		m_WaitStart = seconds;
	else if (seconds - m_WaitStart > MAX_SCRIPT_WAIT_SECONDS)
		m_Failure = m_FileName + ":" + std::to_string(action.line) + ": \"" + DescribeScriptAction(action) + "\" held longer than " +
			std::to_string(static_cast<int>(MAX_SCRIPT_WAIT_SECONDS)) + " seconds";
}

void CFrameScript::EndWait()
{
	// Rounds up to whole spans: 0 frames held gives one span and 40 ticks here, 40 gives no more
	// ticks, and 41 gives two spans and 39 ticks. Advance has already moved the clock for the
	// frames held.
	const int spans = std::max(1, (m_WaitFrames + SCRIPT_WAIT_FRAMES - 1) / SCRIPT_WAIT_FRAMES);
	for (; m_WaitFrames < spans * SCRIPT_WAIT_FRAMES; ++m_WaitFrames)
		CInterfaceClock::AdvanceFrame();
	m_WaitFrames = 0;
	m_WaitStart = -1.0;
}

void CFrameScript::WriteSignal(const SAction& action)
{
	const std::string path = m_Folder + "/" + action.arguments[0];
	if (!std::ofstream(path, std::ios::binary | std::ios::app))
		m_Failure = m_FileName + ":" + std::to_string(action.line) + ": the signal file " + path + " cannot be created";
}

bool CFrameScript::Step(CEngineApplication& application)
{
	// Saved first, because Advance may move m_Frame on before the actions are logged.
	const int frame = m_Frame;
	const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
	for (const SAction& action : Advance(seconds))
	{
		// After a failure, in Advance or in an earlier action, the remaining ones are dropped.
		if (m_Failure.empty() && !ApplyScriptAction(action, frame, application))
			m_Failure = m_FileName + ":" + std::to_string(action.line) + ": \"" + DescribeScriptAction(action) + "\": no element of that name is shown";
	}
	if (m_Failure.empty())
		return true;
	CLog("framescript", __LINE__, LOG_ERROR) << m_Failure << std::endl;
	return false;
}
