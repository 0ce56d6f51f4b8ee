// The engine's colour: four components from 0 to 1, read and written in the data language and packed for the screen.
#pragma once

#include "script/Persistent.h"

#include <array>
#include <cstdint>

class CColor : public CPersistent
{
public:
	// White.
	CColor();
	CColor(float red, float green, float blue, float alpha);

	// Copies the components and the white flag.
	void Assign(const CColor& other) { *this = other; }
	void Set(float red, float green, float blue, float alpha);

	float GetRed() const { return m_Red; }
	float GetGreen() const { return m_Green; }
	float GetBlue() const { return m_Blue; }
	float GetAlpha() const { return m_Alpha; }
	std::array<float, 4> GetRGBA() const { return {m_Red, m_Green, m_Blue, m_Alpha}; }
	// All four components above 0.999.
	bool IsWhite() const { return m_White; }

	// Alpha, red, green and blue, one byte each from the top; alpha is not masked.
	std::uint32_t ToARGB() const;
	// Each component scaled to its bit count and packed, blue lowest, then green, red and alpha.
	std::uint32_t PackBits(int blueBits, int greenBits, int redBits, int alphaBits) const;
	// The colour a fraction t (kept within 0 to 1) of the way from one colour to another.
	static CColor Lerp(const CColor& from, const CColor& to, float t);

	// " { r g b } " in 0 to 255, with alpha as a fourth number when it is not 1.
	void Write(CScriptWriter& writer) const override;
	// Three or four numbers up to the closing brace; a number above 1 counts in 0 to 255.
	void Read(CScriptReader& reader) override;

private:
	void UpdateWhite();

	float m_Red = 1.0f;
	float m_Green = 1.0f;
	float m_Blue = 1.0f;
	float m_Alpha = 1.0f;
	bool m_White = true;
};
