// Every decision of the decision files, country decisions and province decisions apart, found by name and
// kept in load order; taking one posts "execute_decision_command". The computer looks for a decision to take
// once a day for each country it leads.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CCountryTag;
class CDecision;
class CScriptReader;
class CScriptScope;

class CDecisionDatabase
{
public:
	// The database, created empty on first use.
	static CDecisionDatabase* GetInstance();
	static void DestroyInstance();

	CDecisionDatabase(const CDecisionDatabase&) = delete;
	CDecisionDatabase& operator=(const CDecisionDatabase&) = delete;

	// Empties the tables and reads the ".txt" files of the decisions folder: the game's files a mod does not
	// replace, then the mod's.
	void Load();
	// Reads one file: "country_decisions" and "province_decisions" blocks of decisions by name. Any other
	// top-level key is logged and skipped as that one statement.
	void ReadFile(CScriptReader& reader);
	void Clear();

	CDecision* GetCountryDecision(const std::string& name) const;
	// A province decision.
	CDecision* GetDecision(const std::string& name) const;
	const std::vector<std::unique_ptr<CDecision>>& GetCountryDecisions() const { return m_CountryDecisions; }
	const std::vector<std::unique_ptr<CDecision>>& GetProvinceDecisions() const { return m_ProvinceDecisions; }

	// A player takes the decision: the scope's seed is drawn from the game state's own generator, and the
	// command is posted. Nothing for a null decision.
	void TakeDecision(const CDecision* decision, CScriptScope& scope) const;
	// Posts the command with the scope as it is, seed included.
	static void PostDecision(const CDecision& decision, const CScriptScope& scope);

	// The decision the computer takes for the country now, with the scope it is taken in: the first country
	// decision that is potential, allowed and weighed above 0; without one, the first such province decision in
	// the provinces the country owns and controls. Only reads the game, for worker threads.
	const CDecision* ChooseAIDecision(const CCountryTag& country, CScriptScope& scope) const;
	// Once a day on the machine that runs the computer players: every country it leads looks for a decision on
	// worker threads; the choices are posted in country order, each with a seed drawn from the game's seed,
	// the date and the country, so that two runs of a game agree.
	void RunComputerDecisions() const;

private:
	CDecisionDatabase() = default;
	~CDecisionDatabase();

	void ReadTable(CScriptReader& reader, bool province, int& count);

	std::vector<std::unique_ptr<CDecision>> m_CountryDecisions;
	std::vector<std::unique_ptr<CDecision>> m_ProvinceDecisions;
	std::unordered_map<std::string, CDecision*> m_CountryByName;
	std::unordered_map<std::string, CDecision*> m_ProvinceByName;
};
