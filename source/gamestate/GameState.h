// The root of the running game: its date and clock, the players and who controls each country, the game's
// views of the provinces and countries, the global flags, the yearly statistics and the checksums that the
// machines of a multiplayer game compare.
#pragma once

#include "core/Date.h"
#include "core/IdPair.h"
#include "core/List.h"
#include "core/MersenneTwister.h"
#include "country/CountryTag.h"
#include "gamestate/GameplaySettings.h"
#include "gamestate/LedgerStatistics.h"
#include "gamestate/NullIdlerServices.h"
#include "gamestate/PlayerInfo.h"
#include "military/CombatManager.h"
#include "rules/Flags.h"
#include "script/Persistent.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CAIController;
class CCoalition;
class CCountry;
class CDiplomacy;
class CIdlerServices;
class CProvince;
class CRebelFaction;
class CRebelType;
class CSubUnit;
class CUnit;
class CWar;

class CGameState : public CPersistent
{
public:
	static constexpr int MIN_SPEED = 0;
	static constexpr int MAX_SPEED = 4;
	// Real seconds a game hour lasts at each speed.
	static constexpr float TICK_THRESHOLDS[MAX_SPEED + 1] = {1.5f, 0.75f, 0.4f, 0.15f, 0.001f};
	// Only these hours of a day are played: twelve ticks make a day.
	static constexpr int FIRST_PLAYED_HOUR = 7;
	static constexpr int LAST_PLAYED_HOUR = 18;
	static constexpr int TICKS_PER_DAY = LAST_PLAYED_HOUR - FIRST_PLAYED_HOUR + 1;
	// Who controls a country.
	static constexpr int CONTROLLER_AI = 0;
	static constexpr int CONTROLLER_LOCAL_PLAYER = 1;
	static constexpr int CONTROLLER_REMOTE_PLAYER = 2;
	// Difficulties run from very easy to very hard; normal changes nothing.
	static constexpr int MIN_DIFFICULTY = 0;
	static constexpr int MAX_DIFFICULTY = 4;

	// The game state, created on first use, with what its passes and writers reach from worker threads made
	// before them: the country database and the keywords of RegisterSavedKeywords.
	static CGameState* GetInstance();
	static CGameState* GetInstanceIfCreated();
	static void DestroyInstance();
	// Makes keywords of the words a saved game is written with beyond the built-in ones, on the main thread: the
	// state's writers, the checksum's on worker threads among them, only look them up.
	static void RegisterSavedKeywords();

	CGameState(const CGameState&) = delete;
	CGameState& operator=(const CGameState&) = delete;

	// Once the map and the country database exist: empties the game (Reset), takes the map's provinces and the
	// database's countries, hands the leader database's enabled leaders to their countries and reads the
	// player's gameplay settings.
	void InitNewGame();
	// Empties the game for a new game, a load or the return to the front end: the clock stops at speed 0,
	// the flags, statistics and rebel factions are cleared and the out-of-sync state is forgotten.
	void Reset();
	// The game's side of a full reset before a new game is set up: Reset, with dropPlayers no players, every
	// unit deleted with unit ids from 1 again, and the leader database read again from its files, so that no
	// leader of an earlier game or save is left. Provinces and countries are emptied (ResetWorld): their values
	// are the history's to set.
	void ResetGame(bool dropPlayers);
	// Every province and country back to its empty state, units and histories included, for the history to fill.
	void ResetWorld();

	const CDate& GetDate() const { return m_Date; }
	void SetDate(const CDate& date) { m_Date = date; }
	const CDate& GetStartDate() const { return m_StartDate; }
	void SetStartDate(const CDate& date) { m_StartDate = date; }
	bool IsAtStartDate() const { return m_Date == m_StartDate; }

	int GetSpeed() const { return m_Speed; }
	// Stores the speed limited to 0..4.
	void SetSpeed(int speed);
	// The difficulty of the game, 0 (very easy) to 4 (very hard): the first gameplay option, which the game-setup
	// screen chooses and "setgameplayoptions" gives every machine.
	int GetDifficulty() const;
	// Stores the difficulty limited to 0..4 as the first gameplay option.
	void SetDifficulty(int difficulty);

	// The services of the main-loop state that runs the game; the null services while none is set.
	CIdlerServices* GetIdler() const;
	// Not owned; null when the game leaves its main-loop state.
	void SetIdler(CIdlerServices* idler);
	// Whether a main-loop state runs the game (without one, messages show nothing).
	bool HasIdler() const { return m_Idler != nullptr; }
	// Whether the machine is the host of the idler's session (the host posts the clock and the speed).
	bool IsHostMachine(int32_t machine) const;
	// Whether the machine may act for the country: the host, or the machine whose player leads that country.
	bool MayActForCountry(int32_t machine, const CCountryTag& tag) const;
	// Whether the machine is the host, or the named machine of a player.
	bool IsHostOrPlayerMachine(int32_t machine, int32_t playerMachine) const;
	// Whether a player on a machine other than the given one holds the country, a player whose machine is
	// not connected included.
	bool IsHeldByOtherPlayer(const CCountryTag& tag, int32_t machine) const;

	// The local player's country, "---" for none.
	const CCountryTag& GetPlayerTag() const { return m_PlayerTag; }
	void SetPlayerTag(const CCountryTag& tag) { m_PlayerTag = tag; }
	// The controller of the country at that index: CONTROLLER_AI for an index out of range.
	int GetController(int index) const;
	// Marks the players as changed; a local player's country becomes the player tag.
	void SetController(const CCountryTag& tag, int index, int controller);
	bool IsAIControlled(int index) const { return GetController(index) == CONTROLLER_AI; }

	// The player of this machine's session, else the default player.
	CPlayerInfo GetLocalPlayer() const;
	// The player on that machine, else the default player (no name, no machine, no country).
	CPlayerInfo GetPlayer(int32_t machineId) const;
	// The player on that machine, or null; a player without a machine is never found.
	const CPlayerInfo* FindPlayer(int32_t machineId) const;
	CPlayerInfo* FindPlayer(int32_t machineId);
	const CList<CPlayerInfo>& GetPlayers() const { return m_Players; }
	// The first player of that name, or null.
	CPlayerInfo* FindPlayerByName(const std::string& name);
	const CPlayerInfo* FindPlayerByName(const std::string& name) const;
	void AddPlayer(const CPlayerInfo& player);
	// Removes the first player on the record's machine.
	void RemovePlayer(const CPlayerInfo& player);
	void MarkPlayerDisconnected(int32_t machineId);
	// No players, every country run by the computer, no player tag.
	void ClearPlayers();
	// Every country run by the computer, every player without a country.
	void ClearControllers();
	// A country marked as played that no player holds goes back to the computer, with an error line.
	void DropAbsentHumanControllers();
	// Whether the players or the controllers changed since the last call.
	bool TakePlayersChanged();

	CFlags& GetGlobalFlags() { return m_GlobalFlags; }
	const CFlags& GetGlobalFlags() const { return m_GlobalFlags; }

	// The events that fire only once and have fired, by event id; saved as "fired_events".
	bool HasFired(int eventId) const { return m_FiredEvents.contains(eventId); }
	void MarkFired(int eventId) { m_FiredEvents.insert(eventId); }
	const std::set<int>& GetFiredEvents() const { return m_FiredEvents; }

	// The units of countries that changed hands in a running game, for the interface to take up; a unit leaves
	// the list when it goes. Not saved.
	const CList<CUnit*>& GetChangedUnits() const { return m_ChangedUnits; }
	// Appends the unit unless it is listed.
	void AddChangedUnit(CUnit* unit);
	void RemoveChangedUnit(CUnit* unit) { m_ChangedUnits.RemoveValue(unit); }

	// The country's cores whose owner has the owner tag's index, in core-list order.
	std::vector<CProvince*> GetCoresOwnedBy(const CCountryTag& country, const CCountryTag& owner) const;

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

	// The agreements in force between the countries, with the diplomatic history.
	CDiplomacy& GetDiplomacy() { return *m_Diplomacy; }

	// The country of the from tag goes on under the to tag (its provinces, units, treasury, relations, agreements,
	// wars and coalition), and the country object of the to tag takes the from tag with the old tag's history,
	// culture, government and capital.
	void ChangeTag(const CCountryTag& from, const CCountryTag& to);

	// Reports on the error log what the history applied up to the game's date left inconsistent: occupations
	// outside a war, cities without manpower or tax, countries without culture, government or ruler, and
	// coalition partners or vassals at war with each other. Changes nothing.
	void ValidateHistory() const;

	// The countries that hold land and naval dominance, "---" when none does.
	const CCountryTag& GetLandDominantTag() const { return m_LandDominantTag; }
	const CCountryTag& GetNavalDominantTag() const { return m_NavalDominantTag; }
	void SetLandDominantTag(const CCountryTag& tag) { m_LandDominantTag = tag; }
	void SetNavalDominantTag(const CCountryTag& tag) { m_NavalDominantTag = tag; }

	CLedgerStatistics& GetIncomeStatistics() { return m_IncomeStatistics; }
	CLedgerStatistics& GetNationSizeStatistics() { return m_NationSizeStatistics; }

	bool IsTutorial() const { return m_Tutorial; }
	void SetTutorial(bool tutorial) { m_Tutorial = tutorial; }
	int GetTutorialChapter() const { return m_TutorialChapter; }
	void SetTutorialChapter(int chapter) { m_TutorialChapter = chapter; }
	bool IsLoadedFromSave() const { return m_LoadedFromSave; }
	void ClearLoadedFromSave() { m_LoadedFromSave = false; }
	// The developer's AI view, switched on from the console; off at start, and not saved.
	bool IsAIView() const { return m_AIView; }
	void SetAIView(bool on) { m_AIView = on; }
	// Set while the in-game main-loop state runs the game.
	bool IsGameRunning() const { return m_GameRunning; }
	void SetGameRunning(bool running) { m_GameRunning = running; }

	// The wars being fought, in the order they began, and those that ended; the game state owns both.
	const std::vector<std::unique_ptr<CWar>>& GetActiveWars() const { return m_ActiveWars; }
	const std::vector<std::unique_ptr<CWar>>& GetPreviousWars() const { return m_PreviousWars; }
	CWar* AddWar(std::unique_ptr<CWar> war);
	// An ended war joins the previous wars (from the history or a saved game). A war of the history leaves the
	// history database before the game takes it.
	CWar* AddPreviousWar(std::unique_ptr<CWar> war);
	// Once a day: a war that lost a side ends in a white peace at once, a war of three years in which neither side
	// occupies a province of the other ends then, and any war after ten years (the participants are told).
	void UpdateWars();
	// A country of the first side controls a province owned by a country of the second.
	bool IsSideOccupyingOther(const std::vector<CCountryTag>& first, const std::vector<CCountryTag>& second) const;

	// The standing coalitions; the game state owns them and drops those that are over.
	const std::vector<std::unique_ptr<CCoalition>>& GetCoalitions() const { return m_Coalitions; }
	CCoalition* AddCoalition(std::unique_ptr<CCoalition> coalition);
	// The coalition leaves the game: its members no longer point at it, and it is deleted.
	void RemoveCoalition(const CCoalition* coalition);

	// The land-dominant and naval-dominant tags keep their country while it still holds the dominance, and
	// otherwise go to the first country that does; "---" when none does.
	void UpdateLandDominantTag();
	void UpdateNavalDominantTag();
	// The countries with the highest land and naval dominance values, prestige breaking ties and the earlier
	// country winning a full tie; "---" when no country beats the placeholder.
	const CCountryTag& GetLandStrongestTag() const { return m_LandStrongestTag; }
	const CCountryTag& GetNavalStrongestTag() const { return m_NavalStrongestTag; }
	void UpdateLandStrongestTag();
	void UpdateNavalStrongestTag();

	CCombatManager& GetCombatManager() { return m_CombatManager; }

	// As a game starts or a saved game resumes: the supply areas are built and settled once, their groups are due,
	// and every country's cached figures follow.
	void PrepareGameStart();
	// The passes of a new day, a new month (month passed clear when a new game begins) and a new year.
	void DailyUpdate();
	void MonthlyUpdate(bool monthPassed);
	void YearlyUpdate();

	// Ids of units and sub-units, {41, n}, drawn from a counter that starts at 1; safe from any thread.
	CIdPair NewUnitId();
	std::uint32_t GetNextUnitId() const { return m_NextUnitId.load(); }
	void SetNextUnitId(std::uint32_t next) { m_NextUnitId.store(next); }
	// A unit id read from a save is never drawn again: the counter moves past it.
	void RaiseNextUnitId(const CIdPair& id);
	// From any thread: the unit is deleted at the end of the hour's tick, once, if it still exists then.
	void QueueUnitDeletion(const CUnit& unit);
	// Whether the unit waits in the queue; main thread, while no worker queues.
	bool IsQueuedForDeletion(const CUnit& unit) const;
	// Deletes the units of the queue that still exist, in the order they were queued.
	void DeleteQueuedUnits();
	// Deletes the unit now: it leaves its fights, its country, its province and its navy, and a navy's armies go
	// before it. Main thread only.
	void RemoveUnit(CUnit* unit);
	// While a unit is being deleted.
	bool IsDeletingUnit() const { return m_DeletingUnit; }
	// A regiment or ship that left play is kept with its reason and date under its country; one of the garrison
	// template (or the default one), or of no country of the game, is deleted.
	void AddFallenSubUnit(CSubUnit* subUnit, int reason);
	// By country index.
	const std::vector<std::vector<std::unique_ptr<CSubUnit>>>& GetFallenSubUnits() const { return m_FallenSubUnits; }

	// The rebel risings of the game, in the order they rose.
	const std::vector<std::unique_ptr<CRebelFaction>>& GetRebelFactions() const { return m_RebelFactions; }
	void AddRebelFaction(std::unique_ptr<CRebelFaction> faction);
	// A new rising of the type in the province, which raises regiments there.
	CRebelFaction* CreateRebelFaction(CProvince& province, const CRebelType& type, int size);
	// The rising whose armies include the unit, and its type; null for none.
	const CRebelFaction* GetRebelFactionOfUnit(const CUnit& unit) const;
	const CRebelType* GetRebelTypeOfUnit(const CUnit& unit) const;
	// The first rising that holds the province or has an army there; null for none.
	CRebelFaction* GetRebelFactionInProvince(const CProvince& province) const;
	// The last rising of the type that fits the province by the type's area; null for none.
	CRebelFaction* FindRebelFaction(const CProvince& province, const CRebelType& type) const;
	// Appends the risings that matter to the tag's country, in order.
	void GetRebelFactionsFor(const CCountryTag& tag, std::vector<CRebelFaction*>& factions) const;

	// At the start of a game, on the host or in single play: the computer takes every country no player leads.
	void StartAI();
	// The computer leads the country from now on; on the host it gets a computer player when it has none.
	void HandOverToAI(const CCountryTag& tag);
	// Once a frame: the next fifth of the computer players (at least one) think in parallel; each runs once a day.
	void RunAIPass();
	// The rest of the day's pass at once: every computer player that has not had its turn of the day has it now.
	void FinishAIPass();
	const std::vector<std::unique_ptr<CAIController>>& GetAIControllers() const { return m_AIControllers; }
	// The next computer player of the day's pass; -1 until the first frame of the day.
	int GetAIPassPosition() const { return m_AIPassPosition; }
	// Every computer player has had its turn since the day began.
	bool IsAIPassComplete() const;

	// A number for code whose results need not agree between machines (the computer player's plans).
	int32_t GetUnsyncedRandom() { return m_UnsyncedRandom.Next(); }

	CGameplaySettings& GetGameplaySettings() { return m_GameplaySettings; }
	const CGameplaySettings& GetGameplaySettings() const { return m_GameplaySettings; }
	// After a start, a load or a change of the game's date: what follows is worked out again (the summed modifiers a
	// save did not bring, the monthly expense estimates, the map's season colours).
	void RefreshDerivedState();

	// A saved game: the game's date, id counters, flags, settings and random stream, the rebel factions, then
	// a block for every province by id and every country by tag (with its leaders and units), then the
	// diplomacy, the combats, the fired events, the wars, the statistics and the coalitions.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override;
	// Loads the text of a saved game (the file name is for messages), read where it lies. The whole text is
	// checked before anything changes, and the game is read back as it was if reading it in fails anyway:
	// false, with the reason, its key and line in error, leaves the running game as it was. A save larger
	// than a save may be is refused, and the program's stop request ends the load.
	bool LoadSaveGame(std::string_view text, const std::string& fileName, std::string& error);
	// Loads the save of that plain name from the save folder.
	bool LoadSaveGameFromFile(const std::string& name, std::string& error);
	// While the text of a saved game is read in: what follows from it is worked out once it is read whole.
	bool IsReadingSave() const { return m_Load != nullptr; }

	// The real seconds of a frame of the running game (never of a paused one). On the host, or in
	// single play, each time they add up to the current speed's threshold one "daily_tick" is posted
	// with this machine's checksum list; while a posted tick has not run yet, time only adds up. Before
	// the tick that begins a new day, the computer players that have not had their turn of the day yet
	// have it at once, so that the pass never holds a tick back.
	void AdvanceTime(float seconds);
	// The execution of "daily_tick" on every machine: the date moves one played hour on; the first hour
	// reports this machine's date to the host, compares the host's checksum list with this machine's and
	// rebuilds it. A game in a local session is compared with no other machine: unless the random log
	// wants the sums, its list only carries the random stream. With repeat set, hours follow until one
	// begins a new day.
	void HourlyTick(const std::vector<int32_t>& hostChecksums, bool repeat);

	// This machine's checksum list as the last tick rebuilt it.
	const std::vector<int32_t>& GetChecksumList() const { return m_Checksums; }
	// The sums of the game's state, then the synchronised random stream's draw count and seed. With the
	// random log on the sums are given one a country, one for the provinces and one for the rest.
	void BuildChecksumList(std::vector<int32_t>& list) const;
	// Writes the random stream's current draw count and seed into the own list (after a reseed).
	void SetChecksumRandomState();
	// Whether each tick's list carries the state's sums: only when another machine can compare them,
	// or the random log records them.
	bool IsStateChecksummed() const;
	// Whether the last comparison with the host's list found a difference; it stays so until a
	// comparison agrees again.
	bool IsOutOfSync() const { return m_OutOfSync; }

private:
	// What a load keeps track of while it reads.
	struct SLoad;
	// The state of the clock and of the comparison with the host, which a save does not hold.
	struct SRunningState;

	CGameState();
	~CGameState() override;

	// Empties the game, every province and country, and the leader database before a save is read in; the
	// id counters start at 1 again.
	void ClearForLoad();
	void ResetProvinces();
	// The wars go, the coalitions and agreements of the game before are let go.
	void ClearDiplomacy();
	// Steps of the tag change: the relations towards the old index move to the new one, and the identity the
	// old tag had passes to the object that now carries it.
	void MoveRelations(const CCountryTag& from, const CCountryTag& to);
	void PassOnIdentity(CCountry& continuing, CCountry& other);
	void ValidateCountryHistory(const CCountry& country, const std::string& date) const;
	// The next monarch, leader, rebel and unit ids: "monarch", "leader", "rebel" and "unit".
	void WriteIdCounters(CScriptWriter& writer) const;
	// "fired_events", an empty block when none has fired, and the candidate events and awaited choices, when there
	// are any.
	void WriteEventState(CScriptWriter& writer) const;
	void ReadIdCounter(CScriptReader& reader, int keyword);
	// Reads the text of a saved game into the emptied game; false with the first problem in error. A stoppable
	// read ends at the program's stop request.
	bool ReadSaveText(std::string_view text, const std::string& fileName, bool stoppable, std::string& error);
	SRunningState TakeRunningState() const;
	void RestoreRunningState(const SRunningState& state);
	void ReadProvinceOrCountry(CScriptReader& reader);
	// The running and the ended wars, and the coalitions when there are any: after the countries they link.
	void WriteWars(CScriptWriter& writer) const;
	void WriteCoalitions(CScriptWriter& writer) const;
	void ReadCoalitions(CScriptReader& reader);
	// A "sub_unit" block for every fallen regiment and ship, country by country.
	void WriteFallenSubUnits(CScriptWriter& writer) const;
	void ReadFallenSubUnit(CScriptReader& reader);
	// Whether a regiment or ship that left play is kept: one of a real template and of a country of the game.
	bool IsRemembered(const CSubUnit& subUnit) const;

	// One played hour; true when it began a new day. Only the first hour of a tick reports, compares
	// and rebuilds the checksums.
	bool RunHour(const std::vector<int32_t>* hostChecksums);
	// Moves the date one hour on, skipping the hours that are not played; true on a new day.
	bool AdvanceHour();
	void PostClientPing();
	// At the start of every hour, before the hour reads them, the countries whose cached figures went stale (by the
	// hour before, or a command since) rebuild them with their summed modifiers, in index order; a loaded game,
	// which has them fresh, does the same for the countries its save names stale.
	void RefreshStaleCountries();
	void CompareChecksums(const std::vector<int32_t>& hostChecksums);
	void ReportOutOfSync(const std::vector<int32_t>& hostChecksums) const;
	void ShowOutOfSync();

	// The daily steps of the countries: on the main thread in index order, then in parallel for those that own
	// provinces, whose results the main thread applies in index order.
	void RunCountryDays();
	void RunParallelCountryDays();
	// The monthly steps of the countries in index order. Each closes with the evaluation of its computer memory,
	// which the worker threads do after the loop, reading the countries whose turn came later as they were before
	// the month; a triggered modifier that reads computer memory keeps each evaluation at its country's turn.
	void RunCountryMonths(bool monthPassed);
	void FinishComputerMemories(const std::vector<CCountry*>& due, const std::vector<CFixedPoint>& strengthsBefore);
	// Steps of the day: the risings, the tutorial's answers, the end of the game.
	void UpdateRebelFactions();
	void CheckGameEnd();
	// The war ends in a white peace; the local player hears of it when both sides still had members.
	void EndWarWithWhitePeace(CWar& war);
	void AnnounceWhitePeace(const std::vector<CCountryTag>& attackers, const std::vector<CCountryTag>& defenders,
		bool playerAttacked, bool playerDefended);
	// The country with the best value, the placeholder counting first; prestige breaks ties.
	CCountryTag FindStrongest(int (*value)(const CCountry&)) const;
	void UpdateDominantTag(CCountryTag& tag, bool (*holds)(const CCountry&));
	// Creates the computer player of the country at the index and hands it over.
	void AddAIController(int index);
	// Shuts down and frees the computer player of the country at the index, if it has one (true then): a player
	// leads it now.
	bool DropAIController(int index);
	// Shuts down and frees the computer player at that place of the list, which the country (when given) lets go.
	void EraseAIController(std::size_t position, CCountry* country);
	// After a tag change each computer player follows its country: the country gets a computer player of its new
	// tag, which builds its plans afresh from what the country holds.
	void MoveAIControllers(CCountry& continuing, CCountry& other);
	void ClearRunningGame();

	CList<CPlayerInfo> m_Players;
	bool m_PlayersChanged = false;
	CFlags m_GlobalFlags;
	std::set<int> m_FiredEvents;
	CList<CUnit*> m_ChangedUnits;
	// Seeded from the clock: its numbers differ between machines.
	CMersenneTwister m_UnsyncedRandom;
	std::vector<CProvince*> m_Provinces;
	std::vector<CCountry*> m_Countries;
	// One per country index: CONTROLLER_AI, CONTROLLER_LOCAL_PLAYER or CONTROLLER_REMOTE_PLAYER.
	std::vector<int> m_Controllers;
	CCountryTag m_LandDominantTag;
	CCountryTag m_NavalDominantTag;
	CDate m_Date = CDate::InitNull();
	CDate m_StartDate = CDate::InitNull();
	float m_TimeAccumulator = 0.0f;
	CIdlerServices* m_Idler = nullptr;
	mutable CNullIdlerServices m_NullIdler;
	int m_Speed = MIN_SPEED;
	// A tick this machine posted that has not run here yet.
	bool m_TickPosted = false;
	CCountryTag m_PlayerTag;
	std::vector<int32_t> m_Checksums;
	CLedgerStatistics m_IncomeStatistics;
	CLedgerStatistics m_NationSizeStatistics;
	// The out-of-sync popup has been shown in this game.
	bool m_OutOfSyncShown = false;
	bool m_OutOfSync = false;
	bool m_LoadedFromSave = false;
	bool m_Tutorial = false;
	int m_TutorialChapter = 0;
	bool m_AIView = false;
	bool m_GameRunning = false;

	std::vector<std::unique_ptr<CWar>> m_ActiveWars;
	std::vector<std::unique_ptr<CWar>> m_PreviousWars;
	std::vector<std::unique_ptr<CCoalition>> m_Coalitions;
	CCountryTag m_LandStrongestTag;
	CCountryTag m_NavalStrongestTag;
	CCombatManager m_CombatManager;
	// The parallel country pass splits the countries into chunks of count / divisor; with the random log on it
	// runs as one chunk for good, so that the logged order is the same on every machine.
	int m_WorkerChunkDivisor = 8;
	CGameplaySettings m_GameplaySettings;
	// Set while a saved game is read in.
	SLoad* m_Load = nullptr;
	std::atomic<std::uint32_t> m_NextUnitId{1};
	// Ids, not pointers: a unit queued twice, or deleted meanwhile, is found (or not) when the queue drains.
	struct SUnitDeletionQueue;
	std::unique_ptr<SUnitDeletionQueue> m_UnitDeletions;
	bool m_DeletingUnit = false;
	std::vector<std::vector<std::unique_ptr<CSubUnit>>> m_FallenSubUnits;
	std::vector<std::unique_ptr<CRebelFaction>> m_RebelFactions;
	std::vector<std::unique_ptr<CAIController>> m_AIControllers;
	// Set on the host once StartAI has handed the computer its countries; a seat changing hands after that changes
	// the computer players with it.
	bool m_AIStarted = false;
	int m_AIPassPosition = 0;
	std::unique_ptr<CDiplomacy> m_Diplomacy;
};

// The localised names of the countries: "A", "A and B", "A ,B and C".
std::string FormatCountryNameList(const std::vector<CCountryTag>& tags);
