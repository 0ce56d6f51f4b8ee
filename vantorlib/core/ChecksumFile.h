// A file that keeps no bytes: everything written to it is folded into a checksum as it comes, for sums over large
// writes (the game state's) without holding or growing a buffer.
#pragma once

#include "core/File.h"

#include <array>
#include <cstdint>

class CChecksumFile : public CFile
{
public:
	CChecksumFile();

	// The sum of every byte written so far, as the sum over the same bytes in one buffer.
	std::uint32_t GetValue();

	// Writing only; reading finds nothing.
	bool ReadAll(CByteBuffer& target) override;
	bool Read(void* data, std::int32_t size) override;
	bool ReadText(CByteBuffer& target) override;
	void WriteString(const std::string& text) override;
	void WriteLong(std::int32_t value) override;
	void WriteByte(char byte) override;
	void Write(const void* data, std::int32_t size) override;
	bool IsGood() override { return true; }
	std::int32_t GetLength() override { return m_Length; }

protected:
	bool ReadNextChar(char& c) override;

private:
	void Append(const void* data, std::size_t size);
	void Fold();

	// Bytes gather here and are summed a block at a time.
	std::array<std::uint8_t, 1 << 16> m_Block{};
	std::size_t m_Used = 0;
	SChecksum m_Sum;
	std::int32_t m_Length = 0;
};
