// Every history of the history folder: one per province and per country, the diplomatic history and the wars.
// The only place that moves the game's situation along the time axis, and that hands the past over to the game
// when a game starts.
#pragma once

#include "core/Date.h"

#include <memory>
#include <string>
#include <vector>

class CountryHistory;
class CWar;
class DiplomaticHistory;
class ProvinceHistory;
class WarHistory;

class CHistoryDatabase
{
public:
	// The database, created empty on first use.
	static CHistoryDatabase* GetInstance();
	static CHistoryDatabase* GetInstanceIfCreated();
	// Destroys the database; callers empty it first with Clear.
	static void DeleteInstance();

	CHistoryDatabase(const CHistoryDatabase&) = delete;
	CHistoryDatabase& operator=(const CHistoryDatabase&) = delete;

	// Reads the folders Provinces, Countries, Diplomacy and Wars of the history directory into the empty database:
	// the game's files a mod does not replace, then the mod's.
	void LoadHistory();
	// Applies every entry dated after from up to to, or undoes those dated after to up to from, for every
	// province, country, the diplomacy and the wars.
	void ExecuteHistory(const CDate& from, const CDate& to);
	// Hands the blocks dated up to the date over to the histories of the game's provinces and countries.
	void AttachToGame(const CDate& date);
	// Deletes every history read, and the wars the game did not take.
	void Clear();
	// Takes the war out of both war lists; it is not deleted.
	void RemoveWar(CWar* war);

	const std::vector<std::unique_ptr<ProvinceHistory>>& GetProvinceHistories() const { return m_ProvinceHistories; }
	const std::vector<std::unique_ptr<CountryHistory>>& GetCountryHistories() const { return m_CountryHistories; }
	DiplomaticHistory& GetDiplomaticHistory() { return *m_DiplomaticHistory; }
	// The wars read that have an attacker and a defender at the history's date, and the others.
	const std::vector<CWar*>& GetActiveWars() const { return m_ActiveWars; }
	const std::vector<CWar*>& GetInactiveWars() const { return m_InactiveWars; }

private:
	CHistoryDatabase();
	~CHistoryDatabase();

	void LoadProvinces();
	void LoadCountries();
	void LoadDiplomacy();
	// Runs every root between the dates and sorts the wars.
	void ExecuteBetween(const CDate& from, const CDate& to);
	void LoadWars();
	// Wars that gained both sides join the active list, those that lost one the inactive list.
	void SortWars();
	// The files of a sub-folder of the history directory in reading order: the game's files that the mod does not
	// replace, then the mod's.
	static std::vector<std::string> ListFiles(const std::string& subFolder);

	std::vector<std::unique_ptr<ProvinceHistory>> m_ProvinceHistories;
	std::vector<std::unique_ptr<CountryHistory>> m_CountryHistories;
	std::unique_ptr<DiplomaticHistory> m_DiplomaticHistory;
	// Lists every war's events in date order; the wars own them.
	std::unique_ptr<WarHistory> m_SharedWarHistory;
	// Both lists own the wars in them, until the game takes a war.
	std::vector<CWar*> m_ActiveWars;
	std::vector<CWar*> m_InactiveWars;
};
