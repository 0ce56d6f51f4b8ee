/*
 * Checks how a colour is read from script text, packed into bits, blended and written back. One
 * helper runs text through the lexer and script reader into a colour, and the other writes a
 * colour into a memory buffer and returns its text.
 */
#include <gtest/gtest.h>

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "graphics/Color.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextLexer.h"

#include <string>

namespace
{
	// Reads "color = <text>" into a colour.
	CColor ReadColour(const std::string& text, bool* ok = nullptr)
	{
		const std::string source = "color = " + text;
		auto file = new CMemoryFile(new CByteBuffer(source.data(), source.size()), false, FILE_TEXT, true);
		CScriptReader reader(new CTextLexer(file, true), "UNNAMED_SESSION", true);
		// Takes the name and the equals sign, so that ReadObject starts at the brace.
		reader.ReadStatement();
		CColor colour;
		reader.ReadObject(colour);
		if (ok != nullptr)
			*ok = reader.IsOk();
		return colour;
	}

	std::string WriteColour(const CColor& colour)
	{
		CByteBuffer buffer;
		CMemoryFile file(&buffer, true, FILE_TEXT, false);
		CScriptWriter writer(&file, false);
		colour.Write(writer);
		return std::string(buffer.GetData(), buffer.GetData() + buffer.GetSize());
	}
}

TEST(Color, ReadsThreeOrFourNumbersInEitherScale)
{
	struct
	{
		const char* text;
		// Numbers may run to 1 or to 255, and both come out as 0 to 1. A missing alpha means 1,
		// and white needs full alpha as well.
		float red, green, blue, alpha;
		bool white;
	} cases[] = {
		{"{ 255 128 0 }", 1.0f, 128.0f / 255.0f, 0.0f, 1.0f, false},
		{"{ 1 1 1 }", 1.0f, 1.0f, 1.0f, 1.0f, true},
		{"{ 0.5 0.5 0.5 0.5 }", 0.5f, 0.5f, 0.5f, 0.5f, false},
		{"{ 255 255 255 128 }", 1.0f, 1.0f, 1.0f, 128.0f / 255.0f, false},
	};
	for (const auto& c : cases)
	{
		bool ok = false;
		const CColor colour = ReadColour(c.text, &ok);
		EXPECT_TRUE(ok) << c.text;
		EXPECT_FLOAT_EQ(colour.GetRed(), c.red) << c.text;
		EXPECT_FLOAT_EQ(colour.GetGreen(), c.green) << c.text;
		EXPECT_FLOAT_EQ(colour.GetBlue(), c.blue) << c.text;
		EXPECT_FLOAT_EQ(colour.GetAlpha(), c.alpha) << c.text;
		EXPECT_EQ(colour.IsWhite(), c.white) << c.text;
	}
	// Starts as true, so that only the failed read of two numbers can clear it.
	bool ok = true;
	ReadColour("{ 1 2 }", &ok);
	EXPECT_FALSE(ok);
}

TEST(Color, PacksLerpsAndWrites)
{
	const CColor orange(1.0f, 0.5f, 0.0f, 1.0f);
	// Channels are cut, not rounded: 0.5 * 255 = 127.5 gives 0x7F.
	EXPECT_EQ(orange.ToARGB(), 0xFFFF7F00u);
	// Red fills its five bits, and green is 0.5 * 63 = 31.5, cut to 31.
	EXPECT_EQ(orange.PackBits(5, 6, 5, 0), (31u << 11) | (31u << 5));
	const CColor black(0.0f, 0.0f, 0.0f, 1.0f);
	// Factors outside 0 to 1 are clamped to the nearer end.
	EXPECT_FLOAT_EQ(CColor::Lerp(black, orange, 2.0f).GetRed(), 1.0f);
	EXPECT_FLOAT_EQ(CColor::Lerp(black, orange, -1.0f).GetRed(), 0.0f);
	EXPECT_FLOAT_EQ(CColor::Lerp(black, orange, 0.5f).GetGreen(), 0.25f);
	EXPECT_EQ(WriteColour(CColor()), " { 255 255 255  }\n");
	// Alpha is written only when it is below 1: 0.999 * 255 = 254.7 gives 254.
	EXPECT_EQ(WriteColour(CColor(1.0f, 1.0f, 1.0f, 0.999f)), " { 255 255 255 254  }\n");
}
