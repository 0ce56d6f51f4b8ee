// How the lobby server keeps passwords: each user's column holds an Argon2id string of the MD5 digest
// his client sends, never the password or the bare digest. A column an older server wrote (the plain
// password, or a digest) still logs in by its old rule and is re-hashed at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CMetaserverDatabase;

class CLobbyPasswords
{
public:
	// What one hash costs: passes over the memory, and the memory in bytes.
	struct SCost
	{
		uint64_t passes;
		std::size_t memory;
	};
	// Two passes over 64 MiB: quick enough for a login, slow for a guesser.
	static SCost DefaultCost();
	// The least the hash allows (one pass over 8 KiB), for tests.
	static SCost LeastCost();

	enum EMatch
	{
		MATCH_WRONG,
		MATCH_RIGHT,
		// Right, but the column is of an older form or cost and should be hashed anew.
		MATCH_RIGHT_REHASH,
	};

	explicit CLobbyPasswords(SCost cost = DefaultCost());

	// The column text for a digest. Throws CDatabaseException when the hash cannot be made.
	std::string Hash(std::string_view digest) const;
	// Whether the digest fits the column. Older columns: of the default game's users the plain password
	// (its digest is sent) or the digest itself; of another game's users a digest of the sent digest
	// followed by the salt, or the plain password.
	EMatch Match(std::string_view column, std::string_view digest, std::string_view salt, bool defaultGame) const;
	// Match against the database's users table of its game; a right digest on a column of an older
	// form or cost stores the digest's new hash under the user's id.
	bool Check(CMetaserverDatabase& database, int64_t userId, std::string_view column, std::string_view digest,
		std::string_view salt) const;

private:
	SCost m_Cost;
};
