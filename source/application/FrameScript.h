// A file of input events and screenshot requests by frame, that drives the program in the window as a player would:
// tests run the whole game on a virtual display with it, never by timing against the screen.
//
// One action a line, "FRAME ACTION ARGUMENTS", frames counted from 0 (the first frame of the main loop), in any
// order; "#" begins a comment. The actions: "key NAME" presses and releases the key of that SDL name ("Keypad +",
// "Space", "F11"), "click X Y" moves the pointer there and clicks the left button, "screenshot FILE" writes the next
// drawn frame as a PNG picture, "fastforward" switches the game's fast forward (which runs to the next month),
// "close" closes the window.
#pragma once

#include <map>
#include <string>
#include <vector>

class CEngineApplication;

class CFrameScript
{
public:
	struct SAction
	{
		std::string name;
		std::vector<std::string> arguments;
	};

	// False, with the file, the line and the fault in error, when the file cannot be read or a line is wrong.
	bool Load(const std::string& path, std::string& error);
	// Reads the text as the file of that name.
	bool Parse(const std::string& text, const std::string& fileName, std::string& error);
	// Hands the actions of the frame to the window's event queue and to the state that runs the game, before
	// the frame runs.
	void Apply(int frame, CEngineApplication& application) const;
	const std::vector<SAction>& GetActions(int frame) const;
	// The last frame with an action.
	int GetLastFrame() const { return m_Actions.empty() ? -1 : m_Actions.rbegin()->first; }

private:
	std::map<int, std::vector<SAction>> m_Actions;
};
