// Runs the game program in its window on a virtual display, one or several at once: each as the user Probe in its
// own home folder, the several ones with one events folder for their scripts' signals and the game's ports moved
// alike. Test programs that include it define TALVORA_EXE and TALVORA_DATA_DIR.
#pragma once

#include "GamePortShift.h"
#include "TempDir.h"
#include "XvfbServer.h"
#include "network/GamePorts.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

inline std::string ReadTalvoraProgramFile(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	return file ? std::string(std::istreambuf_iterator<char>(file), {}) : std::string();
}

// The settings of a scripted window game: English in a 1024 x 720 window, without the sky (drawn on a window's device
// it covers the map) and without the help windows and marks of a first game.
inline const std::string WINDOW_GAME_SETTINGS =
	"gui = { language = l_english has_set_language = yes } graphics = { size = { x = 1024 y = 720 } fullScreen = no }\n"
	"mapRenderingOptions = { draw_sky = no }\nhints = no\nexclamation = no\n";

// The environment that shows the program's window on the display.
inline std::string WindowGameDisplay(const CXvfbServer& server)
{
	return "DISPLAY=" + server.GetDisplay() + " SDL_VIDEODRIVER=x11";
}

// The shell command that runs the program in the data folder as the user Probe of the home folder, with the
// environment and the words, its output to "output.txt" in the home folder. The time limit is only a net for a
// program that hangs: the scripts wait on log lines and signals, so a loaded machine only makes a run slower.
inline std::string TalvoraProgramCommand(const std::string& environment, const CTempDir& home, const std::string& arguments)
{
	return std::string("cd '") + TALVORA_DATA_DIR + "' && env XDG_DATA_HOME='" + home.Str() + "' " + environment +
		" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0 timeout 2400 " + TALVORA_EXE + " user=Probe " + arguments +
		" > '" + home.Str() + "/output.txt' 2>&1";
}

// Runs the command of the program; its output, checked to end with exit code 0.
inline std::string RunTalvoraProgram(const std::string& environment, const CTempDir& home, const std::string& arguments)
{
	const int status = std::system(TalvoraProgramCommand(environment, home, arguments).c_str());
	const std::string output = ReadTalvoraProgramFile(home.Str() + "/output.txt");
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
	return output;
}

// Several programs played together under one display. Each program has its own home folder with the window
// settings; their events files ("events-N.txt") share one folder, where "signal" and "waitsignal" meet.
//
//	CTalvoraPrograms programs(2);
//	programs.WriteEvents(0, "30 click 512 300\n40 signal hosted\n400 waitlog Month ends\n410 close\n");
//	programs.WriteEvents(1, "0 waitsignal hosted\n10 click 512 340\n400 close\n");
//	const std::vector<std::string> outputs = programs.Run(server, {"", ""});
class CTalvoraPrograms
{
public:
	explicit CTalvoraPrograms(int count)
		: m_PortShift(PickTalvoraPortShift())
	{
		for (int i = 0; i < count; ++i)
		{
			m_Homes.push_back(std::make_unique<CTempDir>());
			m_Homes.back()->WriteFile("Kestrun/Probe/settings.txt", WINDOW_GAME_SETTINGS);
		}
	}

	const CTempDir& GetHome(int program) const { return *m_Homes.at(program); }
	// The folder of the events files and the signals.
	const CTempDir& GetEventsFolder() const { return m_Events; }
	int GetPortShift() const { return m_PortShift; }
	std::string GetEventsPath(int program) const { return m_Events.Str() + "/events-" + std::to_string(program) + ".txt"; }

	// Writes the program's events file, which it then runs with.
	void WriteEvents(int program, const std::string& events) const
	{
		m_Events.WriteFile("events-" + std::to_string(program) + ".txt", events);
	}

	// Runs all programs at once on the display, each with its words after "user=Probe" (and "events=" when it has an
	// events file) and the environment; their outputs by program, each checked to end with exit code 0.
	std::vector<std::string> Run(const CXvfbServer& server, const std::vector<std::string>& arguments, const std::string& environment = "") const
	{
		return RunOnDisplays({&server}, arguments, environment);
	}

	// The same with program N on display N (the last display for the programs beyond): windows on displays of their
	// own never cover one another, so no program's pointer lands on another's window.
	std::vector<std::string> RunOnDisplays(const std::vector<const CXvfbServer*>& servers, const std::vector<std::string>& arguments,
		const std::string& environment = "") const
	{
		std::vector<int> statuses(m_Homes.size(), -1);
		std::vector<std::thread> threads;
		for (std::size_t i = 0; i < m_Homes.size(); ++i)
		{
			std::string words = i < arguments.size() ? arguments[i] : std::string();
			if (std::ifstream(GetEventsPath(static_cast<int>(i))))
				words += " events='" + GetEventsPath(static_cast<int>(i)) + "'";
			const std::string command = TalvoraProgramCommand(WindowGameDisplay(*servers[std::min(i, servers.size() - 1)]) + " " + PORT_SHIFT_VARIABLE + "=" +
				std::to_string(m_PortShift) + " " + environment, *m_Homes[i], words);
			threads.emplace_back([command, &status = statuses[i]] { status = std::system(command.c_str()); });
		}
		std::vector<std::string> outputs;
		for (std::size_t i = 0; i < threads.size(); ++i)
		{
			threads[i].join();
			outputs.push_back(ReadTalvoraProgramFile(m_Homes[i]->Str() + "/output.txt"));
			EXPECT_TRUE(WIFEXITED(statuses[i]) && WEXITSTATUS(statuses[i]) == 0) << "program " << i << ":\n" << outputs.back();
		}
		return outputs;
	}

private:
	std::vector<std::unique_ptr<CTempDir>> m_Homes;
	CTempDir m_Events;
	int m_PortShift;
};
