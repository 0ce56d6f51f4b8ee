/*
 * Holds a colour as floats and converts it to packed integers and to braced number lists. Set and
 * Read both end by refreshing the white flag, which must stay in step with the components.
 * Conversions to whole numbers cut rather than round, so writing a colour and reading it back can
 * lose a little.
 */
#include "graphics/Color.h"

#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <string>
#include <vector>

namespace
{
const CToken SPACE(TOKEN_SPACE, " ");

// A component as a whole number of 255ths, cut toward zero.
int ToByteValue(float component)
{
	// 0.5 gives 127.5, which becomes 127.
	return static_cast<int>(component * 255.0f);
}

void WriteNumber(CScriptWriter& writer, int value)
{
	CToken token;
	token.SetInt(value);
	writer.WriteTokenValue(token);
	writer.WriteTokenValue(SPACE);
}

// A component read from the data language: numbers above 1 count in 0 to 255.
float ToComponent(float value)
{
	// Exactly 1 stays a full component rather than 1/255, while 128 becomes about 0.502.
	return value > 1.0f ? value / 255.0f : value;
}
}

CColor::CColor() = default;

CColor::CColor(float red, float green, float blue, float alpha)
{
	Set(red, green, blue, alpha);
}

void CColor::Set(float red, float green, float blue, float alpha)
{
	m_Red = red;
	m_Green = green;
	m_Blue = blue;
	m_Alpha = alpha;
	UpdateWhite();
}

void CColor::UpdateWhite()
{
	// Slightly below 1, so small float errors still count as white.
	const double limit = 0.999;
	m_White = m_Red > limit && m_Green > limit && m_Blue > limit && m_Alpha > limit;
}

std::uint32_t CColor::ToARGB() const
{
	const auto alpha = static_cast<std::uint32_t>(static_cast<int>(m_Alpha * 255.0f));
	// The mask keeps a component above 1 from spilling into its neighbour: 1.5 gives 382, kept as
	// 126.
	const auto red = static_cast<std::uint32_t>(ToByteValue(m_Red)) & 255;
	const auto green = static_cast<std::uint32_t>(ToByteValue(m_Green)) & 255;
	const auto blue = static_cast<std::uint32_t>(ToByteValue(m_Blue)) & 255;
	return alpha << 24 | red << 16 | green << 8 | blue;
}

std::uint32_t CColor::PackBits(int blueBits, int greenBits, int redBits, int alphaBits) const
{
	auto part = [](float component, int bits) {
		// The largest value of the bit count is the scale: 5 bits give 31, so full red in a 5-6-5
		// layout is 31 << 11 = 63488. Nothing is masked, so components must lie within 0 to 1.
		return static_cast<std::uint32_t>(static_cast<int>(component * static_cast<float>((1u << bits) - 1)));
	};
	return part(m_Blue, blueBits) + (part(m_Green, greenBits) << blueBits) + (part(m_Red, redBits) << (blueBits + greenBits))
		+ (part(m_Alpha, alphaBits) << (blueBits + greenBits + redBits));
}

CColor CColor::Lerp(const CColor& from, const CColor& to, float t)
{
	t = t > 1.0f ? 1.0f : t < 0.0f ? 0.0f : t;
	auto mix = [t](float a, float b) { return a + (b - a) * t; };
	return CColor(mix(from.m_Red, to.m_Red), mix(from.m_Green, to.m_Green), mix(from.m_Blue, to.m_Blue),
		mix(from.m_Alpha, to.m_Alpha));
}

void CColor::Write(CScriptWriter& writer) const
{
	writer.WriteTokenValue(SPACE);
	writer.WriteToken(TOKEN_OPEN_BRACE);
	writer.WriteTokenValue(SPACE);
	WriteNumber(writer, ToByteValue(m_Red));
	WriteNumber(writer, ToByteValue(m_Green));
	WriteNumber(writer, ToByteValue(m_Blue));
	// Alpha may be left out because Read assumes 1 when only three numbers come.
	if (m_Alpha != 1.0f)
		WriteNumber(writer, ToByteValue(m_Alpha));
	writer.WriteTokenValue(SPACE);
	writer.WriteToken(TOKEN_CLOSE_BRACE);
	writer.WriteTokenValue(CToken(TOKEN_NEWLINE, "\n"));
}

void CColor::Read(CScriptReader& reader)
{
	std::vector<std::string> numbers;
	reader.ReadStringList(numbers);
	if (numbers.size() < 3 || numbers.size() > 4)
		reader.ReportMalformed();
	float* components[] = {&m_Red, &m_Green, &m_Blue, &m_Alpha};
	m_Alpha = 1.0f;
	// The bound of 4 keeps a longer list from writing past the component array.
	for (std::size_t i = 0; i < numbers.size() && i < 4; ++i)
	{
		float value = 0.0f;
		if (CToken(TOKEN_DECIMAL, numbers[i]).ToFloat(value))
			*components[i] = ToComponent(value);
		else
			reader.ReportMalformed();
	}
	UpdateWhite();
}
