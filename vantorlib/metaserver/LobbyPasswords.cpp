/*
 * Makes and checks the password column of a lobby user. Check asks Match for a verdict: a column
 * with the Argon2id prefix is verified by libsodium, any other goes through the old rules. A right
 * digest on an outdated column then has its new hash stored, so columns are renewed one login at a
 * time.
 */
#include "metaserver/LobbyPasswords.h"

#include "core/DatabaseException.h"
#include "metaserver/MD5.h"
#include "metaserver/MetaserverDatabase.h"

#include <sodium.h>

namespace
{
	bool IsArgon2PasswordColumn(std::string_view column)
	{
		return column.substr(0, sizeof(crypto_pwhash_argon2id_STRPREFIX) - 1) == crypto_pwhash_argon2id_STRPREFIX;
	}

	// The rules of columns older servers wrote. A column never equals an empty digest.
	bool MatchesOldPasswordColumn(std::string_view column, std::string_view digest, std::string_view salt, bool defaultGame)
	{
		if (MD5HexDigest(column) == digest)
			return true;
		// An empty column would otherwise equal an empty digest under the default game's rule.
		if (column.empty())
			return false;
		if (defaultGame)
			return column == digest;
		return MD5HexDigest(std::string(digest) + std::string(salt)) == column;
	}
}

CLobbyPasswords::SCost CLobbyPasswords::DefaultCost()
{
	return {crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE, crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE};
}

CLobbyPasswords::SCost CLobbyPasswords::LeastCost()
{
	return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
}

CLobbyPasswords::CLobbyPasswords(SCost cost)
	: m_Cost(cost)
{
	// sodium_init gives 1 when the library already runs, so only a negative result is a failure.
	if (sodium_init() < 0)
		throw CDatabaseException("lobbypasswords", __LINE__, "The password hash library cannot start");
}

std::string CLobbyPasswords::Hash(std::string_view digest) const
{
	// The string carries its own random salt and cost, so two hashes of one digest differ and have
	// to be verified, not compared.
	char hash[crypto_pwhash_STRBYTES];
	if (crypto_pwhash_str_alg(hash, digest.data(), digest.size(), m_Cost.passes, m_Cost.memory, crypto_pwhash_ALG_ARGON2ID13) != 0)
		throw CDatabaseException("lobbypasswords", __LINE__, "A password hash could not be made (out of memory)");
	return hash;
}

CLobbyPasswords::EMatch CLobbyPasswords::Match(std::string_view column, std::string_view digest, std::string_view salt, bool defaultGame) const
{
	if (!IsArgon2PasswordColumn(column))
		return MatchesOldPasswordColumn(column, digest, salt, defaultGame) ? MATCH_RIGHT_REHASH : MATCH_WRONG;
	// libsodium needs a terminated string, which a string_view does not promise.
	const std::string hash(column);
	if (crypto_pwhash_str_verify(hash.c_str(), digest.data(), digest.size()) != 0)
		return MATCH_WRONG;
	return crypto_pwhash_str_needs_rehash(hash.c_str(), m_Cost.passes, m_Cost.memory) == 0 ? MATCH_RIGHT : MATCH_RIGHT_REHASH;
}

bool CLobbyPasswords::Check(CMetaserverDatabase& database, int64_t userId, std::string_view column, std::string_view digest,
	std::string_view salt) const
{
	const EMatch match = Match(column, digest, salt, database.IsDefaultGame());
	if (match == MATCH_RIGHT_REHASH)
	{
		const EMetaserverStatement update = database.IsDefaultGame() ? STATEMENT_SET_USER_PASSWORD : STATEMENT_SET_GAME_USER_PASSWORD;
		// Hash can throw here, which ends even a login whose digest was right.
		database.Query(update, {Hash(digest), userId});
	}
	return match != MATCH_WRONG;
}
