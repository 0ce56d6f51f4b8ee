// The device keys of the lobby's logins: after each login the server hands the client a new random
// key, and a later login that presents it for the same account is its owner's, whatever his address.
// The server keeps only a hash of each key, and forgets a key when it is shown with a wrong password.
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
	// A new key for the account; the key shown with the login, if it was the account's, is forgotten.
	std::string Issue(const std::string& account, const std::string& shown);
	// Forgets the key, if it was the account's.
	void Revoke(const std::string& account, const std::string& key);
	std::size_t GetCount() const { return m_Accounts.size(); }

private:
	// The hash a key is kept under; empty for text that is no key.
	static std::string KeyHash(const std::string& key);
	void Forget(const std::string& hash);

	// The account of each kept key's hash, and the hashes in the order they were handed out.
	std::unordered_map<std::string, std::string> m_Accounts;
	std::deque<std::string> m_Order;
	std::unordered_map<std::string, std::size_t> m_PerAccount;
};
