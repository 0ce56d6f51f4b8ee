/*
 * Hands out random device keys per account and keeps only their hashes. Issue links each new key
 * to the one the client showed, MakeRoom applies the limits and Forget removes a key. m_Keys,
 * m_Order (oldest first) and m_PerAccount describe the same keys, so Issue and Forget change all
 * three together.
 */
#include "metaserver/LoginDeviceKeys.h"

#include "core/Exception.h"

#include <sodium.h>

#include <algorithm>

namespace
{
	std::string HexText(const unsigned char* bytes, std::size_t length)
	{
		static constexpr char DIGITS[] = "0123456789abcdef";
		std::string text;
		text.reserve(length * 2);
		for (std::size_t i = 0; i < length; ++i)
		{
			text += DIGITS[bytes[i] >> 4];
			text += DIGITS[bytes[i] & 0x0F];
		}
		return text;
	}
}

std::string CLoginDeviceKeys::KeyHash(const std::string& key)
{
	// Only KEY_LENGTH lowercase hex digits, the form HexText writes, give a hash; anything else
	// gives an empty one, which is never stored.
	if (key.size() != KEY_LENGTH || !std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
		return {};
	unsigned char hash[crypto_generichash_BYTES];
	crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(key.data()), key.size(), nullptr, 0);
	return std::string(reinterpret_cast<const char*>(hash), sizeof hash);
}

bool CLoginDeviceKeys::Holds(const std::string& account, const std::string& key) const
{
	const std::string hash = KeyHash(key);
	const auto found = hash.empty() ? m_Keys.end() : m_Keys.find(hash);
	return found != m_Keys.end() && found->second.account == account;
}

std::string CLoginDeviceKeys::Issue(const std::string& account, const std::string& shown)
{
	std::string shownHash;
	if (Holds(account, shown))
	{
		shownHash = KeyHash(shown);
		// The client shows the newest key it read: the one before it is done with, and one handed out
		// after it was never read.
		const SKey links = m_Keys.at(shownHash);
		// links is a copy because Forget clears the fields of neighbouring entries. Say A was
		// shown and B issued: showing B next drops A, while showing A again drops B.
		Forget(links.before);
		Forget(links.after);
	}
	if (sodium_init() < 0)
		throw CException("LoginDeviceKeys", __LINE__, "libsodium could not start");
	unsigned char bytes[KEY_LENGTH / 2];
	randombytes_buf(bytes, sizeof bytes);
	const std::string key = HexText(bytes, sizeof bytes);
	// Room is made before the shown key is looked up, because the overall limit can forget that
	// key too; the new one then starts without a link.
	MakeRoom(account, shownHash);
	const std::string hash = KeyHash(key);
	const auto before = m_Keys.find(shownHash);
	if (before != m_Keys.end())
		before->second.after = hash;
	m_Keys[hash] = {account, before != m_Keys.end() ? shownHash : std::string(), {}};
	m_Order.push_back(hash);
	++m_PerAccount[account];
	return key;
}

void CLoginDeviceKeys::MakeRoom(const std::string& account, const std::string& kept)
{
	// The account's oldest key other than the one just shown goes first, then the oldest of all.
	if (m_PerAccount[account] >= MAX_KEYS_PER_ACCOUNT)
	{
		const auto oldest = std::find_if(m_Order.begin(), m_Order.end(), [&](const std::string& hash) {
			const auto owner = m_Keys.find(hash);
			return hash != kept && owner != m_Keys.end() && owner->second.account == account;
		});
		if (oldest != m_Order.end())
			Forget(*oldest);
	}
	while (m_Keys.size() >= MAX_KEYS && !m_Order.empty())
		Forget(m_Order.front());
}

void CLoginDeviceKeys::Revoke(const std::string& account, const std::string& key)
{
	if (Holds(account, key))
		Forget(KeyHash(key));
}

void CLoginDeviceKeys::Forget(const std::string& hash)
{
	const auto found = m_Keys.find(hash);
	if (found == m_Keys.end())
		return;
	const SKey& key = found->second;
	// Both neighbours lose their link, so that no entry names a removed key.
	if (const auto before = m_Keys.find(key.before); before != m_Keys.end())
		before->second.after.clear();
	if (const auto after = m_Keys.find(key.after); after != m_Keys.end())
		after->second.before.clear();
	const auto count = m_PerAccount.find(key.account);
	if (count != m_PerAccount.end() && --count->second == 0)
		m_PerAccount.erase(count);
	m_Keys.erase(found);
	// MakeRoom passes an element of m_Order itself, so hash must not be used after this erase.
	m_Order.erase(std::find(m_Order.begin(), m_Order.end(), hash));
}
