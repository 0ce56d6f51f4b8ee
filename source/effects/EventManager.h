// The scripted events of the game: loading them, the candidates each country and province may fire (rebuilt
// monthly), the daily pulse that lets candidates fire by their mean time to happen (country events on odd days,
// province events on even days), and firing: the immediate effects run at once on every machine, the
// computer's choice of an option is posted as a command, and the local player's choice opens the event window.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class CEvent;
class CScriptReader;
class CScriptScope;

class CEventManager
{
public:
	// Candidates are checked every this many days.
	static constexpr int CHECK_INTERVAL = 2;

	// The manager, created on first use.
	static CEventManager* GetInstance();
	static CEventManager* GetInstanceIfCreated();
	static void DestroyInstance();

	CEventManager(const CEventManager&) = delete;
	CEventManager& operator=(const CEventManager&) = delete;

	// Reads the ".txt" files of the events folder: the game's files a mod does not replace, then the mod's.
	void LoadEvents();
	// Reads one file of "country_event" and "province_event" blocks; any other key is logged and skipped.
	void ReadFile(CScriptReader& reader);
	// Forgets every event and candidate.
	void Clear();

	// Rebuilds every candidate list from the events' triggers.
	void RefreshCandidates();
	void DailyPulse();
	// Fires the event for the scope, which its immediate effects run in and may change.
	void FireEvent(CEvent& event, CScriptScope& scope);
	// The option the computer chooses: by the AI chances of the options whose trigger holds, drawn from a
	// generator seeded with the scope's seed, province and country; option 0 when no chance is above 0.
	static int ChooseOption(const CEvent& event, CScriptScope& scope);

	bool IsProvinceEvent(const CEvent& event) const;
	const std::vector<std::unique_ptr<CEvent>>& GetCountryEvents() const { return m_CountryEvents; }
	const std::vector<std::unique_ptr<CEvent>>& GetProvinceEvents() const { return m_ProvinceEvents; }

	// The candidates of the country of that index and of the province of that id; empty for others.
	const std::vector<CEvent*>& GetCountryCandidates(int countryIndex) const;
	const std::vector<CEvent*>& GetProvinceCandidates(int provinceId) const;
	// Whether any country or province has a candidate.
	bool HasCandidates() const;
	void ClearCandidates();
	// The list of a saved game, for the country of that index or the province of that id.
	void SetCountryCandidates(int countryIndex, std::vector<CEvent*> events);
	void SetProvinceCandidates(int provinceId, std::vector<CEvent*> events);
	// Appends the event to every country that owns provinces (every province with an owner), unless its list
	// holds it already.
	void AddCountryCandidate(CEvent& event);
	void AddProvinceCandidate(CEvent& event);

	// While counting is on, each firing counts under the event's id.
	void SetCounting(bool counting) { m_Counting = counting; }
	bool IsCounting() const { return m_Counting; }
	const std::map<int, int>& GetFiredCounts() const { return m_FiredCounts; }

private:
	CEventManager() = default;
	~CEventManager();

	// The pulse's handling of a list: a copy taken first, so that a refresh by an effect frees nothing in use.
	void HandleCandidates(std::vector<CEvent*> candidates, CScriptScope& scope, bool& exclusiveFired);
	void ReportMissingTexts(const CEvent& event, const std::string& path) const;

	std::vector<std::unique_ptr<CEvent>> m_CountryEvents;
	std::vector<std::unique_ptr<CEvent>> m_ProvinceEvents;
	// By country index and by province id.
	std::vector<std::vector<CEvent*>> m_CountryCandidates;
	std::vector<std::vector<CEvent*>> m_ProvinceCandidates;
	bool m_Counting = false;
	std::map<int, int> m_FiredCounts;
};
