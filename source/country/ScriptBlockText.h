// A condition block of a data file (a country's revolt conditions, an idea group's trigger, an idea's AI chance)
// kept as text with its file and line, until the reader of its conditions takes it.
#pragma once

#include "script/Persistent.h"

#include <string>

class CScriptBlockText : public CPersistent
{
public:
	// Keeps the block the reader stands in, up to and with its closing "}", as text.
	void Read(CScriptReader& reader) override;
	// Kept blocks are data of the game's files and are not saved.
	void WriteMembers(CScriptWriter&) const override {}

	bool IsEmpty() const { return m_Text.empty(); }
	void Clear();
	// The statements of the block, one token after the other, on the lines they stood on.
	const std::string& GetText() const { return m_Text; }
	const std::string& GetFileName() const { return m_FileName; }
	int GetLine() const { return m_Line; }

	// Has the object read the kept statements as it would have read the block in its file: its errors
	// name that file and line.
	void ReadInto(CPersistent& object) const;

private:
	std::string m_Text;
	std::string m_FileName;
	int m_Line = 0;
};
