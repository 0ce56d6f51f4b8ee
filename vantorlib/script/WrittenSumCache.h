// The checksum of what one piece of the state wrote the last time it was summed, kept with the values it was
// written from: a checksum writer that finds the same values takes the kept sum instead of writing the bytes again.
#pragma once

#include "core/File.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class CScriptWriter;

class CWrittenSumCache
{
public:
	// Writes the piece through write; for a writer that only sums the synchronised state, the file takes the sum
	// kept from the last write when the state is the one it was written from, and the new sum is kept otherwise.
	// The state's bytes must hold everything the piece's bytes depend on.
	void Write(CScriptWriter& writer, std::span<const std::byte> state, const std::function<void(CScriptWriter&)>& write);

private:
	std::vector<std::byte> m_State;
	CFile::SChecksum m_Sum;
	std::uint64_t m_Size = 0;
	bool m_Kept = false;
};
