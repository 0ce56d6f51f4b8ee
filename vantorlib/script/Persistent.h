// The base of every object read from or written to the data language: how its members are framed in a
// block, read statement by statement and reported when they are wrong.
#pragma once

class CScriptReader;
class CScriptWriter;

class CPersistent
{
public:
	virtual ~CPersistent() = default;

	// Writes the object as a block: an opening brace (none at top level), the members, a closing brace.
	virtual void Write(CScriptWriter& writer) const;
	virtual void WriteMembers(CScriptWriter& writer) const;
	// Reads the object's block; the reader stands after its opening brace, or at the start of a file
	// for a top-level object. Errors are logged once when the block ends; PostRead runs only without them.
	virtual void Read(CScriptReader& reader);
	// Reads one statement whose key has the given number; unknown keys are reported and skipped.
	virtual void ReadMember(CScriptReader& reader, int keyword);
	virtual void PostRead();

protected:
	CPersistent() = default;
	CPersistent(const CPersistent&) = default;
	CPersistent& operator=(const CPersistent&) = default;
};
