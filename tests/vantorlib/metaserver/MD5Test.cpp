/*
 * Compares digests with known values for short texts, for lengths around the block end and for all
 * byte values, then checks calls made in the wrong order. A digest takes updates, then one
 * finalize, and only then gives its hex form.
 */
#include "metaserver/MD5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
	// Feeds the message in pieces, the last one shorter where the length does not divide evenly.
	// The piece must be above zero, or the loop would never advance.
	std::string DigestInPieces(const std::string& message, std::size_t piece)
	{
		MD5 digest;
		for (std::size_t at = 0; at < message.size(); at += piece)
			digest.update(std::string_view(message).substr(at, piece));
		digest.finalize();
		// Room for 32 hex digits and the closing zero.
		char hex[33];
		return digest.hex_digest(hex);
	}
}

TEST(MD5, MatchesTheSuiteOfRfc1321)
{
	const struct
	{
		std::string message;
		const char* digest;
	} cases[] = {
		{"", "d41d8cd98f00b204e9800998ecf8427e"},
		{"a", "0cc175b9c0f1b6a831c399e269772661"},
		{"abc", "900150983cd24fb0d6963f7d28e17f72"},
		{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
		{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
		{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
		{"12345678901234567890123456789012345678901234567890123456789012345678901234567890", "57edf4a22be3c955ac49da2e2107b67a"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(MD5HexDigest(c.message), c.digest) << '"' << c.message << '"';
}

TEST(MD5, LengthsAroundTheBlockEndTakeTheRightNumberOfBlocks)
{
	// From 56 bytes modulo 64 the closing byte and the length need one more block.
	const struct
	{
		// The closing byte and the 8 length bytes follow the message: 55 + 9 = 64 fills one block,
		// 56 + 9 = 65 needs a second, and 120 + 9 = 129 a third.
		std::size_t length;
		const char* digest;
	} cases[] = {
		{55, "ef1772b6dff9a122358552954ad0df65"},
		{56, "3b0c8ac703f828b04c6c197006d17218"},
		{63, "b06521f39153d618550606be297466d5"},
		{64, "014842d480b571495a4a0363793f7367"},
		{65, "c743a45e0d2e6a95cb859adae0248435"},
		{119, "8a7bd0732ed6a28ce75f6dabc90e1613"},
		{120, "5f61c0ccad4cac44c75ff505e1f1e537"},
	};
	for (const auto& c : cases)
	{
		const std::string message(c.length, 'a');
		// The first size passes the message in one call, 64 gives whole blocks, and 7 makes a
		// piece straddle the block end, as 9 * 7 = 63.
		for (std::size_t piece : {c.length + 1, std::size_t(1), std::size_t(7), std::size_t(64)})
			EXPECT_EQ(DigestInPieces(message, piece), c.digest) << c.length << " bytes in pieces of " << piece;
	}
}

TEST(MD5, DigestsEveryByteValue)
{
	std::string message;
	// Four rounds of 256 bytes make 1024, or 16 full blocks before the padding.
	for (int round = 0; round < 4; ++round)
	{
		for (int byte = 0; byte < 256; ++byte)
			message.push_back(static_cast<char>(byte));
	}
	EXPECT_EQ(MD5HexDigest(message), "b2ea9f7fcea831a4a63b213f41a8855b");
}

TEST(MD5, MisuseWritesOneLineAndChangesNothing)
{
	MD5 digest;
	digest.update("abc");

	testing::internal::CaptureStderr();
	EXPECT_STREQ(digest.hex_digest(), "");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "MD5::hex_digest:  Can't get digest if you haven't finalized the digest!\n");

	// The refused hex_digest left the digest open, so it can still be finalized here.
	digest.finalize();
	testing::internal::CaptureStderr();
	digest.update("more");
	digest.finalize();
	EXPECT_EQ(testing::internal::GetCapturedStderr(),
		"MD5::update:  Can't update a finalized digest!\nMD5::finalize:  Already finalized this digest!\n");
	char hex[33];
	EXPECT_STREQ(digest.hex_digest(hex), "900150983cd24fb0d6963f7d28e17f72");
	EXPECT_STREQ(digest.hex_digest(), "900150983cd24fb0d6963f7d28e17f72") << "the shared buffer";
}
