/*
 * Reads the modifier definitions into one instance that is created on first use. The table finds
 * them by name and m_Modifiers keeps their order, both through raw pointers, so a modifier must
 * stay in m_Owned as long as either refers to it.
 */
#include "rules/TriggeredModifierDatabase.h"

#include "core/Log.h"
#include "script/ScriptReader.h"

#include <algorithm>

namespace
{
// Returned by reference so that DestroyInstance can reset the pointer, after which GetInstance
// creates a new database.
CTriggeredModifierDatabase*& TriggeredModifierDatabaseInstance()
{
	static CTriggeredModifierDatabase* instance = nullptr;
	return instance;
}
}

CTriggeredModifierDatabase* CTriggeredModifierDatabase::GetInstance()
{
	CTriggeredModifierDatabase*& instance = TriggeredModifierDatabaseInstance();
	if (instance == nullptr)
		instance = new CTriggeredModifierDatabase();
	return instance;
}

void CTriggeredModifierDatabase::DestroyInstance()
{
	CTriggeredModifierDatabase*& instance = TriggeredModifierDatabaseInstance();
	delete instance;
	instance = nullptr;
}

CTriggeredModifierDatabase::CTriggeredModifierDatabase()
	: m_Table(BUCKET_COUNT)
{
}

CTriggeredModifierDatabase::~CTriggeredModifierDatabase()
{
	// Members are destroyed in reverse order, m_Owned first, so the table is emptied while its
	// modifiers still exist.
	m_Table.Clear();
}

void CTriggeredModifierDatabase::ReadFile(CScriptReader& reader)
{
	m_Table.Clear();
	m_Modifiers.clear();
	while (reader.ReadStatement())
	{
		// Only a key followed by a block makes a definition; a plain value or a block without a
		// key is skipped and reading goes on.
		if (reader.GetValue().type != TOKEN_OPEN_BRACE || reader.GetKey().type == TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			continue;
		}
		auto modifier = std::make_unique<CTriggeredModifier>(reader.GetKey().text);
		m_Table.Insert(modifier.get());
		m_Modifiers.push_back(modifier.get());
		reader.ReadObject(*modifier);
		// The move changes only the owner; the address held by the table and the list stays the
		// same.
		m_Owned.push_back(std::move(modifier));
	}
	if (!reader.IsOk())
		reader.ReportErrors();
	for (std::size_t i = 0; i < m_Modifiers.size(); ++i)
	{
		const CTriggeredModifier& modifier = *m_Modifiers[i];
		CLog("triggeredmodifier", __LINE__, LOG_SETUP) << "TriggeredModifier #" << i << " tag = " << modifier.GetScriptName()
													   << " name = " << modifier.GetLocalisedName() << std::endl;
	}
}

bool CTriggeredModifierDatabase::AnyReadsComputerMemory() const
{
	return std::any_of(m_Modifiers.begin(), m_Modifiers.end(),
		[](const CTriggeredModifier* modifier) { return modifier->ReadsComputerMemory(); });
}

const CTriggeredModifier* CTriggeredModifierDatabase::GetModifier(const std::string& name) const
{
	return m_Table.FindByKey(name);
}
