/*
 * Saves a flag's status and date and reads them back. The name is not written here: CFlags writes
 * it as the key of the block.
 */
#include "rules/Flag.h"

#include "rules/DataFile.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

void CFlag::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteBool(KEYWORD_STATUS, m_Set);
	writer.WriteString(KEYWORD_DATE, m_Date.ToString());
}

void CFlag::ReadMember(CScriptReader& reader, int keyword)
{
	if (SkipBlockValue(reader))
		return;
	switch (keyword)
	{
	case KEYWORD_STATUS:
		reader.ReadBool(m_Set);
		break;
	case KEYWORD_DATE:
		reader.ReadDate(m_Date);
		break;
	default:
		reader.SkipValue();
		break;
	}
}
