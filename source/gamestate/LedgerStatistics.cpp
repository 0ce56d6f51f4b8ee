#include "gamestate/LedgerStatistics.h"

#include "core/MersenneTwister.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
	// The placeholder points need no particular numbers: a reset removes them before any game uses them.
	const int32_t PLACEHOLDER_SEED = 5489;
}

void CLedgerStatistics::AddPoint(const std::string& name, int32_t y, int32_t x)
{
	for (CLedgerSeries& series : m_Series)
	{
		if (series.GetName() == name)
		{
			series.AddPoint(y, x);
			return;
		}
	}
	m_Series.emplace_back(name);
	m_Series.back().AddPoint(y, x);
}

void CLedgerStatistics::FillRandom(int count, const std::vector<std::string>& names)
{
	CMersenneTwister generator;
	generator.Seed(PLACEHOLDER_SEED);
	for (const std::string& name : names)
	{
		CLedgerSeries series(name);
		for (int x = 0; x < count; ++x)
		{
			// Only every third draw is used.
			generator.Next();
			generator.Next();
			// Ten times a fraction from 0 to just below 1, taken in whole numbers.
			series.AddPoint(static_cast<int32_t>(static_cast<int64_t>(generator.Next()) * 10 >> 31), x);
		}
		m_Series.push_back(std::move(series));
	}
}

void CLedgerStatistics::WriteMembers(CScriptWriter& writer) const
{
	for (const CLedgerSeries& series : m_Series)
		writer.WriteObject(KEYWORD_LEDGER_DATA, series);
}

void CLedgerStatistics::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_LEDGER_DATA || reader.GetValue().type != TOKEN_OPEN_BRACE)
	{
		reader.SkipValue();
		return;
	}
	CLedgerSeries series;
	reader.ReadObject(series);
	m_Series.push_back(std::move(series));
}
