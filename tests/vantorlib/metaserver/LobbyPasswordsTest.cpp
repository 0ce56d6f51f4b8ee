/*
 * One hasher, built at the least cost, judges a table of stored columns against shown digests and
 * salts. What a client shows is the MD5 digest of the password, and Match tells a column that is
 * right and current from one that is right but held in an older form or at another cost.
 */
#include "metaserver/LobbyPasswords.h"

#include "metaserver/MD5.h"

#include <gtest/gtest.h>

#include <cctype>

TEST(LobbyPasswords, ColumnsAndDigests)
{
	const CLobbyPasswords passwords(CLobbyPasswords::LeastCost());
	const std::string digest = MD5HexDigest("secret");
	const std::string hash = passwords.Hash(digest);
	EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
	// Since equal digests give different hashes, hashing again and comparing strings could not
	// check a column.
	EXPECT_NE(passwords.Hash(digest), hash) << "every hash has its own salt";
	// Same digest value in upper-case hex, which must fail against a lower-case column.
	std::string upper = digest;
	for (char& c : upper)
		c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
	// A hash made at another cost still matches, but asks for a rehash.
	const std::string older = CLobbyPasswords({2, 16384}).Hash(digest);

	const struct
	{
		std::string column;
		std::string digest;
		// With salt "pepper" the older column is the MD5 of the digest followed by "pepper", and
		// matches only outside the default game.
		std::string salt;
		// A bare digest as the column is right only for the default game. A plain "secret" is
		// right either way.
		bool defaultGame;
		CLobbyPasswords::EMatch match;
	} cases[] = {
		{hash, digest, "", true, CLobbyPasswords::MATCH_RIGHT},
		{hash, digest, "", false, CLobbyPasswords::MATCH_RIGHT},
		{hash, MD5HexDigest("Secret"), "", true, CLobbyPasswords::MATCH_WRONG},
		{hash, hash, "", true, CLobbyPasswords::MATCH_WRONG},
		{hash, "secret", "", true, CLobbyPasswords::MATCH_WRONG},
		{older, digest, "", true, CLobbyPasswords::MATCH_RIGHT_REHASH},
		{"$argon2id$broken", digest, "", true, CLobbyPasswords::MATCH_WRONG},
		// Columns of older servers.
		{"secret", digest, "", true, CLobbyPasswords::MATCH_RIGHT_REHASH},
		{"secret", digest, "", false, CLobbyPasswords::MATCH_RIGHT_REHASH},
		{digest, digest, "", true, CLobbyPasswords::MATCH_RIGHT_REHASH},
		{digest, upper, "", true, CLobbyPasswords::MATCH_WRONG},
		{digest, digest, "", false, CLobbyPasswords::MATCH_WRONG},
		{MD5HexDigest(digest + "pepper"), digest, "pepper", false, CLobbyPasswords::MATCH_RIGHT_REHASH},
		{MD5HexDigest(digest + "pepper"), digest, "salt", false, CLobbyPasswords::MATCH_WRONG},
		{MD5HexDigest(digest + "pepper"), digest, "pepper", true, CLobbyPasswords::MATCH_WRONG},
		{"secret", MD5HexDigest("secreT"), "", true, CLobbyPasswords::MATCH_WRONG},
		{"", "", "", true, CLobbyPasswords::MATCH_WRONG},
		{"", MD5HexDigest(""), "", true, CLobbyPasswords::MATCH_RIGHT_REHASH},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(passwords.Match(c.column, c.digest, c.salt, c.defaultGame), c.match)
			<< "column " << c.column << ", digest " << c.digest << ", salt " << c.salt << (c.defaultGame ? ", default game" : "");
	}
}
