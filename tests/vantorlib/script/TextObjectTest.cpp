/*
 * Renders text objects against a small database and checks how bound variables, marks and nested
 * texts shape the result. A test loads its rows, binds values to a CTextObject by name and renders
 * it with a selector; a tag such as $FLEET#NUM$ takes the text of FLEET in the form that fits the
 * value bound to NUM. Looking up a missing key changes the global database, so the fixture clears
 * it after every test.
 */
#include "CapturedLog.h"

#include "core/LogChannels.h"
#include "script/TextAgreementReference.h"
#include "script/TextDatabase.h"
#include "script/TextIntVariable.h"
#include "script/TextObject.h"
#include "script/TextStringVariable.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
	const CTextAttributes ENGLISH(1, 0, 0, 0);

	// Rows carry the English column only; the texts are given with their markup.
	class TextObjectTest : public ::testing::Test
	{
	protected:
		void Load(const std::string& rows) { CTextDatabase::Create(rows, 1); }
		void TearDown() override { SetTextDatabase(nullptr); }
	};
}

TEST_F(TextObjectTest, MissingKeyRendersAsItselfAndIsEnteredOnce)
{
	Load("KNOWN;known text;\n");
	EXPECT_EQ(CTextObject("KNOWN").Render(ENGLISH), "known text");
	EXPECT_EQ(CTextObject("NOT_THERE").Render(ENGLISH), "NOT_THERE");
	EXPECT_EQ(CTextObject("NOT_THERE").Render(ENGLISH), "NOT_THERE");
	// Rendering twice must not add a second variant to the entry made for the missing key.
	EXPECT_EQ(GetTextDatabase()->Lookup("NOT_THERE").GetVariants().size(), 1u);
	// A missing key is itself read as markup, so the tag inside it is looked up.
	EXPECT_EQ(CTextObject("Hi $X$").Render(ENGLISH), "Hi NO_TEXT_FOR_KEY X");
}

TEST_F(TextObjectTest, EmptyKeyRendersEmptyAndGainsNothing)
{
	Load("KNOWN;known text;\n");
	// Repeated, so that a variant added by a render would show in the check below.
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_EQ(CTextObject("").Render(ENGLISH), "");
	}
	EXPECT_TRUE(GetTextDatabase()->Lookup("").GetVariants().empty());
}

TEST_F(TextObjectTest, LoneAsteriskIsAnEmptyText)
{
	Load("STAR;*;\nSTARS;**;\n");
	// Only a single asterisk stands for an empty text; two are printed as they are.
	EXPECT_EQ(CTextObject("STAR").Render(ENGLISH), "");
	EXPECT_EQ(CTextObject("STARS").Render(ENGLISH), "**");
}

TEST(TextVariables, MarkNumbersAndReadIntegers)
{
	// Only the value 1 counts as singular. Zero and negative numbers, -1 included, get the plural
	// mark.
	struct
	{
		int value;
		int number;
	} cases[] = {{1, 0}, {0, 1}, {2, 1}, {-5, 1}, {-1, 1}};
	for (const auto& c : cases)
	{
		EXPECT_EQ(CTextIntVariable("N", c.value).GetAttributes(ENGLISH), CTextAttributes(0, c.number, 0, 0)) << c.value;
	}
	EXPECT_EQ(CTextIntVariable("N", -5).GetText(ENGLISH), "-5");
	const CTextStringVariable guns("S", "12 guns");
	EXPECT_EQ(guns.GetInt(), 12);
	EXPECT_EQ(guns.GetAttributes(ENGLISH), CTextAttributes());
	EXPECT_EQ(CTextStringVariable("S", "guns").GetInt(), 0);
}

TEST_F(TextObjectTest, FirstBindingOfANameWins)
{
	Load("GREETING;Hello $NAME$!;\n");
	CTextObject text("GREETING");
	text.AddVariable("NAME", "Anna");
	text.AddVariable("NAME", "Bert");
	EXPECT_EQ(text.Render(ENGLISH), "Hello Anna!");
}

TEST_F(TextObjectTest, AgreementPicksTheFormOfTheBoundValue)
{
	// FLEET has two variants, split at the tilde, with the marks after \xBD. Its literal is broken
	// before FEMININE because "F" would extend the hex escape.
	Load("FLEET;fleet\xBD" "FEMININE~fleets\xBDPLURAL|FEMININE;\n"
	     "FLEET_COUNT;$NUM$ $FLEET#NUM$;\n"
	     "NAVY;\x80navy|PLURAL\x80;\n"
	     "NAVY_IS;The $WHAT$ $BE#WHAT$ ready.;\n"
	     "BE;is~are\xBDPLURAL;\n");
	// The count 1 selects "fleet", while 3 and 0 carry the plural mark and select "fleets".
	for (int count : {1, 3, 0})
	{
		CTextObject text("FLEET_COUNT");
		text.AddIntVariable("NUM", count);
		EXPECT_EQ(text.Render(ENGLISH), std::to_string(count) + (count == 1 ? " fleet" : " fleets"));
	}
	CTextObject text("NAVY_IS");
	// NAVY is one word marked PLURAL; the mark passes through WHAT to BE and picks "are". A plain
	// string has no marks, so "army" below gets "is".
	text.AddTextVariable("WHAT", CTextObject("NAVY"));
	EXPECT_EQ(text.Render(ENGLISH), "The navy are ready.");
	CTextObject plain("NAVY_IS");
	plain.AddVariable("WHAT", "army");
	EXPECT_EQ(plain.Render(ENGLISH), "The army is ready.");
	CTextObject unbound("NAVY_IS");
	EXPECT_EQ(unbound.Render(ENGLISH), "The NO_TEXT_FOR_KEY WHAT NO_TEXT_FOR_KEY WHAT ready.");
}

TEST_F(TextObjectTest, TextVariableReportsTheMarksOfASingleWord)
{
	// Marks are passed on only when the text is a single marked word. A second word, or plain text
	// beside it, leaves them at zero.
	Load("NAVY;\x80navy|PLURAL|NEUTER\x80;\nTWO;\x80navy|PLURAL\x80 \x80" "fleet|PLURAL\x80;\nSAID;the \x80navy|PLURAL\x80;\n");
	struct
	{
		const char* key;
		CTextAttributes attributes;
	} cases[] = {{"NAVY", CTextAttributes(0, 1, 0, 2)}, {"TWO", CTextAttributes()}, {"SAID", CTextAttributes()}};
	for (const auto& c : cases)
	{
		CTextObject outer("X");
		outer.AddTextVariable("V", CTextObject(c.key));
		EXPECT_EQ(FindTextVariable(outer.GetVariables(), "V")->GetAttributes(ENGLISH), c.attributes) << c.key;
	}
}

TEST_F(TextObjectTest, BoundTextOutlivesItsSource)
{
	Load("OUTER;Report: $INNER$;\nINNER;$COUNT$ ships lost;\n");
	CTextObject outer("OUTER");
	{
		// The source is destroyed at the end of this block, so the outer text has to hold its own
		// copy, the binding of COUNT included.
		auto inner = std::make_unique<CTextObject>("INNER");
		inner->AddIntVariable("COUNT", 4);
		outer.AddTextVariable("INNER", *inner);
	}
	const CTextObject copy(outer);
	EXPECT_EQ(outer.Render(ENGLISH), "Report: 4 ships lost");
	EXPECT_EQ(copy.Render(ENGLISH), "Report: 4 ships lost");
}

TEST_F(TextObjectTest, AgreementLoopEndsWithAnEmptyText)
{
	Load("LOOP;<$LOOP#N$>;\nPING;a $PONG#N$ $PONG#N$;\nPONG;b $PING#N$ $PING#N$;\n");
	CTextObject loop("LOOP");
	loop.AddIntVariable("N", 2);
	const CCapturedLog log;
	const std::string text = loop.Render(ENGLISH);
	EXPECT_EQ(log.On(LOG_VANTOR_ERROR).size(), 1u);
	// The first text and MAX_DEPTH nested ones each write a pair of brackets, and the reference
	// after that renders empty. A limit of 3 would give "<<<<>>>>".
	EXPECT_EQ(text, std::string(CTextAgreementReference::MAX_DEPTH + 1, '<') + std::string(CTextAgreementReference::MAX_DEPTH + 1, '>'));
	// Both texts refer to each other twice, so the output could double with each level. The size
	// bound shows that the total stays small as well as the depth.
	CTextObject ping("PING");
	ping.AddIntVariable("N", 2);
	EXPECT_LT(ping.Render(ENGLISH).size(), 200u);
	// The next render starts afresh.
	EXPECT_EQ(loop.Render(ENGLISH), text);
}

namespace
{
	std::string NumberedKey(int number)
	{
		std::string key = "K";
		key += std::to_string(number);
		return key;
	}
}

TEST_F(TextObjectTest, AnyCellTextLoadsAndRenders)
{
	// Holds the characters that mean something in markup or rows, plus A and K, the names bound
	// below, so that some tags can find a value.
	const std::string alphabet = std::string("$#:%~|\\nAKds ;\n\r") + '\x80' + '\xBD';
	// The seed is fixed and the standard defines this generator's sequence, so a failure can be
	// repeated with the same rows.
	std::mt19937 random(7);
	std::string rows;
	for (int row = 0; row < 300; ++row)
	{
		// The 300 rows share 40 keys, so duplicates occur throughout: K0 to K19 are written eight
		// times, the others seven. A cell gets 0 to 23 characters.
		rows += NumberedKey(row % 40);
		rows += ';';
		for (int i = static_cast<int>(random() % 24); i > 0; --i)
		{
			rows += alphabet[random() % alphabet.size()];
		}
		rows += ";\n";
	}
	const CCapturedLog log;
	CTextDatabase::Create(std::string_view(rows), 1);
	for (int key = 0; key < 40; ++key)
	{
		CTextObject text(NumberedKey(key));
		text.AddIntVariable("A", key);
		// Binds the text of the next key, with K39 leading back to K0.
		text.AddTextVariable("K", CTextObject(NumberedKey((key + 1) % 40)));
		// The result is not compared with anything; the test is that loading and rendering come to
		// an end for such input.
		text.Render(CTextAttributes(1, key % 2, 0, 0));
	}
}
