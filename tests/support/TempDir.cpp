/*
 * Makes a uniquely named folder, reads and writes files by paths relative to it, and deletes the
 * whole tree in the destructor.
 */
#include "TempDir.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>

CTempDir::CTempDir()
{
	std::string pattern = (std::filesystem::temp_directory_path() / "talvora-test-XXXXXX").string();
	// mkdtemp replaces the six X characters in place, so pattern holds the real folder name
	// afterwards.
	if (mkdtemp(pattern.data()) == nullptr)
		throw std::runtime_error("cannot create a temporary folder");
	m_Path = pattern;
}

CTempDir::~CTempDir()
{
	// With an error code, a failed removal does not throw out of the destructor.
	std::error_code ec;
	std::filesystem::remove_all(m_Path, ec);
}

void CTempDir::WriteFile(const std::string& relative, const std::string& bytes) const
{
	std::filesystem::path file = m_Path / relative;
	std::filesystem::create_directories(file.parent_path());
	std::ofstream out(file, std::ios::binary);
	out << bytes;
}

std::string CTempDir::ReadFile(const std::string& relative) const
{
	std::ifstream in(m_Path / relative, std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}
