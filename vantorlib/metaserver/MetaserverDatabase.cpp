/*
 * Runs catalogue statements for one game and keeps the single installed database. Both Query
 * overloads end in the one that checks the statement number and the values before the back end's
 * Run sees them. RunTransaction wraps a piece of work in the begin, commit and rollback statements
 * of the same catalogue. The game name is checked once in the constructor, because WithGameName
 * later pastes it into statement text.
 */
#include "metaserver/MetaserverDatabase.h"

#include "core/StringUtils.h"

namespace
{
	std::unique_ptr<CMetaserverDatabase> g_MetaserverDatabase;

	// The first letter plus up to 30 further characters.
	constexpr std::size_t MAX_METASERVER_GAME_NAME_LENGTH = 31;

	// The exception goes one way only: a real number does not fit where an integer is asked.
	bool MetaserverParameterFits(char wanted, const CQueryParameter& parameter)
	{
		// A whole number may stand where a real number is asked.
		return parameter.GetKind() == wanted || (wanted == CQueryParameter::REAL && parameter.GetKind() == CQueryParameter::INTEGER);
	}
}

CMetaserverDatabase::CMetaserverDatabase(std::string gameName)
	: m_GameName(std::move(gameName))
{
	if (!IsValidGameName(m_GameName))
		throw CDatabaseException("metaserverdatabase", __LINE__, "The game name \"" + m_GameName
			+ "\" cannot name tables: it must be a lower-case letter followed by up to 30 lower-case letters, digits or '_'");
}

CMetaserverDatabase::~CMetaserverDatabase() = default;

std::unique_ptr<CMetaserverDatabase> CMetaserverDatabase::OpenAnother() const
{
	return nullptr;
}

bool CMetaserverDatabase::IsValidGameName(std::string_view name)
{
	// The empty test must precede name[0]. "velmar" and "game_2" pass; "2game" fails on its first
	// character and "Velmar" on its capital.
	if (name.empty() || name.size() > MAX_METASERVER_GAME_NAME_LENGTH || name[0] < 'a' || name[0] > 'z')
		return false;
	for (const char c : name)
	{
		if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
			return false;
	}
	return true;
}

std::string CMetaserverDatabase::GetStatementText(EMetaserverStatement statement) const
{
	return WithGameName(GetMetaserverStatement(statement).text);
}

std::string CMetaserverDatabase::WithGameName(std::string text) const
{
	StringReplaceAll(text, "{game}", m_GameName.c_str());
	return text;
}

CQueryResult CMetaserverDatabase::Query(EMetaserverStatement statement, std::initializer_list<CQueryParameter> parameters)
{
	// Building the vector explicitly selects the other overload, where the checks are.
	return Query(statement, std::vector<CQueryParameter>(parameters));
}

CQueryResult CMetaserverDatabase::Query(EMetaserverStatement statement, const std::vector<CQueryParameter>& parameters)
{
	// Checked first because the number is then used to look up the catalogue entry.
	if (statement < 0 || statement >= STATEMENT_COUNT)
		throw CDatabaseException("metaserverdatabase", __LINE__, "Statement " + std::to_string(statement) + " is not in the catalogue");
	const std::string_view wanted = GetMetaserverStatement(statement).parameters;
	bool fits = wanted.size() == parameters.size();
	// Each character of the catalogue's parameter text stands for the kind of one value. If the
	// counts differ, fits is already false and the loop never indexes the shorter list.
	for (std::size_t i = 0; fits && i < wanted.size(); ++i)
		fits = MetaserverParameterFits(wanted[i], parameters[i]);
	if (!fits)
		throw Failure("metaserverdatabase", __LINE__, statement, "the values do not fit its parameters");
	return Run(statement, parameters);
}

void CMetaserverDatabase::RunTransaction(const std::function<void()>& work)
{
	// Outside the try block: when the begin itself fails, no rollback is attempted.
	Query(STATEMENT_BEGIN);
	try
	{
		work();
		// Inside the try block, so a failed commit is rolled back too.
		Query(STATEMENT_COMMIT);
	}
	catch (...)
	{
		try
		{
			Query(STATEMENT_ROLLBACK);
		}
		catch (const CDatabaseException&)
		{
			// The first failure is the one to report; a lost connection has rolled back already.
		}
		// The inner handler has ended by now, so this rethrows what the work or the commit threw,
		// not the rollback's failure.
		throw;
	}
}

CDatabaseException CMetaserverDatabase::Failure(const char* sourceFile, int line, EMetaserverStatement statement, const std::string& reason)
{
	return CDatabaseException(sourceFile, line, std::string("Statement ") + GetMetaserverStatement(statement).name + " failed: " + reason);
}

CMetaserverDatabase* CMetaserverDatabase::Get()
{
	return g_MetaserverDatabase.get();
}

CMetaserverDatabase& CMetaserverDatabase::GetInstalled()
{
	if (g_MetaserverDatabase == nullptr)
		throw CDatabaseException("metaserverdatabase", __LINE__, "No lobby database is open");
	return *g_MetaserverDatabase;
}

void CMetaserverDatabase::Install(std::unique_ptr<CMetaserverDatabase> database)
{
	// The previous database is destroyed here, so a pointer or reference obtained earlier from Get
	// or GetInstalled must not be used afterwards.
	g_MetaserverDatabase = std::move(database);
}
