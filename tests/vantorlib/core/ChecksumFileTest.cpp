#include "core/ChecksumFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Written piece by piece through every write call and the put area, the sum is the one of the same bytes taken at once; the pieces
// are long enough for both sums to fold.
TEST(ChecksumFile, SumsWhatIsWrittenAsTheBytesTakenAtOnce)
{
	std::string text(70000, '\0');
	for (std::size_t i = 0; i < text.size(); ++i)
		text[i] = static_cast<char>((i * 131 + 7) % 256);
	CChecksumFile file;
	file.Put(text.data(), 3000);
	file.Write(text.data() + 3000, 37000);
	file.WriteString(text.substr(40000, 29990));
	file.WriteByte(text[69990]);
	file.Put(text.data() + 69991, 5);
	file.Write(text.data(), 0);
	std::string whole = text.substr(0, 69996);
	file.WriteLong(0x04030201);
	whole += std::string("\x01\x02\x03\x04", 4);
	CFile::SChecksum sum;
	sum.Add(reinterpret_cast<const std::uint8_t*>(whole.data()), whole.size());
	EXPECT_EQ(file.GetValue(), sum.Value());
	EXPECT_EQ(file.GetLength(), static_cast<std::int32_t>(whole.size()));
	EXPECT_TRUE(file.IsBinary());
}

// Sums taken apart and joined in order equal the sum of all the bytes at once, with runs of zero bytes at the start,
// between and at the end, and sums that fold to a multiple of 65535.
TEST(ChecksumFile, SumsJoinedInOrderAreTheSumOfTheWhole)
{
	std::string text(200000, '\0');
	for (std::size_t i = 0; i < text.size(); ++i)
		text[i] = static_cast<char>((i * 2654435761u >> 13) % 256);
	std::fill(text.begin() + 1000, text.begin() + 3000, '\0');
	std::fill(text.begin() + 150000, text.begin() + 160000, '\xFF');
	std::fill(text.end() - 500, text.end(), '\0');
	struct
	{
		std::size_t begin;
		std::size_t end;
		std::vector<std::size_t> cuts;
	} cases[] = {{0, 200000, {1, 17, 999, 1000, 2500, 3001, 65535, 150001, 155000, 199600}},
		{0, 900, {100, 500}},
		{1200, 2800, {1500}},
		{1200, 5000, {2000, 2999}},
		{150000, 160000, {150257, 155000}},
		{199500, 200000, {199700}}};
	for (const auto& c : cases)
	{
		const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
		CFile::SChecksum whole;
		whole.Add(bytes + c.begin, c.end - c.begin);
		CFile::SChecksum joined;
		std::size_t from = c.begin;
		std::vector<std::size_t> cuts = c.cuts;
		cuts.push_back(c.end);
		for (std::size_t to : cuts)
		{
			CFile::SChecksum piece;
			piece.Add(bytes + from, to - from);
			joined.Append(piece, to - from);
			from = to;
		}
		EXPECT_EQ(joined.Value(), whole.Value()) << c.begin << ".." << c.end;
	}
}

// Bytes given by their sum alone, between bytes in the put area and at the very start, sum as the bytes themselves:
// a piece of zero bytes and one past the put area's size among them.
TEST(ChecksumFile, BytesGivenByTheirSumCountAsTheBytes)
{
	std::string text(20000, '\0');
	for (std::size_t i = 0; i < text.size(); ++i)
		text[i] = static_cast<char>((i * 97 + 11) % 256);
	std::fill(text.begin() + 300, text.begin() + 400, '\0');
	const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
	const auto summed = [bytes](std::size_t from, std::size_t to) {
		CFile::SChecksum piece;
		piece.Add(bytes + from, to - from);
		return piece;
	};
	CChecksumFile file;
	EXPECT_TRUE(file.WriteSummed(summed(0, 100), 100));
	file.Put(text.data() + 100, 200);
	EXPECT_TRUE(file.WriteSummed(summed(300, 400), 100));
	file.Put(text.data() + 400, 600);
	EXPECT_TRUE(file.WriteSummed(summed(1000, 15000), 14000));
	file.Write(text.data() + 15000, 5000);
	CFile::SChecksum whole;
	whole.Add(bytes, text.size());
	EXPECT_EQ(file.GetValue(), whole.Value());
	EXPECT_EQ(file.GetSize(), static_cast<std::int64_t>(text.size()));
}

// The sum taken in runs of bytes is the one taken a byte at a time: a sum that reaches a multiple of 65535 stays at
// 65535 once a byte was not zero, and leading zero bytes leave both sums at zero.
TEST(ChecksumFile, SumIsTheOneTakenAByteAtATime)
{
	const auto byteByByte = [](const std::string& text) {
		std::uint32_t a = 0;
		std::uint32_t b = 0;
		for (const char c : text)
		{
			const auto byte = static_cast<std::uint8_t>(c);
			if (a == 0 && byte == 0)
				continue;
			a = (a + byte) % 65535;
			a = a == 0 ? 65535 : a;
			b = (b + a) % 65535;
			b = b == 0 ? 65535 : b;
		}
		return (a << 16) | b;
	};
	std::string mixed(140000, '\0');
	for (std::size_t i = 0; i < mixed.size(); ++i)
		mixed[i] = static_cast<char>((i * 2654435761u >> 11) % 256);
	const std::string cases[] = {"",
		std::string(100, '\0'),
		std::string(40, '\0') + "x" + std::string(70, '\0'),
		std::string(257, '\xFF'),
		std::string(70000, '\xFF'),
		std::string(131073, '\x01'),
		"abc",
		mixed,
		mixed.substr(5, 33)};
	for (const std::string& text : cases)
	{
		CFile::SChecksum sum;
		sum.Add(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
		EXPECT_EQ(sum.Value(), byteByByte(text)) << text.size() << " bytes";
	}
}
