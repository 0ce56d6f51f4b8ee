#include "network/TcpMessageReceiver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
	std::vector<uint8_t> Prefix(uint32_t size)
	{
		return {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size >> 16),
			static_cast<uint8_t>(size >> 24)};
	}

	// Hands the bytes over in pieces of at most the given size, each no larger than the receiver wants.
	void Feed(CTcpMessageReceiver& receiver, const std::vector<uint8_t>& bytes, std::size_t piece)
	{
		std::size_t at = 0;
		while (at < bytes.size())
		{
			const std::size_t length = receiver.GetWanted(std::min(piece, bytes.size() - at));
			ASSERT_GT(length, 0u);
			ASSERT_TRUE(receiver.Take(bytes.data() + at, length));
			at += length;
		}
	}
}

// However the bytes come, a message is whole once its last byte arrived, and the memory held for it
// stays within one growth step of what has arrived.
TEST(TcpMessageReceiver, MemoryGrowsWithTheDataAndMessagesComeOutWhole)
{
	const uint32_t size = 3 * CTcpMessageReceiver::GROWTH_STEP + 12345;
	std::vector<uint8_t> stream = Prefix(size);
	for (uint32_t i = 0; i < size; ++i)
		stream.push_back(static_cast<uint8_t>(i * 7 + i / 4096));
	CTcpMessageReceiver receiver(size);
	std::size_t at = 0;
	while (at < stream.size())
	{
		const std::size_t length = receiver.GetWanted(1000);
		ASSERT_TRUE(receiver.Take(stream.data() + at, length));
		at += length;
		EXPECT_LE(receiver.GetReservedBytes(), receiver.GetBytesReceived() + CTcpMessageReceiver::GROWTH_STEP);
	}
	ASSERT_TRUE(receiver.IsComplete());
	EXPECT_EQ(receiver.GetReservedBytes(), 0u) << "the pieces went into the message";
	const CByteBuffer* message = receiver.TakeMessage();
	ASSERT_NE(message, nullptr);
	EXPECT_TRUE(std::equal(message->GetBytes().begin(), message->GetBytes().end(), stream.begin() + 4));
	EXPECT_EQ(receiver.TakeMessage(), nullptr);
	EXPECT_EQ(receiver.GetBytesReceived(), size);

	// An empty message, then a short one whose prefix comes a byte at a time.
	std::vector<uint8_t> next = Prefix(0);
	for (uint8_t byte : Prefix(3))
		next.push_back(byte);
	next.insert(next.end(), {9, 8, 7});
	Feed(receiver, std::vector<uint8_t>(next.begin(), next.begin() + 4), 1);
	ASSERT_NE(receiver.TakeMessage(), nullptr);
	Feed(receiver, std::vector<uint8_t>(next.begin() + 4, next.end()), 1);
	const CByteBuffer* shortMessage = receiver.TakeMessage();
	ASSERT_NE(shortMessage, nullptr);
	EXPECT_EQ(shortMessage->GetBytes(), (std::vector<uint8_t>{9, 8, 7}));
}

TEST(TcpMessageReceiver, PrefixAboveTheMaximumBreaksTheStream)
{
	CTcpMessageReceiver receiver(1000);
	const std::vector<uint8_t> prefix = Prefix(1001);
	EXPECT_TRUE(receiver.Take(prefix.data(), 2));
	EXPECT_FALSE(receiver.Take(prefix.data() + 2, 2));
	EXPECT_EQ(receiver.GetRefusedSize(), 1001u);
	EXPECT_FALSE(receiver.IsInMessage());
	EXPECT_EQ(receiver.GetReservedBytes(), 0u);

	// A restart forgets a half-received message.
	CTcpMessageReceiver restarted(1000);
	Feed(restarted, {2, 0, 0, 0, 1, 2}, 6);
	ASSERT_TRUE(restarted.IsComplete());
	Feed(restarted, {10, 0, 0, 0, 1}, 5);
	EXPECT_TRUE(restarted.IsInMessage());
	restarted.Restart();
	EXPECT_FALSE(restarted.IsInMessage());
	EXPECT_EQ(restarted.GetWanted(100), 4u);
	EXPECT_EQ(restarted.GetReservedBytes(), 0u);
}
