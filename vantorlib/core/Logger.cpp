/*
 * Owns the installed logger behind a mutex and builds the source prefix of log lines.
 */
#include "core/Logger.h"

#include "core/NullLogger.h"

#include <memory>
#include <mutex>

namespace
{
std::mutex& SlotMutex()
{
	static std::mutex mutex;
	return mutex;
}

std::unique_ptr<CLogger>& Slot()
{
	static std::unique_ptr<CLogger> slot;
	return slot;
}
}

std::string CLogger::CutSourceFile(const std::string& sourceFile)
{
	// For "core\Mouse.cpp" the cut is 4 and the result "Mouse.cpp"; a name without a backslash
	// comes back whole.
	const std::size_t cut = sourceFile.rfind('\\');
	return cut == std::string::npos ? sourceFile : sourceFile.substr(cut + 1);
}

std::string CLogger::FormatSource(const std::string& sourceFile, int line)
{
	std::string head(1, '[');
	head += CutSourceFile(sourceFile);
	head += ':';
	head += std::to_string(line);
	head += "]: ";
	return head;
}

void SetLogger(CLogger* logger)
{
	std::lock_guard lock(SlotMutex());
	auto& slot = Slot();
	if (slot.get() != logger)
		slot.reset(logger);
}

CLogger* GetLogger()
{
	std::lock_guard lock(SlotMutex());
	auto& slot = Slot();
	// Fills an empty slot, so callers need no null check.
	if (!slot)
		slot = std::make_unique<CNullLogger>();
	return slot.get();
}
