// The root of one history: the undated statements and the date blocks of a history file or of a saved history,
// read with its family's keyword reader and written back in the same form.
#pragma once

#include "gamestate/HistoryEntry.h"

class CScriptReader;
class CToken;

class CHistoryRoot : public CHistoryEntry
{
public:
	bool IsRoot() const override { return true; }
	// A date key opens a date block of the family; any other key is a statement of the root itself.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Each date block as its date and a block of its entries, each undated entry as its statement.
	void WriteMembers(CScriptWriter& writer) const override;

	// Reads one statement into the container (the root or one of its date blocks): builds its entry and has the
	// container take it, or logs why it makes none.
	virtual void ReadKeyword(CHistoryEntry& container, CScriptReader& reader) = 0;

	// The date a key names, when it names one: its leading number is not 0.
	static bool IsDateKey(const std::string& key);
	// A value that says "yes".
	static bool IsYesValue(const CToken& value);

protected:
	// A root that borrows the blocks of the history database.
	explicit CHistoryRoot(bool ownsChildren) { SetOwnsChildren(ownsChildren); }
};
