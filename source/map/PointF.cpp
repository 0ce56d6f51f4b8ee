/*
 * Converts map positions between whole and fractional pixels and reads and writes them as two
 * keyed numbers.
 */
#include "map/PointF.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CPointF& CPointF::operator=(const CPoint& point)
{
	m_X = static_cast<float>(point.x);
	m_Y = static_cast<float>(point.y);
	return *this;
}

CPoint CPointF::ToPoint() const
{
	// The casts drop the fraction, so 3.9 becomes 3 and -3.9 becomes -3.
	return CPoint{static_cast<int>(m_X), static_cast<int>(m_Y)};
}

void CPointF::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteFloat(KEYWORD_X, m_X);
	writer.WriteFloat(KEYWORD_Y, m_Y);
}

void CPointF::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_X)
		reader.ReadFloat(m_X);
	else if (keyword == KEYWORD_Y)
		reader.ReadFloat(m_Y);
	else
		CPersistent::ReadMember(reader, keyword);
}
