/*
 * Keeps the installed system interface and the global clock made through it, and supplies the
 * defaults for platforms that lack a keyboard, mouse or named lock. SetSystemInterface swaps both
 * and parks the old pair in Retired(), while GetSystemInterface makes a null interface on first
 * demand, without a clock. Deleting the installed interface also clears both globals.
 */
#include "core/SystemInterface.h"

#include "core/Clock.h"
#include "core/NullCriticalSection.h"
#include "core/NullKeyboard.h"
#include "core/NullMouse.h"
#include "core/NullSystemInterface.h"

#include <atomic>
#include <ctime>
#include <memory>
#include <vector>

namespace
{
// Read from any thread: the lazily made null interface must appear once.
std::atomic<CSystemInterface*> g_Interface{nullptr};
CClock* g_Clock = nullptr;

// Interfaces and clocks replaced while the program runs; released at exit.
struct SRetired
{
	std::vector<std::unique_ptr<CSystemInterface>> interfaces;
	std::vector<std::unique_ptr<CClock>> clocks;
};

SRetired& Retired()
{
	static SRetired retired;
	return retired;
}
}

CSystemInterface::~CSystemInterface()
{
	// A retired interface, or a null one that lost the race in GetSystemInterface, must leave the
	// current clock alone.
	if (g_Interface == this)
	{
		delete g_Clock;
		g_Clock = nullptr;
		g_Interface = nullptr;
	}
}

int64_t CSystemInterface::GetCalendarSeconds()
{
	return static_cast<int64_t>(std::time(nullptr));
}

CKeyboard* CSystemInterface::CreateKeyboard()
{
	return new CNullKeyboard;
}

CMouse* CSystemInterface::CreateMouse(void*, bool)
{
	return new CNullMouse;
}

CCriticalSection* CSystemInterface::CreateCriticalSection(const std::string&)
{
	return new CNullCriticalSection;
}

double CSystemInterface::GetTime()
{
	return g_Clock ? g_Clock->GetSeconds() : 0.0;
}

CSystemInterface* GetSystemInterface()
{
	CSystemInterface* current = g_Interface.load(std::memory_order_acquire);
	if (current)
		return current;
	CSystemInterface* created = new CNullSystemInterface;
	// When another thread installed one first, the exchange fails and writes that pointer into
	// current, so the spare is deleted and both callers get the same object.
	if (g_Interface.compare_exchange_strong(current, created, std::memory_order_acq_rel))
		return created;
	delete created;
	return current;
}

void SetSystemInterface(CSystemInterface* systemInterface)
{
	if (g_Interface && g_Interface != systemInterface)
		Retired().interfaces.emplace_back(g_Interface);
	// Installing the same interface again still replaces the clock, so time restarts from 0.
	if (g_Clock)
		Retired().clocks.emplace_back(g_Clock);
	g_Clock = nullptr;
	g_Interface = systemInterface;
	g_Clock = systemInterface->CreateClock();
	g_Clock->Start();
}

void DestroySystemInterface()
{
	delete g_Interface.load();
	g_Interface = nullptr;
	g_Clock = nullptr;
}

CClock* GetGlobalClock()
{
	return g_Clock;
}
