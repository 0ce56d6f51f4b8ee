/*
 * Collects the recruitable templates and finds them by name or by country. ReadFile tracks the
 * current country and passes templates to ReadTemplate, directly at the top level or through
 * CCountryBlockReader inside a country's block. m_Brigades owns the templates; the name table and
 * the country lists hold plain pointers to the same objects. A lookup by name that finds nothing
 * gives m_Default, so callers get no null.
 */
#include "rules/BrigadeDatabase.h"

#include "core/Log.h"
#include "country/CountryDatabase.h"
#include "rules/DataFile.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"


namespace
{
CBrigadeDatabase*& BrigadeDatabaseInstance()
{
	static CBrigadeDatabase* instance = nullptr;
	return instance;
}

bool IsTemplateKey(int keyword)
{
	return keyword == KEYWORD_BRIGADE || keyword == KEYWORD_SQUADRON;
}

// Reads the block of one country: its templates, and any other key skipped with its block.
class CCountryBlockReader : public CPersistent
{
public:
	CCountryBlockReader(CBrigadeDatabase& database, std::string country) : m_Database(database), m_Country(std::move(country)) {}

	void ReadMember(CScriptReader& reader, int) override
	{
		// ReadTemplate returns false without consuming the value, so it has to be skipped here
		// before the next statement.
		if (!m_Database.ReadTemplate(reader, m_Country))
			reader.SkipValue();
	}

private:
	CBrigadeDatabase& m_Database;
	std::string m_Country;
};
}

CBrigadeDatabase* CBrigadeDatabase::GetInstance()
{
	CBrigadeDatabase*& instance = BrigadeDatabaseInstance();
	if (instance == nullptr)
		instance = new CBrigadeDatabase();
	return instance;
}

void CBrigadeDatabase::DestroyInstance()
{
	CBrigadeDatabase*& instance = BrigadeDatabaseInstance();
	delete instance;
	instance = nullptr;
}

CBrigadeDatabase::CBrigadeDatabase()
	: m_Table(BUCKET_COUNT)
	, m_Default("---")
	, m_Garrison(&m_Default)
{
	m_Default.MarkDefault();
}

void CBrigadeDatabase::Load()
{
	for (const std::string& path : ListCommonFilesModLast("brigades"))
		ReadDataFile(path, "brigadedatabase", [this](CScriptReader& reader) { ReadFile(reader); });
}

void CBrigadeDatabase::ReadFile(CScriptReader& reader)
{
	// Starts empty for each file, so a tag does not carry over from one file to the next.
	std::string country;
	while (reader.ReadStatement())
	{
		const CToken& key = reader.GetKey();
		const bool block = reader.GetValue().type == TOKEN_OPEN_BRACE;
		// A key of three characters is taken as a tag before it is tested as a template. One the
		// country database does not hold becomes "---", which is not empty, so its templates are
		// still stored, under "---".
		if (key.type != TOKEN_OPEN_BRACE && key.text.size() == 3)
		{
			country = CountryDatabase::GetInstance()->FindValidTag(key.text).GetText();
			if (block)
			{
				CCountryBlockReader countryBlock(*this, country);
				reader.ReadObject(countryBlock);
			}
			continue;
		}
		// Templates before the first tag belong to no country and are passed over; what is neither a
		// tag nor a template is logged.
		if (!IsTemplateKey(key.type))
			CLog("brigadedatabase", __LINE__, LOG_ERROR) << "Unexpected \"" << key.text << "\" in file: "
				<< reader.GetFileName() << " near line: " << reader.GetLine() << std::endl;
		if (country.empty() || !ReadTemplate(reader, country))
			reader.SkipValue();
	}
	// The garrison template is the one of that name read last.
	m_Garrison = GetBrigade("Garrison");
}

bool CBrigadeDatabase::ReadTemplate(CScriptReader& reader, const std::string& country)
{
	if (!IsTemplateKey(reader.GetKey().type) || reader.GetValue().type != TOKEN_OPEN_BRACE)
		return false;
	auto brigade = std::make_unique<CBrigade>(country);
	reader.ReadObject(*brigade);
	if (brigade->IsBroken())
	{
		CLog("brigadedatabase", __LINE__, LOG_ERROR) << "Broken brigade: " << brigade->GetName()
													 << " in file: " << reader.GetFileName()
													 << " near line: " << reader.GetLine() << std::endl;
	}
	// Inserted only after the block is read, because the table finds a template by the name the
	// block gives. A broken template is logged yet entered all the same.
	m_Table.Insert(brigade.get());
	m_CountryBrigades[country].push_back(brigade.get());
	m_Brigades.push_back(std::move(brigade));
	return true;
}

const std::vector<const CBrigade*>& CBrigadeDatabase::GetCountryBrigades(const std::string& country) const
{
	// Lets a country without templates return a reference that outlives the call.
	static const std::vector<const CBrigade*> none;
	const auto found = m_CountryBrigades.find(country);
	return found != m_CountryBrigades.end() ? found->second : none;
}

const CBrigade* CBrigadeDatabase::GetBrigade(const std::string& name) const
{
	const CBrigade* brigade = m_Table.FindByKey(name);
	return brigade != nullptr ? brigade : &m_Default;
}
