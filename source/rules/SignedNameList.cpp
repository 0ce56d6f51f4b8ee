/*
 * Splits each signed number into magnitude and sign while keeping running totals.
 */
#include "rules/SignedNameList.h"

#include "script/ScriptReader.h"

#include <cstdlib>

void CSignedNameList::ReadMember(CScriptReader& reader, int)
{
	const CToken& value = reader.GetValue();
	if (value.type == TOKEN_OPEN_BRACE || value.type == TOKEN_NONE)
	{
		reader.SkipUnexpected();
		return;
	}
	// For -30 the total grows by 30 and the positive total stays; text without a leading number
	// counts as 0.
	const long long number = std::atoll(value.text.c_str());
	const bool negative = number < 0;
	const int magnitude = static_cast<int>(negative ? -number : number);
	m_Total += magnitude;
	if (!negative)
		m_PositiveTotal += magnitude;
	m_Entries.push_back({reader.GetKey().text, magnitude, negative});
}
