/*
 * Checks that the host name is not empty and that the machine's own address, if any, is IPv4
 * outside 127.x.x.x and stable between calls.
 */
#include "network/OwnAddress.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

TEST(OwnAddress, IsAnInterfaceAddressNotTheLoopback)
{
	EXPECT_FALSE(GetOwnHostName().empty());
	const std::string text = GetOwnAddressText();
	if (text.empty())
		GTEST_SKIP() << "no network interface besides the loopback";
	in_addr address{};
	ASSERT_EQ(inet_pton(AF_INET, text.c_str(), &address), 1) << text;
	EXPECT_NE(ntohl(address.s_addr) >> 24, 127u) << text;
	EXPECT_EQ(GetOwnAddressText(), text);
}
