/*
 * Reads the trait file and owns the traits it creates. The file nests three deep, section, group
 * and trait, and ReadFile, CTraitSectionReader and CTraitGroupReader take one level each before
 * AddTrait stores the result. Lookups answer with the shared null trait instead of a null pointer.
 */
#include "rules/TraitDatabase.h"

#include "core/Log.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
// Returns a reference to the pointer, so that GetInstance and DestroyInstance change the same one.
CTraitDatabase*& TraitDatabaseInstance()
{
	static CTraitDatabase* instance = nullptr;
	return instance;
}

// Reads the trait blocks of one group, numbering their levels from 0.
class CTraitGroupReader : public CPersistent
{
public:
	CTraitGroupReader(CTraitDatabase& database, std::string groupName, int group, bool naval)
		: m_Database(database), m_GroupName(std::move(groupName)), m_Group(group), m_Naval(naval)
	{
	}

	void ReadMember(CScriptReader& reader, int) override
	{
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			return;
		}
		// The trait is stored first and its own block read into it afterwards.
		CTrait& trait = m_Database.AddTrait(reader.GetKey().text, m_GroupName, m_Group, m_Count, m_Naval);
		reader.ReadObject(trait);
		// Counts blocks only, so a stray value leaves no gap in the levels.
		++m_Count;
	}

private:
	CTraitDatabase& m_Database;
	std::string m_GroupName;
	int m_Group;
	bool m_Naval;
	int m_Count = 0;
};

// Reads the group blocks of one list, numbering the groups on from the running number.
class CTraitSectionReader : public CPersistent
{
public:
	CTraitSectionReader(CTraitDatabase& database, int& group, bool naval) : m_Database(database), m_Group(group), m_Naval(naval) {}

	void ReadMember(CScriptReader& reader, int) override
	{
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			return;
		}
		// Takes the number, then moves it on: two groups in the first section get 1 and 2, the
		// next section starts at 3.
		CTraitGroupReader group(m_Database, reader.GetKey().text, m_Group++, m_Naval);
		reader.ReadObject(group);
	}

private:
	CTraitDatabase& m_Database;
	// Refers to the counter in ReadFile, so land and naval groups never share a number.
	int& m_Group;
	bool m_Naval;
};
}

CTraitDatabase* CTraitDatabase::GetInstance()
{
	CTraitDatabase*& instance = TraitDatabaseInstance();
	if (instance == nullptr)
		instance = new CTraitDatabase();
	return instance;
}

void CTraitDatabase::DestroyInstance()
{
	CTraitDatabase*& instance = TraitDatabaseInstance();
	delete instance;
	instance = nullptr;
}

const CTrait* CTraitDatabase::GetNullTrait()
{
	static const CTrait nullTrait;
	return &nullTrait;
}

CTraitDatabase::CTraitDatabase()
	: m_Table(BUCKET_COUNT)
{
}

CTraitDatabase::~CTraitDatabase()
{
	DeleteTraits();
}

void CTraitDatabase::DeleteTraits()
{
	// Emptied first, so that the table holds no pointers to deleted traits.
	m_Table.Clear();
	for (const CTrait* trait : m_All)
	{
		// The null trait, index 0, is a static object and must not be deleted.
		if (trait->GetIndex() != 0)
			delete trait;
	}
	m_All.clear();
	m_Land.clear();
	m_Naval.clear();
}

void CTraitDatabase::ReadFile(CScriptReader& reader)
{
	// Pointers to traits from an earlier read become invalid here.
	DeleteTraits();
	// The null trait takes position 0, so real traits start at index 1, which IsReal relies on.
	m_All.push_back(GetNullTrait());
	int group = 1;
	while (reader.ReadStatement())
	{
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			continue;
		}
		// A section under any key but the naval one counts as land.
		CTraitSectionReader section(*this, group, reader.GetKey().type == KEYWORD_NAVAL);
		reader.ReadObject(section);
	}
	for (std::size_t i = 0; i < m_All.size(); ++i)
	{
		const CTrait& trait = *m_All[i];
		CLog("traits", __LINE__, LOG_SETUP) << "Trait #" << i << " tag = " << trait.GetScriptName()
											<< " name = " << trait.GetLocalisedName()
											<< " group = " << trait.GetLocalisedGroupName() << std::endl;
	}
}

CTrait& CTraitDatabase::AddTrait(const std::string& name, const std::string& groupName, int group, int level, bool naval)
{
	// The size before the push is the position the trait is about to take.
	CTrait* trait = new CTrait(name, groupName, group, level, static_cast<int>(m_All.size()));
	m_Table.Insert(trait);
	m_All.push_back(trait);
	(naval ? m_Naval : m_Land).push_back(trait);
	return *trait;
}

const CTrait* CTraitDatabase::GetTrait(const std::string& name) const
{
	const CTrait* trait = m_Table.FindByKey(name);
	return trait != nullptr ? trait : GetNullTrait();
}

const CTrait* CTraitDatabase::GetNextTrait(const CTrait& trait) const
{
	// After the last level of a group the search finds nothing and gives the null trait.
	return trait.IsReal() ? FindInGroup(trait.GetGroup(), trait.GetLevel() + 1) : GetNullTrait();
}

const CTrait* CTraitDatabase::GetFirstTraitOfGroup(const CTrait& trait) const
{
	return trait.IsReal() ? FindInGroup(trait.GetGroup(), 0) : GetNullTrait();
}

const CTrait* CTraitDatabase::FindInGroup(int group, int level) const
{
	for (const CTrait* trait : m_All)
	{
		if (trait->GetGroup() == group && trait->GetLevel() == level)
			return trait;
	}
	return GetNullTrait();
}
