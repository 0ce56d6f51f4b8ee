// The one installed logger that every log statement hands its line to, and the slot that owns it.
#pragma once

#include <cstdint>
#include <string>

class CLogger
{
public:
	virtual ~CLogger() = default;
	virtual void Write(std::uint32_t channel, const std::string& sourceFile, int line, const std::string& text) = 0;

	// The source file name after its last backslash; forward slashes are kept.
	static std::string CutSourceFile(const std::string& sourceFile);
	// "[" + cut source file + ":" + line + "]: ", the head of every written line.
	static std::string FormatSource(const std::string& sourceFile, int line);
};

// Installs the logger (may be null), deleting the installed one when it differs.
void SetLogger(CLogger* logger);
// The installed logger; installs a CNullLogger when there is none.
CLogger* GetLogger();
