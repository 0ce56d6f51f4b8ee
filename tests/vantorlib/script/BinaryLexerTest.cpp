/*
 * Byte strings are fed to a binary lexer, whose tokens are checked by type and text. A clean end
 * and a broken stream both make Next return false; IsStopped and the log tell them apart.
 */
#include "ScriptTestSupport.h"

#include "core/LogChannels.h"

#include <gtest/gtest.h>

TEST(BinaryLexer, DecodesEachPayloadKind)
{
	// Each stream is a 16-bit little-endian token number and its payload: 8F 01 is 0x018F, or 399.
	// Strings carry a 16-bit length first. Number 0x14 holds an unsigned integer but is reported
	// as type 12: 00 28 6B EE is 0xEE6B2800, or 4000000000. The float 0x3FC00000 is written with
	// three decimals.
	const struct { std::string bytes; int type; const char* text; } cases[] = {
		{ Bytes({ 0x0C, 0, 0xFF, 0xFF, 0xFF, 0xFF }), 12, "-1" },
		{ Bytes({ 0x0C, 0, 5, 0, 0, 0 }), 12, "5" },
		{ Bytes({ 0x03, 0 }), 3, "{" },
		{ Bytes({ 0x2E, 0 }), 46, "size" },
		{ Bytes({ 0x0E, 0, 1 }), 14, "yes" },
		{ Bytes({ 0x0E, 0, 0 }), 14, "no" },
		{ Bytes({ 0x0F, 0, 2, 0, 'a', 'b' }), 15, "ab" },
		{ Bytes({ 0x0F, 0, 0, 0 }), 15, "" },
		{ Bytes({ 0x14, 0, 0x00, 0x28, 0x6B, 0xEE }), 12, "4000000000" },
		{ Bytes({ 0x0D, 0, 0x00, 0x00, 0xC0, 0x3F }), 13, "1.500" },
		{ Bytes({ 0x8F, 0x01, 0x00, 0xC0, 0, 0, 0, 0, 0, 0 }), 399, "49152" },
		{ Bytes({ 0x8F, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }), 399, "-1" },
		{ Bytes({ 0x0C, 0, 0, 0, 0, 0x80 }), 12, "-2147483648" },
	};
	for (const auto& c : cases)
	{
		auto lexer = BinaryLexerOver(c.bytes);
		ASSERT_TRUE(lexer->Next()) << c.text;
		EXPECT_EQ(lexer->GetToken().type, c.type) << c.text;
		EXPECT_EQ(lexer->GetToken().text, c.text);
		EXPECT_FALSE(lexer->Next()) << c.text;
		// Running out of bytes between tokens is a normal end.
		EXPECT_FALSE(lexer->IsStopped()) << c.text;
	}
}

TEST(BinaryLexer, EmptyStreamEndsAtOnce)
{
	auto lexer = BinaryLexerOver("");
	EXPECT_TRUE(lexer->IsBinary());
	EXPECT_FALSE(lexer->Peek());
	EXPECT_EQ(lexer->GetToken().type, TOKEN_END);
	EXPECT_FALSE(lexer->Next());
}

TEST(BinaryLexer, HostileStreamsEndTheReadWithALoggedError)
{
	// Numbers are little-endian here too, so 60 EA is 60000.
	const std::string cases[] = {
		Bytes({ 0x60, 0xEA }),                         // a token number past the keyword table
		Bytes({ 0xDA, 0x07 }),                         // 2010 before any dynamic keyword exists
		Bytes({ 0x0C, 0, 1, 2 }),                      // an integer cut short
		Bytes({ 0x0F, 0, 0xFF, 0xFF, 'a' }),           // a string longer than the stream
		Bytes({ 0x0F, 0 }),                            // a string without its length
		Bytes({ 0x8F, 0x01, 1, 2, 3, 4, 5, 6, 7 }),   // a 64-bit value cut short
		Bytes({ 0x0E, 0, 7 }),                         // a boolean that is neither yes nor no
		Bytes({ 0x03 }),                               // half a token number
	};
	for (const std::string& bytes : cases)
	{
		CCapturedLog log;
		// A valid token comes first, so the failure must strike in mid-stream after a good read.
		auto lexer = BinaryLexerOver(Bytes({ 0x03, 0 }) + bytes);
		EXPECT_TRUE(lexer->Next());
		EXPECT_FALSE(lexer->Next());
		EXPECT_TRUE(lexer->IsStopped());
		EXPECT_FALSE(lexer->Peek());
		EXPECT_EQ(lexer->GetToken().type, TOKEN_END);
		// Further calls after the failure must not log it again.
		ASSERT_EQ(log.CountOn(LOG_VANTOR_ERROR), 1u);
		EXPECT_EQ(log.Lines()[0].sourceFile, "lexer");
		EXPECT_NE(log.Lines()[0].text.find("test.txt"), std::string::npos) << log.Lines()[0].text;
	}
}
