// A file of input events and screenshot requests by frame, that drives the program in the window as a player would:
// tests run the whole game on a virtual display with it, never by timing against the screen.
//
// One action a line, "FRAME ACTION ARGUMENTS", frames counted from 0 (the first frame of the main loop), in any
// order; "#" begins a comment. The actions: "key NAME" presses and releases the key of that SDL name ("Keypad +",
// "Space", "F11"), "click X Y" moves the pointer there and clicks the left button ("click #NAME" in the middle of the
// shown interface element of that name; the script fails when none is shown), "screenshot FILE" writes the next
// drawn frame as a PNG picture, "fastforward" switches the game's fast forward (which runs to the next month),
// "close" closes the window.
//
// Programs that play together wait for each other: "waitlog TEXT" (the rest of the line) holds the script until the
// program has written a line holding TEXT to its log files since the script was read, "signal NAME" creates the empty
// file NAME in the folder of the events file, "waitsignal NAME" holds the script until that file exists. While a wait
// holds, the frames run but the script's frame counter stands still: the frames after a wait count from its end. A
// wait that holds longer than MAX_SCRIPT_WAIT_SECONDS fails the script: a net for a partner that hangs, never a
// measure of how long something takes.
//
// Each frame counts SCRIPTED_FRAME_SECONDS on the interface's clock, and a wait counts whole spans of SCRIPT_WAIT_FRAMES
// frames, at least one: its frames move the clock on as any frame (what slides by the clock while it holds, the front
// end's menu or the game setup leaving for a launch, still arrives), and its end moves the clock on to the end of the
// span it ended in, also for a wait that ended at once. So a wait that holds up to a span looks the same afterwards
// however long the partner took, and what repeats within a span stands at the same phase after any wait.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class CEngineApplication;
class CLogWatch;

// The longest a wait of a frame script holds before the script fails.
inline constexpr double MAX_SCRIPT_WAIT_SECONDS = 900.0;
// What a frame of a run driven by a frame script counts for, on the game's clock and on the interface's, whatever it
// really took: about what one takes on a virtual display.
inline constexpr float SCRIPTED_FRAME_SECONDS = 0.25f;
// The span of frames whose whole number a wait of a frame script counts on the interface's clock: ten seconds, more
// than most waits hold and than what the interface moves by the clock takes (the front end's menu slides in within two).
inline constexpr int SCRIPT_WAIT_FRAMES = 40;

class CFrameScript
{
public:
	struct SAction
	{
		std::string name;
		std::vector<std::string> arguments;
		// The line of the file it stands on.
		int line = 0;
	};

	CFrameScript();
	~CFrameScript();
	CFrameScript(const CFrameScript&) = delete;
	CFrameScript& operator=(const CFrameScript&) = delete;

	// False, with the file, the line and the fault in error, when the file cannot be read or a line is wrong.
	bool Load(const std::string& path, std::string& error);
	// Reads the text as the file of that name.
	bool Parse(const std::string& text, const std::string& fileName, std::string& error);
	const std::vector<SAction>& GetActions(int frame) const;
	// The last frame with an action.
	int GetLastFrame() const { return m_Actions.empty() ? -1 : m_Actions.rbegin()->first; }

	// Runs the script one frame of the program on, at the time in seconds of a steady clock: takes the waits and
	// signals due and returns the other actions due, in order. A wait that still holds keeps the script's frame
	// and the actions after it; one held too long fails the script. Moves the interface's clock on by a frame, and at
	// the end of a wait to the end of its span.
	std::vector<SAction> Advance(double seconds);
	// Advances at the time now and hands the actions to the window's event
	// queue and to the state that runs the game, before the program's frame runs; false once the script has failed.
	bool Step(CEngineApplication& application);
	// The frame of the script that runs next.
	int GetScriptFrame() const { return m_Frame; }
	// Empty while the script has not failed; else the file, the line and the wait that held too long.
	const std::string& GetFailure() const { return m_Failure; }

private:
	// True when the wait has ended.
	bool HasWaitEnded(const SAction& action) const;
	// Fails the script when the wait, holding at the time, has held too long.
	void HoldWait(const SAction& action, double seconds);
	// Moves the interface's clock on to the end of the span of frames the wait that ends held in.
	void EndWait();
	void WriteSignal(const SAction& action);

	std::map<int, std::vector<SAction>> m_Actions;
	std::string m_FileName;
	// The folder of the signal files.
	std::string m_Folder;
	// The watch of each text a "waitlog" waits for.
	std::map<std::string, std::unique_ptr<CLogWatch>> m_LogWatches;
	int m_Frame = 0;
	// The next action of the frame.
	std::size_t m_Next = 0;
	// When the wait that holds now began; negative while none holds.
	double m_WaitStart = -1.0;
	// The frames the wait that holds now has held, after the first.
	int m_WaitFrames = 0;
	std::string m_Failure;
};
