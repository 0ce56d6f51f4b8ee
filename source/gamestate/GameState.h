// The root of the running game: its date, provinces, countries and who controls them.
#pragma once

#include "core/Date.h"
#include "script/Persistent.h"

#include <vector>

class CCountry;
class CCountryTag;
class CProvince;

class CGameState : public CPersistent
{
public:
	static constexpr int CONTROLLER_AI = 0;
	static constexpr int CONTROLLER_LOCAL_PLAYER = 1;
	static constexpr int CONTROLLER_REMOTE_PLAYER = 2;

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
	const std::vector<CProvince*>& GetProvinces() const { return m_Provinces; }
	void SetProvinces(const std::vector<CProvince*>& provinces) { m_Provinces = provinces; }

	int GetNumCountries() const { return static_cast<int>(m_Countries.size()); }
	const std::vector<CCountry*>& GetCountries() const { return m_Countries; }
	// Takes the countries by index and gives each the computer as its controller.
	void SetCountries(const std::vector<CCountry*>& countries);

	// The controller of the country at that index: CONTROLLER_AI for an index out of range.
	int GetController(int index) const;
	// An index out of range changes nothing.
	void SetController(const CCountryTag& tag, int index, int controller);
	bool IsAIControlled(int index) const { return GetController(index) == CONTROLLER_AI; }

	// Set while the in-game main-loop state runs the game.
	bool IsGameRunning() const { return m_GameRunning; }
	void SetGameRunning(bool running) { m_GameRunning = running; }

private:
	CGameState();
	~CGameState() override = default;

	CDate m_Date = CDate::InitNull();
	std::vector<CProvince*> m_Provinces;
	std::vector<CCountry*> m_Countries;
	// One per country index: CONTROLLER_AI, CONTROLLER_LOCAL_PLAYER or CONTROLLER_REMOTE_PLAYER.
	std::vector<int> m_Controllers;
	bool m_GameRunning = false;
};
