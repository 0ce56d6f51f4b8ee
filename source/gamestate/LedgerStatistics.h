// A statistic of every country over the years (income, nation size): one named series a country,
// a point a year, kept by the game state and saved with it.
#pragma once

#include "gamestate/LedgerSeries.h"
#include "script/Persistent.h"

#include <cstdint>
#include <string>
#include <vector>

class CLedgerStatistics : public CPersistent
{
public:
	// Appends the point to the first series of that name; a new name gets a new series at the end.
	void AddPoint(const std::string& name, int32_t y, int32_t x);
	void Clear() { m_Series.clear(); }
	// Appends, for every name in order, a new series of count placeholder points (x from 0, y from 0 to 9).
	void FillRandom(int count, const std::vector<std::string>& names);

	const std::vector<CLedgerSeries>& GetSeries() const { return m_Series; }

	// One "ledger_data" block a series, in order.
	void WriteMembers(CScriptWriter& writer) const override;
	// Every "ledger_data" block is a new series; other keys are passed over without a report.
	void ReadMember(CScriptReader& reader, int keyword) override;

private:
	std::vector<CLedgerSeries> m_Series;
};
