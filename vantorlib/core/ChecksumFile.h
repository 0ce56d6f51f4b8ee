// A write-only file that keeps only the running checksum of what is written to it: how a state is summed for the
// machines to compare without holding its written bytes.
#pragma once

#include "core/File.h"

#include <array>

class CChecksumFile : public CFile
{
public:
	CChecksumFile();

	// The checksum of every byte written so far, as CFile::SChecksum gives it for the same bytes at once.
	std::uint32_t GetValue() const { return GetSum().Value(); }
	SChecksum GetSum() const;
	// The count of every byte written so far.
	std::int64_t GetSize() const { return m_Size + static_cast<std::int64_t>(GetPendingSize()); }

	bool ReadAll(CByteBuffer& target) override;
	bool Read(void* data, std::int32_t size) override;
	bool ReadText(CByteBuffer& target) override;
	void WriteString(const std::string& text) override;
	void WriteLong(std::int32_t value) override;
	void WriteByte(char byte) override;
	void Write(const void* data, std::int32_t size) override;
	bool WriteSummed(const SChecksum& sum, std::uint64_t size) override;
	bool IsGood() override;
	std::int32_t GetLength() override;

protected:
	bool ReadNextChar(char& c) override;

private:
	// Small writes gather in the put area and are summed a block at a time.
	static constexpr std::size_t PENDING_BYTES = 4096;

	std::size_t GetPendingSize() const { return static_cast<std::size_t>(m_PutNext - m_Pending.data()); }
	// Sums the bytes gathered so far and empties the put area.
	void SumPending();

	// The sum and the count of the bytes summed so far, those in the put area left out.
	SChecksum m_Sum;
	std::int64_t m_Size = 0;
	std::array<std::uint8_t, PENDING_BYTES> m_Pending;
};
