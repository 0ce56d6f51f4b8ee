// The main menu's link buttons: each opens the address "interface/links.txt" gives it with the desktop's opener,
// xdg-open, started with an argument list (never a shell). Only web addresses and files inside the program folder
// are opened, so modded text cannot become a command.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class CProcessLauncher;

class CLinkOpener
{
public:
	static constexpr const char* FILE_NAME = "interface/links.txt";
	static constexpr const char* OPENER = "xdg-open";
	// Longer addresses are refused.
	static constexpr std::size_t MAX_TARGET_LENGTH = 1024;

	CLinkOpener();
	~CLinkOpener();
	CLinkOpener(const CLinkOpener&) = delete;
	CLinkOpener& operator=(const CLinkOpener&) = delete;

	// The addresses by button name; a missing file leaves every button without one.
	void Load();
	// Opens the button's address; false, with nothing started, when it has none or it may not be opened.
	bool Open(const std::string& button);
	const std::map<std::string, std::string>& GetTargets() const { return m_Targets; }

	// What the opener is given for an address: an http or https address as it stands, a file of the program
	// folder as its full path; empty when it may not be opened (another scheme, a path leaving the folder or
	// absolute, a file that is not there, control characters, a leading '-', or too long).
	static std::string Resolve(const std::string& target, const std::string& programFolder);

private:
	std::map<std::string, std::string> m_Targets;
	std::vector<std::unique_ptr<CProcessLauncher>> m_Started;
};
