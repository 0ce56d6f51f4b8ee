/*
 * Sections created with the same name share one lock, and these tests probe that lock from a
 * second thread. They cover exclusion, recursive entry, the lock's life beyond a single section,
 * and sections made before the system interface.
 */
#include "platform/PosixCriticalSection.h"

#include "platform/PosixSystemInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace
{
bool TryFromOtherThread(CCriticalSection& section)
{
	bool entered = false;
	// The lock lets its holder in again, so a probe from the calling thread would succeed and
	// prove nothing.
	std::thread other([&] {
		entered = section.TryEnter(0);
		// The thread that entered must also leave, before it ends.
		if (entered)
			section.Leave();
	});
	other.join();
	return entered;
}

class NamedSections : public testing::Test
{
protected:
	CPosixSystemInterface m_System;
};
}

TEST_F(NamedSections, SameNameExcludesOtherThreadsAndIsRecursive)
{
	std::unique_ptr<CCriticalSection> first(m_System.CreateCriticalSection("tables"));
	std::unique_ptr<CCriticalSection> second(m_System.CreateCriticalSection("tables"));
	std::unique_ptr<CCriticalSection> other(m_System.CreateCriticalSection("TABLES"));
	EXPECT_EQ(first->GetName(), "tables");
	first->Enter();
	EXPECT_FALSE(TryFromOtherThread(*second));
	EXPECT_TRUE(TryFromOtherThread(*other)) << "names are case-sensitive";
	EXPECT_TRUE(second->TryEnter(5)) << "the holder may enter again";
	second->Leave();
	first->Leave();
	EXPECT_TRUE(TryFromOtherThread(*second));
}

TEST_F(NamedSections, LockLivesWhileAnySectionOfTheNameLives)
{
	auto* first = m_System.CreateCriticalSection("shared");
	std::unique_ptr<CCriticalSection> second(m_System.CreateCriticalSection("shared"));
	second->Enter();
	// The section that first created the name goes while the other still holds the lock.
	delete first;
	EXPECT_FALSE(TryFromOtherThread(*second));
	second->Leave();
	second.reset();
	std::unique_ptr<CCriticalSection> fresh(m_System.CreateCriticalSection("shared"));
	EXPECT_TRUE(TryFromOtherThread(*fresh));
}

TEST(NamedSectionsBeforeSystem, WorkAfterTheWarning)
{
	CPosixCriticalSection::DestroyTables();
	// With the tables destroyed, constructing a section must bring them back.
	CPosixCriticalSection section("early");
	EXPECT_TRUE(CPosixCriticalSection::TablesExist());
	section.Enter();
	EXPECT_FALSE(TryFromOtherThread(section));
	section.Leave();
}
