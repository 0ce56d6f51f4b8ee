/*
 * Hands a checksum file the kept sum of a piece while its state bytes are unchanged. Otherwise the
 * piece is first written to a separate summing file, and state, sum and size are replaced
 * together.
 */
#include "script/WrittenSumCache.h"

#include "core/ChecksumFile.h"
#include "script/ScriptWriter.h"

#include <cstring>

void CWrittenSumCache::Write(CScriptWriter& writer, std::span<const std::byte> state,
	const std::function<void(CScriptWriter&)>& write)
{
	if (!writer.IsForChecksum() || !writer.IsBinary())
	{
		write(writer);
		return;
	}
	CFile* file = writer.GetFile();
	// An empty state matches any kept empty one, without passing memcmp a null pointer.
	const bool same = m_Kept && state.size() == m_State.size() &&
		(state.empty() || std::memcmp(state.data(), m_State.data(), state.size()) == 0);
	if (!same)
	{
		CChecksumFile summed;
		{
			CScriptWriter piece(&summed, false);
			piece.SetForChecksum(true);
			piece.SetDepth(writer.GetDepth());
			write(piece);
		}
		m_State.assign(state.begin(), state.end());
		m_Sum = summed.GetSum();
		m_Size = static_cast<std::uint64_t>(summed.GetSize());
		m_Kept = true;
	}
	// A file that needs the bytes themselves gets them.
	if (!file->WriteSummed(m_Sum, m_Size))
		write(writer);
}
