// The fourteen series the ledger's line graphs draw, read from a country's ledger histories as they are recorded
// there: income, expenses, treasury, manpower, dominance and ideas, and the three that are made of two of them.
#pragma once

#include <cstdint>

#include "core/Date.h"

class CCountry;
class CLedgerSeries;

class CLedgerSeriesSource
{
public:
	static constexpr int SERIES_COUNT = 14;

	// The series of that number for the country; any other number, or no country, gives an empty series.
	static CLedgerSeriesSource GetLedgerSeries(int series, const CCountry* country);
	// The key of the series; empty for a number that names none.
	static const char* KeyOf(int series);

	int GetCount() const;
	// The fixed-point value (times 1000) and the date of the point, 0 <= index < GetCount().
	int32_t GetValue(int index) const;
	CDate GetDate(int index) const;

private:
	enum ECombine
	{
		COMBINE_NONE,
		COMBINE_DIFFERENCE,
		COMBINE_MEAN,
	};
	CLedgerSeriesSource() = default;
	CLedgerSeriesSource(const CLedgerSeries* first, const CLedgerSeries* second, ECombine combine);
	// The value of the second history at the index; 0 past its end.
	int64_t SecondValue(int index) const;

	const CLedgerSeries* m_First = nullptr;
	const CLedgerSeries* m_Second = nullptr;
	ECombine m_Combine = COMBINE_NONE;
};
