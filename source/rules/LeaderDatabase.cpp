/*
 * Loads leaders from one file per country, owns them and finds them by name or id. Load retires
 * the previous leaders, reads each file through LoadFile and AddLeader, and then AssignLeaders
 * hands the enabled ones to their countries. Current leaders live in m_Leaders and older ones in
 * m_Retired, so pointers held elsewhere stay valid across a reload. Only Clear deletes them.
 */
#include "rules/LeaderDatabase.h"

#include "core/Log.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "rules/DataFile.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
CLeaderDatabase*& LeaderDatabaseInstance()
{
	static CLeaderDatabase* instance = nullptr;
	return instance;
}

std::string FileNameOf(const std::string& path)
{
	// Accepts both separators; a path with neither is already a file name.
	const std::size_t slash = path.find_last_of("/\\");
	return slash == std::string::npos ? path : path.substr(slash + 1);
}
}

CLeaderDatabase* CLeaderDatabase::GetInstance()
{
	CLeaderDatabase*& instance = LeaderDatabaseInstance();
	if (instance == nullptr)
		instance = new CLeaderDatabase();
	return instance;
}

void CLeaderDatabase::DestroyInstance()
{
	CLeaderDatabase*& instance = LeaderDatabaseInstance();
	delete instance;
	instance = nullptr;
}

CLeaderDatabase::CLeaderDatabase()
	: m_Table(BUCKET_COUNT)
{
}

CLeaderDatabase::~CLeaderDatabase()
{
	Clear();
}

void CLeaderDatabase::Load()
{
	// Leaders of an earlier load, and those the country files gave, are no longer found; units, countries
	// and rulers that point at them keep them until the database is cleared.
	m_Table.Clear();
	// Ownership moves to m_Retired, so the leader objects stay at the same addresses.
	for (auto& leader : m_Leaders)
		m_Retired.push_back(std::move(leader));
	m_Leaders.clear();
	CLeader::RegisterNoLeader();
	// Mod files come last, and a name lookup returns the leader added last, so a mod's leader wins
	// over the game's of the same name.
	for (const std::string& path : ListCommonFilesModLast("leaders"))
	{
		const std::string name = FileNameOf(path);
		// The first three characters are the tag, so "GER.txt" and "GER - Germany.txt" both give
		// "GER".
		const CCountryTag country = CountryDatabase::GetInstance()->FindTag(name.substr(0, 3));
		if (!country.IsValid())
		{
			CLog("leaderdatabase", __LINE__, LOG_ERROR) << "unknown country tag for leaders '" << name << std::endl;
			continue;
		}
		ReadDataFile(path, "leaderdatabase", [this, &country](CScriptReader& reader) { LoadFile(country, reader); });
	}
	// Runs once after all files are read; retired leaders are not in m_Leaders and so are not
	// assigned again.
	AssignLeaders();
}

void CLeaderDatabase::LoadFile(const CCountryTag& country, CScriptReader& reader)
{
	while (reader.ReadStatement())
	{
		if (reader.GetKey().type == KEYWORD_LEADER && reader.GetValue().type == TOKEN_OPEN_BRACE)
		{
			auto leader = std::make_unique<CLeader>();
			leader->SetCountry(country);
			// The block is read before AddLeader because the table files the leader under its name
			// key, which must be final by then.
			reader.ReadObject(*leader);
			AddLeader(std::move(leader));
			continue;
		}
		CLog("leaderdatabase", __LINE__, LOG_ERROR) << "leaderdb: unknown command'" << reader.GetKey().text << "' in file "
													<< reader.GetFileName() << " #" << reader.GetLine() << std::endl;
		// A block is passed over whole: its words are no statements of this file.
		reader.SkipValue();
	}
	if (!reader.IsOk())
		reader.ReportErrors();
}

CLeader* CLeaderDatabase::AddLeader(std::unique_ptr<CLeader> leader)
{
	CLeader* added = leader.get();
	// The table keeps a plain pointer, while m_Leaders takes the ownership.
	m_Table.Insert(added);
	m_Leaders.push_back(std::move(leader));
	return added;
}

void CLeaderDatabase::AssignLeaders()
{
	for (const auto& leader : m_Leaders)
	{
		if (!leader->IsEnabled() || !leader->GetCountry().IsValid())
			continue;
		if (CCountry* country = leader->GetCountry().GetCountry())
			country->AddLeader(leader.get(), false, false);
	}
}

void CLeaderDatabase::Clear()
{
	m_Table.Clear();
	for (auto* leaders : {&m_Leaders, &m_Retired})
	{
		for (const auto& leader : *leaders)
		{
			// The country drops its pointer while the leader still exists; the clear below deletes
			// it.
			if (CCountry* country = leader->GetCountry().GetCountry())
				country->ForgetLeader(leader.get());
		}
		leaders->clear();
	}
	// Ids restart only after both lists are empty, so no new leader shares an id with a living
	// one.
	CLeader::SetNextId(1);
}

CLeader* CLeaderDatabase::GetLeader(int id) const
{
	CLeader* leader = CLeader::Find(id);
	return leader != nullptr ? leader : const_cast<CLeader*>(&m_Default);
}

CLeader* CLeaderDatabase::FindLeaderByName(const std::string& name) const
{
	return m_Table.FindByKey(name);
}

int CLeaderDatabase::GetLeaderId(const std::string& name) const
{
	const CLeader* leader = FindLeaderByName(name);
	// A leader that is not real counts as none, so callers can treat 0 as "no leader".
	if (leader == nullptr || !leader->IsReal())
		return 0;
	return static_cast<int>(leader->GetPair().id);
}
