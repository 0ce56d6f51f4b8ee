#include "core/SystemInterface.h"

#include "core/ComInitializer.h"
#include "core/Keyboard.h"
#include "core/Mouse.h"
#include "core/NullCriticalSection.h"
#include "core/NullSystemInterface.h"
#include "core/ProcessLauncher.h"
#include "core/SystemInformation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

TEST(SystemInterface, NullInterfaceIsMadeOnFirstUseAndDoesNothing)
{
	CSystemInterface* first = GetSystemInterface();
	// Stops the test at once if the cast fails, since the calls that follow expect the null
	// interface.
	ASSERT_NE(dynamic_cast<CNullSystemInterface*>(first), nullptr);
	EXPECT_EQ(GetSystemInterface(), first);
	EXPECT_EQ(first->NewThread(), nullptr);
	EXPECT_EQ(first->CreateCriticalSection("VANTOR_LEXER_MUTEX"), nullptr);
	EXPECT_TRUE(first->ListFiles(".", "", false).empty());
	EXPECT_EQ(first->GetThreadValue("key"), "");
	std::unique_ptr<CKeyboard> keyboard(first->CreateKeyboard());
	EXPECT_FALSE(keyboard->AnyKeyPressed());
	std::unique_ptr<CMouse> mouse(first->CreateMouse(nullptr, false));
	EXPECT_FALSE(mouse->IsLeftDown());
	std::unique_ptr<CProcessLauncher> launcher(first->CreateProcessLauncher("/bin/true", {}));
	EXPECT_FALSE(launcher->IsRunning());
	std::unique_ptr<CSystemInformation> information(first->CreateSystemInformation());
	EXPECT_EQ(information->GetFixedDriveCount(), 0);
	EXPECT_EQ(information->GetTotalPhysicalMemory(), 0u);
}

TEST(SystemInterface, ThreadsAskingTogetherOnFirstUseShareOneInterface)
{
	// Removes an interface left by an earlier test; otherwise the threads would find it ready and
	// first use would not be exercised.
	DestroySystemInterface();
	std::atomic<bool> go{false};
	std::vector<CSystemInterface*> seen(4, nullptr);
	std::vector<std::thread> threads;
	for (size_t i = 0; i < seen.size(); ++i)
		threads.emplace_back([&go, &seen, i]
		{
			// Holds the threads back until all are started, so that their first calls fall close
			// together.
			while (!go.load())
				std::this_thread::yield();
			// Each thread writes only its own element of a vector that is already at full size, so
			// no lock is needed.
			seen[i] = GetSystemInterface();
		});
	go.store(true);
	for (std::thread& thread : threads)
		thread.join();
	for (CSystemInterface* one : seen)
		EXPECT_EQ(one, GetSystemInterface());
}

TEST(SystemInterface, NullInterfaceKeepsTimeAtZero)
{
	SetSystemInterface(new CNullSystemInterface);
	EXPECT_EQ(GetSystemInterface()->GetTime(), 0.0);
	DestroySystemInterface();
	EXPECT_EQ(GetGlobalClock(), nullptr);
}

TEST(SystemInterface, NullCriticalSectionAlwaysEnters)
{
	CNullCriticalSection section;
	EXPECT_TRUE(section.TryEnter(0));
	EXPECT_EQ(section.GetName(), "");
}

TEST(ComInitializer, FirstPlayerSetsUpAndTheSecondFindsItDone)
{
	EXPECT_EQ(GetComInitializer(), nullptr);
	EnsureComInitialized();
	CComInitializer* held = GetComInitializer();
	ASSERT_NE(held, nullptr);
	EXPECT_TRUE(IsComInitializedHere());
	EnsureComInitialized();
	// The second call must keep the same object and not replace it with a new one.
	EXPECT_EQ(GetComInitializer(), held);
	SetComInitializer(nullptr);
	EXPECT_FALSE(IsComInitializedHere());
}
