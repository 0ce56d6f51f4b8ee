/*
 * Keeps a table from channel number to category, filled as the static objects below are
 * constructed and read by FindLogCategory. The table holds bare pointers and owns none, and
 * nothing here removes an entry, so a category must live as long as lookups can reach it. One
 * mutex guards registering and finding, but not the use of the category found.
 */
#include "core/LogCategory.h"

#include "core/LogChannels.h"

#include <mutex>
#include <unordered_map>

namespace
{
// A function-local static is built at its first call, so a category in another source file can
// register during static initialisation, whatever the order.
std::mutex& CategoryTableMutex()
{
	static std::mutex mutex;
	return mutex;
}

std::unordered_map<std::uint32_t, CLogCategory*>& CategoryTable()
{
	static std::unordered_map<std::uint32_t, CLogCategory*> table;
	return table;
}

// The channels of the engine and of the game. They live here, beside the table, so that every
// program that logs carries all their names.
CLogCategory kKernelDebug(LOG_KERNEL_DEBUG, "Kernel Debug");
CLogCategory kKernelCoarse(LOG_KERNEL_COARSE, "Kernel Coarse");
CLogCategory kKernelFine(LOG_KERNEL_FINE, "Kernel Fine");
CLogCategory kKernelRelease(LOG_KERNEL_RELEASE, "Kernel Release");
CLogCategory kMetaserver(LOG_METASERVER, "Metaserver");
CLogCategory kRandom(LOG_RANDOM, "Random");
CLogCategory kSystemDebug(LOG_SYSTEM_DEBUG, "System Debug");
CLogCategory kSystemCoarse(LOG_SYSTEM_COARSE, "System Coarse");
CLogCategory kClockDebug(LOG_CLOCK_DEBUG, "Clock Debug");
CLogCategory kClockCoarse(LOG_CLOCK_COARSE, "Clock Coarse");
CLogCategory kClockFine(LOG_CLOCK_FINE, "Clock Fine");
CLogCategory kSystemInterface(LOG_SYSTEM_INTERFACE, "System Interface");
CLogCategory kMessagingDebug(LOG_MESSAGING_DEBUG, "Messaging debug");
CLogCategory kApplicationDebug(LOG_APPLICATION_DEBUG, "Application debug");
CLogCategory kVantorError(LOG_VANTOR_ERROR, "Vantor Error");
CLogCategory kTextWarnings(LOG_TEXT_WARNINGS, "Text warnings");
CLogCategory kSetup(LOG_SETUP, "Setup");
CLogCategory kAi(LOG_AI, "AI");
CLogCategory kGame(LOG_GAME, "Game");
CLogCategory kGraphics(LOG_GRAPHICS, "Graphics");
CLogCategory kError(LOG_ERROR, "Error");
CLogCategory kMemory(LOG_MEMORY, "Memory");
CLogCategory kTiming(LOG_TIMING, "Timing");
CLogCategory kCombat(LOG_COMBAT, "Combat");
}

CLogCategory::CLogCategory(std::uint32_t channel, std::string name)
	: m_Channel(channel)
	, m_Name(std::move(name))
{
	// Must come after both members are set, since registering reads the channel and makes the
	// object visible to lookups.
	RegisterLogCategory(this);
}

void RegisterLogCategory(CLogCategory* category)
{
	std::lock_guard lock(CategoryTableMutex());
	// Assignment replaces an existing entry, where insert would keep the first.
	CategoryTable()[category->GetChannel()] = category;
}

const CLogCategory* FindLogCategory(std::uint32_t channel)
{
	std::lock_guard lock(CategoryTableMutex());
	const auto& table = CategoryTable();
	const auto found = table.find(channel);
	return found == table.end() ? nullptr : found->second;
}
