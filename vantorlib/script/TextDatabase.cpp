/*
 * Builds the text table of one language and answers lookups by key. Create fills a whole new table
 * through AddRow before SetTextDatabase swaps it in, so entries get their cells before other
 * threads can reach them through the installed pointer. Lookups search under a shared lock and
 * take the exclusive one only to add a key. That lock guards the keys and not the installed
 * pointer, so a swap must not overlap with use of the old table, whose entries die with it.
 */
#include "script/TextDatabase.h"

#include "script/TextLog.h"
#include "script/TextTable.h"

#include <mutex>

namespace
{
	std::unique_ptr<CTextDatabase> g_TextDatabase;

	// Turns each "\n" of a localisation cell into a line feed.
	std::string Unescape(const std::string& value)
	{
		std::string text;
		text.reserve(value.size());
		for (size_t i = 0; i < value.size(); ++i)
		{
			// The four characters a\nb become three. A backslash before anything but "n", or at
			// the very end, is kept as it is.
			if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n')
			{
				text += '\n';
				++i;
			}
			else
			{
				text += value[i];
			}
		}
		// Cuts at the first NUL; without one, find gives npos and substr keeps the whole text.
		return text.substr(0, text.find('\0'));
	}

	std::string Location(const CTextRow& row)
	{
		const std::string line = "line " + std::to_string(row.line);
		return row.file.empty() ? line : row.file + " " + line;
	}
}

CTextDatabase::CTextDatabase() : m_EmptyText(this), m_EmptyKeyEntry(this)
{
}

CTextDatabase::CTextDatabase(const CTextTable& table, int language) : CTextDatabase()
{
	LogText(LOG_TEXT_WARNINGS, __LINE__, "Text-log for language: " + GetLanguageColumnName(language) + "\n\n");
	for (const CTextRow& row : table.GetRows())
	{
		if (!row.key.empty() && row.key[0] == '#')
		{
			continue;
		}
		// In language 0 a row without a value goes on to AddRow, where an empty value is replaced
		// by the key.
		if (!row.hasValue && language > 0)
		{
			LogText(LOG_TEXT_WARNINGS, __LINE__,
				"Too few cells for " + GetLanguageColumnName(language) + " in row \"" + row.key + "\" at " + Location(row) + ", row skipped.\n");
			continue;
		}
		AddRow(row.key, row.value, language);
	}
	LogText(LOG_TEXT_WARNINGS, __LINE__, "\n\n" + std::string(59, '*') + "\n\n\n");
}

CTextDatabase::~CTextDatabase()
{
	// The table holds plain pointers to records made with new in Lookup, so they have to be
	// deleted here.
	m_Keys.DeleteValues();
}

void CTextDatabase::AddRow(const std::string& key, const std::string& value, int language)
{
	CTextEntry& entry = Lookup(key);
	for (const CTextVariant& variant : entry.GetVariants())
	{
		// The first row of a key wins. An entry that exists but has no variants yet is no
		// duplicate, and variants stored under language 0 do not count as one either.
		if (variant.attributes.language > 0)
		{
			LogText(LOG_TEXT_WARNINGS, __LINE__, "Duplicate text-key \"" + key + "\".\n");
			return;
		}
	}
	const std::string text = Unescape(value);
	if (!text.empty())
	{
		entry.AddCell(text, language);
		return;
	}
	LogText(LOG_TEXT_WARNINGS, __LINE__, "Empty key \"" + key + "\" found.\n");
	entry.AddCell(key, language);
}

void CTextDatabase::Create(std::string_view text, int language)
{
	LogText(LOG_KERNEL_RELEASE, __LINE__, "Create table\n");
	const CTextTable table = SplitTextTable(text, language);
	Create(table, language);
}

void CTextDatabase::Create(const CTextTable& table, int language)
{
	LogText(LOG_KERNEL_RELEASE, __LINE__, "Create text database\n");
	SetTextDatabase(new CTextDatabase(table, language));
}

const STextKey* CTextDatabase::Find(const std::string& key) const
{
	// The lock ends with this call, but the returned record stays usable because records are
	// removed only in the destructor.
	const std::shared_lock lock(m_KeysMutex);
	return m_Keys.FindByKey(key);
}

CTextEntry& CTextDatabase::Lookup(const std::string& key)
{
	return Lookup(key, false);
}

const CTextEntry& CTextDatabase::LookupShown(const std::string& key)
{
	return Lookup(key, true);
}

// Searches twice: first under the shared lock, then again under the exclusive one, since a shared
// lock cannot be upgraded and the key may arrive in between. An existing entry is returned
// unchanged even when showKey is set.
CTextEntry& CTextDatabase::Lookup(const std::string& key, bool showKey)
{
	if (key.empty())
	{
		return m_EmptyKeyEntry;
	}
	if (const STextKey* found = Find(key))
	{
		return *found->entry;
	}
	const std::unique_lock lock(m_KeysMutex);
	// Another thread may have added it meanwhile.
	if (const STextKey* found = m_Keys.FindByKey(key))
	{
		return *found->entry;
	}
	auto entry = std::make_unique<CTextEntry>(this);
	if (showKey)
	{
		// Added before the entry is inserted, so no thread finds it without its text. The
		// exclusive lock is held here, so parsing the key must not lead back into a lookup in this
		// table.
		entry->AddVariant(CTextAttributes(), key);
	}
	CTextEntry& added = *entry;
	m_Keys.Insert(new STextKey{key, std::move(entry)});
	return added;
}

// The key must not be null, as it is turned into a std::string. The result points into the stored
// record and lasts as long as the table.
const char* CTextDatabase::FindKeyText(const char* key) const
{
	const STextKey* found = Find(key);
	return found == nullptr ? nullptr : found->name.c_str();
}

CTextDatabase* GetTextDatabase()
{
	if (!g_TextDatabase)
	{
		g_TextDatabase = std::make_unique<CTextDatabase>();
	}
	return g_TextDatabase.get();
}

void SetTextDatabase(CTextDatabase* database)
{
	if (database != g_TextDatabase.get())
	{
		g_TextDatabase.reset(database);
	}
}
