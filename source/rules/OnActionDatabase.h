// The moments of the game that fire scripted events (a new ruler, an election, a country's pulse every second
// year, a won siege), by name, as "on_actions.txt" of the common folder lists them.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class COnAction;
class CScriptReader;
class CScriptScope;

class COnActionDatabase
{
public:
	// The database, created empty on first use.
	static COnActionDatabase* GetInstance();
	static void DestroyInstance();

	COnActionDatabase(const COnActionDatabase&) = delete;
	COnActionDatabase& operator=(const COnActionDatabase&) = delete;

	// Reads the whole file: each statement names an on-action and holds its block. A name read twice gives two
	// on-actions; lookups find the later one.
	void Read(CScriptReader& reader);

	// The on-action of that exact name; null when there is none.
	const COnAction* GetByName(const std::string& name) const;
	const std::vector<std::unique_ptr<COnAction>>& GetOnActions() const { return m_OnActions; }

	// Fires for the scope the listed events whose trigger holds, then the one drawn by weight when its trigger
	// holds; nothing for a name the data does not give.
	void Fire(const std::string& name, CScriptScope& scope);

private:
	COnActionDatabase() = default;
	~COnActionDatabase();

	std::vector<std::unique_ptr<COnAction>> m_OnActions;
	std::unordered_map<std::string, COnAction*> m_ByName;
};
