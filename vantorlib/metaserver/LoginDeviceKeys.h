// The device keys of the lobby's logins: after each login the server hands the client a new random
// key, and a later login that presents it for the same account is its owner's, whatever his address.
// The server keeps only a hash of each key, and forgets a key when it is shown with a wrong password.
// A key shown with a login stays good beside the one handed out after it until that one is shown in
// turn, so an answer the client never read costs the owner nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

class CLoginDeviceKeys
{
public:
	// The keys kept at most, and of one account; the oldest are forgotten first.
	static constexpr std::size_t MAX_KEYS = 65536;
	static constexpr std::size_t MAX_KEYS_PER_ACCOUNT = 8;
	// The length of a key as the wire carries it: 32 random bytes in lower-case hex.
	static constexpr std::size_t KEY_LENGTH = 64;

	// Whether the key was handed out for the account and is still kept.
	bool Holds(const std::string& account, const std::string& key) const;
	// A new key for the account. The key shown with the login, if it was the account's, stays good until
	// the new one is shown; showing it forgets the key it was handed out after, and the key handed out
	// after it before, whose answer was never read.
	std::string Issue(const std::string& account, const std::string& shown);
	// Forgets the key, if it was the account's.
	void Revoke(const std::string& account, const std::string& key);
	std::size_t GetCount() const { return m_Keys.size(); }

private:
	struct SKey
	{
		std::string account;
		// The hash of the key this one was handed out after while that one stays good, and of the key
		// handed out after this one that has not been shown yet; empty where there is none.
		std::string before;
		std::string after;
	};

	// The hash a key is kept under; empty for text that is no key.
	static std::string KeyHash(const std::string& key);
	// Forgets the account's oldest key past its bound, other than the kept one, and the oldest of all past theirs.
	void MakeRoom(const std::string& account, const std::string& kept);
	void Forget(const std::string& hash);

	// Each kept key by its hash, and the hashes in the order they were handed out.
	std::unordered_map<std::string, SKey> m_Keys;
	std::deque<std::string> m_Order;
	std::unordered_map<std::string, std::size_t> m_PerAccount;
};
