// A piece of the state summed again only when the values it is written from change.
#include "core/ChecksumFile.h"
#include "script/Keywords.h"
#include "script/ScriptWriter.h"
#include "script/WrittenSumCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace
{
// A block of two numbers between two statements, the block through the cache when one is given.
std::uint32_t SumWithBlock(int first, int second, CWrittenSumCache* cache, const std::vector<std::int64_t>& values,
	bool forChecksum = true)
{
	CChecksumFile file;
	{
		CScriptWriter writer(&file, false);
		writer.SetForChecksum(forChecksum);
		writer.WriteInt(KEYWORD_VALUE, 7);
		const std::function<void(CScriptWriter&)> block = [&](CScriptWriter& target) {
			target.WriteKey(KEYWORD_VALUE);
			target.BeginBlock(false);
			target.WriteInt(KEYWORD_VALUE, first);
			target.WriteInt(KEYWORD_VALUE, second);
			target.EndBlock(false);
		};
		if (cache != nullptr)
			cache->Write(writer, std::as_bytes(std::span(values)), block);
		else
			block(writer);
		writer.WriteInt(KEYWORD_VALUE, 9);
	}
	return file.GetValue();
}
}

TEST(WrittenSumCache, TheKeptSumStandsForTheBytesWhileTheValuesStayTheSame)
{
	CWrittenSumCache cache;
	EXPECT_EQ(SumWithBlock(1, 2, &cache, {1, 2}), SumWithBlock(1, 2, nullptr, {})) << "first written whole";
	// The same values: the kept sum goes in, whatever the piece would write now.
	EXPECT_EQ(SumWithBlock(5, 6, &cache, {1, 2}), SumWithBlock(1, 2, nullptr, {}));
	EXPECT_EQ(SumWithBlock(5, 6, &cache, {5, 6}), SumWithBlock(5, 6, nullptr, {})) << "new values are written again";
	// A writer that is not summing the state always gets the bytes.
	EXPECT_EQ(SumWithBlock(3, 4, &cache, {5, 6}, false), SumWithBlock(3, 4, nullptr, {}, false));
}
