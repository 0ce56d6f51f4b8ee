/*
 * Turns the cultures script into groups and cultures, answers lookups by name and gives the groups
 * their colours. Load walks the outer statements, and ReadGroup hands each block to a CGroupReader
 * whose callback creates the cultures. The raw pointers in m_Table and m_Groups refer to objects
 * held by the two owning vectors, except the placeholder group and culture, which are function
 * statics. Load has to run before ApplyGroupColors, because colours are matched to groups by
 * position.
 */
#include "rules/CultureDatabase.h"

#include "core/Log.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <functional>
#include <utility>

namespace
{
// Returned by reference so that GetInstance and DestroyInstance change the same pointer; after a
// destroy, the next GetInstance builds a new database that is empty until Load.
CultureDatabase*& CultureDatabaseInstance()
{
	static CultureDatabase* instance = nullptr;
	return instance;
}

// The culture that stands for none.
class CNoCulture : public CCulture
{
public:
	using CCulture::CCulture;
	bool IsValid() const override { return false; }
};

bool IsWord(const CToken& token)
{
	// A word that matches a keyword carries that keyword's type instead of TOKEN_STRING, so both
	// are accepted as culture names.
	return token.type == TOKEN_STRING || token.type >= TOKEN_FIRST_KEYWORD;
}

// Hands each bare word of a group block to the database as a culture; anything else in the block is
// recorded as unexpected and skipped, a nested block whole.
class CGroupReader : public CPersistent
{
public:
	explicit CGroupReader(std::function<void(const std::string&)> addCulture) : m_AddCulture(std::move(addCulture)) {}

	void ReadMember(CScriptReader& reader, int) override
	{
		if (reader.HasEquals() || reader.GetValue().type != TOKEN_NONE || !IsWord(reader.GetKey()))
		{
			reader.SkipUnexpected();
			return;
		}
		m_AddCulture(reader.GetKey().text);
	}

private:
	std::function<void(const std::string&)> m_AddCulture;
};

// Copies each "color" entry to the next group; other entries are passed over, and so are entries past the
// last group.
class CGroupColorReader : public CPersistent
{
public:
	explicit CGroupColorReader(const std::vector<CCultureGroup*>& groups) : m_Groups(groups) {}

	void ReadMember(CScriptReader& reader, int keyword) override
	{
		if (keyword != KEYWORD_COLOR || m_Next >= m_Groups.size())
		{
			reader.SkipValue();
			return;
		}
		// An entry without a block does not advance m_Next, so the next well-formed colour goes to
		// this same group.
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			return;
		}
		CColor color;
		reader.ReadObject(color);
		m_Groups[m_Next++]->SetColor(color);
	}

private:
	const std::vector<CCultureGroup*>& m_Groups;
	std::size_t m_Next = 0;
};
}

CultureDatabase* CultureDatabase::GetInstance()
{
	CultureDatabase*& instance = CultureDatabaseInstance();
	if (instance == nullptr)
		instance = new CultureDatabase();
	return instance;
}

void CultureDatabase::DestroyInstance()
{
	CultureDatabase*& instance = CultureDatabaseInstance();
	delete instance;
	instance = nullptr;
}

CCultureGroup* CultureDatabase::GetDefaultGroup()
{
	static CCultureGroup defaultGroup("noculturegroup", 0);
	return &defaultGroup;
}

const CCulture* CultureDatabase::GetNoCulture()
{
	// The initialiser runs once, so repeated loads do not add the placeholder to its group again.
	// The culture's construction calls GetDefaultGroup, so the group is complete first and is
	// destroyed after the culture.
	static const CNoCulture* const noCulture = [] {
		static CNoCulture culture("noculture", GetDefaultGroup());
		GetDefaultGroup()->AddCulture(&culture);
		return &culture;
	}();
	return noCulture;
}

CultureDatabase::CultureDatabase()
	: m_Table(BUCKET_COUNT)
{
}

CultureDatabase::~CultureDatabase()
{
	// Members are destroyed in reverse order, the owned cultures before the table, so the table
	// drops its pointers while they still point to live cultures.
	m_Table.Clear();
}

void CultureDatabase::Load(CScriptReader& reader)
{
	m_Table.Clear();
	m_Groups.clear();
	m_Table.Insert(const_cast<CCulture*>(GetNoCulture()));
	// The placeholder takes position 0 before the loop, so the size read below gives the file's
	// first group index 1, the second 2.
	m_Groups.push_back(GetDefaultGroup());
	while (reader.ReadStatement())
	{
		if (reader.GetValue().type != TOKEN_OPEN_BRACE || reader.GetKey().type == TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			continue;
		}
		auto group = std::make_unique<CCultureGroup>(reader.GetKey().text, static_cast<int>(m_Groups.size()));
		m_Groups.push_back(group.get());
		ReadGroup(reader, *group);
		m_OwnedGroups.push_back(std::move(group));
	}
	if (!reader.IsOk())
		reader.ReportErrors();
	LogGroups();
}

void CultureDatabase::ReadGroup(CScriptReader& reader, CCultureGroup& group)
{
	CGroupReader cultures([this, &group](const std::string& name) {
		auto culture = std::make_unique<CCulture>(name, &group);
		group.AddCulture(culture.get());
		// Both raw pointers are taken before the move below, which leaves the culture at the same
		// address.
		m_Table.Insert(culture.get());
		m_OwnedCultures.push_back(std::move(culture));
	});
	reader.ReadObject(cultures);
}

void CultureDatabase::LogGroups() const
{
	for (const CCultureGroup* group : m_Groups)
	{
		std::string line = "Culture Group #" + std::to_string(group->GetIndex()) + " tag = " + group->GetName() +
			" name = " + group->GetLocalisedName() + " ===>";
		for (const CCulture* culture : group->GetCultures())
			line += culture->GetLocalisedName() + " ";
		CLog("culturedatabase", __LINE__, LOG_SETUP) << line << std::endl;
	}
}

void CultureDatabase::ApplyGroupColors(CScriptReader& reader)
{
	if (!reader.ReadStatement())
		return;
	if (reader.GetValue().type != TOKEN_OPEN_BRACE)
	{
		reader.SkipUnexpected();
		reader.ReportErrors();
		return;
	}
	CGroupColorReader colors(m_Groups);
	reader.ReadObject(colors);
}

const CCulture* CultureDatabase::GetCulture(const std::string& name) const
{
	return m_Table.FindByKey(name);
}

const CCultureGroup* CultureDatabase::GetCultureGroup(const std::string& name) const
{
	// The first of two groups with the same name wins, unlike cultures, where the later one is
	// found.
	for (const CCultureGroup* group : m_Groups)
	{
		if (group->GetName() == name)
			return group;
	}
	return GetDefaultGroup();
}
