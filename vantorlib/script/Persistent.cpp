#include "script/Persistent.h"

#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

void CPersistent::Write(CScriptWriter& writer) const
{
	writer.BeginBlock(false);
	WriteMembers(writer);
	writer.EndBlock(false);
}

void CPersistent::WriteMembers(CScriptWriter&) const
{
}

void CPersistent::Read(CScriptReader& reader)
{
	if (!reader.EnterBlock())
		return;
	// A block that opened with a brace must close with one; a top-level object ends with the input.
	const bool braced = reader.GetValueType() == TOKEN_OPEN_BRACE;
	CLexer& lexer = reader.GetLexer();
	while (reader.ReadBlockStatement())
		ReadMember(reader, reader.GetKeyType());
	if (!lexer.Next() && braced)
		reader.NoteUnclosedBlock();
	reader.LeaveBlock();

	if (reader.IsOk())
	{
		if (!reader.IsStopped())
			PostRead();
		return;
	}
	reader.ReportErrors();
}

void CPersistent::ReadMember(CScriptReader& reader, int)
{
	reader.SkipUnexpected();
}

void CPersistent::PostRead()
{
}
