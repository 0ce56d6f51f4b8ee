/*
 * Loads semicolon-separated rows into the text database and checks the warnings logged, the
 * variants stored and the texts rendered. The cases share one global database: a test creates it
 * through CTextDatabase::Create, reads it back through GetTextDatabase or a CTextObject, and the
 * fixture clears it afterwards. Captured logs must be set up before the load, since the warnings
 * are written while the rows are read.
 */
#include "CapturedLog.h"

#include "core/LogChannels.h"
#include "script/TextDatabase.h"
#include "script/TextObject.h"
#include "script/TextTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
	// Binary mode keeps the line ends as they lie on disk. A file that can't be opened yields an
	// empty string, so a wrong path shows up as missing texts and not as an error here.
	std::string ReadFixture(const std::string& name)
	{
		std::ifstream file(std::string(TEST_DATA_DIR) + "/" + name, std::ios::binary);
		std::ostringstream text;
		text << file.rdbuf();
		return text.str();
	}

	class TextDatabaseTest : public ::testing::Test
	{
	protected:
		// The two fixture files; the first has no line feed after its last row.
		static void LoadFixtures(int language)
		{
			CTextTable table;
			for (const char* name : {"first.csv", "second.csv"})
			{
				table.AddText(ReadFixture(name), language, name);
			}
			CTextDatabase::Create(table, language);
		}

		// The default selector asks for language 1 with the other three marks at zero, which is
		// the singular form.
		static std::string Render(const std::string& key, const CTextAttributes& selector = CTextAttributes(1, 0, 0, 0))
		{
			return CTextObject(key).Render(selector);
		}

		// The database is global, so entries that a lookup added in one test would otherwise still
		// be there for the next.
		void TearDown() override { SetTextDatabase(nullptr); }
	};
}

TEST_F(TextDatabaseTest, ReadsTheFixtureFilesIntoTexts)
{
	const CCapturedLog log;
	LoadFixtures(1);
	// The whole list is compared, so an extra warning or a changed order fails as well.
	const std::vector<std::string> warnings = {
		"Text-log for language: ENGLISH\n\n",
		"Empty key \"EMPTY_CELL\" found.\n",
		"Too few cells for ENGLISH in row \"NO_CELLS\" at first.csv line 9, row skipped.\n",
		"Duplicate text-key \"DUP\".\n",
		"\n\n" + std::string(59, '*') + "\n\n\n",
	};
	EXPECT_EQ(log.On(LOG_TEXT_WARNINGS), warnings);
	for (const SLoggedLine& line : log.Lines())
	{
		EXPECT_EQ(line.sourceFile, "internationalizedtext");
	}

	EXPECT_EQ(Render("TWO_LINES"), "First\nSecond");
	// A key with an empty cell shows the key itself, and of two rows with the same key the first
	// one's text is shown.
	EXPECT_EQ(Render("EMPTY_CELL"), "EMPTY_CELL");
	EXPECT_EQ(Render("DUP"), "first text");
	EXPECT_EQ(Render("ENGLISH_ONLY"), "English only, cell not closed");
	EXPECT_EQ(Render("AFTER_SHORT"), "after text");
	EXPECT_EQ(Render("SECOND_FILE"), "from the second file");
	// Find reports an absent key as null, whereas Lookup enters it. A skipped row and a comment
	// row must both leave no entry.
	EXPECT_EQ(GetTextDatabase()->Find("NO_CELLS"), nullptr);
	EXPECT_EQ(GetTextDatabase()->Find("# Fleet names with their grammatical forms"), nullptr);

	const auto& fleet = GetTextDatabase()->Lookup("FLEET").GetVariants();
	// Stops the test here if the count is off, because the next lines index both variants.
	ASSERT_EQ(fleet.size(), 2u);
	EXPECT_EQ(fleet[0].attributes, CTextAttributes(1, 0, 0, 1));
	EXPECT_EQ(fleet[1].attributes, CTextAttributes(1, 1, 0, 1));
	EXPECT_EQ(Render("FLEET", CTextAttributes(1, 1, 0, 1)), "fleets");
	EXPECT_EQ(Render("FLEET"), "fleet");
}

TEST_F(TextDatabaseTest, EveryKeyAfterAShortRowKeepsItsOwnText)
{
	// In the German column the row of ENGLISH_ONLY is short as well.
	const CCapturedLog log;
	LoadFixtures(3);
	EXPECT_EQ(log.On(LOG_TEXT_WARNINGS)[2], "Too few cells for GERMAN in row \"ENGLISH_ONLY\" at first.csv line 8, row skipped.\n");
	EXPECT_EQ(GetTextDatabase()->Find("ENGLISH_ONLY"), nullptr);
	EXPECT_EQ(Render("AFTER_SHORT"), "after text");
	EXPECT_EQ(Render("SECOND_FILE"), "from the second file");
	EXPECT_EQ(Render("DUP"), "first text");
}

TEST_F(TextDatabaseTest, CutsCellsIntoVariantsOnlyOutsideMarkup)
{
	// The tilde in $X~Y$ and the first \xBD in B lie inside a tag and must not cut. The tilde
	// after "two" starts a second variant, and the \xBD after "z" starts the marks. The literal is
	// split before "B" because a hex escape would take that letter as another digit.
	CTextDatabase::Create("A;one $X~Y$ two~three;\nB;$A\xBD" "B$ z\xBDPLURAL;\n", 1);
	const auto& a = GetTextDatabase()->Lookup("A").GetVariants();
	ASSERT_EQ(a.size(), 2u);
	EXPECT_EQ(a[1].text.Render({}, CTextAttributes()), "three");
	const auto& b = GetTextDatabase()->Lookup("B").GetVariants();
	ASSERT_EQ(b.size(), 1u);
	// Language 1 comes from the load, and the second number from PLURAL.
	EXPECT_EQ(b[0].attributes, CTextAttributes(1, 1, 0, 0));
	EXPECT_EQ(b[0].text.Render({}, CTextAttributes()), "NO_TEXT_FOR_KEY A\xBD" "B z");
}

TEST_F(TextDatabaseTest, ChoosesTheVariantWithTheBestScore)
{
	CTextEntry entry(GetTextDatabase());
	entry.AddVariant(CTextAttributes(1, 0, 0, 0), "singular");
	entry.AddVariant(CTextAttributes(1, 1, 0, 0), "plural");
	EXPECT_EQ(entry.Render({}, CTextAttributes(1, 1, 0, 0)), "plural");
	// Neither variant has the asked last mark, so the matching second number decides for
	// "singular".
	EXPECT_EQ(entry.Render({}, CTextAttributes(1, 0, 0, 1)), "singular");

	CTextEntry anyLanguage(GetTextDatabase());
	anyLanguage.AddVariant(CTextAttributes(0, 1, 0, 0), "first");
	anyLanguage.AddVariant(CTextAttributes(1, 0, 0, 0), "second");
	// A variant with language 0 and the right number is taken over one with the right language and
	// the wrong number.
	EXPECT_EQ(anyLanguage.Render({}, CTextAttributes(1, 1, 0, 0)), "first");

	CTextEntry single(GetTextDatabase());
	single.AddVariant(CTextAttributes(5, 1, 2, 2), "only");
	// No mark agrees here, yet a lone variant is still used; an entry without variants renders
	// empty.
	EXPECT_EQ(single.Render({}, CTextAttributes(1, 0, 0, 0)), "only");
	EXPECT_EQ(CTextEntry(GetTextDatabase()).Render({}, CTextAttributes()), "");
}

TEST_F(TextDatabaseTest, LanguageZeroMakesEveryKeyItsOwnText)
{
	const CCapturedLog log;
	// With language 0 the cells "a" and "b" are not used: both rows warn of an empty key, and each
	// still adds a variant to A.
	CTextDatabase::Create("A;a;\nA;b;\n", 0);
	EXPECT_EQ(log.On(LOG_KERNEL_RELEASE), (std::vector<std::string>{"Create table\n", "Create text database\n"}));
	EXPECT_EQ(log.On(LOG_TEXT_WARNINGS)[1], "Empty key \"A\" found.\n");
	EXPECT_EQ(log.On(LOG_TEXT_WARNINGS)[2], "Empty key \"A\" found.\n");
	EXPECT_EQ(Render("A"), "A");
	EXPECT_EQ(GetTextDatabase()->Lookup("A").GetVariants().size(), 2u);
}

TEST_F(TextDatabaseTest, KeepsKeysWhileTheTableLives)
{
	CTextDatabase::Create("OOS_TITLE;Out of step;\n", 1);
	const char* key = GetTextDatabase()->FindKeyText("OOS_TITLE");
	ASSERT_NE(key, nullptr);
	EXPECT_STREQ(key, "OOS_TITLE");
	// The whole key has to match; a prefix is not enough.
	EXPECT_EQ(GetTextDatabase()->FindKeyText("OOS"), nullptr);
	CTextEntry& entry = GetTextDatabase()->Lookup("OOS_TITLE");
	// The 2000 new entries force the table to grow. The entry reference and the key pointer taken
	// before must still hold, since callers keep them.
	for (int i = 0; i < 2000; ++i)
	{
		GetTextDatabase()->Lookup("KEY_" + std::to_string(i));
	}
	EXPECT_EQ(&GetTextDatabase()->Lookup("OOS_TITLE"), &entry);
	EXPECT_EQ(GetTextDatabase()->FindKeyText("OOS_TITLE"), key);
}

// Worker threads localise at once, keys the table has and keys it lacks alike: a missing key gets one entry, which
// shows the key once, however many threads ask for it first.
TEST_F(TextDatabaseTest, ThreadsLocaliseTheSameMissingKeysAtOnce)
{
	CTextDatabase::Create("OOS_TITLE;Out of step;\n", 1);
	constexpr int THREADS = 8;
	constexpr int KEYS = 300;
	std::vector<std::thread> threads;
	std::atomic<int> wrong{0};
	for (int t = 0; t < THREADS; ++t)
	{
		// All threads walk the keys in the same order from MISSING_0, so they are likely to ask
		// for a new key together. Mismatches are only counted here and checked after the threads
		// end.
		threads.emplace_back([&wrong] {
			for (int i = 0; i < KEYS; ++i)
			{
				const std::string key = "MISSING_" + std::to_string(i);
				if (Render(key) != key || Render("OOS_TITLE") != "Out of step")
					++wrong;
			}
		});
	}
	// The threads hold a reference to the counter and use the global database, so they have to end
	// before either goes away.
	for (std::thread& thread : threads)
		thread.join();
	EXPECT_EQ(wrong.load(), 0);
	for (int i = 0; i < KEYS; ++i)
		EXPECT_EQ(GetTextDatabase()->Lookup("MISSING_" + std::to_string(i)).GetVariants().size(), 1u) << i;
}
