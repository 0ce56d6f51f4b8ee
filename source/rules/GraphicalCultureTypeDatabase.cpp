/*
 * Keeps the list of graphical culture types, owned by m_Types in id order and indexed by name in
 * m_Table through plain pointers. Load rebuilds both, and Add is the one place that fills them, so
 * they stay in step.
 */
#include "rules/GraphicalCultureTypeDatabase.h"

#include "core/Log.h"
#include "rules/SubUnitType.h"
#include "script/KeywordRegistry.h"
#include "script/Lexer.h"
#include "script/ScriptReader.h"

#include <algorithm>
#include <string_view>

namespace
{
std::unique_ptr<CGraphicalCultureTypeDatabase>& GraphicalCultureTypesInstance()
{
	static std::unique_ptr<CGraphicalCultureTypeDatabase> instance;
	return instance;
}

// The longest part suffix of a unit model name.
constexpr std::string_view LONGEST_PART_SUFFIX = "_shield";
}

CGraphicalCultureTypeDatabase::CGraphicalCultureTypeDatabase() : m_Table(BUCKET_COUNT) {}

CGraphicalCultureTypeDatabase& CGraphicalCultureTypeDatabase::GetInstance()
{
	auto& instance = GraphicalCultureTypesInstance();
	if (!instance)
		instance.reset(new CGraphicalCultureTypeDatabase());
	return *instance;
}

void CGraphicalCultureTypeDatabase::Destroy()
{
	GraphicalCultureTypesInstance().reset();
}

std::size_t CGraphicalCultureTypeDatabase::GetLongestModelSuffix()
{
	std::size_t longest = std::string_view("_building_port").size();
	// The 1 counts the underscore before the sub-unit type's name.
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
		longest = std::max(longest, 1 + GetSubUnitTypeName(type).size() + LONGEST_PART_SUFFIX.size());
	return longest;
}

void CGraphicalCultureTypeDatabase::Load(CScriptReader& reader)
{
	// The table is emptied before the types it points at are deleted. Type pointers taken before a
	// reload are invalid afterwards.
	m_Table.Clear();
	m_Types.clear();
	Add(DEFAULT_NAME);
	CLexer& lexer = reader.GetLexer();
	while (lexer.Peek())
	{
		// Token and line are taken before Next moves the lexer on, so the log names the right
		// place.
		const CToken token = lexer.GetToken();
		const int line = reader.GetLine();
		lexer.Next();
		// Equality is refused too, leaving one character for the terminator: with a 14-character
		// suffix, 245 + 14 = 259 fits in 260, but 246 does not.
		if (token.text.size() + GetLongestModelSuffix() >= MODEL_NAME_BUFFER)
		{
			CLog("graphicalculturetype", __LINE__, LOG_ERROR)
				<< "Graphical culture type name too long (" << token.text.size() << " characters) in "
				<< reader.GetFileName() << " line " << line << std::endl;
			continue;
		}
		Add(token.text);
	}
}

void CGraphicalCultureTypeDatabase::Add(const std::string& name)
{
	// The id is the index the type is about to get, so a refused name leaves no gap.
	const int id = static_cast<int>(m_Types.size());
	m_Types.push_back(std::make_unique<CGraphicalCultureType>(name, id, RegisterDynamicKeyword(name, true)));
	m_Table.Insert(m_Types.back().get());
}

const CGraphicalCultureType* CGraphicalCultureTypeDatabase::GetByName(const std::string& name) const
{
	return m_Table.FindByKey(name);
}
