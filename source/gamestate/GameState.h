// The root of the running game: its date, provinces, countries and who controls them.
#pragma once

#include "core/Date.h"
#include "script/Persistent.h"

#include <vector>

class CCountry;
class CProvince;

class CGameState : public CPersistent
{
public:
	// The game state, created on first use.
	static CGameState* GetInstance();
	static CGameState* GetInstanceIfCreated();
	static void DestroyInstance();

	CGameState(const CGameState&) = delete;
	CGameState& operator=(const CGameState&) = delete;

	const CDate& GetDate() const { return m_Date; }
	void SetDate(const CDate& date) { m_Date = date; }

	// The province with that id; the caller checks the id.
	CProvince* GetProvince(int id) const { return m_Provinces[id]; }
	// The same for an id read from a script or a save: null when the table has no such province.
	CProvince* FindProvince(int id) const;
	const std::vector<CProvince*>& GetProvinces() const { return m_Provinces; }
	void SetProvinces(const std::vector<CProvince*>& provinces) { m_Provinces = provinces; }

	int GetNumCountries() const { return static_cast<int>(m_Countries.size()); }
	const std::vector<CCountry*>& GetCountries() const { return m_Countries; }
	// Takes the countries by index and gives each the computer as its controller.
	void SetCountries(const std::vector<CCountry*>& countries);

private:
	CGameState();
	~CGameState() override = default;

	CDate m_Date = CDate::InitNull();
	std::vector<CProvince*> m_Provinces;
	std::vector<CCountry*> m_Countries;
	// One per country index: 0 the computer, 1 the local player, 2 a remote player.
	std::vector<int> m_Controllers;
};
