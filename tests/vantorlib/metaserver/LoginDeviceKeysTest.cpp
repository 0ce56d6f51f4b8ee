/*
 * Follows the keys that let a device log in again for an account. Each Issue is told the key just
 * shown, or an empty string for none, and returns a new one. The shown key stays good until its
 * successor is shown, so a lost answer locks no device out.
 */
#include "metaserver/LoginDeviceKeys.h"

#include <gtest/gtest.h>

TEST(LoginDeviceKeys, AShownKeyStaysGoodUntilTheKeyHandedOutAfterItIsShown)
{
	CLoginDeviceKeys keys;
	const std::string first = keys.Issue("anna", "");
	// The answer with the second key is lost: the client shows the first again.
	const std::string unread = keys.Issue("anna", first);
	EXPECT_TRUE(keys.Holds("anna", first)) << "good until the key after it is shown";
	EXPECT_TRUE(keys.Holds("anna", unread));
	// Showing the first key again drops the unread successor before adding another, which keeps
	// the count at two.
	const std::string read = keys.Issue("anna", first);
	EXPECT_TRUE(keys.Holds("anna", first));
	EXPECT_FALSE(keys.Holds("anna", unread)) << "a key whose answer was never read is replaced";
	EXPECT_EQ(keys.GetCount(), 2u);
	// The client read the answer and shows the newer key: the first is done with.
	const std::string next = keys.Issue("anna", read);
	EXPECT_FALSE(keys.Holds("anna", first));
	EXPECT_TRUE(keys.Holds("anna", read));
	EXPECT_TRUE(keys.Holds("anna", next));
	EXPECT_FALSE(keys.Holds("bert", next)) << "a key is good only for its account";
	EXPECT_EQ(keys.GetCount(), 2u);
}

TEST(LoginDeviceKeys, ARevokedKeyIsForgottenAndTheKeyBeforeItStaysGood)
{
	CLoginDeviceKeys keys;
	const std::string first = keys.Issue("anna", "");
	const std::string second = keys.Issue("anna", first);
	keys.Revoke("anna", second);
	EXPECT_FALSE(keys.Holds("anna", second));
	EXPECT_TRUE(keys.Holds("anna", first));
	keys.Revoke("anna", first);
	EXPECT_EQ(keys.GetCount(), 0u);
	// The inner call issues a key to anna, and revoking it under bert's name does nothing.
	keys.Revoke("bert", keys.Issue("anna", ""));
	EXPECT_EQ(keys.GetCount(), 1u) << "another account's key stays";
}

TEST(LoginDeviceKeys, AnAccountKeepsItsNewestKeysAndTheOneJustShown)
{
	CLoginDeviceKeys keys;
	const std::string shown = keys.Issue("anna", "");
	std::string newest;
	// Starts at 1 because the shown key already takes one place.
	for (std::size_t device = 1; device < CLoginDeviceKeys::MAX_KEYS_PER_ACCOUNT; ++device)
		newest = keys.Issue("anna", "");
	EXPECT_EQ(keys.GetCount(), CLoginDeviceKeys::MAX_KEYS_PER_ACCOUNT);
	// The account is full, so a key between the oldest and the newest has to give way.
	const std::string after = keys.Issue("anna", shown);
	EXPECT_TRUE(keys.Holds("anna", shown)) << "the account's oldest, kept while its successor is unread";
	EXPECT_TRUE(keys.Holds("anna", after));
	EXPECT_TRUE(keys.Holds("anna", newest));
	EXPECT_EQ(keys.GetCount(), CLoginDeviceKeys::MAX_KEYS_PER_ACCOUNT);
	// One key leaves and one arrives, so the count stays at the limit.
	keys.Issue("anna", after);
	EXPECT_FALSE(keys.Holds("anna", shown));
	EXPECT_EQ(keys.GetCount(), CLoginDeviceKeys::MAX_KEYS_PER_ACCOUNT);
}
