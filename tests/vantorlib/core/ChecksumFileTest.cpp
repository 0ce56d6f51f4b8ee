#include "core/ByteBuffer.h"
#include "core/ChecksumFile.h"
#include "core/MemoryFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{
// The sums a byte at a time, as the checksum has always been defined.
std::uint32_t ByteAtATime(const std::vector<std::uint8_t>& bytes)
{
	std::uint32_t a = 0;
	std::uint32_t b = 0;
	for (std::uint8_t byte : bytes)
	{
		a += byte;
		if (a > 65535)
			a -= 65535;
		b += a;
		if (b > 65535)
			b -= 65535;
	}
	return (a << 16) | b;
}
}

// Zeros, runs that land the sums on multiples of 65535, and long random data summed in pieces of every size.
TEST(ChecksumFile, SumsAsTheByteAtATimeRuleOverAnySplit)
{
	std::mt19937 random(1805);
	std::vector<std::vector<std::uint8_t>> cases = {{}, std::vector<std::uint8_t>(300000, 0),
		std::vector<std::uint8_t>(257, 0xFF), std::vector<std::uint8_t>(514, 0xFF), std::vector<std::uint8_t>(200000, 0xFF)};
	std::vector<std::uint8_t> mixed(300000);
	for (std::uint8_t& byte : mixed)
		byte = static_cast<std::uint8_t>(random() % 4 == 0 ? 0 : random());
	cases.push_back(mixed);
	std::vector<std::uint8_t> zerosFirst(70000, 0);
	zerosFirst.push_back(1);
	cases.push_back(zerosFirst);
	for (const auto& bytes : cases)
	{
		const std::uint32_t expected = ByteAtATime(bytes);
		CFile::SChecksum whole;
		whole.Add(bytes.data(), bytes.size());
		EXPECT_EQ(whole.Value(), expected) << bytes.size();
		CChecksumFile file;
		std::size_t at = 0;
		for (std::size_t piece = 1; at < bytes.size(); piece = piece * 3 % 70001 + 1)
		{
			const std::size_t count = std::min(piece, bytes.size() - at);
			file.Write(bytes.data() + at, static_cast<std::int32_t>(count));
			at += count;
		}
		EXPECT_EQ(file.GetValue(), expected) << bytes.size();
		EXPECT_EQ(file.GetLength(), static_cast<std::int32_t>(bytes.size()));
	}
}

// Strings, longs and single bytes sum as they would in a binary memory file.
TEST(ChecksumFile, SumsWhatABinaryMemoryFileWouldHold)
{
	CByteBuffer buffer;
	CMemoryFile memory(&buffer, true, FILE_BINARY, false);
	CChecksumFile sum;
	for (CFile* file : {static_cast<CFile*>(&memory), static_cast<CFile*>(&sum)})
	{
		file->WriteString("Valdoria");
		file->WriteLong(-1805);
		file->WriteByte('\xA7');
		file->Write("\0\x01", 2);
	}
	CFile::SChecksum expected;
	expected.Add(buffer.GetData(), buffer.GetSize());
	EXPECT_EQ(sum.GetValue(), expected.Value());
	EXPECT_TRUE(sum.IsBinary());
}
