/*
 * Checks the byte buffer's Base64 coding, slicing and appending. Base64 is tried on short known
 * pairs, against the coreutils program on pseudo-random bytes, and on malformed input, which the
 * static calls answer with an exception and AppendBase64 with false. The helpers turn strings into
 * buffers and decoded bytes back into strings, so that cases can be compared as text.
 */
#include "core/ByteBuffer.h"

#include "core/MemoryFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <stdexcept>

namespace
{
CByteBuffer FromString(const std::string& text)
{
	return CByteBuffer(text.data(), text.size());
}

std::string Decode(const std::string& text, int* count = nullptr)
{
	// The decoder writes three bytes for each group of four characters, padding included. The
	// three extra bytes also give an empty text a real pointer to pass: "Zg==" gets 6 bytes of
	// room, of which 1 counts.
	std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
	const int n = CByteBuffer::Base64Decode(static_cast<int>(text.size()), text.data(), out.data());
	if (count)
		*count = n;
	return std::string(out.begin(), out.begin() + n);
}

// Codes the bytes with the system's base64 program as an independent reference. "-w 0" turns off
// its line wrapping, which would put line breaks into the longer results.
std::string RunCoreutilsBase64(const CTempDir& dir, const std::string& bytes)
{
	dir.WriteFile("in.bin", bytes);
	const std::string command = "base64 -w 0 '" + (dir.Path() / "in.bin").string() + "'";
	FILE* pipe = popen(command.c_str(), "r");
	if (!pipe)
		return "<popen failed>";
	std::string text;
	char chunk[4096];
	std::size_t n;
	while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
		text.append(chunk, n);
	pclose(pipe);
	return text;
}
}

TEST(ByteBuffer, Base64CodesTheRfc4648Vectors)
{
	const struct
	{
		const char* plain;
		const char* coded;
	} cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
		{"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
	for (const auto& c : cases)
	{
		EXPECT_EQ(FromString(c.plain).ToBase64(), c.coded) << c.plain;
		EXPECT_EQ(Decode(c.coded), c.plain) << c.coded;
	}
}

TEST(ByteBuffer, Base64DecodeCountsPaddingButWritesWholeGroups)
{
	const struct
	{
		const char* coded;
		int count;
	} cases[] = {{"Zg==", 1}, {"Zm8=", 2}, {"Zm9v", 3}};
	for (const auto& c : cases)
	{
		// The fourth byte is a marker that must survive. "Zg==" counts as 1 byte, though the whole
		// group of three may be written.
		std::uint8_t out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
		EXPECT_EQ(CByteBuffer::Base64Decode(4, c.coded, out), c.count) << c.coded;
		EXPECT_EQ(out[3], 0xAA) << "wrote beyond its group";
	}
}

TEST(ByteBuffer, Base64AgreesWithCoreutils)
{
	CTempDir dir;
	std::mt19937 random(1234);
	// The sizes leave rests of 1, 2 and 0 bytes after groups of three. 4099 bytes code to 1367 * 4
	// = 5468 characters, more than one chunk of the pipe reader. The fixed seed repeats the same
	// bytes on each run.
	for (std::size_t size : {1u, 2u, 3u, 57u, 200u, 1000u, 4099u})
	{
		std::string bytes(size, '\0');
		for (char& b : bytes)
			b = static_cast<char>(random());
		const std::string coded = FromString(bytes).ToBase64();
		EXPECT_EQ(coded, RunCoreutilsBase64(dir, bytes)) << size;
		EXPECT_EQ(coded.size(), (size + 2) / 3 * 4);
		EXPECT_EQ(Decode(coded), bytes) << size;
	}
}

TEST(ByteBuffer, Base64ReportsBadInput)
{
	std::uint8_t out[8];
	char text[8] = {};
	// Gives the text of the exception the call threw, or "no error" when it returned normally.
	auto message = [](auto call) {
		try
		{
			call();
		}
		catch (const std::runtime_error& e)
		{
			return std::string(e.what());
		}
		return std::string("no error");
	};
	EXPECT_EQ(message([&] { CByteBuffer::Base64Decode(5, "Zm9vY", out); }), "Invalid source, size is not a multiple of 4");
	EXPECT_EQ(message([&] { CByteBuffer::Base64Decode(4, nullptr, out); }), "Invalid parameter");
	EXPECT_EQ(message([&] { CByteBuffer::Base64Encode(3, text, nullptr); }), "Invalid parameter");
	EXPECT_EQ(CByteBuffer::Base64Decode(0, "", out), 0);
	EXPECT_EQ(CByteBuffer::Base64Encode(0, text, out), 0);
}

TEST(ByteBuffer, AppendBase64TakesOnlyBase64Text)
{
	const struct
	{
		const char* text;
		bool taken;
		const char* bytes;
	} cases[] = {
		{"", true, ""},
		{"Zm9v", true, "foo"},
		{"Zm9vYg==", true, "foob"},
		{"Zm9vYmE=", true, "fooba"},
		{"Zm9vY", false, ""},
		{"Zm9v\n", false, ""},
		{"Zm=v", false, ""},
		{"Z===", false, ""},
		{"Zm9-", false, ""},
		{"Zm9v Zm9v", false, ""},
	};
	for (const auto& c : cases)
	{
		// The buffer starts with "x", so a refused text must leave exactly that and no partly
		// decoded bytes.
		CByteBuffer buffer = FromString("x");
		EXPECT_EQ(buffer.AppendBase64(c.text), c.taken) << c.text;
		EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize()), std::string("x") + c.bytes) << c.text;
	}
}

TEST(ByteBuffer, SliceStopsAtTheEnd)
{
	CByteBuffer buffer;
	for (int i = 0; i < 50; ++i)
		buffer.PushBack(static_cast<std::uint8_t>(i));
	// 100 bytes are asked for but 40 remain after offset 10, so the slice is cut short instead of
	// failing.
	const CByteBuffer tail = buffer.Slice(10, 100);
	ASSERT_EQ(tail.GetSize(), 40u);
	EXPECT_EQ(tail[0], 10);
	EXPECT_EQ(tail[39], 49);
	EXPECT_EQ(buffer.Slice(0, 3).GetSize(), 3u);
}

TEST(ByteBuffer, AppendsValuesAndFiles)
{
	CByteBuffer buffer;
	buffer.AppendLong(0x01020304);
	buffer.AppendIntText(123456);
	buffer.PushBack(buffer[0]);
	// AppendLong puts the lowest byte first and AppendIntText leaves four characters of 123456;
	// the pushed copy of the first byte makes 4 + 4 + 1 = 9. The literal is split so that the
	// digits do not run into the \x01 escape.
	EXPECT_EQ(std::string(buffer.GetBytes().begin(), buffer.GetBytes().end()), std::string("\x04\x03\x02\x01" "1234\x04", 9));

	CByteBuffer source = FromString("xyz");
	CMemoryFile file(&source, false, FILE_BINARY, false);
	CByteBuffer target = FromString("ab");
	EXPECT_TRUE(target.AppendFromFile(file));
	EXPECT_EQ(target, FromString("abxyz"));
}
