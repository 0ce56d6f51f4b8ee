// A series of points over time that the ledger draws: a yearly statistic of one country (named by its
// tag, a year and a whole number a point) or a monthly history of a country's ledger (of a kind, a date
// and a fixed-point value a point).
#pragma once

#include "core/Date.h"
#include "core/File.h"
#include "core/FixedPoint.h"
#include "script/Persistent.h"

#include <cstdint>
#include <string>
#include <vector>

class CLedgerSeries : public CPersistent
{
public:
	// How the series is saved: a statistic by its name and its x and y values, a history by its kind
	// and its dated values.
	enum EForm
	{
		FORM_STATISTIC,
		FORM_HISTORY,
	};

	// The name a statistic has while it is being read.
	static constexpr const char* UNNAMED = "Empty";

	// A statistic without points.
	explicit CLedgerSeries(std::string name = UNNAMED);
	// A history of that kind (the ledger window's category or dominance index) without points.
	static CLedgerSeries MakeHistory(int kind);

	const std::string& GetName() const { return m_Name; }
	int GetKind() const { return m_Kind; }

	// Statistic points: x is the year, y the value.
	void AddPoint(int32_t y, int32_t x);
	// History points: x is the date, y the value.
	void AddEntry(const CFixedPoint& value, const CDate& date);
	int GetCount() const { return static_cast<int>(m_YValues.size()); }
	const std::vector<int32_t>& GetXValues() const { return m_XValues; }
	const std::vector<int32_t>& GetYValues() const { return m_YValues; }
	CFixedPoint GetValue(int index) const { return CFixedPoint::FromRaw(m_YValues[index]); }
	CDate GetDate(int index) const { return CDate(m_XValues[index]); }
	// Removes every point; the name and the kind stay.
	void Clear();

	// A statistic: "ledger_data_y" and "ledger_data_x" when there are points, then "name". A history:
	// "value" (the kind), then "history" with a "date" and a "value" statement a point, oldest first.
	void WriteMembers(CScriptWriter& writer) const override;
	// Reads the block; a point whose x or y value is missing is dropped, so that every point has both.
	void Read(CScriptReader& reader) override;
	// The keys of the series' form; any other key is passed over without a report.
	void ReadMember(CScriptReader& reader, int keyword) override;

private:
	CLedgerSeries(EForm form, int kind);

	void ReadStatisticMember(CScriptReader& reader, int keyword);
	void ReadHistoryMember(CScriptReader& reader, int keyword);
	void WriteHistory(CScriptWriter& writer) const;
	void ReadHistory(CScriptReader& reader);
	// Cuts the longer of the two value lists to the shorter one.
	void KeepWholePoints();
	// The history's points in the binary form, from a copy extended by the points added since the last write: the
	// state's checksum writes every history every day, and a history only grows.
	void WriteBinaryPoints(CFile& file) const;
	void ForgetBinaryPoints() const;

	EForm m_Form;
	std::string m_Name;
	int m_Kind = 0;
	std::vector<int32_t> m_YValues;
	std::vector<int32_t> m_XValues;
	mutable std::vector<uint8_t> m_BinaryPoints;
	// The checksum of those bytes, kept as they grow: a file that only sums what it is given takes it whole.
	mutable CFile::SChecksum m_BinarySum;
	mutable int m_BinaryCount = 0;
};
