// The localisation table of the chosen language: every player-visible text by its key. Texts are looked up from any
// thread, the worker threads of the game's passes among them.
#pragma once

#include "core/HashTable.h"
#include "script/ParsedText.h"
#include "script/TextEntry.h"

#include <memory>
#include <shared_mutex>
#include <string>

class CTextTable;

// A key of the localisation table with its texts.
struct STextKey
{
	std::string name;
	std::unique_ptr<CTextEntry> entry;

	const std::string& GetName() const { return name; }
};

class CTextDatabase
{
public:
	// An empty table.
	CTextDatabase();
	// The table of one language built from split localisation rows; problems go to "Text warnings".
	CTextDatabase(const CTextTable& table, int language);
	~CTextDatabase();
	CTextDatabase(const CTextDatabase&) = delete;
	CTextDatabase& operator=(const CTextDatabase&) = delete;

	// Builds the table of a language from joined localisation text and installs it.
	static void Create(std::string_view text, int language);
	// Builds the table of a language from the rows of the localisation files and installs it.
	static void Create(const CTextTable& table, int language);

	// The record of a key that is in the table, or null.
	const STextKey* Find(const std::string& key) const;
	// The entry of a key; a key not in the table gets a new entry without texts. Entries keep
	// their address while the table lives.
	CTextEntry& Lookup(const std::string& key);
	// The same, but the new entry of a key the table lacks shows the key itself, so that the missing text is seen
	// in the game. Two threads asking for the same missing key find one entry with one text.
	const CTextEntry& LookupShown(const std::string& key);
	// The table's own copy of a key, or null when the key is not in the table.
	const char* FindKeyText(const char* key) const;

	const CParsedText& GetEmptyText() const { return m_EmptyText; }

private:
	// The entry of the key, added when the table lacks it (showing the key itself when asked).
	CTextEntry& Lookup(const std::string& key, bool showKey);
	void AddRow(const std::string& key, const std::string& value, int language);

	CParsedText m_EmptyText;
	CTextEntry m_EmptyKeyEntry;
	CStringHashTable<STextKey> m_Keys;
	// Readers share the keys; a thread that adds a key has them alone.
	mutable std::shared_mutex m_KeysMutex;
};

// The installed table; an empty one is installed when there is none.
CTextDatabase* GetTextDatabase();
// Installs a table (null allowed) and deletes the previous one.
void SetTextDatabase(CTextDatabase* database);
