// Decimal digits read a machine word at a time: the number readers of dates and data texts look at a short
// text in one or two words, the first byte lowest, instead of a byte at a time.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the first byte of a text must be the word's lowest");

class CDigitWord
{
public:
	static constexpr uint64_t EACH_BYTE = 0x0101010101010101u;
	// Exclusive-or with this gives each digit of a word its value.
	static constexpr uint64_t ZEROS = '0' * EACH_BYTE;

	static uint64_t Load64(const char* p)
	{
		uint64_t word;
		std::memcpy(&word, p, sizeof(word));
		return word;
	}

	static uint32_t Load32(const char* p)
	{
		uint32_t word;
		std::memcpy(&word, p, sizeof(word));
		return word;
	}

	// The top bit of each byte of the word that is no digit's value (0 to 9).
	static uint64_t NotDigitValues(uint64_t values)
	{
		return (((values & (0x7F * EACH_BYTE)) + 0x76 * EACH_BYTE) | values) & (0x80 * EACH_BYTE);
	}

	// The number that eight digit values spell, the first lowest (leading zeros for shorter numbers).
	static uint32_t EightDigits(uint64_t values)
	{
		// Pairs of digits, then pairs of pairs, each by one multiplication.
		values = values * 10 + (values >> 8);
		constexpr uint64_t PAIRS = 0x000000FF000000FFu;
		values = ((values & PAIRS) * (100 + (uint64_t{1000000} << 32)) + ((values >> 16) & PAIRS) * (1 + (uint64_t{10000} << 32))) >> 32;
		return static_cast<uint32_t>(values);
	}

	// The run of digits from p on, read into number (which wraps when the run is long); the end of the run.
	static const char* ScanDigits(const char* p, const char* end, uint32_t& number)
	{
		number = 0;
		for (unsigned digit; p != end && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10; ++p)
			number = number * 10 + digit;
		return p;
	}

	// The number that the first count (1 to 8) digit values of the word spell.
	static uint32_t LeadingDigits(uint64_t values, unsigned count) { return EightDigits(values << (64 - 8 * count)); }
};
