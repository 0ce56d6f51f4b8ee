/*
 * Feeds short script texts to a reader and checks how it walks and converts them. ReadStatement
 * takes a key and its value, if it has one; when the value opens a block, the caller reads or
 * skips that block before asking for the next statement. A value that does not convert is recorded
 * with its token and line, and reading goes on. Broken base64, too deep nesting and, where asked
 * for, a stop request stop the reader, after which ReadStatement returns false.
 */
#include "ScriptTestSupport.h"

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "core/IdPair.h"
#include "core/LogChannels.h"
#include "core/StopRequest.h"
#include "script/Keywords.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

TEST(ScriptReader, ReadsStatementsAndSkipsBlocksWhole)
{
	auto reader = ScriptReaderOver("a = 1 b = { c = 2 d = { e } } f = \"x\"", false);
	ASSERT_TRUE(reader->ReadStatement());
	EXPECT_EQ(reader->GetKey().text, "a");
	EXPECT_EQ(reader->GetValue().text, "1");
	ASSERT_TRUE(reader->ReadStatement());
	EXPECT_EQ(reader->GetKey().text, "b");
	EXPECT_EQ(reader->GetValue().type, TOKEN_OPEN_BRACE);
	// Only the opening brace has been taken so far. Without the skip, the next statement would be
	// "c = 2" from inside the block.
	reader->SkipValue();
	ASSERT_TRUE(reader->ReadStatement());
	EXPECT_EQ(reader->GetKey().text, "f");
	EXPECT_EQ(reader->GetValue().text, "x");
	// The end of the input returns false without recording an error.
	EXPECT_FALSE(reader->ReadStatement());
	EXPECT_TRUE(reader->IsOk());
}

TEST(ScriptReader, KeyWithoutEqualsSignIsABareValue)
{
	// Three forms in one text: "a" is followed by another word, which stays for the next
	// statement; "b" has an equals sign; "c" has none, but the brace after it still counts as its
	// value.
	auto reader = ScriptReaderOver("a b = 1 c { d = 2 } }", false);
	ASSERT_TRUE(reader->ReadStatement());
	EXPECT_EQ(reader->GetKey().text, "a");
	EXPECT_FALSE(reader->HasEquals());
	EXPECT_EQ(reader->GetValue().type, TOKEN_NONE);
	ASSERT_TRUE(reader->ReadStatement());
	EXPECT_EQ(reader->GetKey().text, "b");
	EXPECT_TRUE(reader->HasEquals());
	ASSERT_TRUE(reader->ReadStatement());
	EXPECT_EQ(reader->GetKey().text, "c");
	EXPECT_EQ(reader->GetValue().type, TOKEN_OPEN_BRACE);
	reader->SkipValue();
	// The one brace left belongs to the enclosing block, so the skip took its own closing brace
	// and no more.
	EXPECT_TRUE(reader->GetLexer().Peek());
	EXPECT_EQ(reader->GetLexer().GetToken().type, TOKEN_CLOSE_BRACE);
}

TEST(ScriptReader, SkipsBlocksOfBareValuesExactly)
{
	// Odd and even numbers of bare values, nested blocks and a lone equals sign: a skip that
	// stepped over keys and values in pairs would miss the closing brace in some of them.
	for (const char* text : { "skip = { 1 2 3 } a = 5 }", "skip = { 1 2 } a = 5 }", "skip = { { 1 } x { y = 2 } 3 } a = 5 }",
	                          "skip { 1 2 3 } a = 5 }", "skip = { = } a = 5 }" })
	{
		auto reader = ScriptReaderOver(text, false);
		ASSERT_TRUE(reader->ReadStatement());
		// Unlike SkipValue, this also records the key as an error, as the last check shows.
		reader->SkipUnexpected();
		ASSERT_TRUE(reader->ReadStatement()) << text;
		EXPECT_EQ(reader->GetKey().text, "a") << text;
		EXPECT_EQ(reader->GetValue().text, "5") << text;
		EXPECT_EQ(reader->GetErrorText(), "Unexpected token: skip, near line: 1\n");
	}
}

TEST(ScriptReader, ConvertsValuesAndRecordsWhatDoesNotConvert)
{
	// Reads one value with a fresh reader, so the returned error text belongs to that conversion
	// alone.
	auto read = [](const char* value, auto convert) {
		auto reader = ScriptReaderOver(std::string("k = ") + value, false);
		reader->ReadStatement();
		const bool ok = convert(*reader);
		return std::make_pair(ok, reader->GetErrorText());
	};
	int i = 7;
	EXPECT_EQ(read("0x10", [&](CScriptReader& r) { return r.ReadInt(i); }), std::make_pair(true, std::string()));
	EXPECT_EQ(i, 16);
	EXPECT_EQ(read("abc", [&](CScriptReader& r) { return r.ReadInt(i); }), std::make_pair(false, std::string("Malformed token: abc, near line: 1\n")));
	// A failed ReadInt leaves the variable as it was, here at the 16 read from 0x10.
	EXPECT_EQ(i, 16);
	bool b = false;
	EXPECT_TRUE(read("YES", [&](CScriptReader& r) { return r.ReadBool(b); }).first);
	EXPECT_TRUE(b);
	EXPECT_TRUE(read("No", [&](CScriptReader& r) { return r.ReadBool(b); }).first);
	EXPECT_FALSE(b);
	EXPECT_FALSE(read("maybe", [&](CScriptReader& r) { return r.ReadBool(b); }).first);
	uint16_t s = 9;
	// Only the low 16 bits are kept: 65537 - 65536 = 1.
	EXPECT_TRUE(read("65537", [&](CScriptReader& r) { return r.ReadUnsignedShort(s); }).first);
	EXPECT_EQ(s, 1);
	EXPECT_FALSE(read("x", [&](CScriptReader& r) { return r.ReadUnsignedShort(s); }).first);
	// Here a failure does change the variable: it becomes 0, unlike with ReadInt.
	EXPECT_EQ(s, 0);
	uint8_t digit = 0;
	EXPECT_TRUE(read("7", [&](CScriptReader& r) { return r.ReadDigit(digit); }).first);
	EXPECT_EQ(digit, 7);
	// An empty string has no character to take a digit from.
	EXPECT_FALSE(read("\"\"", [&](CScriptReader& r) { return r.ReadDigit(digit); }).first);
	CFixedPoint fixed;
	EXPECT_TRUE(read("1.5", [&](CScriptReader& r) { return r.ReadFixedPoint(fixed); }).first);
	EXPECT_EQ(fixed.GetRaw(), 1500);
	std::string text;
	// A failed ReadString replaces the old text with a placeholder, so callers must not expect
	// their default to survive.
	EXPECT_FALSE(read("\"two\nlines\"", [&](CScriptReader& r) { return r.ReadString(text); }).first);
	EXPECT_EQ(text, "Unreadable String");
	EXPECT_TRUE(read("\"two\nlines\"", [&](CScriptReader& r) { return r.ReadString(text, true); }).first);
	EXPECT_EQ(text, "two\nlines");
}

// A string with a line feed anywhere is unreadable unless it may span lines; one without reads whole.
TEST(ScriptReader, FindsALineFeedAnywhereInAString)
{
	for (size_t size = 1; size <= 20; ++size)
	{
		// The last round, with at equal to size, puts in no line feed and is the one that must
		// read whole. Over all sizes this makes 230 texts.
		for (size_t at = 0; at <= size; ++at)
		{
			std::string text(size, 'a');
			if (at < size)
				text[at] = '\n';
			auto reader = ScriptReaderOver("k = \"" + text + "\"", false);
			ASSERT_TRUE(reader->ReadStatement());
			std::string read;
			EXPECT_EQ(reader->ReadString(read), at == size) << size << " " << at;
			EXPECT_EQ(read, at == size ? text : std::string("Unreadable String")) << size << " " << at;
			// Reading a value does not use it up: the same statement is read again, this time with
			// line feeds allowed.
			EXPECT_TRUE(reader->ReadString(read, true));
			EXPECT_EQ(read, text);
		}
	}
}

TEST(ScriptReader, ReadsBinaryFixedPointAsTheRawInteger)
{
	CMemoryWriter memory(true);
	memory.Writer().WriteFixedPoint(KEYWORD_MORALE, CFixedPoint::FromRaw(1500));
	auto reader = ScriptReaderOver(memory.Bytes(), true);
	ASSERT_TRUE(reader->ReadStatement());
	// In binary form the key arrives as its keyword number, not as text.
	EXPECT_EQ(reader->GetKey().type, KEYWORD_MORALE);
	CFixedPoint value;
	EXPECT_TRUE(reader->ReadFixedPoint(value));
	EXPECT_EQ(value.GetRaw(), 1500);
}

TEST(ScriptReader, ReadsIdBlocksAndLeavesTheEnclosingBlockAlone)
{
	// The pair holds the type first and the id second. Their order in the block does not matter,
	// idtype works like type, machineid is accepted without effect, and a missing part is 0. The
	// type keeps 16 bits: 70000 - 65536 = 4464.
	const struct { const char* text; CIdPair id; } cases[] = {
		{ "i = { id = 5 type = 4713 } next = 1 }", CIdPair(4713, 5) },
		{ "i = { type = 4713 id = 5 } next = 1 }", CIdPair(4713, 5) },
		{ "i = { machineid = 3 idtype = 12 id = 5 } next = 1 }", CIdPair(12, 5) },
		{ "i = { id = 5 } next = 1 }", CIdPair(0, 5) },
		{ "i = { } next = 1 }", CIdPair(0, 0) },
		{ "i = { type = 70000 id = 5 } next = 1 }", CIdPair(4464, 5) },
	};
	for (const auto& c : cases)
	{
		auto reader = ScriptReaderOver(c.text, false);
		reader->ReadStatement();
		// Starting from 1 and 1 shows that the zeros come from ReadId and not from the variable.
		CIdPair id(1, 1);
		EXPECT_TRUE(reader->ReadId(id)) << c.text;
		EXPECT_EQ(id, c.id) << c.text;
		ASSERT_TRUE(reader->ReadStatement());
		EXPECT_EQ(reader->GetKey().text, "next") << c.text;
		EXPECT_TRUE(reader->IsOk()) << c.text;
	}
	// An unknown key inside the block is recorded once and skipped with its nested block, so the
	// reader still finds the statement after it.
	auto reader = ScriptReaderOver("i = { id = 5 colour = { 1 } } next = 1", false);
	reader->ReadStatement();
	CIdPair id;
	reader->ReadId(id);
	EXPECT_EQ(id, CIdPair(0, 5));
	EXPECT_EQ(reader->GetErrors().size(), 1u);
	ASSERT_TRUE(reader->ReadStatement());
	EXPECT_EQ(reader->GetKey().text, "next");
}

// An id statement without a value is malformed with the token that follows it.
TEST(ScriptReader, RecordsIdStatementsWithoutValuesByTheFollowingToken)
{
	const struct { const char* text; const char* errors; CIdPair id; } cases[] = {
		{ "i = { id = } next = 1", "Malformed token: }, near line: 1\n", CIdPair(0, 0) },
		{ "i = { id type = 3 } next = 1", "Malformed token: type, near line: 1\n", CIdPair(3, 0) },
		{ "i = { type 7 id = 5 } next = 1", "Malformed token: 7, near line: 1\nMalformed token: id, near line: 1\n", CIdPair(0, 5) },
		{ "i = { id = 5\ntype\n= } next = 1", "Malformed token: }, near line: 3\n", CIdPair(0, 5) },
	};
	for (const auto& c : cases)
	{
		auto reader = ScriptReaderOver(c.text, false);
		reader->ReadStatement();
		CIdPair id(1, 1);
		// The result is true even though errors were recorded, so it does not tell a clean block
		// from a faulty one.
		EXPECT_TRUE(reader->ReadId(id)) << c.text;
		EXPECT_EQ(id, c.id) << c.text;
		EXPECT_EQ(reader->GetErrorText(), c.errors) << c.text;
	}
}

TEST(ScriptReader, ReadsSmallBlocksAndRecordsMisplacedTokens)
{
	// Returns the number of errors and also checks that the reader stands right behind the block,
	// however faulty it was.
	auto point = [](const char* text, int& x, int& y) {
		auto reader = ScriptReaderOver(std::string("p = ") + text + " next = 1", false);
		reader->ReadStatement();
		reader->ReadPoint(x, y);
		const size_t errors = reader->GetErrors().size();
		EXPECT_TRUE(reader->ReadStatement()) << text;
		EXPECT_EQ(reader->GetKey().text, "next") << text;
		return errors;
	};
	int x = 0, y = 0;
	EXPECT_EQ(point("{ x = 3 y = 4 }", x, y), 0u);
	EXPECT_EQ(std::make_pair(x, y), std::make_pair(3, 4));
	// Values are taken by position: the first goes to x and the second to y, whatever their keys
	// say. Both keys are out of place, hence two errors.
	EXPECT_EQ(point("{ y = 4 x = 3 }", x, y), 2u);
	EXPECT_EQ(std::make_pair(x, y), std::make_pair(4, 3));
	// A missing y is one error, and the x before it is still stored.
	EXPECT_EQ(point("{ x = 8 }", x, y), 1u);
	EXPECT_EQ(x, 8);
	// Surplus content counts as one error, however many tokens it has.
	EXPECT_EQ(point("{ x = 1 y = 2 z = 3 }", x, y), 1u);
	EXPECT_EQ(point("{ x = 1 y = 2 { z } }", x, y), 1u);

	auto reader = ScriptReaderOver("v = { 1 2.5 -3 } w = { 1 2 3 4 }", false);
	// The reader fills three and four elements, so the arrays must be at least that long.
	float v3[3] = {};
	float v4[4] = {};
	reader->ReadStatement();
	EXPECT_TRUE(reader->ReadVector3(v3));
	reader->ReadStatement();
	EXPECT_TRUE(reader->ReadVector4(v4));
	EXPECT_TRUE(reader->IsOk());
	EXPECT_FLOAT_EQ(v3[1], 2.5f);
	EXPECT_FLOAT_EQ(v3[2], -3.0f);
	EXPECT_FLOAT_EQ(v4[3], 4.0f);
}

TEST(ScriptReader, ReadsListsToTheirClosingBrace)
{
	auto reader = ScriptReaderOver("a = { 1 0x10 -3 } b = { } c = { x \"two words\" \"\" } d = { 1 { 2 } z 3 } e = 1", false);
	std::vector<int> ints;
	std::vector<std::string> strings;
	reader->ReadStatement();
	reader->ReadIntList(ints);
	EXPECT_EQ(ints, (std::vector<int> { 1, 16, -3 }));
	reader->ReadStatement();
	reader->ReadIntList(ints);
	// Reading appends: the empty list leaves the three earlier numbers in place, so a caller that
	// wants only the new ones clears first.
	EXPECT_EQ(ints.size(), 3u);
	reader->ReadStatement();
	reader->ReadStringList(strings);
	EXPECT_EQ(strings, (std::vector<std::string> { "x", "two words", "" }));
	EXPECT_TRUE(reader->IsOk());
	reader->ReadStatement();
	ints.clear();
	reader->ReadIntList(ints);
	// The nested block adds no element, while "z" adds a 0; each is recorded as an error.
	EXPECT_EQ(ints, (std::vector<int> { 1, 0, 3 }));
	EXPECT_EQ(reader->GetErrors().size(), 2u);
	ASSERT_TRUE(reader->ReadStatement());
	EXPECT_EQ(reader->GetKey().text, "e");

	auto multiLine = ScriptReaderOver("a = { x \"two\nlines\" y }", false);
	multiLine->ReadStatement();
	strings.clear();
	multiLine->ReadStringList(strings);
	// The unreadable string keeps its place as a placeholder, so the elements after it do not move
	// up.
	EXPECT_EQ(strings, (std::vector<std::string> { "x", "Unreadable String", "y" }));
	EXPECT_EQ(multiLine->GetErrors().size(), 1u);

	auto unclosed = ScriptReaderOver("a = { 1 2", false);
	unclosed->ReadStatement();
	ints.clear();
	unclosed->ReadIntList(ints);
	// The end of the input closes the list, and the numbers read so far are kept.
	EXPECT_EQ(ints, (std::vector<int> { 1, 2 }));
}

// A list longer than the reader takes at once reads as a short one: every element in order, each element that is
// no number recorded with the line it stands on, a nested block skipped, a quoted number taken; the statement after
// the list reads on.
TEST(ScriptReader, ReadsLongListsElementByElement)
{
	std::string text = "a = {";
	std::vector<int> ints;
	std::vector<int> raws;
	for (int i = 0; i < 700; ++i)
	{
		if (i % 50 == 0)
			text += '\n';
		if (i == 300)
			text += " x";
		else if (i == 520)
			text += " { 9 }";
		else if (i == 610)
			text += " \"-7\"";
		else
			text += ' ' + std::to_string(i) + ".5";
		// The nested block at 520 is skipped and leaves no element, so neither expected list gets
		// an entry for it.
		if (i != 520)
		{
			// As an integer "12.5" gives 12, and as a fixed-point value the raw 12500. The word
			// gives 0 in both lists, and the quoted number is -7 or -7000.
			ints.push_back(i == 300 ? 0 : i == 610 ? -7 : i);
			raws.push_back(i == 300 ? 0 : i == 610 ? -7000 : i * 1000 + 500);
		}
	}
	text += " }\nnext = 1";
	const std::string errors = "Malformed token: x, near line: 8\nMalformed token: {, near line: 12\n";

	auto intReader = ScriptReaderOver(text, false);
	ASSERT_TRUE(intReader->ReadStatement());
	std::vector<int> intsRead;
	intReader->ReadIntList(intsRead);
	EXPECT_EQ(intsRead, ints);
	EXPECT_EQ(intReader->GetErrorText(), errors);
	ASSERT_TRUE(intReader->ReadStatement());
	EXPECT_EQ(intReader->GetKey().text, "next");

	// The same text must give the same errors through the fixed-point list.
	auto fixedReader = ScriptReaderOver(text, false);
	ASSERT_TRUE(fixedReader->ReadStatement());
	std::vector<CFixedPoint> fixedRead;
	fixedReader->ReadFixedPointList(fixedRead);
	std::vector<int> rawsRead;
	for (const CFixedPoint& value : fixedRead)
		rawsRead.push_back(value.GetRaw());
	EXPECT_EQ(rawsRead, raws);
	EXPECT_EQ(fixedReader->GetErrorText(), errors);
	ASSERT_TRUE(fixedReader->ReadStatement());
	EXPECT_EQ(fixedReader->GetKey().text, "next");
}

TEST(ScriptReader, EndsTheReadOnBrokenBase64)
{
	// The three faults are a last group of fewer than four characters, a character outside the
	// base64 alphabet, and a block among the data.
	for (const char* text : { "data = { QUJD QQ }", "data = { QU*D }", "data = { QUJD { } }" })
	{
		CCapturedLog log;
		auto reader = ScriptReaderOver(std::string(text) + " next = 1", false);
		reader->ReadStatement();
		CByteBuffer buffer;
		EXPECT_FALSE(reader->ReadByteBuffer(buffer)) << text;
		// Unlike a malformed number, this stops the reader: the statement behind the block is not
		// reached, and one line is logged.
		EXPECT_TRUE(reader->IsStopped()) << text;
		EXPECT_FALSE(reader->ReadStatement()) << text;
		EXPECT_EQ(log.CountOn(LOG_VANTOR_ERROR), 1u) << text;
	}
}

TEST(ScriptReader, EndsTheReadAtNestingDeeperThanAnyRealFile)
{
	CCapturedLog log;
	// The braces balance, so it is the depth limit and not the end of the input that stops the
	// skip.
	const std::string deep = "skip = " + std::string(10000, '{') + std::string(10000, '}') + " next = 1";
	auto reader = ScriptReaderOver(deep, false);
	reader->ReadStatement();
	reader->SkipValue();
	EXPECT_TRUE(reader->IsStopped());
	EXPECT_FALSE(reader->ReadStatement());
	EXPECT_EQ(log.CountOn(LOG_VANTOR_ERROR), 1u);
}

// The reader takes a statement's key and value where they lie in the text: they keep their texts while the
// tokenizer looks ahead, and quoted texts that must be rewritten come out rewritten.
TEST(ScriptReader, KeysAndValuesKeepTheirTextsWhileTheReaderLooksAhead)
{
	// A doubled quote inside quotes stands for one quote, so these texts differ from the
	// characters in the input and cannot simply point into it.
	auto reader = ScriptReaderOver("\"say \"\"hi\"\"\" = \"a \"\"b\"\"\"\nk = 5\nnext = 6", false);
	ASSERT_TRUE(reader->ReadStatement());
	EXPECT_EQ(reader->GetKey().text, "say \"hi\"");
	EXPECT_EQ(reader->GetValue().text, "a \"b\"");
	ASSERT_TRUE(reader->ReadStatement());
	// Peeking moves the tokenizer on to "next", while the key and value of the current statement
	// must stay "k" and "5".
	ASSERT_TRUE(reader->GetLexer().Peek());
	EXPECT_EQ(reader->GetLexer().GetToken().text, "next");
	EXPECT_EQ(reader->GetKey().text, "k");
	EXPECT_EQ(reader->GetValue().text, "5");
	bool flag = false;
	// A value read after the tokenizer moved on is reported with the token it stands at.
	EXPECT_FALSE(reader->ReadBool(flag));
	EXPECT_EQ(reader->GetErrorText(), "Malformed token: next, near line: 3\n");
}

// A date value reads as the date's own parse reads it.
TEST(ScriptReader, ReadsDatesAsTheDateReadsThem)
{
	// The fourth part is the hour, which a date may carry.
	auto reader = ScriptReaderOver("k = \"1805.3.4.7\"", false);
	ASSERT_TRUE(reader->ReadStatement());
	CDate date;
	EXPECT_TRUE(reader->ReadDate(date));
	EXPECT_EQ(date, CDate::FromString("1805.3.4.7"));
}

// A read that ends on the stop request ends at the next statement, inside a block it skips and inside a list; a
// read that does not ignores the request.
TEST(ScriptReader, AReadThatEndsOnTheStopRequestStopsWhereverItStands)
{
	// Each case continues from the same place, just after the first statement has opened its
	// block.
	const struct
	{
		const char* name;
		std::function<void(CScriptReader&)> read;
	} cases[] = {
		{"the next statement", [](CScriptReader& reader) { reader.ReadStatement(); }},
		{"a skipped block", [](CScriptReader& reader) { reader.SkipValue(); }},
		{"a list", [](CScriptReader& reader) {
			 std::vector<int> values;
			 reader.ReadIntList(values);
		 }},
	};
	for (const bool ends : {true, false})
	{
		for (const auto& c : cases)
		{
			auto reader = ScriptReaderOver("k = { 1 2 { 3 } 4 }\nm = 2", false);
			// Without this call the reader takes no notice of a raised request.
			if (ends)
				reader->EndOnStopRequest();
			ASSERT_TRUE(reader->ReadStatement());
			// The request is global. Nothing between Raise and Clear may leave the test early, or
			// the request would still stand for the tests that follow, so the checks wait until it
			// is cleared.
			CStopRequest::Raise(SIGTERM);
			c.read(*reader);
			// Without a stop there is another statement in each case: one from inside the block in
			// the first, and "m = 2" in the other two.
			const bool more = reader->ReadStatement();
			CStopRequest::Clear();
			EXPECT_EQ(reader->IsStopped(), ends) << c.name;
			EXPECT_EQ(more, !ends) << c.name;
		}
	}
}

// A date read from a file must be a date of the calendar: any other value, or dated key, is malformed with its
// line and leaves the date as it was.
TEST(ScriptReader, RefusesDatesOutsideTheCalendar)
{
	// In turn: parts far out of range, a 30 February, a date without a day, an hour 24 where 23 is
	// the last, a block and a word.
	for (const char* text : {"\"2147483647.99.99.99\"", "1700.2.30", "1700.1", "\"1700.1.1.24\"", "{ 1 }", "soon"})
	{
		auto reader = ScriptReaderOver(std::string("\nk = ") + text, false);
		ASSERT_TRUE(reader->ReadStatement());
		CDate date = CDate::InitNull();
		EXPECT_FALSE(reader->ReadDate(date)) << text;
		EXPECT_EQ(date, CDate::InitNull()) << text;
		// With no error recorded, at() throws and the test fails, where a plain index would read
		// past the end.
		EXPECT_EQ(reader->GetErrors().at(0).line, 2) << text;
		EXPECT_EQ(reader->GetErrors().at(0).message, "Malformed") << text;
	}
	auto reader = ScriptReaderOver("1700.1.1 = { a = 1 } 1700.14.1 = { b = 2 }", false);
	CDate date;
	ASSERT_TRUE(reader->ReadStatement());
	EXPECT_TRUE(reader->ReadKeyDate(date));
	EXPECT_EQ(date, CDate::FromString("1700.1.1"));
	// The date was the key, so its block is still unread and has to be skipped before the next
	// statement.
	reader->SkipValue();
	ASSERT_TRUE(reader->ReadStatement());
	EXPECT_FALSE(reader->ReadKeyDate(date));
	// There is no month 14, so the variable keeps the date of the first key.
	EXPECT_EQ(date, CDate::FromString("1700.1.1"));
	EXPECT_EQ(reader->GetErrorText(), "Malformed token: 1700.14.1, near line: 1\n");
}
