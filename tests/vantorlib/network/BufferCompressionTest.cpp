#include "core/ByteBuffer.h"
#include "network/BufferCompression.h"

#include <gtest/gtest.h>

namespace
{
	CByteBuffer Text(std::size_t size)
	{
		CByteBuffer buffer;
		for (std::size_t i = 0; i < size; ++i)
			buffer.PushBack(static_cast<uint8_t>("province={ owner=SWE }\n"[i % 23]));
		return buffer;
	}
}

TEST(BufferCompression, RoundTripAppendsBehindWhatTheDestinationHolds)
{
	for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(300000)})
	{
		const CByteBuffer original = Text(size);
		CByteBuffer packed(reinterpret_cast<const uint8_t*>("AB"), 2);
		ASSERT_TRUE(CompressBuffer(original, packed)) << size;
		EXPECT_EQ(packed[0], 'A');
		EXPECT_EQ(packed[1], 'B');
		CByteBuffer unpacked(reinterpret_cast<const uint8_t*>("C"), 1);
		ASSERT_TRUE(DecompressBuffer(packed.Slice(2, packed.GetSize()), unpacked)) << size;
		EXPECT_EQ(unpacked.GetSize(), size + 1);
		EXPECT_TRUE(unpacked.Slice(1, unpacked.GetSize()) == original) << size;
	}
}

TEST(BufferCompression, BrokenOrOversizedStreamsFailAndLeaveTheDestinationAlone)
{
	CByteBuffer packed;
	ASSERT_TRUE(CompressBuffer(Text(100000), packed));
	const CByteBuffer before(reinterpret_cast<const uint8_t*>("keep"), 4);
	struct
	{
		const char* what;
		CByteBuffer stream;
		std::size_t limit;
	} cases[] = {
		{"truncated", packed.Slice(0, packed.GetSize() / 2), MAXIMUM_UNPACKED_SIZE},
		{"not bzip2", Text(500), MAXIMUM_UNPACKED_SIZE},
		{"empty", CByteBuffer(), MAXIMUM_UNPACKED_SIZE},
		{"over the limit", packed, 99999},
	};
	for (const auto& c : cases)
	{
		CByteBuffer destination = before;
		EXPECT_FALSE(DecompressBuffer(c.stream, destination, c.limit)) << c.what;
		EXPECT_TRUE(destination == before) << c.what;
	}
	CByteBuffer exact;
	EXPECT_TRUE(DecompressBuffer(packed, exact, 100000)) << "a stream that fills the limit exactly is whole";
}
