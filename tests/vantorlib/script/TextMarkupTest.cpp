/*
 * Parses marked-up text into elements and checks what they render to, which marks they carry and
 * what source they give back. Parsing gets a null first argument and no test here creates a
 * database, so the values come only from variables bound in the test. Error and debug lines are
 * checked through a captured log where a fault in the markup should, or should not, be reported.
 */
#include "CapturedLog.h"

#include "core/LogChannels.h"
#include "script/ParsedText.h"
#include "script/TextAttributedWord.h"
#include "script/TextFormattedVariable.h"
#include "script/TextIntVariable.h"
#include "script/TextStringVariable.h"

#include <gtest/gtest.h>

namespace
{
	std::string Render(const std::string& markup, const TextVariableList& variables = {})
	{
		return CParsedText::Parse(nullptr, markup).Render(variables, CTextAttributes(1, 0, 0, 0));
	}

	// Puts brackets around the source of each element, so that the borders between elements show
	// and not just the joined text.
	std::string Sources(const std::string& markup)
	{
		std::string text;
		const CParsedText parsed = CParsedText::Parse(nullptr, markup);
		for (const auto& element : parsed.GetElements())
		{
			text.append(1, '[').append(element->ToSource()).append(1, ']');
		}
		return text;
	}

	TextVariableList Bind(const std::string& name, const std::string& value)
	{
		TextVariableList variables;
		variables.push_back(std::make_unique<CTextStringVariable>(name, value));
		return variables;
	}

	TextVariableList BindInt(const std::string& name, int value)
	{
		TextVariableList variables;
		variables.push_back(std::make_unique<CTextIntVariable>(name, value));
		return variables;
	}
}

TEST(TextMarkup, RendersBoundAndUnboundVariables)
{
	const CCapturedLog log;
	EXPECT_EQ(Render("Hello $NAME$!", Bind("NAME", "Anna")), "Hello Anna!");
	// Has to be checked before the next render, which logs the missing key.
	EXPECT_TRUE(log.Lines().empty());
	EXPECT_EQ(Render("Hello $NAME$!"), "Hello NO_TEXT_FOR_KEY NAME!");
	EXPECT_EQ(log.On(LOG_KERNEL_DEBUG), std::vector<std::string>{"Failed to find text key NAME\n"});
	// Names are matched with their case: a binding for "name" does not serve $NAME$.
	EXPECT_EQ(Render("Hello $NAME$!", Bind("name", "Anna")), "Hello NO_TEXT_FOR_KEY NAME!");
	// A tag with no name and a tag with an empty format both vanish without a placeholder.
	EXPECT_EQ(Render("$$ and $A:$"), " and ");
}

TEST(TextMarkup, FormatsVariables)
{
	EXPECT_EQ(Render("$NUM:%d$ ships", BindInt("NUM", 3)), "3 ships");
	EXPECT_EQ(Render("$NUM:%d ships$", BindInt("NUM", -3)), "-3 ships");
	// A format without a percent sign gets a message of its own, apart from a conversion that is
	// refused.
	EXPECT_EQ(Render("$NUM:d$", BindInt("NUM", 3)), "UNKNOWN TEXT FORMAT");
	EXPECT_EQ(Render("$NUM:%x$", BindInt("NUM", 3)), "Unknown format: %x");
	// The format is judged before the variable is looked up: %x is refused even when NUM is
	// unbound, while %d gets as far as the missing name.
	EXPECT_EQ(Render("$NUM:%x$"), "Unknown format: %x");
	EXPECT_EQ(Render("$NUM:%d$"), "NO_TEXT_FOR_KEY NUM");
	EXPECT_EQ(Render("$S:%s$", Bind("S", "Anna")), "Anna");
	// Under %d a string counts by its leading integer, so "12 guns" gives 12.
	EXPECT_EQ(Render("$S:%d$", Bind("S", "12 guns")), "12");
}

TEST(TextMarkup, PassesOnlySafeFormatsToTheFormatter)
{
	// A format passes with exactly one conversion, d or s, and a width of at most three digits; %%
	// and plain text may stand beside it. Zero means refused. In printf a second conversion or a *
	// would take an argument that one bound value can't supply, and %n writes through a pointer.
	struct
	{
		const char* format;
		char conversion;
	} cases[] = {
		{"%d", 'd'}, {"%s", 's'}, {"%5d", 'd'}, {"%-05d", 'd'}, {"%+d", 'd'}, {"%-8s", 's'}, {"%d%%", 'd'},
		{"%d ships", 'd'}, {"%999d", 'd'},
		{"%n", 0}, {"%d%n", 0}, {"%s%s", 0}, {"%d%s", 0}, {"%1000d", 0}, {"%.3d", 0}, {"%ld", 0},
		{"%08s", 0}, {"%x", 0}, {"%", 0}, {"%5", 0}, {"%d%", 0}, {"%*d", 0}, {"%1$d", 0},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(CTextFormattedVariable::CheckFormat(c.format), c.conversion) << c.format;
	}
	EXPECT_EQ(Render("[$N:%5d$]", BindInt("N", 42)), "[   42]");
	EXPECT_EQ(Render("[$N:%-4s$]", Bind("N", "ab")), "[ab  ]");
	EXPECT_EQ(Render("$N:%d%%$", BindInt("N", 42)), "42%");
	EXPECT_EQ(Render("$N:%d%n$", BindInt("N", 42)), "Unknown format: %d%n");
	EXPECT_EQ(Render("$N:%999d$", BindInt("N", 1)).size(), 999u);
}

TEST(TextMarkup, KeepsUnclosedTagsAsText)
{
	const CCapturedLog log;
	// The dollar sign is dropped, the rest stays as text and an error is logged. A lone dollar at
	// the very end is dropped silently, which is why the log still holds one line.
	EXPECT_EQ(Render("Cost: $C"), "Cost: C");
	EXPECT_EQ(log.On(LOG_VANTOR_ERROR), std::vector<std::string>{"TEXT ERROR: The tag for $C  \n"});
	EXPECT_EQ(Render("Cost: $"), "Cost: ");
	EXPECT_EQ(log.Lines().size(), 1u);
	// A backslash keeps the dollar sign from opening a tag, and stays in the output itself.
	EXPECT_EQ(Render("A\\$B"), "A\\$B");
	EXPECT_EQ(Render("end\\"), "end\\");
	EXPECT_EQ(Sources("A\\$B$C$"), "[A\\$B][$C$]");
}

TEST(TextMarkup, MarksWordsWithAttributes)
{
	// The literal is split because "f" after \x80 would be read as a hex digit. The three elements
	// are "the ", the marked word and "!".
	const CParsedText parsed = CParsedText::Parse(nullptr, "the \x80" "fleet|PLURAL|FEMININE\x80!");
	ASSERT_EQ(parsed.GetElements().size(), 3u);
	EXPECT_EQ(parsed.Render({}, CTextAttributes()), "the fleet!");
	EXPECT_EQ(parsed.GetElements()[1]->GetAttributes(), CTextAttributes(0, 1, 0, 1));
	EXPECT_EQ(parsed.GetElements()[1]->ToSource(), "\x80" "fleet|PLURAL|FEMININE\x80");
	// An empty part after the last bar makes the whole word disappear, leaving the two spaces
	// around it.
	EXPECT_EQ(Render("a \x80word|PLURAL|\x80 b"), "a  b");
	EXPECT_EQ(Render("a \xBDword\xBD b"), "a word b");
	// Without marks the word becomes plain text, so its source no longer has the delimiters.
	EXPECT_EQ(Sources("\x80word\x80"), "[word]");
}

TEST(TextMarkup, ReadsAgreementReferences)
{
	EXPECT_EQ(Sources("$A#B$"), "[$A#B$]");
	EXPECT_EQ(Sources("$A:%s#B$"), "[$A#B$]");
	EXPECT_EQ(Sources("$A#B:C$"), "[$A#B:C$]");
	// With nothing after the # the tag is dropped altogether, and the texts on both sides remain
	// separate elements.
	EXPECT_EQ(Sources("x$A#$y"), "[x][y]");
	EXPECT_EQ(Sources("$N:%d$ $M$"), "[$N:%d$][ ][$M$]");
}

TEST(TextMarkup, CopiesRenderAlikeAfterTheOriginalIsGone)
{
	const std::string markup = "Hello $NAME$, \x80word|PLURAL\x80 $N:%d$";
	auto original = std::make_unique<CParsedText>(CParsedText::Parse(nullptr, markup));
	const CParsedText copy(*original);
	// Rendered before the original is destroyed; the copy must then give the same text from
	// elements of its own.
	const std::string expected = original->Render(Bind("NAME", "Anna"), CTextAttributes());
	original.reset();
	EXPECT_EQ(copy.Render(Bind("NAME", "Anna"), CTextAttributes()), expected);
	EXPECT_EQ(CParsedText::Parse(nullptr, markup).Render(Bind("NAME", "Anna"), CTextAttributes()), expected);
}
