// A temporary folder for one test, removed with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <string>

class CTempDir
{
public:
	CTempDir();
	~CTempDir();
	CTempDir(const CTempDir&) = delete;
	CTempDir& operator=(const CTempDir&) = delete;

	const std::filesystem::path& Path() const { return m_Path; }
	std::string Str() const { return m_Path.string(); }

	// Writes a file below the folder, creating its parent folders.
	void WriteFile(const std::string& relative, const std::string& bytes) const;
	std::string ReadFile(const std::string& relative) const;

private:
	std::filesystem::path m_Path;
};
