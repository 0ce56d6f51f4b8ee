#include "core/ChecksumFile.h"

#include <gtest/gtest.h>

#include <string>

// Written piece by piece through every write call, the sum is the one of the same bytes taken at once; the pieces
// are long enough for both sums to fold.
TEST(ChecksumFile, SumsWhatIsWrittenAsTheBytesTakenAtOnce)
{
	std::string text(70000, '\0');
	for (std::size_t i = 0; i < text.size(); ++i)
		text[i] = static_cast<char>((i * 131 + 7) % 256);
	CChecksumFile file;
	file.Write(text.data(), 40000);
	file.WriteString(text.substr(40000, 29990));
	file.WriteByte(text[69990]);
	file.Write(text.data() + 69991, 5);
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
