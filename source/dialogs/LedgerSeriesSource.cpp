/*
 * Maps a series number to one or two of a country's recorded histories and works out the values
 * when they are asked for. GetLedgerSeries picks the histories and how to combine them; GetCount,
 * GetValue and GetDate then read through the stored pointers. Nothing is copied, so the object
 * must not outlive the country's ledger.
 */
#include "dialogs/LedgerSeriesSource.h"

#include "country/Country.h"
#include "country/Ledger.h"
#include "dialogs/LedgerCatalogue.h"
#include "gamestate/LedgerSeries.h"

CLedgerSeriesSource::CLedgerSeriesSource(const CLedgerSeries* first, const CLedgerSeries* second, ECombine combine)
	: m_First(first), m_Second(second), m_Combine(combine)
{
}

const char* CLedgerSeriesSource::KeyOf(int series)
{
	// The range is tested before the cast, which would turn a negative number into a huge index.
	return series >= 0 && series < SERIES_COUNT ? CLedgerCatalogue::LedgerSeriesKeys[static_cast<std::size_t>(series)] : "";
}

CLedgerSeriesSource CLedgerSeriesSource::GetLedgerSeries(int series, const CCountry* country)
{
	if (country == nullptr)
		return {};
	const CLedger& ledger = country->GetLedger();
	const CLedgerSeries& income = ledger.GetIncomeHistory()[INCOME_TOTAL];
	const CLedgerSeries& expenses = ledger.GetExpenseHistory()[EXPENSE_TOTAL];
	// The case numbers are also the indexes into the key table that KeyOf reads, so the two must
	// keep the same order.
	switch (series)
	{
	case 0:
		return {&income, nullptr, COMBINE_NONE};
	case 1:
		return {&expenses, nullptr, COMBINE_NONE};
	case 2:
		return {&income, &expenses, COMBINE_DIFFERENCE};
	case 3:
		return {&ledger.GetTreasuryHistory(), nullptr, COMBINE_NONE};
	case 4:
		return {&ledger.GetManpowerGainHistory(), nullptr, COMBINE_NONE};
	case 5:
		return {&ledger.GetManpowerLossHistory(), nullptr, COMBINE_NONE};
	case 6:
		return {&ledger.GetManpowerGainHistory(), &ledger.GetManpowerLossHistory(), COMBINE_DIFFERENCE};
	case 7:
		return {&ledger.GetManpowerTotalHistory(), nullptr, COMBINE_NONE};
	case 8:
		return {&ledger.GetLandDominanceHistory(), nullptr, COMBINE_NONE};
	case 9:
		return {&ledger.GetNavalDominanceHistory(), nullptr, COMBINE_NONE};
	case 10:
		return {&ledger.GetLandDominanceHistory(), &ledger.GetNavalDominanceHistory(), COMBINE_MEAN};
	case 11:
		return {&ledger.GetIdeaCountHistory(), nullptr, COMBINE_NONE};
	case 12:
		return {&ledger.GetIdeaPointsHistory(), nullptr, COMBINE_NONE};
	case 13:
		return {&ledger.GetIdeaPointsTotalHistory(), nullptr, COMBINE_NONE};
	default:
		return {};
	}
}

int CLedgerSeriesSource::GetCount() const
{
	// The first history sets the length; points the second has beyond it are not shown.
	return m_First != nullptr ? m_First->GetCount() : 0;
}

int64_t CLedgerSeriesSource::SecondValue(int index) const
{
	// This runs just for the difference and the mean, where GetLedgerSeries sets both pointers, so
	// m_Second needs no null test.
	return index < m_Second->GetCount() ? m_Second->GetYValues()[static_cast<std::size_t>(index)] : 0;
}

int32_t CLedgerSeriesSource::GetValue(int index) const
{
	// Held in 64 bits so that the sums below cannot overflow before the final cast.
	const int64_t first = m_First->GetYValues()[static_cast<std::size_t>(index)];
	switch (m_Combine)
	{
	case COMBINE_DIFFERENCE:
		return static_cast<int32_t>(first - SecondValue(index));
	case COMBINE_MEAN:
		// Half the sum, cut toward zero: 3000 and 4001 give 7001 * 500 / 1000 = 3500. In 32 bits
		// the product would overflow once the sum passed about 4.29 million.
		return static_cast<int32_t>((first + SecondValue(index)) * 500 / 1000);
	default:
		return static_cast<int32_t>(first);
	}
}

CDate CLedgerSeriesSource::GetDate(int index) const
{
	// Two histories are paired by index, and the first one's date stands for both.
	return m_First->GetDate(index);
}
