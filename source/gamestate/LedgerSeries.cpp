/*
 * Turns a series held as two parallel lists into script statements and back, in one of two forms
 * fixed at construction. Index i of both lists is one point, so the lists must be equally long
 * whenever points are used. Writing goes from WriteMembers to the statistic's two lists, or to
 * WriteHistory, which in binary takes its points from a cached copy. Reading goes through Read,
 * which drops that copy first, lets ReadMember fill the lists and trims them last.
 */
#include "gamestate/LedgerSeries.h"

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
	// The statements of a history block: each "date" and each "value" is appended as it comes.
	class CHistoryBlock : public CPersistent
	{
	public:
		CHistoryBlock(std::vector<int32_t>& dates, std::vector<int32_t>& values) : m_Dates(dates), m_Values(values) {}

		void ReadMember(CScriptReader& reader, int keyword) override
		{
			if (reader.GetValue().type == TOKEN_OPEN_BRACE)
			{
				reader.SkipValue();
				return;
			}
			// Dates and values are paired by position alone: the third date belongs to the third
			// value, however the statements are mixed.
			if (keyword == KEYWORD_DATE)
			{
				CDate date;
				reader.ReadDate(date);
				m_Dates.push_back(date.GetHours());
			}
			else if (keyword == KEYWORD_VALUE)
			{
				CFixedPoint value;
				reader.ReadFixedPoint(value);
				m_Values.push_back(value.GetRaw());
			}
			else
			{
				reader.SkipValue();
			}
		}

	private:
		std::vector<int32_t>& m_Dates;
		std::vector<int32_t>& m_Values;
	};

	// Reads the list that follows the key; anything but a list is passed over.
	void ReadValueList(CScriptReader& reader, std::vector<int32_t>& values)
	{
		if (reader.GetValue().type == TOKEN_OPEN_BRACE)
			reader.ReadIntList(values);
		else
			reader.SkipValue();
	}
}

CLedgerSeries::CLedgerSeries(std::string name)
	: m_Form(FORM_STATISTIC)
	, m_Name(std::move(name))
{
}

CLedgerSeries::CLedgerSeries(EForm form, int kind)
	: m_Form(form)
	, m_Kind(kind)
{
}

CLedgerSeries CLedgerSeries::MakeHistory(int kind)
{
	return CLedgerSeries(FORM_HISTORY, kind);
}

void CLedgerSeries::AddPoint(int32_t y, int32_t x)
{
	m_YValues.push_back(y);
	m_XValues.push_back(x);
}

void CLedgerSeries::AddEntry(const CFixedPoint& value, const CDate& date)
{
	// Both numbers are stored as plain integers, the raw fixed-point value and the date in hours;
	// GetValue and GetDate turn them back.
	AddPoint(value.GetRaw(), date.GetHours());
}

void CLedgerSeries::Clear()
{
	m_YValues.clear();
	m_XValues.clear();
	// WriteBinaryPoints compares counts only, so without this a history cleared and refilled to
	// the same count would write its old bytes.
	ForgetBinaryPoints();
}

// The bytes, their checksum and their count describe the same run of points and must be reset
// together.
void CLedgerSeries::ForgetBinaryPoints() const
{
	m_BinaryPoints.clear();
	m_BinarySum = CFile::SChecksum();
	m_BinaryCount = 0;
}

void CLedgerSeries::WriteMembers(CScriptWriter& writer) const
{
	if (m_Form == FORM_HISTORY)
	{
		// The same keyword has two meanings by depth: here it is the kind, inside the history
		// block it is a point's value.
		writer.WriteInt(KEYWORD_VALUE, m_Kind);
		WriteHistory(writer);
		return;
	}
	writer.WriteIntList(KEYWORD_LEDGER_DATA_Y, m_YValues, true);
	writer.WriteIntList(KEYWORD_LEDGER_DATA_X, m_XValues, true);
	writer.WriteString(KEYWORD_NAME, m_Name);
}

void CLedgerSeries::WriteHistory(CScriptWriter& writer) const
{
	writer.WriteKey(KEYWORD_HISTORY);
	writer.BeginBlock(false);
	if (writer.IsBinary())
		WriteBinaryPoints(*writer.GetFile());
	else
	{
		for (int i = 0; i < GetCount(); ++i)
		{
			writer.WriteString(KEYWORD_DATE, GetDate(i).ToString());
			writer.WriteFixedPoint(KEYWORD_VALUE, GetValue(i));
		}
	}
	writer.EndBlock(false);
}

void CLedgerSeries::WriteBinaryPoints(CFile& file) const
{
	// A binary statement is the same bytes wherever it is written, so the points written before still stand.
	if (m_BinaryCount > GetCount())
		ForgetBinaryPoints();
	// With 24 points cached and 25 held, only index 24 is encoded, then appended to the bytes and
	// added to the checksum.
	if (m_BinaryCount < GetCount())
	{
		// The inner scope ends the writer before the bytes are taken from this buffer.
		CByteBuffer added;
		{
			CScriptWriter points(new CMemoryFile(&added, true, FILE_BINARY, false), true);
			for (int i = m_BinaryCount; i < GetCount(); ++i)
			{
				points.WriteString(KEYWORD_DATE, GetDate(i).ToString());
				points.WriteFixedPoint(KEYWORD_VALUE, GetValue(i));
			}
		}
		m_BinaryPoints.insert(m_BinaryPoints.end(), added.GetData(), added.GetData() + added.GetSize());
		m_BinarySum.Add(added.GetData(), added.GetSize());
		m_BinaryCount = GetCount();
	}
	// When WriteSummed returns false the bytes themselves are written; without points neither call
	// is made.
	if (!m_BinaryPoints.empty() && !file.WriteSummed(m_BinarySum, m_BinaryPoints.size()))
		file.Write(m_BinaryPoints.data(), static_cast<int32_t>(m_BinaryPoints.size()));
}

void CLedgerSeries::Read(CScriptReader& reader)
{
	ForgetBinaryPoints();
	CPersistent::Read(reader);
	// This has to wait for the whole block, since the x and y values arrive in separate
	// statements.
	KeepWholePoints();
}

void CLedgerSeries::ReadMember(CScriptReader& reader, int keyword)
{
	if (m_Form == FORM_HISTORY)
		ReadHistoryMember(reader, keyword);
	else
		ReadStatisticMember(reader, keyword);
}

void CLedgerSeries::ReadStatisticMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		if (reader.GetValue().type == TOKEN_OPEN_BRACE)
			reader.SkipValue();
		else
			reader.ReadString(m_Name);
		break;
	case KEYWORD_LEDGER_DATA_X:
		ReadValueList(reader, m_XValues);
		break;
	case KEYWORD_LEDGER_DATA_Y:
		ReadValueList(reader, m_YValues);
		break;
	default:
		reader.SkipValue();
		break;
	}
}

void CLedgerSeries::ReadHistoryMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_VALUE && reader.GetValue().type != TOKEN_OPEN_BRACE)
		reader.ReadInt(m_Kind);
	else if (keyword == KEYWORD_HISTORY && reader.GetValue().type == TOKEN_OPEN_BRACE)
		ReadHistory(reader);
	else
		reader.SkipValue();
}

void CLedgerSeries::ReadHistory(CScriptReader& reader)
{
	CHistoryBlock block(m_XValues, m_YValues);
	reader.ReadObject(block);
}

void CLedgerSeries::KeepWholePoints()
{
	// With 12 x values and 10 y values both lists end at 10. GetCount looks at the y values alone,
	// so a shorter x list would let GetDate index past its end.
	const std::size_t count = std::min(m_XValues.size(), m_YValues.size());
	m_XValues.resize(count);
	m_YValues.resize(count);
}
