/*
 * Keeps the governments of a script in one shared instance, made on first use. Load registers and
 * reads the governments one by one and resolves their conversions in a second pass. m_Owned holds
 * the governments read, while m_Table and m_Governments only point to them. The placeholder is a
 * static object outside m_Owned, so it outlasts both Clear and DestroyInstance.
 */
#include "country/GovernmentDatabase.h"

#include "core/Log.h"
#include "script/ScriptReader.h"

namespace
{
GovernmentDatabase*& GovernmentDatabaseInstance()
{
	static GovernmentDatabase* instance = nullptr;
	return instance;
}
}

GovernmentDatabase* GovernmentDatabase::GetInstance()
{
	GovernmentDatabase*& instance = GovernmentDatabaseInstance();
	if (instance == nullptr)
		instance = new GovernmentDatabase();
	return instance;
}

void GovernmentDatabase::DestroyInstance()
{
	GovernmentDatabase*& instance = GovernmentDatabaseInstance();
	delete instance;
	instance = nullptr;
}

const CGovernment* GovernmentDatabase::GetNoGovernment()
{
	return &NoGovernment();
}

CGovernment& GovernmentDatabase::NoGovernment()
{
	static CGovernment noGovernment("nogovernment", 0);
	return noGovernment;
}

GovernmentDatabase::GovernmentDatabase()
	: m_Table(BUCKET_COUNT)
{
}

GovernmentDatabase::~GovernmentDatabase()
{
	// Members are destroyed in reverse order, m_Owned first, so the table is emptied here while
	// its governments still exist.
	m_Table.Clear();
}

void GovernmentDatabase::Clear()
{
	m_Table.Clear();
	m_Governments.clear();
	m_Owned.clear();
}

void GovernmentDatabase::Load(CScriptReader& reader)
{
	Clear();
	// With the placeholder at position 0, the size of m_Governments is the next free index, and
	// the first government read gets 1.
	m_Table.Insert(&NoGovernment());
	m_Governments.push_back(&NoGovernment());
	while (reader.ReadStatement())
	{
		if (reader.GetKey().type == TOKEN_CLOSE_BRACE)
			continue;
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			continue;
		}
		auto government = std::make_unique<CGovernment>(reader.GetKey().text, static_cast<int>(m_Governments.size()));
		m_Table.Insert(government.get());
		m_Governments.push_back(government.get());
		reader.ReadObject(*government);
		m_Owned.push_back(std::move(government));
	}
	if (!reader.IsOk())
		reader.ReportErrors();
	// Has to wait until the last government is in the table, since a conversion may name one
	// further down the script.
	for (CGovernment* government : m_Governments)
		government->ResolveConversions(*this);
	for (std::size_t i = 0; i < m_Governments.size(); ++i)
	{
		const CGovernment& government = *m_Governments[i];
		CLog("governmentdatabase", __LINE__, LOG_SETUP) << "Government #" << i << " tag = " << government.GetScriptName()
														<< " name = " << government.GetLocalisedName()
														<< " num_of_legal_conversions = " << government.GetLegalConversionCount() << std::endl;
	}
}

const CGovernment* GovernmentDatabase::GetGovernment(const std::string& name) const
{
	return m_Table.FindByKey(name);
}
