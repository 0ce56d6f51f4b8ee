// The scripted events of the game: loading them, the candidates each country and province may fire (rebuilt
// monthly), the daily pulse that lets candidates fire by their mean time to happen (country events on odd days,
// province events on even days), and firing: the immediate effects run at once on every machine, the
// computer's choice of an option is posted as a command, and the local player's choice opens the event window.
// Every machine keeps the choices its firings await, and takes a choice only for one of them.
#pragma once

#include "core/Date.h"
#include "effects/ScriptScope.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CEvent;
class CScriptReader;

class CEventManager
{
public:
	// Candidates are checked every this many days.
	static constexpr int CHECK_INTERVAL = 2;
	// A choice awaited this many months after its firing comes no more: an event window chooses after four.
	static constexpr int CHOICE_MONTHS = 5;

	// A choice of an option that a firing awaits from the country the event fired for: the event, the scope it
	// fired in and when.
	struct SAwaitedChoice
	{
		CEvent* event;
		CScriptScope scope;
		CDate fired;
	};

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
	// Fires the event for the scope, which its immediate effects run in and may change. A firing for a country
	// awaits its choice.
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

	// The choices the firings await, oldest first; a saved game keeps them.
	const std::list<SAwaitedChoice>& GetAwaitedChoices() const { return m_AwaitedChoices; }
	void AddAwaitedChoice(CEvent& event, const CScriptScope& scope, const CDate& fired);
	// Whether a choice of the event in a scope naming what that one names is awaited.
	bool IsChoiceAwaited(const CEvent& event, const CScriptScope& scope) const;
	// The oldest such choice is made: it is awaited no more.
	void TakeAwaitedChoice(const CEvent& event, const CScriptScope& scope);
	// Forgets the choices awaited since more than CHOICE_MONTHS before the date.
	void DropLateChoices(const CDate& date);
	void ClearAwaitedChoices() { m_AwaitedChoices.clear(); }

	// While counting is on, each firing counts under the event's id.
	void SetCounting(bool counting) { m_Counting = counting; }
	bool IsCounting() const { return m_Counting; }
	const std::map<int, int>& GetFiredCounts() const { return m_FiredCounts; }

private:
	CEventManager() = default;
	~CEventManager();

	// The pulse's handling of a list: a copy taken first, so that a refresh by an effect frees nothing in use.
	void HandleCandidates(std::vector<CEvent*> candidates, CScriptScope& scope, bool& exclusiveFired);
	std::list<SAwaitedChoice>::const_iterator FindAwaitedChoice(const CEvent& event, const CScriptScope& scope) const;
	void ReportMissingTexts(const CEvent& event, const std::string& path) const;

	std::vector<std::unique_ptr<CEvent>> m_CountryEvents;
	std::vector<std::unique_ptr<CEvent>> m_ProvinceEvents;
	// By country index and by province id.
	std::vector<std::vector<CEvent*>> m_CountryCandidates;
	std::vector<std::vector<CEvent*>> m_ProvinceCandidates;
	// A list: each scope is its own root where it stands.
	std::list<SAwaitedChoice> m_AwaitedChoices;
	bool m_Counting = false;
	std::map<int, int> m_FiredCounts;
};
