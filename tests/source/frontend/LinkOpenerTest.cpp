// The main menu's link buttons open only web addresses and files of the program folder, never a command.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempDir.h"
#include "frontend/LinkOpener.h"

// Each target is resolved against a temporary folder standing in for the program folder, and the
// returned string is compared with the expected one.
TEST(LinkOpener, OnlyWebAddressesAndFilesOfTheProgramFolderAreOpened)
{
	CTempDir folder;
	std::filesystem::create_directories(folder.Path() / "docs");
	// The unnamed stream closes at the end of its statement, so the file is on disk before any
	// target is resolved.
	std::ofstream(folder.Path() / "manual.pdf") << "manual";
	std::ofstream(folder.Path() / "docs" / "guide.pdf") << "guide";
	const std::string program = folder.Str();
	// Expected paths start from the canonical folder, since a symbolic link in the temporary path
	// would otherwise make them differ.
	const std::string canonical = std::filesystem::canonical(folder.Path()).string();
	const struct
	{
		std::string target;
		// Empty means refused, as for "docs", which exists but is a folder.
		std::string opened;
	} cases[] = {
		{"https://talvora.example.org/forum", "https://talvora.example.org/forum"},
		{"http://talvora.example.org/", "http://talvora.example.org/"},
		{"manual.pdf", canonical + "/manual.pdf"},
		{"docs/guide.pdf", canonical + "/docs/guide.pdf"},
		{"https://", ""},
		{"https://a b", ""},
		{"file:///etc/passwd", ""},
		{"javascript:alert(1)", ""},
		{"/etc/passwd", ""},
		{"../manual.pdf", ""},
		{"docs/../../manual.pdf", ""},
		{"missing.pdf", ""},
		{"docs", ""},
		{"--help", ""},
		{"-manual.pdf", ""},
		{"manual.pdf\nrm -rf", ""},
		{"$(reboot)", ""},
		{"", ""},
		{"https://" + std::string(CLinkOpener::MAX_TARGET_LENGTH, 'a'), ""},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CLinkOpener::Resolve(c.target, program), c.opened) << c.target;
}
