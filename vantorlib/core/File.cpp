#include "core/File.h"

CFile::CFile(std::string name, EFileMode mode, std::string)
	: m_Mode(mode)
	, m_Wide(mode == FILE_UTF16)
	, m_Binary(mode == FILE_BINARY)
	, m_Name(std::move(name))
{
}

CFile::~CFile() = default;

char CFile::ReadChar()
{
	if (m_Current == '\n')
		++m_Line;
	if (m_Unget)
	{
		m_Unget = false;
		return m_Current;
	}
	char c;
	if (ReadNextChar(c))
	{
		m_Current = c;
		return c;
	}
	m_AtEnd = true;
	m_Current = -1;
	return -1;
}

bool CFile::Seek(std::int32_t)
{
	return false;
}

void CFile::SeekToEnd()
{
}

bool CFile::Rewind()
{
	return false;
}

bool CFile::Flush()
{
	return false;
}

void* CFile::GetHandle()
{
	return nullptr;
}

std::uint32_t CFile::GetChecksum(std::int32_t)
{
	return 0;
}

namespace
{
// Bytes summed as one run: the second sum of a run of them grows by the run's length times the first sum before it
// plus each byte weighted by how many of the run's sums it enters, which the compiler takes a vector at a time.
constexpr std::size_t CHECKSUM_RUN = 32;

void AddChecksumByte(std::uint8_t byte, std::uint64_t& first, std::uint64_t& second)
{
	first += byte;
	second += first;
}

void AddChecksumRun(const std::uint8_t* data, std::uint64_t& first, std::uint64_t& second)
{
	std::uint32_t sum = 0;
	std::uint32_t weighted = 0;
	for (std::size_t i = 0; i < CHECKSUM_RUN; ++i)
	{
		sum += data[i];
		weighted += static_cast<std::uint32_t>(CHECKSUM_RUN - i) * data[i];
	}
	second += CHECKSUM_RUN * first + weighted;
	first += sum;
}
}

void CFile::SChecksum::Add(const std::uint8_t* data, std::size_t size)
{
	// Both sums run modulo 65535 in wide accumulators, reduced once a block. The byte-at-a-time rule keeps a sum that
	// reaches a multiple of 65535 at 65535 rather than 0 once any byte was not zero, and at 0 before: the same
	// values come out at the end.
	constexpr std::uint64_t MODULUS = 65535;
	constexpr std::size_t BLOCK = 1 << 16;
	std::uint64_t first = a % MODULUS;
	std::uint64_t second = b % MODULUS;
	bool started = a != 0;
	while (size > 0)
	{
		const std::size_t count = size < BLOCK ? size : BLOCK;
		const std::uint64_t start = first;
		std::size_t i = 0;
		for (; i + CHECKSUM_RUN <= count; i += CHECKSUM_RUN)
			AddChecksumRun(data + i, first, second);
		for (; i < count; ++i)
			AddChecksumByte(data[i], first, second);
		started = started || first != start;
		first %= MODULUS;
		second %= MODULUS;
		data += count;
		size -= count;
	}
	if (!started)
		return;
	a = first == 0 ? static_cast<std::uint32_t>(MODULUS) : static_cast<std::uint32_t>(first);
	b = second == 0 ? static_cast<std::uint32_t>(MODULUS) : static_cast<std::uint32_t>(second);
}

bool CFile::WriteSummed(const SChecksum&, std::uint64_t)
{
	return false;
}

void CFile::SChecksum::Append(const SChecksum& next, std::uint64_t size)
{
	// Nothing but zero bytes so far: both sums are still zero and the next bytes alone decide.
	if (a == 0)
	{
		*this = next;
		return;
	}
	constexpr std::uint64_t MODULUS = 65535;
	const std::uint64_t first = (a + static_cast<std::uint64_t>(next.a)) % MODULUS;
	const std::uint64_t second = (b + (size % MODULUS) * a + next.b) % MODULUS;
	a = first == 0 ? static_cast<std::uint32_t>(MODULUS) : static_cast<std::uint32_t>(first);
	b = second == 0 ? static_cast<std::uint32_t>(MODULUS) : static_cast<std::uint32_t>(second);
}

std::string CFile::ToTextLineEnds(const char* data, std::size_t size)
{
	std::string text;
	text.reserve(size + size / 16);
	for (std::size_t i = 0; i < size; ++i)
	{
		if (data[i] == '\n')
			text += '\r';
		text += data[i];
	}
	return text;
}

std::string CFile::ToWideUnits(const std::string& text)
{
	std::string units;
	units.reserve(text.size() * 2);
	for (char c : text)
	{
		units += c;
		units += static_cast<signed char>(c) < 0 ? '\xFF' : '\0';
	}
	return units;
}
