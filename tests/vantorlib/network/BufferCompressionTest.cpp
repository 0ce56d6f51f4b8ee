/*
 * Exercises CompressBuffer and DecompressBuffer with round trips and with streams that must be
 * refused. Both append to their destination, so several tests put marker bytes in it first: after
 * a success the markers still stand in front, and after a refusal the destination is as it was.
 * The size limit is tried on both sides of its edge, once with a small limit passed as an argument
 * and once with MAXIMUM_UNPACKED_SIZE.
 */
#include "core/ByteBuffer.h"
#include "network/BufferCompression.h"

#include <gtest/gtest.h>

#include <bzlib.h>

#include <vector>

namespace
{
	// The pattern has 23 characters, so the remainder never picks the terminating null; byte 23 is
	// again the 'p' of the first word.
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
	// The limit is part of the row so that a whole stream can fail too: packed unpacks to 100000
	// bytes, one more than the 99999 of the last row.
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

// A saved game of a megabyte, varied enough that bzip2 cannot shrink it to nothing, comes back byte for byte.
TEST(BufferCompression, AMegabyteSaveComesBackWhole)
{
	CByteBuffer save;
	uint32_t value = 12345;
	for (std::size_t i = 0; i < (std::size_t(1) << 20); ++i)
	{
		// Unsigned arithmetic wraps modulo 2^32, so each run builds the same bytes. The top byte
		// is used because the low bits of such a generator repeat quickly. One byte in three is
		// noise and the rest is repeating text, which leaves bzip2 something to shrink.
		value = value * 1103515245u + 12345u;
		save.PushBack(i % 3 == 0 ? static_cast<uint8_t>(value >> 24) : static_cast<uint8_t>("owner=SWE\n"[i % 10]));
	}
	CByteBuffer packed;
	ASSERT_TRUE(CompressBuffer(save, packed));
	EXPECT_LT(packed.GetSize(), save.GetSize());
	CByteBuffer unpacked;
	ASSERT_TRUE(DecompressBuffer(packed, unpacked));
	EXPECT_TRUE(unpacked == save);
}

// The limit of 50,000,000 bytes holds both ways: packing refuses more, what unpacks to exactly the limit is
// whole, and a stream from elsewhere that unpacks to one byte more is refused.
TEST(BufferCompression, FiftyMillionBytesIsTheMost)
{
	ASSERT_EQ(MAXIMUM_UNPACKED_SIZE, std::size_t(50000000));
	CByteBuffer zeros;
	zeros.Resize(MAXIMUM_UNPACKED_SIZE);
	CByteBuffer packed;
	ASSERT_TRUE(CompressBuffer(zeros, packed));
	CByteBuffer unpacked;
	EXPECT_TRUE(DecompressBuffer(packed, unpacked));
	EXPECT_EQ(unpacked.GetSize(), MAXIMUM_UNPACKED_SIZE);

	zeros.PushBack(0);
	CByteBuffer refused(reinterpret_cast<const uint8_t*>("keep"), 4);
	EXPECT_FALSE(CompressBuffer(zeros, refused));
	EXPECT_EQ(refused.GetSize(), 4u);

	// Another program's stream of one byte past the limit, packed by the library itself.
	std::vector<char> stream(1 << 20);
	// Goes in as the capacity of the stream and comes back as the number of bytes the library
	// wrote, which is the size the refused buffer is built with below.
	unsigned int length = static_cast<unsigned int>(stream.size());
	ASSERT_EQ(BZ2_bzBuffToBuffCompress(stream.data(), &length, reinterpret_cast<char*>(zeros.GetData()),
				  static_cast<unsigned int>(zeros.GetSize()), 9, 0, 0),
		BZ_OK);
	CByteBuffer over = refused;
	EXPECT_FALSE(DecompressBuffer(CByteBuffer(reinterpret_cast<const uint8_t*>(stream.data()), length), over));
	EXPECT_TRUE(over == refused);
}
