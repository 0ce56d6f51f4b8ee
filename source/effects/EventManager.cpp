/*
 * Owns the loaded events and carries each from its file to its firing. RefreshCandidates tests
 * triggers to build lists of raw pointers into the two event tables, and DailyPulse passes those
 * lists to HandleCandidates, which tests trigger and chance and calls FireEvent. FireEvent records
 * an awaited choice, has it made by command or window, then runs the immediate effects. Events
 * must be loaded before candidates are built, and the pointers hold only until Clear. Scope seeds
 * and pulse draws come from the synched generator, so machines agree only while they draw in the
 * same order.
 */
#include "effects/EventManager.h"

#include "core/FixedPoint.h"
#include "core/Log.h"
#include "core/MersenneTwister.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "effects/Event.h"
#include "effects/EventWindow.h"
#include "effects/ScriptScope.h"
#include "effects/SelectEventOptionCommand.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "map/Province.h"
#include "network/Session.h"
#include "rules/DataFile.h"
#include "rules/DirectorySettings.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <algorithm>
#include <cstdint>

namespace
{
CEventManager* s_EventManager = nullptr;

constexpr int RANDOM_SITE_EVENT_SCOPE = 32;
constexpr int CHANCE_SCALE = 1000000;

// Getters return a reference to this for an index out of range, so it has to outlive the calls.
const std::vector<CEvent*> kNoCandidates;

bool HasProvinces(const CCountry* country)
{
	return country != nullptr && country->GetNumOwnedProvinces() > 0;
}

bool HasValidOwner(const CProvince* province)
{
	return province != nullptr && province->GetOwner().IsValid();
}

bool IsCandidateEvent(const CEvent& event)
{
	// Events marked as triggered only stay out of the lists that RefreshCandidates builds, as do
	// those without options.
	return event.GetNumOptions() > 0 && !event.IsTriggeredOnly();
}

void AppendOnce(std::vector<CEvent*>& list, CEvent& event)
{
	if (std::find(list.begin(), list.end(), &event) == list.end())
		list.push_back(&event);
}
}

CEventManager* CEventManager::GetInstance()
{
	if (s_EventManager == nullptr)
		s_EventManager = new CEventManager();
	return s_EventManager;
}

CEventManager* CEventManager::GetInstanceIfCreated()
{
	return s_EventManager;
}

void CEventManager::DestroyInstance()
{
	// Deleting null does nothing, so this may be called twice; a later GetInstance starts with an
	// empty manager.
	delete s_EventManager;
	s_EventManager = nullptr;
}

CEventManager::~CEventManager() = default;

void CEventManager::Clear()
{
	// Candidates and awaited choices point into the event tables, so they go before the events
	// they point to.
	ClearCandidates();
	ClearAwaitedChoices();
	m_CountryEvents.clear();
	m_ProvinceEvents.clear();
	m_FiredCounts.clear();
}

void CEventManager::LoadEvents()
{
	for (const std::string& path : ListFilesModLast(CONTENT_EVENTS, std::string()))
		ReadDataFile(path, "eventmanager", [this](CScriptReader& reader) { ReadFile(reader); });
}

void CEventManager::ReadFile(CScriptReader& reader)
{
	while (reader.ReadStatement())
	{
		const int key = reader.GetKeyType();
		if ((key != KEYWORD_COUNTRY_EVENT && key != KEYWORD_PROVINCE_EVENT) || !reader.GetValue().IsType(TOKEN_OPEN_BRACE))
		{
			CLog("eventmanager", __LINE__, LOG_ERROR) << "Corrupt Event Table Entry - " << reader.GetKey().text << " in "
													  << reader.GetFileName() << "line: " << reader.GetLine() << std::endl;
			// The whole value is skipped so that reading resumes at the next statement and one bad
			// entry does not lose the rest of the file.
			reader.SkipValue();
			continue;
		}
		auto event = std::make_unique<CEvent>();
		event->Read(reader);
		// The gaps are only logged: the event is kept either way.
		ReportMissingTexts(*event, reader.GetFileName());
		(key == KEYWORD_COUNTRY_EVENT ? m_CountryEvents : m_ProvinceEvents).push_back(std::move(event));
	}
}

void CEventManager::ReportMissingTexts(const CEvent& event, const std::string& path) const
{
	const int id = event.GetEventId();
	if (event.GetTitle().empty())
		CLog("eventmanager", __LINE__, LOG_ERROR) << "Event #" << id << " is missing a title in " << path << std::endl;
	if (event.GetDescription().empty())
		CLog("eventmanager", __LINE__, LOG_ERROR) << "Event #" << id << " is missing a desc in " << path << std::endl;
	if (event.GetNumOptions() == 0)
		CLog("eventmanager", __LINE__, LOG_ERROR) << "Event #" << id << " has no options in " << path << std::endl;
}

void CEventManager::RefreshCandidates()
{
	// One draw seeds the scope used for the whole refresh, countries and provinces alike.
	CScriptScope scope(GetSynchedRandomLogged(RANDOM_SITE_EVENT_SCOPE, 0));
	const CGameState* state = CGameState::GetInstance();
	const auto& countries = state->GetCountries();
	// One empty list per country slot, null ones included, so that the position in the table
	// equals the country index.
	m_CountryCandidates.assign(countries.size(), {});
	// With events in the outer loop, each list ends up in the order the events were loaded, which
	// is the order the pulse checks them.
	for (const auto& event : m_CountryEvents)
	{
		if (!IsCandidateEvent(*event))
			continue;
		for (std::size_t index = 0; index < countries.size(); ++index)
		{
			if (!HasProvinces(countries[index]))
				continue;
			scope.SetCountry(countries[index]->GetTag());
			if (event->EvaluateTrigger(scope))
				m_CountryCandidates[index].push_back(event.get());
		}
	}
	const auto& provinces = state->GetProvinces();
	m_ProvinceCandidates.assign(provinces.size(), {});
	// Takes the last country out of the scope, or the province triggers would run with it still
	// set.
	scope.SetCountry(CCountryTag());
	for (const auto& event : m_ProvinceEvents)
	{
		if (!IsCandidateEvent(*event))
			continue;
		for (std::size_t id = 0; id < provinces.size(); ++id)
		{
			if (!HasValidOwner(provinces[id]))
				continue;
			scope.SetProvinceId(static_cast<int>(id));
			if (event->EvaluateTrigger(scope))
				m_ProvinceCandidates[id].push_back(event.get());
		}
	}
}

void CEventManager::DailyPulse()
{
	CScriptScope scope(GetSynchedRandomLogged(RANDOM_SITE_EVENT_SCOPE, 0));
	const CGameState* state = CGameState::GetInstance();
	// Whole days since YEAR_ZERO, worked out in 64 bits so the subtraction cannot overflow. Day 7
	// handles countries and day 8 provinces, so each kind comes round every CHECK_INTERVAL days.
	const int64_t day = (int64_t{state->GetDate().GetHours()} - CDate::YEAR_ZERO) / CDate::HOURS_PER_DAY;
	// Shared by the whole pulse: once an exclusive event fires for one country, later exclusive
	// events are passed over for the other countries too. Events that are not exclusive still get
	// their turn.
	bool exclusiveFired = false;
	if (day % 2 != 0)
	{
		const auto& countries = state->GetCountries();
		for (std::size_t index = 0; index < countries.size(); ++index)
		{
			if (!HasProvinces(countries[index]))
				continue;
			scope.SetCountry(countries[index]->GetTag());
			HandleCandidates(GetCountryCandidates(static_cast<int>(index)), scope, exclusiveFired);
		}
		return;
	}
	scope.SetCountry(CCountryTag());
	const auto& provinces = state->GetProvinces();
	for (std::size_t id = 0; id < provinces.size(); ++id)
	{
		if (!HasValidOwner(provinces[id]))
			continue;
		scope.SetProvinceId(static_cast<int>(id));
		HandleCandidates(GetProvinceCandidates(static_cast<int>(id)), scope, exclusiveFired);
	}
}

void CEventManager::HandleCandidates(std::vector<CEvent*> candidates, CScriptScope& scope, bool& exclusiveFired)
{
	for (CEvent* event : candidates)
	{
		if (exclusiveFired && event->IsExclusive())
			continue;
		// The list may date from an earlier day, so the trigger must hold now as well.
		if (!event->EvaluateTrigger(scope))
			continue;
		const int chance = event->GetChance(scope, CHECK_INTERVAL);
		// The cast to unsigned keeps the remainder from being negative, giving 0 to 999999. A
		// chance of 20000 fires on draws 0 to 19999, or 2 percent. The draw is made even for a
		// chance of 0, but not when the trigger fails, so trigger results affect the random
		// sequence.
		const int draw = static_cast<int>(static_cast<uint32_t>(GetSynchedRandom()) % CHANCE_SCALE);
		if (draw >= chance)
			continue;
		FireEvent(*event, scope);
		if (event->IsExclusive())
			exclusiveFired = true;
	}
}

void CEventManager::FireEvent(CEvent& event, CScriptScope& scope)
{
	CGameState* state = CGameState::GetInstance();
	// A repeat of such an event ends here, before it is counted or awaited.
	if (event.IsFireOnlyOnce() && state->HasFired(event.GetEventId()))
		return;
	// Worked out before the immediate effects run, since they may change the scope.
	const CCountryTag target = scope.GetCountryOrProvinceOwner();
	if (m_Counting)
		++m_FiredCounts[event.GetEventId()];
	const CCountry* country = target.IsValid() ? target.GetCountry() : nullptr;
	// Recorded before the command is posted or the window opened, so that the choice finds its
	// entry. It also copies the scope as it was before the immediate effects.
	if (country != nullptr && event.GetNumOptions() > 0)
		AddAwaitedChoice(event, scope, state->GetDate());
	CIdlerServices* idler = state->GetIdler();
	// A country with an AI controller never gets a window, and without a session no command is
	// posted for it. The player gets no second window for an event that already has one.
	if (country != nullptr && country->GetAIController() != nullptr)
	{
		if (CSession* session = idler->GetSession())
			session->PostCommand(new CSelectEventOptionCommand(event, scope, ChooseOption(event, scope)));
	}
	else if (country != nullptr && target == state->GetPlayerTag() && !idler->HasEventWindow(event))
	{
		idler->AddEventWindow(std::make_unique<CEventWindow>(event, scope, idler->GetClockSeconds()));
	}
	// Marked before the immediate effects, so that if one of them fires this event again, the
	// check at the top stops it.
	if (event.IsFireOnlyOnce())
		state->MarkFired(event.GetEventId());
	event.ExecuteImmediate(scope);
}

void CEventManager::AddAwaitedChoice(CEvent& event, const CScriptScope& scope, const CDate& fired)
{
	m_AwaitedChoices.push_back({&event, scope, fired});
	// Done on the stored copy, not on the caller's scope, because the root must be the scope at
	// its final place. List nodes do not move when others are added or erased.
	m_AwaitedChoices.back().scope.MakeRoot();
}

std::list<CEventManager::SAwaitedChoice>::const_iterator CEventManager::FindAwaitedChoice(
	const CEvent& event, const CScriptScope& scope) const
{
	// Events are compared by address. Entries are added at the back, so the first match is the
	// oldest.
	return std::find_if(m_AwaitedChoices.begin(), m_AwaitedChoices.end(), [&](const SAwaitedChoice& choice) {
		return choice.event == &event && choice.scope.NamesSameAs(scope);
	});
}

bool CEventManager::IsChoiceAwaited(const CEvent& event, const CScriptScope& scope) const
{
	return FindAwaitedChoice(event, scope) != m_AwaitedChoices.end();
}

void CEventManager::TakeAwaitedChoice(const CEvent& event, const CScriptScope& scope)
{
	const auto choice = FindAwaitedChoice(event, scope);
	// Erases a single entry: if the same event fired twice in the same scope, the second choice is
	// still awaited.
	if (choice != m_AwaitedChoices.end())
		m_AwaitedChoices.erase(choice);
}

void CEventManager::DropLateChoices(const CDate& date)
{
	m_AwaitedChoices.remove_if([&date](const SAwaitedChoice& choice) {
		CDate last = choice.fired;
		// A choice from 1 January has 1 June as its last day and goes once the date is past that.
		last.AddMonths(CHOICE_MONTHS);
		return last < date;
	});
}

int CEventManager::ChooseOption(const CEvent& event, CScriptScope& scope)
{
	const auto& options = event.GetOptions();
	int64_t total = 0;
	for (const auto& option : options)
	{
		// Sums the raw fixed-point chances; options whose trigger fails take no part here or in
		// the pass below.
		if (option->EvaluateTrigger(scope))
			total += option->GetAIChance(scope).GetRaw();
	}
	if (total <= 0)
		return 0;
	// One hundredth of the total. Raw chances of 3000 and 1000 give a total of 4000 and a unit of
	// 40, so the shares below are 75000 and 25000, or 75 and 25 percent. Draws 0 to 75 then take
	// the first option and 76 to 99 the second.
	const int64_t unit = total * 1000 / 100000;
	// Added as unsigned so that a large seed wraps instead of overflowing. The same scope gives
	// the same seed, and the synched generator is not advanced.
	const int32_t seed = static_cast<int32_t>(static_cast<uint32_t>(scope.GetSeed()) +
											 static_cast<uint32_t>(scope.GetProvinceId()) +
											 static_cast<uint32_t>(scope.GetCountry().GetIndex()));
	const int64_t draw = static_cast<uint32_t>(CMersenneTwister::FirstDraw(seed)) % 100;
	int64_t accumulated = 0;
	for (std::size_t index = 0; index < options.size(); ++index)
	{
		if (!options[index]->EvaluateTrigger(scope))
			continue;
		// A total below 100 makes the unit 0. The -1 avoids dividing by it and adds nothing once
		// divided by 1000.
		const int64_t share = unit == 0 ? -1 : int64_t{options[index]->GetAIChance(scope).GetRaw()} * 1000 / unit;
		accumulated += share / 1000;
		if (draw <= accumulated)
			return static_cast<int>(index);
	}
	// Reached when rounding down leaves the sum below the draw: seven equal chances of 1000 count
	// 14 each, 98 in all, so a draw of 99 ends here.
	return 0;
}

bool CEventManager::IsProvinceEvent(const CEvent& event) const
{
	// Looks for this very object, not for an equal id.
	return std::any_of(m_ProvinceEvents.begin(), m_ProvinceEvents.end(),
		[&event](const std::unique_ptr<CEvent>& held) { return held.get() == &event; });
}

const std::vector<CEvent*>& CEventManager::GetCountryCandidates(int countryIndex) const
{
	// The table is empty until a refresh or a loaded game fills it, so even a valid country index
	// can lie outside it.
	if (countryIndex < 0 || countryIndex >= static_cast<int>(m_CountryCandidates.size()))
		return kNoCandidates;
	return m_CountryCandidates[static_cast<std::size_t>(countryIndex)];
}

const std::vector<CEvent*>& CEventManager::GetProvinceCandidates(int provinceId) const
{
	if (provinceId < 0 || provinceId >= static_cast<int>(m_ProvinceCandidates.size()))
		return kNoCandidates;
	return m_ProvinceCandidates[static_cast<std::size_t>(provinceId)];
}

bool CEventManager::HasCandidates() const
{
	const auto any = [](const std::vector<std::vector<CEvent*>>& lists) {
		return std::any_of(lists.begin(), lists.end(), [](const std::vector<CEvent*>& list) { return !list.empty(); });
	};
	return any(m_CountryCandidates) || any(m_ProvinceCandidates);
}

void CEventManager::ClearCandidates()
{
	m_CountryCandidates.clear();
	m_ProvinceCandidates.clear();
}

void CEventManager::SetCountryCandidates(int countryIndex, std::vector<CEvent*> events)
{
	if (countryIndex < 0)
		return;
	// Grows the table as needed; slots in between get empty lists.
	if (countryIndex >= static_cast<int>(m_CountryCandidates.size()))
		m_CountryCandidates.resize(static_cast<std::size_t>(countryIndex) + 1);
	m_CountryCandidates[static_cast<std::size_t>(countryIndex)] = std::move(events);
}

void CEventManager::SetProvinceCandidates(int provinceId, std::vector<CEvent*> events)
{
	if (provinceId < 0)
		return;
	if (provinceId >= static_cast<int>(m_ProvinceCandidates.size()))
		m_ProvinceCandidates.resize(static_cast<std::size_t>(provinceId) + 1);
	m_ProvinceCandidates[static_cast<std::size_t>(provinceId)] = std::move(events);
}

void CEventManager::AddCountryCandidate(CEvent& event)
{
	const auto& countries = CGameState::GetInstance()->GetCountries();
	// Taking the larger size means the table never shrinks, so no existing list is lost, and each
	// country index below is in range.
	m_CountryCandidates.resize(std::max(m_CountryCandidates.size(), countries.size()));
	for (std::size_t index = 0; index < countries.size(); ++index)
	{
		// The trigger is not tested here; HandleCandidates does that before the event can fire.
		if (HasProvinces(countries[index]))
			AppendOnce(m_CountryCandidates[index], event);
	}
}

void CEventManager::AddProvinceCandidate(CEvent& event)
{
	const auto& provinces = CGameState::GetInstance()->GetProvinces();
	// Sized like the country table: never smaller than before, and with a list for every province
	// id.
	m_ProvinceCandidates.resize(std::max(m_ProvinceCandidates.size(), provinces.size()));
	for (std::size_t id = 0; id < provinces.size(); ++id)
	{
		if (HasValidOwner(provinces[id]))
			AppendOnce(m_ProvinceCandidates[id], event);
	}
}
