// The moments of the game that fire scripted events (a new ruler, an election, a country's pulse every second
// year, a won siege), by name.
#pragma once

#include <string>

class CScriptScope;

class COnActionDatabase
{
public:
	// The database, created empty on first use.
	static COnActionDatabase* GetInstance();
	static void DestroyInstance();

	COnActionDatabase(const COnActionDatabase&) = delete;
	COnActionDatabase& operator=(const COnActionDatabase&) = delete;

	// Fires the events the on-action of that name lists for the scope; nothing for a name the data does not give.
	void Fire(const std::string& name, CScriptScope& scope);

private:
	COnActionDatabase() = default;
	~COnActionDatabase() = default;
};
