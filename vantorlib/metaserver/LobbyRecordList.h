// The record lists that lobby commands carry: the list's key, then one entry per record, each under
// the entry key with the record's own members; an empty list writes nothing.
#pragma once

#include "script/Persistent.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/Token.h"

#include <memory>
#include <vector>

// Records is any list of pointers to persistent records.
template <class Records>
void WriteLobbyRecordList(CScriptWriter& writer, int listKey, int entryKey, const Records& records)
{
	if (records.empty())
		return;
	writer.WriteKey(listKey);
	writer.BeginBlock(false);
	for (const auto& record : records)
		writer.WriteObject(entryKey, *record);
	writer.EndBlock(false);
}

// Reads the entries of a list block: each entry, whatever its key, is a new record of class T that
// reads its own block; an entry that is not a block is reported and skipped.
template <class T>
class CLobbyRecordListReader : public CPersistent
{
public:
	explicit CLobbyRecordListReader(std::vector<std::unique_ptr<T>>& records)
		: m_Records(records)
	{
	}

	void ReadMember(CScriptReader& reader, int) override
	{
		if (reader.GetValueType() != TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			return;
		}
		auto record = std::make_unique<T>();
		reader.ReadObject(*record);
		m_Records.push_back(std::move(record));
	}

private:
	std::vector<std::unique_ptr<T>>& m_Records;
};

// Appends the records of the list block that is the reader's current value.
template <class T>
void ReadLobbyRecordList(CScriptReader& reader, std::vector<std::unique_ptr<T>>& records)
{
	CLobbyRecordListReader<T> list(records);
	reader.ReadObject(list);
}
