// The decimal fixed-point number with three decimals that every game rule computes with, so that all machines of a game agree.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>

class CFixedPoint
{
public:
	constexpr CFixedPoint() = default;
	constexpr explicit CFixedPoint(int value) : m_Raw(Wrap(static_cast<std::int64_t>(value) * 1000)) {}
	// Reals go through FromReal, which rounds the way every machine must.
	template <std::floating_point F>
	CFixedPoint(F) = delete;

	static constexpr CFixedPoint FromRaw(std::int32_t raw)
	{
		CFixedPoint value;
		value.m_Raw = raw;
		return value;
	}

	// floor((x + 0.0005) * 1000), the sum and the product each rounded to single precision.
	static constexpr CFixedPoint FromReal(float x)
	{
		const float sum = x + 0.0005f;
		const float product = sum * 1000.0f;
		if (!(product >= -2147483648.0f && product < 2147483648.0f))
		{
			// out of range or not a number: the processor's integer indefinite value
			return FromRaw(INT32_MIN);
		}
		std::int64_t whole = static_cast<std::int64_t>(product);
		if (static_cast<float>(whole) > product)
		{
			--whole;
		}
		return FromRaw(static_cast<std::int32_t>(whole));
	}

	// The script text: "-1.500", "0.000"; always three decimals.
	std::string ToScriptString() const;
	// Parses script text: "1.2345" gives 1.234, ".5" gives 0.5, "-.5" gives -0.5; not a number gives 0.
	static CFixedPoint Parse(const std::string& text);

	constexpr std::int32_t GetRaw() const { return m_Raw; }
	float ToFloat() const;
	// The whole part, truncated toward zero.
	constexpr int GetWhole() const { return m_Raw / 1000; }
	// The nearest whole number, halves to even.
	int ToInt() const;
	// The smallest whole number not below the value (for values of 0 and above).
	[[nodiscard]] constexpr CFixedPoint Ceil() const
	{
		return FromRaw(Wrap((static_cast<std::int64_t>(m_Raw) + 999) / 1000 * 1000));
	}
	[[nodiscard]] constexpr CFixedPoint Negate() const { return FromRaw(Wrap(-static_cast<std::int64_t>(m_Raw))); }

	constexpr CFixedPoint operator-() const { return Negate(); }
	constexpr CFixedPoint operator+(CFixedPoint other) const
	{
		return FromRaw(Wrap(static_cast<std::int64_t>(m_Raw) + other.m_Raw));
	}
	constexpr CFixedPoint operator-(CFixedPoint other) const
	{
		return FromRaw(Wrap(static_cast<std::int64_t>(m_Raw) - other.m_Raw));
	}
	// Truncated toward zero.
	constexpr CFixedPoint operator*(CFixedPoint other) const
	{
		return FromRaw(Wrap(static_cast<std::int64_t>(m_Raw) * other.m_Raw / 1000));
	}
	// Truncated toward zero; the divisor must not be zero (callers test it first).
	constexpr CFixedPoint operator/(CFixedPoint other) const
	{
		return FromRaw(Wrap(static_cast<std::int64_t>(m_Raw) * 1000 / other.m_Raw));
	}
	constexpr CFixedPoint& operator+=(CFixedPoint other) { return *this = *this + other; }
	constexpr CFixedPoint& operator-=(CFixedPoint other) { return *this = *this - other; }
	constexpr CFixedPoint& operator*=(CFixedPoint other) { return *this = *this * other; }
	constexpr CFixedPoint& operator/=(CFixedPoint other) { return *this = *this / other; }

	friend constexpr auto operator<=>(const CFixedPoint&, const CFixedPoint&) = default;

private:
	// Keeps the low 32 bits, as the arithmetic of every machine does.
	static constexpr std::int32_t Wrap(std::int64_t value)
	{
		return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
	}

	std::int32_t m_Raw = 0;
};

// The quotient as the rules take it: a divisor of 0 gives -0.001 instead of failing.
constexpr CFixedPoint FixedQuotient(CFixedPoint value, CFixedPoint divisor)
{
	return divisor != CFixedPoint() ? value / divisor : CFixedPoint::FromRaw(-1);
}

// "1.5", "2", "-0.125": trailing zeros and a bare point dropped.
std::string FixedPointToShortString(CFixedPoint value);
// The first decimals digits (0 to 3) of the three, cut, not rounded: 2.789 with 2 gives "2.78".
std::string FixedPointToString(CFixedPoint value, int decimals);
// The same digits as a figure on screen shows them: a value whose shown digits are all zero has no sign, so -0.5
// with 0 decimals gives "0" and -0.004 with 2 gives "0.00".
std::string FixedPointToDisplayString(CFixedPoint value, int decimals);
// The long form (the number times 32768) printed with decimals (0 to 6) digits.
std::string LongFixedToString(std::int64_t value, int decimals);

// Constants of the rules code.
inline constexpr CFixedPoint FIXED_0_001 = CFixedPoint::FromReal(0.001f);
inline constexpr CFixedPoint FIXED_0_002 = CFixedPoint::FromReal(0.002f);
inline constexpr CFixedPoint FIXED_0_005 = CFixedPoint::FromReal(0.005f);
inline constexpr CFixedPoint FIXED_0_01 = CFixedPoint::FromReal(0.01f);
inline constexpr CFixedPoint FIXED_0_02 = CFixedPoint::FromReal(0.02f);
inline constexpr CFixedPoint FIXED_0_03 = CFixedPoint::FromReal(0.03f);
inline constexpr CFixedPoint FIXED_0_05 = CFixedPoint::FromReal(0.05f);
inline constexpr CFixedPoint FIXED_0_06 = CFixedPoint::FromReal(0.06f);
inline constexpr CFixedPoint FIXED_0_07 = CFixedPoint::FromReal(0.07f);
inline constexpr CFixedPoint FIXED_0_075 = CFixedPoint::FromReal(0.075f);
inline constexpr CFixedPoint FIXED_0_1 = CFixedPoint::FromReal(0.1f);
inline constexpr CFixedPoint FIXED_0_15 = CFixedPoint::FromReal(0.15f);
inline constexpr CFixedPoint FIXED_0_2 = CFixedPoint::FromReal(0.2f);
inline constexpr CFixedPoint FIXED_0_25 = CFixedPoint::FromReal(0.25f);
inline constexpr CFixedPoint FIXED_0_3 = CFixedPoint::FromReal(0.3f);
inline constexpr CFixedPoint FIXED_0_33 = CFixedPoint::FromReal(0.33f);
inline constexpr CFixedPoint FIXED_0_4 = CFixedPoint::FromReal(0.4f);
inline constexpr CFixedPoint FIXED_0_45 = CFixedPoint::FromReal(0.45f);
inline constexpr CFixedPoint FIXED_0_5 = CFixedPoint::FromReal(0.5f);
inline constexpr CFixedPoint FIXED_0_55 = CFixedPoint::FromReal(0.55f);
inline constexpr CFixedPoint FIXED_0_6 = CFixedPoint::FromReal(0.6f);
inline constexpr CFixedPoint FIXED_0_66 = CFixedPoint::FromReal(0.66f);
inline constexpr CFixedPoint FIXED_0_7 = CFixedPoint::FromReal(0.7f);
inline constexpr CFixedPoint FIXED_0_75 = CFixedPoint::FromReal(0.75f);
inline constexpr CFixedPoint FIXED_0_8 = CFixedPoint::FromReal(0.8f);
inline constexpr CFixedPoint FIXED_0_85 = CFixedPoint::FromReal(0.85f);
inline constexpr CFixedPoint FIXED_0_9 = CFixedPoint::FromReal(0.9f);
inline constexpr CFixedPoint FIXED_0_95 = CFixedPoint::FromReal(0.95f);
inline constexpr CFixedPoint FIXED_0_99 = CFixedPoint::FromReal(0.99f);
inline constexpr CFixedPoint FIXED_1 = CFixedPoint(1);
inline constexpr CFixedPoint FIXED_1_25 = CFixedPoint::FromReal(1.25f);
inline constexpr CFixedPoint FIXED_1_33 = CFixedPoint::FromReal(1.33f);
inline constexpr CFixedPoint FIXED_1_5 = CFixedPoint::FromReal(1.5f);
inline constexpr CFixedPoint FIXED_1_66 = CFixedPoint::FromReal(1.66f);
inline constexpr CFixedPoint FIXED_1_75 = CFixedPoint::FromReal(1.75f);
