/*
 * Checks that the keyword lookup is built once, however many lexers need it, and under a lock. A
 * system interface made for the test hands out critical sections that count how often they are
 * entered and left. A second test lets real threads race for the first build.
 */
#include "ScriptTestSupport.h"

#include "core/CriticalSection.h"
#include "core/NullSystemInterface.h"
#include "core/SystemInterface.h"
#include "script/KeywordRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
	struct SSectionLog
	{
		std::vector<std::string> created;
		std::atomic<int> entered { 0 };
		std::atomic<int> left { 0 };
	};

	class CRecordingSection : public CCriticalSection
	{
	public:
		CRecordingSection(std::string name, SSectionLog& log) : m_Name(std::move(name)), m_Log(log) {}
		bool TryEnter(int) override { Enter(); return true; }
		void Enter() override { ++m_Log.entered; }
		void Leave() override { ++m_Log.left; }
		const std::string& GetName() const override { return m_Name; }

	private:
		std::string m_Name;
		SSectionLog& m_Log;
	};

	class CRecordingSystemInterface : public CNullSystemInterface
	{
	public:
		explicit CRecordingSystemInterface(SSectionLog& log) : m_Log(log) {}
		CCriticalSection* CreateCriticalSection(const std::string& name) override
		{
			m_Log.created.push_back(name);
			return new CRecordingSection(name, m_Log);
		}

	private:
		SSectionLog& m_Log;
	};
}

TEST(KeywordLock, LookupIsBuiltOnceInsideTheLexerSection)
{
	// Declared first because the interface and its sections hold references to it.
	SSectionLog log;
	// Without the reset a lookup built by an earlier test would be used, and the section never
	// entered.
	ResetKeywordRegistry();
	SetSystemInterface(new CRecordingSystemInterface(log));
	{
		auto first = TextLexerOver("size");
		auto second = TextLexerOver("size");
		ASSERT_TRUE(second->Next());
		EXPECT_EQ(second->GetToken().type, 46);
	}
	DestroySystemInterface();
	EXPECT_EQ(log.created, std::vector<std::string> { "VANTOR_LEXER_MUTEX" });
	EXPECT_EQ(log.entered, 1);
	EXPECT_EQ(log.left, 1);
}

TEST(KeywordLock, TokenizersOnSeveralThreadsShareOneBuild)
{
	ResetKeywordRegistry();
	std::atomic<int> recognised { 0 };
	std::vector<std::thread> threads;
	for (int i = 0; i < 8; ++i)
	{
		threads.emplace_back([&recognised] {
			// This is the last built-in keyword, so a thread that saw a half-built table would
			// miss it.
			auto lexer = TextLexerOver("clear_building_construction");
			if (lexer->Next() && lexer->GetToken().type == 2009)
				++recognised;
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	EXPECT_EQ(recognised, 8);
	EXPECT_EQ(GetNextFreeKeywordNumber(), 2010);
}
