// A country of the game: its tag and everything it owns, knows and decides. Read from its country file at
// start-up and from its block of a saved game, and written as that block.
#pragma once

#include "ai/CountryAI.h"
#include "core/Date.h"
#include "core/FixedPoint.h"
#include "country/CountryTag.h"
#include "country/EnvoyPool.h"
#include "country/Ledger.h"
#include "country/Monarch.h"
#include "country/RallyPoint.h"
#include "country/UnitGraphics.h"
#include "diplomacy/Relation.h"
#include "gamestate/MessageAction.h"
#include "gamestate/MessageParameterList.h"
#include "graphics/Color.h"
#include "military/UnitList.h"
#include "rules/Flags.h"
#include "rules/KeyValueRecords.h"
#include "rules/Modifier.h"
#include "rules/NamedModifier.h"
#include "rules/RuleSet.h"
#include "rules/TimedModifier.h"
#include "rules/Variables.h"
#include "script/Persistent.h"
#include "script/WrittenSumCache.h"
#include "triggers/AndTrigger.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CAIController;
class CDiplomaticAction;
class CArea;
class CAreaGroup;
class CBrigade;
class CBuilding;
class CCoalition;
class CConstruction;
class CCountryHistoryEntry;
class CCulture;
class CHistoryEntry;
class CountryHistory;
class CCultureGroup;
class CGovernment;
class CIdea;
class CIdeaGroup;
class CLeader;
class CLoan;
class CMessageValue;
class CProvince;
class CSubUnit;
class CTriggeredModifier;
class CUnit;
class CWar;

class CCountry : public CPersistent
{
public:
	static constexpr int DEFAULT_LOAN_SIZE = 6;
	static constexpr int MAX_LOAN_SIZE = 100;
	static constexpr int COLOR_SLOT_COUNT = 3;
	// A country may always hold this many bank loans.
	static constexpr int MIN_MAX_LOANS = 3;

	// What the month's end does for a country in debt.
	enum EDebtAction : int
	{
		DEBT_NONE,
		DEBT_TAKE_BANK_LOAN,
		DEBT_GO_BANKRUPT,
	};

	// The dominance the country held at its last count.
	struct SDominance
	{
		bool land = false;
		bool naval = false;
		CFixedPoint landShare;
		CFixedPoint navalShare;
		CFixedPoint overallShare;
	};

	// A country of no government and no ruler, with one envoy pool of diplomats and an empty ledger.
	explicit CCountry(const CCountryTag& tag);
	~CCountry() override;
	CCountry(const CCountry&) = delete;
	CCountry& operator=(const CCountry&) = delete;

	// The country's block of a saved game.
	void WriteMembers(CScriptWriter& writer) const override;
	// One statement of a country file or of a saved block.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// A country whose file named no graphical culture draws its units with "latingfx"; the recruits in its provinces
	// choose among the rally points read.
	void PostRead() override;

	// Returns every value a game changes to its empty state and deletes the units; what the country file gave
	// (colours, names, graphics, revolt conditions, historical ideas and friends) stays.
	void Reset();

	const CCountryTag& GetTag() const { return m_Tag; }
	// The localised name of the country's tag.
	const std::string& GetName() const { return m_Tag.GetName(); }

	// Money: income adds to the treasury, an expense takes from it (a negative one refunds); both are booked.
	void AddIncome(int category, CFixedPoint amount);
	void AddExpense(int category, CFixedPoint amount);
	CFixedPoint GetTreasury() const { return m_Treasury; }
	// Returns the change, below 0 for a loss.
	CFixedPoint SetTreasury(CFixedPoint treasury);
	CFixedPoint GetEstimatedMonthlyIncome() const { return m_EstimatedMonthlyIncome; }
	// A month has closed since the game began: it leaves an estimated income of at least 0.001, never 0.
	bool HasClosedMonth() const { return m_EstimatedMonthlyIncome != CFixedPoint(); }
	// Last month's maintenance, interest, subsidies, coalition payments and tribute.
	CFixedPoint GetEstimatedMonthlyExpenses() const { return m_EstimatedMonthlyExpenses; }
	// Works the estimate out again from the ledger's record of last month (a loaded game does).
	void EstimateMonthlyExpenses();
	void SetEstimatedMonthlyIncome(CFixedPoint income) { m_EstimatedMonthlyIncome = income; }
	// The base of the country's income: base tax and tax income modifier of every province it owns and controls,
	// and half its vassals' income bases.
	CFixedPoint GetIncomeBase() const;
	CLedger& GetLedger() { return m_Ledger; }
	const CLedger& GetLedger() const { return m_Ledger; }
	// Last month's tax, tribute, subsidies and harbour fees less its maintenance, interest and war subsidies.
	CFixedPoint GetMonthlyBalance() const;
	// The books' year ends.
	void RollOverBudgetYear() { m_Ledger.YearlyUpdate(); }

	int GetLoanSize() const { return m_LoanSize; }
	void SetLoanSize(int size) { m_LoanSize = size; }
	const std::vector<std::unique_ptr<CLoan>>& GetLoans() const { return m_Loans; }
	void AddLoan(std::unique_ptr<CLoan> loan);
	// Takes the loan out of the list and hands it over; null when the country does not owe it.
	std::unique_ptr<CLoan> TakeLoan(const CLoan* loan);
	// The loan is in the country's list.
	bool OwesLoan(const CLoan* loan) const;
	int GetCancelledLoans() const { return m_CancelledLoans; }
	void IncrementCancelledLoans() { ++m_CancelledLoans; }
	const CDate& GetLastBankrupt() const { return m_LastBankrupt; }
	// The yearly interest of a new bank loan in percent: 4 + the "interest" modifier, at least 1.
	CFixedPoint GetLoanInterest() const;
	// The income a new bank loan's sum is measured against: the estimated monthly income, and before any month has
	// closed (the estimate is 0) the tax and tribute this month's pass is going to book.
	CFixedPoint GetLoanIncome() const;
	// The tax of the provinces the country owns and controls and its vassals' tribute, as the month's pass books them.
	CFixedPoint GetProjectedMonthlyIncome() const;
	// The sum of a new bank loan: the loan size x the loan income in whole money units, at least 1.
	int GetLoanAmount() const;
	// How many bank loans the country may hold: one more than the estimated monthly income pays the monthly interest
	// of a new loan, and at least three; three before any month has closed, while the income is only projected.
	int GetMaxLoans() const;
	// The bank loans held.
	int GetNumActiveLoans() const;
	bool CanTakeLoan() const { return GetNumActiveLoans() < GetMaxLoans(); }
	// Deletes every loan from the lender of that index.
	void RemoveLoansFrom(int lenderIndex);
	// The month's interest of every loan: booked as this country's expense and a lending country's income. A bank
	// loan's interest follows the country's interest modifier anew each month.
	void ChargeLoanInterest();
	// Marks every loan whose expiry date has come and that was not marked yet, and returns them in list order, so
	// that each is handled once.
	std::vector<CLoan*> MarkDueLoans();
	// The loans that fell due today: the local player is asked in a dialog; a country of the computer writes off
	// a bank loan, and the host posts the repayment or the cancellation of another country's loan.
	void HandleDueLoans();
	// Whether the computer, leading the country, repays another country's loan that fell due rather than cancel
	// it: when the treasury holds twice its amount, or more than its amount when the country likes the lender (a
	// relation above 0). A due bank loan it writes off.
	bool ShouldRepayDueLoan(const CLoan& loan) const;
	// At the month's end a country that owns provinces and whose treasury is below 0 borrows from the bank, or at
	// its loan limit goes bankrupt; the rebels never do.
	EDebtAction GetDebtAction() const;
	// The country fails its creditors: every loan is gone, prestige changes by BANKRUPCY_PRESTIGE_COST, the
	// bankruptcy modifier applies for BANKRUPCY_YEARS and the treasury restarts at 5.
	void GoBankrupt();

	CFixedPoint GetPrestige() const { return m_Prestige; }
	CFixedPoint GetPrecisePrestige() const { return m_PrecisePrestige; }
	// Prestige is kept a hundred times finer than it shows; both keep the two in step.
	void AddPrestige(CFixedPoint value);
	void SetPrecisePrestige(CFixedPoint value);
	CFixedPoint GetWarExhaustion() const { return m_WarExhaustion; }
	// The war-exhaustion modifier the country keeps scaled by its war exhaustion, as of the last update.
	const CNamedModifier& GetWarExhaustionEffect() const { return m_WarExhaustionModifier; }
	// Adds and keeps war exhaustion from 0 to the "max_war_exhaustion" modifier.
	void AddWarExhaustion(CFixedPoint delta);
	CFixedPoint GetIdeaPoints() const { return m_IdeaPoints; }
	// Adds idea points; the result never goes below 0.
	void AddIdeaPoints(CFixedPoint delta);
	bool HasConvertFlag() const { return m_Convert; }
	const CDate& GetLastElection() const { return m_LastElection; }
	const CDate& GetLastRebelAcceptance() const { return m_LastRebelAcceptance; }
	const std::vector<CEnvoyPool>& GetEnvoyPools() const { return m_EnvoyPools; }
	const std::vector<CTimedModifier>& GetTimedModifiers() const { return m_TimedModifiers; }

	CFixedPoint GetManpower() const { return m_Manpower; }
	// Never below 0; books the change in the ledger's manpower figures.
	void SetManpower(CFixedPoint manpower);
	// Both book the change; neither keeps manpower from going below 0, so callers test it first.
	void AddManpower(CFixedPoint delta);
	void SpendManpower(CFixedPoint amount);
	// The manpower spent since the game began.
	CFixedPoint GetManpowerSpent() const { return m_ManpowerSpent; }
	// Men come back from the fallen: the casualties x "casualty_trickleback" join the manpower, and the
	// casualties count towards war exhaustion.
	void AddTricklebackManpower(int casualties);
	// The monthly gain of the manpower pool, up to the maximum.
	void GainMonthlyManpower();
	// Men lost since war exhaustion was last charged for losses.
	int GetAccumulatedCasualties() const { return m_AccumulatedCasualties; }
	CFixedPoint GetMaxManpower() const { return m_MaxManpower; }
	// The yearly manpower of the provinces the country owns and controls plus 1000 x "global_manpower", at least 1.
	void UpdateMaxManpower();
	// A twelfth of that sum, without the lower bound.
	CFixedPoint GetMonthlyManpowerGain() const;
	// The provinces' own manpower in whole numbers, over the provinces the country owns and controls.
	int GetOwnedControlledManpower() const;

	// What a brigade costs to raise: its definition's cost for its size (thousands of men, or ships) over the
	// land or naval divider, with the cost modifiers (and the province's when one is given) when asked, at least 1.
	CFixedPoint GetBrigadeCost(const CBrigade& brigade, const CProvince* province, bool withModifiers) const;
	// A month's upkeep: the cost without a province x the definition's maintenance x the maintenance define.
	CFixedPoint GetBrigadeUpkeep(const CBrigade& brigade, bool withModifiers) const;
	// The manpower a brigade takes: the definition's manpower cost for each man or ship.
	CFixedPoint GetBrigadeManpowerCost(const CBrigade& brigade) const;
	// Whole days to raise a brigade, sped up by the recruitment modifiers when asked; at least 1.
	int GetBrigadeBuildTime(const CBrigade& brigade, const CProvince* province, bool withModifiers) const;
	// The country owns and controls the province, has the manpower and the money, no battle is fought there and
	// a naval brigade finds a harbour.
	bool CanBuildBrigade(const CProvince& province, const CBrigade& brigade) const;
	// The building's cost x (1 + "build_cost"); never below 0, so that no building pays its builder.
	CFixedPoint GetBuildingCost(const CBuilding& building) const;
	// The building's days; the country does not change them.
	int GetBuildingTime(const CBuilding& building) const;
	// The morale modifiers, never below 0.5, and their breakdowns.
	CFixedPoint GetLandMorale() const;
	CFixedPoint GetNavalMorale() const;
	std::string GetLandMoraleText() const;
	std::string GetNavalMoraleText() const;
	// 1 + the "range" modifier.
	CFixedPoint GetNavalRangeFactor() const;

	// Over the owned provinces: base tax x (1 + "global_tax_modifier" + the province's "local_tax_modifier").
	CFixedPoint GetTaxIncome() const;
	// Over the provinces the country owns and controls: base tax + the province's "tax_income"; and half the tax
	// base of each vassal.
	CFixedPoint GetTaxBase() const;
	// The provinces' tax income over the provinces the country owns and controls.
	CFixedPoint GetProvinceTaxIncome() const;
	// The tribute the country's vassals pay it in a month: a share of each vassal's provinces' tax income.
	CFixedPoint GetVassalTribute() const;

	CFlags& GetFlags() { return m_Flags; }
	CFlags& GetHiddenFlags() { return m_HiddenFlags; }
	CVariables& GetVariables() { return m_Variables; }

	int GetCapital() const { return m_Capital; }
	// Appends the best owned and controlled ports as naval bases until the list holds the number of bases the
	// warships call for (one for each 40, 1 to 10), or no port scores above 0.
	void ChooseNavalBases(std::vector<int>& bases, int warships) const;
	// A province the game does not have makes no capital (0).
	// With withHistory the change is also recorded in the country's history at the game's date.
	void SetCapital(int province, bool withHistory = false);
	// The first capital the history names, at its top or inside a dated block; the current capital without one.
	int GetHistoricalCapital() const;
	// The country and what refers to it take the new tag: its units, its owned and controlled provinces (dated as
	// their history names this country) and cores of the new tag on its cores.
	void ChangeTag(const CCountryTag& tag);
	// The provinces the country owns, kept by the provinces as their owner changes.
	const std::vector<int>& GetOwnedProvinces() const { return m_OwnedProvinces; }
	int GetNumOwnedProvinces() const { return static_cast<int>(m_OwnedProvinces.size()); }
	void AddOwnedProvince(int province);
	void RemoveOwnedProvince(int province);
	// The provinces on which the country has a core, kept by the provinces as cores come and go.
	const std::vector<int>& GetCoreProvinces() const { return m_CoreProvinces; }
	void AddCoreProvince(int province);
	// The countries that own a province next to one of this country's.
	const std::vector<CCountryTag>& GetNeighbours() const { return m_Neighbours; }
	void AddNeighbour(const CCountryTag& tag);
	const std::vector<int>& GetTemporaryClaims() const { return m_TemporaryClaims; }
	const std::vector<int>& GetLandDominanceObjectives() const { return m_LandDominanceObjectives; }
	const std::vector<int>& GetNavalDominanceObjectives() const { return m_NavalDominanceObjectives; }

	// The culture of the country's people, "noculture" when it has none; the other cultures it accepts as its
	// own; the culture group it unites, the default group when none.
	const CCulture* GetPrimaryCulture() const { return m_PrimaryCulture; }
	const std::vector<const CCulture*>& GetAcceptedCultures() const { return m_AcceptedCultures; }
	bool IsAcceptedCulture(const CCulture* culture) const;
	const CCultureGroup* GetCultureGroupUnion() const { return m_CultureGroupUnion; }
	// The default group ends the union; null is never stored.
	void SetCultureGroupUnion(const CCultureGroup* group)
	{
		if (group != nullptr)
			m_CultureGroupUnion = group;
	}
	// Null puts back "noculture".
	// With withHistory these changes are also recorded in the country's history at the game's date.
	void SetPrimaryCulture(const CCulture* culture, bool withHistory = false);
	// A culture is accepted once; null and "noculture" are never accepted.
	void AddAcceptedCulture(const CCulture* culture, bool withHistory = false);
	void RemoveAcceptedCulture(const CCulture* culture, bool withHistory = false);

	// Owned provinces that hold the building (or a higher one of its chain), and constructions of it in them;
	// 0 for the placeholder or a building the counts have not reached.
	int GetNumProvincesWithBuilding(const CBuilding& building) const;
	int GetNumBuildingsUnderConstruction(const CBuilding& building) const;
	// Kept by the provinces as buildings come and go and their owners change, and by the construction queues.
	void AddBuildingCount(const CBuilding& building);
	void RemoveBuildingCount(const CBuilding& building);
	void AddBuildingConstructionCount(const CBuilding& building);
	void RemoveBuildingConstructionCount(const CBuilding& building);

	const CGovernment* GetGovernment() const { return m_Government; }
	// With withHistory the change is also recorded in the country's history at the game's date.
	void SetGovernment(const CGovernment* government, bool withHistory = false);
	// The government's name for the country.
	std::string GetGovernmentName() const;
	// A government whose rulers serve a term holds an election once the term since the last one has passed,
	// for a country that owns provinces.
	void HoldElection();
	// The real ruler, or the "No Ruler" placeholder.
	const CMonarch& GetMonarch() const;
	// The succession: the old ruler retires, the new one (without one, a ruler drawn at random) takes the throne
	// and clears the "convert" flag, and the news goes out; with withHistory the ruler is recorded in the country's
	// history at the game's date.
	void SetMonarch(std::unique_ptr<CMonarch> monarch, bool withHistory = false);
	// The rulers the history of the country dates on the game's day, after the game's start date, take the throne
	// in turn, each with the news of a succession.
	void TakeDatedRulers();
	// Installs the ruler as it stands, without news; null puts the placeholder back.
	void SetMonarchValue(std::unique_ptr<CMonarch> monarch, bool clearConvert);
	// A real ruler joins the previous monarchs.
	void RetireMonarch();
	const std::vector<std::unique_ptr<CMonarch>>& GetPreviousMonarchs() const { return m_PreviousMonarchs; }
	// Appends unless a monarch of the same id is there already.
	void AddPreviousMonarch(std::unique_ptr<CMonarch> monarch);
	void ClearPreviousMonarchs();
	// The government's title for the ruler, by the ruler's sex.
	std::string GetRulerTitle() const;

	// The generals and admirals serving the country; the leader database owns them.
	const std::vector<CLeader*>& GetLeaders() const { return m_Leaders; }
	// Takes the leader into service. A leader from the history arrives quietly; otherwise, when announce is set,
	// the local player hears of the arrival in a running game.
	void AddLeader(CLeader* leader, bool record, bool announce);
	void RemoveLeader(const CLeader* leader);
	// The leader is about to be deleted: it leaves the service and every ruler of the country it led as.
	void ForgetLeader(const CLeader* leader);

	// The summed modifier: everything that acts on the country, by modifier key, with its sources.
	const CModifier& GetModifier() const { return m_Modifier; }
	// Whether the sum is the one a saved game held, which this game has not rebuilt yet.
	bool IsModifierFromSave() const { return m_ModifierFromSave; }
	// Whether the dominance is the standing a saved game held, which this game has not counted again yet.
	bool IsDominanceFromSave() const { return m_DominanceFromSave; }
	CModifier& GetModifier() { return m_Modifier; }
	CRuleSet& GetRuleSet() { return m_RuleSet; }
	const CRuleSet& GetRuleSet() const { return m_RuleSet; }
	// Whether an adopted idea grants the ability (an EIdeaAbility bit).
	bool HasIdeaAbility(int ability) const { return (m_IdeaAbilities & ability) != 0; }
	// Rebuilds the summed modifier from the base values, the government, the ideas, the controlled provinces,
	// bankruptcy, war or peace, war exhaustion, loans, the timed modifiers (dropping those that expired), the
	// triggered modifiers in force, the minimum of one diplomat, the difficulty, dominance and the ruler. Nothing
	// while a saved game is read: its load takes the saved sum or rebuilds it at the end. With from snapshot set,
	// the caller vouches that the province snapshot is current (see TakeProvinceSnapshot).
	void UpdateModifiers(bool fromSnapshot = false);
	// The triggered modifiers in force, in the order they came into force.
	const std::vector<const CTriggeredModifier*>& GetTriggeredModifiers() const { return m_TriggeredModifiers; }
	// Takes up, in the data's order, the triggered modifiers whose conditions now hold, then drops those whose
	// conditions no longer hold; the local player hears of each. The caller rebuilds the summed modifier.
	void UpdateTriggeredModifiers();
	// Adds the named modifier for the days (below 0: for good) and rebuilds the modifier and the maximum manpower.
	// A name the data does not define is logged and adds nothing.
	void AddCountryModifier(const std::string& name, int days);
	// Removes every timed entry of the modifier and rebuilds.
	void RemoveCountryModifier(const CNamedModifier* modifier);
	bool HasCountryModifier(const CNamedModifier* modifier) const;
	// Adopts the idea when it is the next of its group; the modifier is rebuilt by the caller.
	// With withHistory the adoption is also recorded in the country's history at the game's date.
	void AddIdea(const CIdea* idea, bool withHistory = false);
	// The points an idea is paid with; never below 0.
	void SetIdeaPoints(CFixedPoint points);

	// The adopted idea groups with their levels.
	const std::vector<std::pair<const CIdeaGroup*, int>>& GetIdeaGroups() const { return m_IdeaGroups; }
	// The sum of the levels of the adopted groups.
	int GetIdeaCount() const;
	const std::vector<const CIdea*>& GetHistoricalIdeas() const { return m_HistoricalIdeas; }
	// Looks up the idea names the country file gave; a name that is no idea is logged with its file.
	void ResolveHistoricalIdeas();

	const std::vector<CCountryTag>& GetHistoricalFriends() const { return m_HistoricalFriends; }
	// Appends without a test for doubles; removes the first friend of the tag's index.
	void AddHistoricalFriend(const CCountryTag& tag) { m_HistoricalFriends.push_back(tag); }
	void RemoveHistoricalFriend(const CCountryTag& tag);
	bool IsHistoricalFriend(int index) const;
	// The decisions the country's history says it took.
	const std::vector<std::string>& GetHistoryDecisions() const { return m_HistoryDecisions; }
	void AddHistoryDecision(const std::string& name) { m_HistoryDecisions.push_back(name); }
	void RemoveHistoryDecision(const std::string& name);
	// The last of the previous monarchs goes again, as undoing a succession of the history asks.
	void DropLastPreviousMonarch();

	// The country's own history root: the blocks the history database handed over when the game started, and
	// the changes recorded since.
	CountryHistory& GetHistory() { return *m_History; }
	// Takes over the history of another country object (a change of tag); the old root is given in exchange.
	void SwapHistory(CCountry& other) { std::swap(m_History, other.m_History); }
	// The country goes on under another tag: it, its units and the computer's memory of it carry the tag from now on.
	void RetagPossessions(const CCountryTag& tag);
	// The two countries exchange their map colours.
	void SwapColors(CCountry& other);
	// Records a change the game made at the date: into the last date block when it has that date, else a new one.
	void AddHistoryEntry(CHistoryEntry* entry, const CDate& date);
	// Looks the historical friends up again by the names read, once every country of the database is there.
	void ResolveHistoricalFriends();
	const std::vector<CTagDate>& GetFogRemovals() const { return m_FogRemovals; }
	// The tag's country sees through the fog over this country for the months from today: its grant is
	// renewed from today, or a new one is added.
	void LiftFogOfWar(const CCountryTag& tag, int months);

	const CColor& GetColor() const { return m_Color; }
	bool HasColor() const { return m_HasColor; }
	const CColor& GetColorSlot(int slot) const { return m_ColorSlots[static_cast<std::size_t>(slot)]; }
	void SetColorSlot(int slot, const CColor& color) { m_ColorSlots[static_cast<std::size_t>(slot)] = color; }
	// Reads a colour block (three or four numbers; numbers above 1 are taken as parts of 255); a colour that
	// is not a block or not well formed leaves the one there was.
	static bool ReadColor(CScriptReader& reader, CColor& out);
	// Makes the keys of the kept figures keywords (CGameState::RegisterSavedKeywords): the state's writers run on
	// worker threads and must find every keyword they write already there.
	static void RegisterKeptFigureKeywords();

	// The name of a graphical culture type the list holds; "latingfx" when the country file named none it knows.
	const std::string& GetGraphicalCulture() const { return m_GraphicalCulture; }
	const std::vector<std::string>& GetArmyNames() const { return m_ArmyNames; }
	const std::vector<std::string>& GetFleetNames() const { return m_FleetNames; }
	const std::vector<std::string>& GetShipNames() const { return m_ShipNames; }

	// Fills the unit graphics table from the entity types the lookup knows.
	void BuildUnitGraphics(const CUnitGraphics::EntityTypeLookup& entityTypes);
	const CUnitGraphics& GetUnitGraphics() const { return m_UnitGraphics; }

	// The conditions under which the country's provinces revolt; empty, they hold always.
	const CAndTrigger& GetRevoltTrigger() const { return m_RevoltTrigger; }
	CAndTrigger& GetRevoltTrigger() { return m_RevoltTrigger; }

	// "---" when the country is nobody's vassal.
	const CCountryTag& GetOverlordTag() const { return m_Overlord; }
	void SetOverlordTag(const CCountryTag& overlord) { m_Overlord = overlord; }
	// The overlord follows the vassal agreements: the first country of the one that makes this country its vassal.
	void UpdateOverlord();
	// The coalition the country belongs to, or null.
	CCoalition* GetCoalition() const { return m_Coalition; }
	void SetCoalition(CCoalition* coalition) { m_Coalition = coalition; }
	// Whether the country is at war with any other, as the war-state update keeps it.
	bool IsAtWar() const { return m_AtWar; }
	void SetAtWar(bool atWar) { m_AtWar = atWar; }
	// Until the define BANKRUPCY_YEARS have passed since the last bankruptcy.
	bool IsBankrupt() const;

	// The computer player's live memory of the country; every country has one, whoever leads it.
	CCountryAI& GetCountryAI() { return m_AI; }
	const CCountryAI& GetCountryAI() const { return m_AI; }
	// The scripted part of the memory that every evaluation starts from ("add_ai_strategy" adds to it).
	CCountryAI& GetAIHardStrategy() { return m_AIHardStrategy; }
	const CCountryAI& GetAIHardStrategy() const { return m_AIHardStrategy; }
	// Merges a scripted memory block into the hard strategy, takes its personality when it has one, and
	// evaluates the live memory again.
	void AddAIStrategy(const CCountryAI& strategy);
	// A new ruler or government changes the computer's view of the world while a game runs.
	void ReevaluateAI();

	// The country's armies and navies, which it owns.
	CUnitList& GetUnits() { return m_Units; }
	const CUnitList& GetUnits() const { return m_Units; }
	// Takes the unit in, in the order of the units' ids, and gives it the country (its regiments and ships too).
	void AddUnit(CUnit* unit);
	// Takes the unit in as it stands, in the order of the units' ids, as the reader of a saved block does.
	void AppendUnit(CUnit* unit);
	// Gives the unit up; it is not deleted.
	void RemoveUnit(CUnit* unit);
	// Deletes every unit of the country; each leaves its province first.
	void DeleteUnits();
	// Whether a port of the country lies close enough to the province by sea: the range, times 1 + its "range"
	// modifier and halved for waters that touch no land, reaches the sailing distance from one of its owned,
	// self-controlled, unblockaded port cities.
	bool IsInNavalRange(const CProvince& province, CFixedPoint range) const;
	// How far supply travels by sea from the source to the target: through the best port of the source's supply area
	// when the source is inland, to the best owned port of the target's area when the target is inland, or through
	// an own neighbouring province's port when nobody owns the target. 2000 when no way is found.
	CFixedPoint GetSupplyDistance(const CProvince& source, const CProvince& target) const;

	// Whether unit orders may be given: a unit out of combat may disband; a regiment or ship may move into a unit of
	// its kind out of combat, from a unit out of combat in the same province; a navy at rest with more than one
	// ship may detach a blockade; units may merge when two or more stand out of combat and retreat in one province,
	// and act when none is in combat.
	bool CanDisbandUnit(const CUnit& unit) const;
	bool CanTransferSubUnit(const CSubUnit& subUnit, const CUnit& unit) const;
	bool CanDetachBlockade(const CUnit& unit) const;
	bool AreUnitsTogether(const std::vector<const CUnit*>& units) const;
	bool AreUnitsFree(const std::vector<const CUnit*>& units) const;
	// Whether the country has a unit that can serve in an expeditionary force: HasUnitAt, some unit holds
	// regiments or ships of its own country or of the other (what a request for a force needs); HasUnitAt2, some
	// unit holds regiments or ships of the other (what a return, or a war between the two, hands back).
	bool HasUnitAt(const CCountryTag& other) const;
	bool HasUnitAt2(const CCountryTag& other) const;
	// Why the unit may not scorch the earth where it stands, tested in this order; SCORCH_ALLOWED when it may.
	enum EScorchEarthRefusal : int
	{
		SCORCH_ALLOWED = 0,
		SCORCH_NO_IDEA = 1,
		SCORCH_ALREADY_SCORCHED = 2,
		SCORCH_NOT_OWN_LAND = 3,
		SCORCH_AT_PEACE = 4,
		SCORCH_RETREATING = 5,
	};
	int CanScorchEarth(const CUnit& unit) const;

	// The day's supply: every unit uses a day's worth; an army takes what it lacks from the supply area it stands in
	// when the country has access to the area's controller, a navy is fed in port or within naval supply range.
	void ResupplyUnits();

	// The name of a new army or navy raised in the province: the first of the country's army or fleet names that
	// no unit of the country bears, else the first free numbered "ARMY_NAME" or "NAVY_NAME".
	std::string GetNewUnitName(bool navy, const CProvince& province) const;
	// The name of a new regiment (numbered, free among the regiments of the armies; a rebel's names its home) or
	// ship (a ship name no ship of the navies bears, else a province's, else the brigade's).
	std::string GetNewRegimentName(const CBrigade& brigade, const CProvince& province, bool rebel) const;
	// The order-of-battle file of the country history ("oob"); empty for none.
	const std::string& GetOrderOfBattleFile() const { return m_OrderOfBattleFile; }
	void SetOrderOfBattleFile(const std::string& file) { m_OrderOfBattleFile = file; }
	// A new game's starting armies, navies and leaders from the order-of-battle file, every regiment at full
	// strength; nothing for a country that owns no province, unless it is the rebels.
	void LoadOrderOfBattle();

	// The places where new units gather, each known by its province and its naval flag.
	const std::vector<CRallyPoint>& GetRallyPoints() const { return m_RallyPoints; }
	CRallyPoint* FindRallyPoint(int province, bool naval);
	// A rally point there keeps its place and takes the merge flag; otherwise a new one is appended.
	void SetRallyPoint(int province, bool naval, bool merge);
	// True when the rally point was there.
	bool RemoveRallyPoint(int province, bool naval);
	// Every naval, or every land, rally point goes.
	void RemoveRallyPointsOfKind(bool naval);
	// The rally point of the kind that the cheapest land route from the province reaches, the first on equal
	// costs; -1 for none. The cost (in thousandths) is that route's, the largest int when none is reachable.
	int FindNearestRallyPoint(bool naval, const CProvince& province, int& cost) const;
	// A military construction takes the rally point of its kind cheapest to reach (ships by sea, regiments by
	// land) and keeps the route there; without a reachable one it keeps none and stays. Any other item is left.
	void AssignRallyPoint(CConstruction& item) const;
	// The country's recruits in every province choose again after the rally points changed.
	void AssignRallyPoints();

	// Refills and returns the parameters every message about the country names: the ruler, the country and
	// the ruler's title.
	const CMessageParameterList& GetMessageParameters();
	// The go-to of news about the country: centres the map on its capital, when it has one. Keeps a popup open.
	bool GotoMessageCountryCapital(const CMessageValue& message) const;

	// The provinces the country controls, kept by the provinces as their controller changes.
	const std::vector<int>& GetControlledProvinces() const { return m_ControlledProvinces; }
	void AddControlledProvince(int province);
	void RemoveControlledProvince(int province);
	// The supply areas the country controls, in the order they were made; the areas are not owned here.
	const std::vector<CArea*>& GetAreas() const { return m_Areas; }
	// Appends the area unless it is listed.
	void AddArea(CArea* area);
	void RemoveArea(CArea* area);
	void ClearAreas() { m_Areas.clear(); }
	// The area groups that hold one of the country's areas, each once; the groups are not owned here.
	const std::vector<CAreaGroup*>& GetAreaGroups() const { return m_AreaGroups; }
	void AddProvinceMark(CAreaGroup* group);
	void RemoveProvinceMark(CAreaGroup* group);
	void ClearProvinceMarks() { m_AreaGroups.clear(); }
	void RemoveCoreProvince(int province);
	// Temporary claims, each province once.
	void AddTempClaim(int province);
	void RemoveTempClaim(int province);
	bool HasTempClaim(int province) const;
	// Owned provinces that are cities, and owned provinces the rebels control.
	int GetNumCities() const;
	int GetNumRebelProvinces() const;
	// Owned provinces with a port, and owned provinces that are the country's own cores.
	int GetNumTotalPorts() const;
	int GetNumOwnedCores() const;
	// The countries that own a province and have this country as their overlord; "XXX" and the rebels never
	// count.
	int GetNumVassals() const;
	// The leaders of the type serving the country: CLeader::TYPE_GENERAL or TYPE_ADMIRAL.
	int GetNumLeaders(int type) const;
	// 2 and 2 more for every city.
	CFixedPoint GetSizeFactor() const;
	// The province values of the owned provinces added up.
	int GetProvinceValueSum() const;
	// Every province the country controls that the tag owns goes back under the tag's control today.
	void ReturnOccupiedProvinces(const CCountryTag& tag);
	// After a war, a call to arms or a peace: the blockades of the country's provinces are recomputed.
	void RecheckAfterDiplomaticChange();
	// The owned province with the best claim to be the capital: base tax, a hundredfold for a core; 0 when
	// the country owns nothing.
	int PickNewCapital() const;
	// The countries that hold a core on an owned province other than the capital, own nothing and whose primary
	// culture is that province's, each once with its index.
	std::vector<std::pair<CCountry*, int>> GetReleasableCountries() const;
	// Centre distance between the two capitals.
	CFixedPoint GetDistanceTo(const CCountry& other) const;

	// A month's upkeep of the regiments of the armies, or of the ships of the navies; and the same with the
	// maintenance modifiers.
	CFixedPoint GetLandUpkeep() const;
	CFixedPoint GetNavalUpkeep() const;
	CFixedPoint GetLandMaintenance() const;
	CFixedPoint GetNavalMaintenance() const;

	// One relation towards every country of the database, by index; made once all countries are read.
	void InitRelations(int count);
	// A new game's start: idea groups, truces, war exhaustion, treasury, starting relations, envoys, manpower,
	// the election date, a ruler and full supply stocks.
	void SetupAtGameStart();
	const std::vector<CRelation>& GetRelations() const { return m_Relations; }
	// Null for an index outside the database. Defined here: every pass of the game asks them, many times a day.
	CRelation* GetRelation(int index)
	{
		return index >= 0 && static_cast<std::size_t>(index) < m_Relations.size() ? &m_Relations[static_cast<std::size_t>(index)]
																				   : nullptr;
	}
	const CRelation* GetRelation(int index) const
	{
		return index >= 0 && static_cast<std::size_t>(index) < m_Relations.size() ? &m_Relations[static_cast<std::size_t>(index)]
																				   : nullptr;
	}
	// The war between this country and the tag's; null in peace.
	CWar* GetWarWith(const CCountryTag& tag) const
	{
		const CRelation* relation = GetRelation(tag.GetIndex());
		return relation != nullptr ? relation->GetWar() : nullptr;
	}
	// At war with the other country; every country is with the rebels, none with itself.
	bool IsAtWarWith(const CCountryTag& tag) const
	{
		if (tag.GetIndex() == m_Tag.GetIndex())
			return false;
		return m_Tag.IsRebel() || tag.IsRebel() || GetWarWith(tag) != nullptr;
	}
	// The countries this one is at war with, as the war-state update found them.
	const std::vector<CCountryTag>& GetEnemies() const { return m_Enemies; }
	// Rebuilds the at-war flag and the enemies from the relations, moves the truce with every enemy to today
	// and rebuilds the summed modifier.
	void UpdateWarState();
	// After a peace: the fights that no longer hold end, the war state follows and the computer player's memory
	// is evaluated again.
	void OnPeace();
	// Swallows the country of the tag: its provinces, its units, its wars and its relations are settled, and it
	// is marked as annexed by this country. Nothing happens for this country itself.
	void Annex(const CCountryTag& tag);
	// Whether the country is small enough to be annexed whole by the receiver ("---": by anyone): at most MAX_ANNEX_SIZE
	// provinces, and a single city or demands of all its provinces that cost at most MAX_ANNEX_COST.
	bool CanBeAnnexed(const CCountryTag& receiver) const;

	// Whose provinces hold this country's dominance objectives, and whose objectives this country holds.
	struct SObjectiveHolders
	{
		CCountryTag country;
		// This country's objectives that the country owns.
		int ofOurs = 0;
		// The country's objectives that this country owns.
		int ofTheirs = 0;
	};
	// One record a country that holds either kind, in index order; never this country's own.
	std::vector<SObjectiveHolders> GetDominanceObjectiveHolders() const;
	// Whether the country holds land or naval dominance, and its shares of the objectives that give it.
	bool HasLandDominance() const { return m_LandDominance; }
	bool HasNavalDominance() const { return m_NavalDominance; }
	CFixedPoint GetLandDominance() const { return m_LandDominanceShare; }
	CFixedPoint GetNavalDominance() const { return m_NavalDominanceShare; }
	void SetLandDominance(bool reached, CFixedPoint share);
	void SetNavalDominance(bool reached, CFixedPoint share);
	// The mean of the land and naval shares, each counted up to 1.
	CFixedPoint GetOverallDominance() const { return m_OverallDominanceShare; }
	// Major power: objectives of its own; minor power: none; satellite: a real overlord.
	enum EStatus : int
	{
		STATUS_MAJOR_POWER = 0,
		STATUS_MINOR_POWER = 1,
		STATUS_SATELLITE = 2,
	};
	int GetStatus() const;
	std::string GetStatusText() const;
	bool HasDominanceObjectives() const;
	// Counts the objectives held by the country and its vassals, sets the flags and shares, and has the game state
	// name the dominant countries again.
	void UpdateDominance();
	// The other country's objectives owned by this country or its vassals (ofTheirs), and this country's owned by
	// the other or its vassals (ofOurs); a province listed twice counts twice.
	SObjectiveHolders CountDominanceHoldings(const CCountry& other) const;

	// How the game ended for the country: OUTCOME_NONE while it plays on.
	enum EOutcome : int
	{
		OUTCOME_NONE = 0,
		OUTCOME_PRESTIGE_VICTORY = 1,
		OUTCOME_PRESTIGE_DEFEAT = 2,
		OUTCOME_PRESTIGE_ALLY = 3,
		OUTCOME_DOMINANCE_VICTORY = 4,
		OUTCOME_DOMINANCE_DEFEAT = 5,
		OUTCOME_DOMINANCE_ALLY = 6,
		OUTCOME_ANNEXED = 7,
	};
	int GetOutcome() const { return m_Outcome; }
	void SetOutcome(int outcome) { m_Outcome = outcome; }
	// A victory of the country ends the game.
	bool HasWon() const { return m_Outcome == OUTCOME_PRESTIGE_VICTORY || m_Outcome == OUTCOME_DOMINANCE_VICTORY; }
	// The country that annexed this one; "---" while it stands.
	const CCountryTag& GetAnnexedBy() const { return m_AnnexedBy; }

	// A capital that is not set or no longer the country's own gives way to the best owned province; true when a
	// new capital was set. A real country that owns provinces and has no capital at all is logged first.
	bool CheckCapital();

	// The computer player leading the country; null while a player leads it.
	CAIController* GetAIController() const { return m_AIController; }
	void SetAIController(CAIController* controller) { m_AIController = controller; }

	// What a country's worker-thread step of the day leaves for the main thread, which applies it in country order.
	struct SParallelDayResult
	{
		// Set by the main thread before the pass: the province snapshot is current for the whole pass.
		bool provinceSnapshot = false;
		// Armies to be deleted at the end of the hour.
		std::vector<CUnit*> unitsToRemove;
		// The cached figures were rebuilt, so the victory check is due.
		bool cachedDataUpdated = false;
	};
	// The main thread's daily pass, for every country in index order.
	void DailyUpdate();
	// The worker threads' daily passes for the countries that own provinces, each run for every country before the
	// next begins: each touches only this country and reads what the passes before it wrote of the others.
	// First the recovery of the country's units, which reads the modifiers of the other countries whose units share
	// their province;
	void ParallelUnitRecovery(SParallelDayResult& result);
	// then the stale figures and the modifier;
	void ParallelRefreshFigures(SParallelDayResult& result);
	// then the computer player's memory of a country that has none yet, which reads the other countries' figures.
	void ParallelSetUpComputerMemory(SParallelDayResult& result);
	// The country owns provinces and its computer player's memory was never set up (outside the tutorial).
	bool IsComputerMemoryDue() const;
	// What follows a rebuild of the cached figures on the main thread: a memory of the computer player evaluated
	// twenty years ago or more is evaluated again, then the victory check.
	void FinishCachedDataUpdate();
	// Cached figures marked stale are rebuilt with the summed modifier (true then, and FinishCachedDataUpdate is
	// due); else stale rebel threats are listed again. Touches only this country. With from snapshot set, the caller
	// vouches that the province snapshot is current.
	bool RefreshStaleFigures(bool fromSnapshot = false);
	// Takes, in one walk over the provinces, what the cached figures of every country would otherwise walk every
	// province for: which countries hold cores on each country's owned provinces, the culture groups of those
	// provinces and the provinces each country controls, in id order. Main thread only. It stays current while no
	// province changes owner, controller, cores or culture, which the caller of a batch of rebuilds vouches for by
	// passing from snapshot; the rebuilds give the same figures with it as without.
	static void TakeProvinceSnapshot();
	// The monthly pass; with month passed clear (the first month of a new game) it books no figures of a month.
	void MonthlyUpdate(bool monthPassed);
	// The monthly pass up to the computer memory's evaluation, which closes it: true when that is due.
	bool UpdateMonthFigures(bool monthPassed);
	// The war subsidies of the month: paid as an expense, received as income.
	void BookSubsidies();
	// Ends the agreements of the country's relations that ran out.
	void EndExpiredAgreements();
	// The relation towards every country that owns provinces, each under that country's tag.
	void WriteRelations(CScriptWriter& writer) const;
	// The other countries a save writes the relation towards, with the relation, in database order.
	std::vector<std::pair<const CCountry*, const CRelation*>> GetWrittenRelations() const;
	// The yearly pass: the books' year ends.
	void YearlyUpdate() { RollOverBudgetYear(); }
	// Rebuilds the figures that follow from the provinces and relations, then checks for victory; main thread only.
	void UpdateCachedData();
	// The same without the victory check, which writes other countries: the worker threads' part.
	void RebuildCachedData(bool fromSnapshot = false);
	// Evaluates the computer player's memory again when its last evaluation lies twenty years or more back.
	void RefreshStaleAIMemory();
	// Whether the country has won the game: dominance with every core in hand, or the first prestige at the end
	// date. A winner sets the outcome of every other country that owns provinces.
	void CheckVictory();
	// 1 plus the countries without an overlord, with land objectives and more prestige; far down for a country
	// that is out of the ranking.
	int GetPrestigeRank() const;

	// Both directions of the relation change alike; each keeps within the relation limits.
	void ChangeRelation(const CCountryTag& tag, CFixedPoint delta);
	void SetRelation(const CCountryTag& tag, CFixedPoint value);
	// Whether the country may treat the territory of the tag's country as friendly: its own, a vassal's, a fellow
	// vassal's of the same overlord that is not at war with it, a coalition partner's, or, while at war, one
	// fighting on its side; with access links, one it has military access to.
	bool HasAccessTo(const CCountryTag& tag, bool allowAccessLinks) const;
	// Whether the country's units may enter the province.
	bool CanEnterProvince(const CProvince& province) const;

	// The coalition holds the tag's country among its members.
	bool IsInCoalitionWith(const CCountryTag& tag) const;
	bool IsInSameCoalition(const CCountry& other) const;
	bool IsCoalitionLeader() const;
	// The other members of the country's coalition; 0 outside one.
	int GetCoalitionSize() const;
	void ClearCoalition() { m_Coalition = nullptr; }

	// The diplomatic actions that reached the country and wait for an answer or a display, in the order they came.
	const std::vector<std::unique_ptr<CDiplomaticAction>>& GetDiplomaticActions() const { return m_DiplomaticActions; }
	// Keeps the action, stamped with today as its last command date, where the computer runs the country or it is
	// the local player's; elsewhere the action is dropped.
	void AddDiplomaticAction(std::unique_ptr<CDiplomaticAction> action);
	void ClearDiplomaticActions();
	// Appends a blank action of the kind from this country to the target, with the allowed flag as its value; a kind
	// the game has no action for is left out.
	void AddOfferedAction(int type, const CCountryTag& target, bool allowed,
		std::vector<std::unique_ptr<CDiplomaticAction>>& list) const;
	// The actions the diplomacy view offers towards the target, in their fixed order.
	void BuildOfferedActions(const CCountryTag& target, std::vector<std::unique_ptr<CDiplomaticAction>>& list) const;
	// A computer-run country forgets actions queued more than 72 hours ago.
	void DropStaleDiplomaticActions();

	// The diplomat sent to the country of the index has not arrived yet (it arrives at the end of the day given).
	bool IsDiplomatEnRoute(int index) const;
	// The diplomat arrives seven days after the date.
	void SetDiplomatReturn(int index, const CDate& date);
	CDate* GetDiplomatReturn(int index);

	// The share of owned ports that are blockaded or held by another country; 0 without ports.
	CFixedPoint GetBlockadedPortShare() const { return m_BlockadedPortShare; }
	void UpdateBlockadedPortShare();

	// Whether a fog-of-war grant for the country of the index runs until after today.
	bool IsFogRemoved(int index) const;

	// The envoys of pool i (pool 0 holds the diplomats); an envoy used takes 1 away.
	CFixedPoint GetEnvoys(int pool) const;
	void UseEnvoy(int pool);
	void AddEnvoys(int pool, CFixedPoint value);

	// The idea is one of the adopted ideas of its group.
	bool HasIdea(const CIdea& idea) const;
	// Undoes the idea when it is the latest adopted one of its group.
	void LowerIdea(const CIdea& idea);

	// The land or naval dominance objectives hold the province.
	bool IsDominanceObjective(int province) const;
	bool IsLandDominanceObjective(int province) const;

	// The military strength: manpower, armies and navies, raised by the ruler's military skill, the generals and
	// the adopted ideas. The naval power: the navies' strength, raised by the ruler's skill and the admirals.
	CFixedPoint GetMilitaryStrength() const;
	CFixedPoint GetNavalPower() const;
	// How much more war the country can bear, 0 to 100: a lost capital, the strength of both sides of its wars,
	// rebel occupation and war exhaustion. With a tooltip the explanation is written into it, one line a step.
	int GetWarCapacity(std::string* tooltip = nullptr) const;
	// Whether the country may start the building in the province: the province is held by its owner, and then the
	// test of CanBuildBuildingHere. When refused, a tooltip receives the reason.
	bool CanBuildBuilding(const CBuilding& building, const CProvince& province, std::string* tooltip = nullptr) const;
	// The building is not there yet, the one below it is, and the building's own conditions hold.
	bool CanBuildBuildingHere(const CBuilding& building, const CProvince& province, std::string* tooltip = nullptr) const;
	// The owned ports that are blockaded or held by another country, by name, and how many of the owned ports
	// they are.
	std::string GetBlockadedPortsTooltip() const;
	// The country's standing for the diplomacy view: one line per war, then truce partners, coalition, vassals and
	// overlord, guarantees both ways, subsidies both ways, military access, rivals and threats, one localised line
	// each; empty when nothing applies.
	std::vector<std::string> GetDiplomaticStatusLines() const;
	// The lines in alternating white and yellow, each ended by a line break.
	std::string GetDiplomaticStatusText() const;

	// Cached by the rebuild of the figures: whether the country of the index owns land next to this one's, and its
	// share of this country's foreign border (1 = all of it); the vassals and guarantors in database order; the
	// countries a war-subsidies agreement links to this one; the owned ports in the capital's supply area and those
	// on the country's cores; the tier of the unit graphics.
	bool IsNeighbourIndex(int index) const;
	CFixedPoint GetBorderShare(int index) const;
	const std::vector<CCountryTag>& GetVassals() const { return m_Vassals; }
	const std::vector<CCountryTag>& GetGuarantors() const { return m_Guarantors; }
	int GetNumSubsidyRelations() const { return m_SubsidyRelations; }
	int GetNumPortsInCapitalArea() const { return m_HomePorts; }
	int GetNumCorePorts() const { return m_CorePorts; }
	int GetUnitSpriteLevel() const { return m_UnitSpriteLevel; }

	// The weighted share, 0 to 100, of the country's land that others hold (with sieges as well when asked; only on
	// the capital's continent and without the rebels' holdings when asked). A city weighs 10, a core 5 times more,
	// the capital 250. -0.001 without land; 0 for the rebels and the placeholders.
	CFixedPoint GetControlShare(bool countSieges, bool sameContinent) const;
	// At war: the share of the value of its culture's cores near home that the country does not hold, more when
	// another holds its capital; 0 in peace.
	CFixedPoint GetCoreControlShare() const;
	// How much of its heartland the country has lost in war: its core control share.
	CFixedPoint GetHeartlandLoss() const { return GetCoreControlShare(); }
	// The fighting quality of the armies or of the navies: the attack and defence of the regiments or ships with
	// the country's modifiers of their types and their experience, less their initiative, with morale. Kept until
	// the next day; 0 without units.
	CFixedPoint GetLandQuality() const;
	CFixedPoint GetNavalQuality() const;
	// Whether the enemies' warships are few or fewer than nine tenths of the country's own.
	bool HasNavalSuperiority() const;
	// Warships of the navies and ships other than transports under construction; transports of the navies and under
	// construction; what the navies can carry and the transports under construction will.
	int CountWarships() const;
	int CountTransports() const;
	int GetTransportCapacity() const;
	// Regiments and ships of every unit, and land brigades under construction in owned provinces without a siege;
	// those among the latter slower than the garrison speed are counted apart.
	int CountSubUnitsWithConstruction(int& belowGarrisonSpeed) const;
	// The owned provinces that risings against the country hold, stand in or march into, each once; rebuilt with the
	// cached figures, or alone when only the rebels moved.
	const std::vector<int>& GetThreatenedProvinces() const { return m_ThreatenedProvinces; }
	void UpdateThreatenedProvinces();
	// Whether a landing could take the area: its defenders (the controller, its coalition partners at war with this
	// country, rebels inside it) against this country's own troops (all its regiments when ownStrength is below 0)
	// and its allies there (rebels whose cause is this country among them), and enough transports for the difference.
	bool CanInvadeArea(const CArea* area, int ownStrength) const;
	// The rebel army fights for a cause whose friend is this country.
	bool IsRebelFriend(const CUnit& unit) const;
	// Thousandths of the whole strength of one sub-unit type over every unit, of the navies, and the number of
	// regiments of the armies.
	CFixedPoint GetStrengthOfType(int type) const;
	CFixedPoint GetNavalStrength() const;
	CFixedPoint GetNumRegiments() const;

	// The ratings of the game-setup screen, 1 to 6 with 6 the best: the country's place among the countries that
	// own provinces by the tax of the land it owns and controls, by coalition partners, vassals and land, and by the
	// manpower of the land it owns and controls (stored by the update). The difficulty is 1 for the strongest.
	int GetEconomyRating() const;
	int GetDiplomacyRating() const;
	void UpdateMilitaryRating();
	int GetMilitaryRating() const { return m_MilitaryRating; }
	int GetDifficulty() const;

	// This month's drift of the relation towards the tag's country: dependency, war, subsidies, diplomatic actions,
	// neighbourhood, the ruler's skill, guarantees, culture, access and the other country's prestige; nothing
	// upwards above 100, and an overlord and vassal both led by the computer always come closer.
	CFixedPoint GetMonthlyRelationChange(const CCountryTag& tag) const;
	// The same with the highest prestige already taken, for a walk over many countries in which none changes.
	CFixedPoint GetMonthlyRelationChange(const CCountryTag& tag, std::int64_t highest) const;
	// The drift explained term by term, one line each, for the diplomacy view.
	std::string GetRelationChangeTooltip(int index) const;
	// A line of that text: the yearly figure, coloured by its sign, and the term's localised name.
	static std::string FormatRelationChangeLine(CFixedPoint monthly, const char* key);
	// The country's prestige as a whole percentage of the highest among the countries that own provinces, -100 to
	// 100; 0 for a country without land.
	CFixedPoint GetPrestigeShare() const;
	// The same against the highest prestige HighestPrecisePrestige answers.
	CFixedPoint GetPrestigeShare(std::int64_t highest) const;
	// The highest precise prestige among the countries that own provinces, raw, and never below 1.
	static std::int64_t HighestPrecisePrestige();
	// 1000 for holding both dominances, plus the prestige share; ranked among the countries with land objectives.
	int GetScore() const;
	int GetScoreRank() const;

	// Marks what follows from the provinces and relations (counts, neighbours, claims) to be rebuilt, and the
	// provinces threatened by rebels.
	void SetCachedDataDirty() { m_CachedDataDirty = true; }
	bool IsCachedDataDirty() const { return m_CachedDataDirty; }
	void SetRebelThreatDirty() { m_RebelThreatDirty = true; }
	bool IsRebelThreatDirty() const { return m_RebelThreatDirty; }

private:
	// The rally point of the kind reached at the lowest route cost from the province (by sea or by land), the first
	// on equal costs; -1 for none. The route goes to path when one is given.
	int FindRallyPointByRoute(bool naval, const CProvince& province, bool bySea, int& cost,
		std::vector<int>* path) const;
	// Each returns false when the keyword is not one of its keys.
	bool ReadEconomyMember(CScriptReader& reader, int keyword);
	bool ReadRulerMember(CScriptReader& reader, int keyword);
	bool ReadMapMember(CScriptReader& reader, int keyword);
	bool ReadListMember(CScriptReader& reader, int keyword);
	bool ReadCultureMember(CScriptReader& reader, int keyword);
	void WriteCultures(CScriptWriter& writer) const;
	// A key that names no member: an idea group's level, a country's relation, or an error.
	void ReadOtherMember(CScriptReader& reader);
	void ReadIdeaGroupLevel(CScriptReader& reader, const CIdeaGroup& group);
	void ReadHistoricalIdeas(CScriptReader& reader);
	void ReadHistoricalFriends(CScriptReader& reader);
	// "graphical_culture": kept only when the graphical culture types hold the name.
	void ReadGraphicalCulture(CScriptReader& reader);
	// "army", "navy", "garrison_unit" and "leader" blocks; false for any other key.
	bool ReadMilitaryMember(CScriptReader& reader, int keyword);
	void ReadUnit(CScriptReader& reader, int keyword);
	void WriteEconomy(CScriptWriter& writer) const;
	// The figures a running game keeps between their rebuilds, which a loaded game goes on with (the summed
	// modifier, the dominance standing, whether the cached figures are stale) and the losses not yet charged to war
	// exhaustion; each is written only when it has a value.
	void WriteKeptFigures(CScriptWriter& writer) const;
	// False when the keyword is not one of theirs.
	bool ReadKeptFigure(CScriptReader& reader, int keyword);
	SDominance GetDominanceStanding() const;
	void SetDominanceStanding(const SDominance& standing);
	// Records the entry of a change the country made in its history at the game's date.
	void RecordHistory(CCountryHistoryEntry* entry);
	// Armies first (garrisons as such), then navies, which may carry them.
	void WriteUnits(CScriptWriter& writer) const;

	bool IsLocalPlayerCountry() const;
	// At the month's end the host posts a bank loan, or at the loan limit the bankruptcy, for a country in debt.
	void PostDebtCommand() const;
	// A ship name: a few random picks among the ship names, then the first free one, then an owned province's
	// name, then the brigade's.
	std::string GetNewShipName(const CBrigade& brigade, const std::function<bool(const std::string&)>& taken) const;
	// Shows a message of the type from "---" about this country.
	void DisplayCountryMessage(const char* type, const CMessageParameterList& parameters, const CMessageAction& action) const;
	// The news of a new ruler, who followed the ruler of that name.
	void AnnounceMonarch(const std::string& oldName);
	// A ruler that goes no longer counts among the sources of the summed modifier.
	void ForgetMonarch(std::unique_ptr<CMonarch> monarch);
	// The provinces the country both owns and controls.
	std::vector<const CProvince*> GetOwnedControlledProvinces() const;
	// The manpower of the provinces the country owns and controls plus 1000 x "global_manpower".
	CFixedPoint GetYearlyManpower() const;
	// 1 + the country's global key + the brigade type's key (when it has one) + the province's local key (when a
	// province is given): what scales a brigade's cost or build time.
	CFixedPoint GetBrigadeFactor(int globalKey, int typeKey, const CProvince* province, int localKey) const;
	// The tax base, each vassal counted once even where vassals are vassals of each other.
	CFixedPoint GetTaxBase(std::vector<int>& counted) const;
	void AddStaticModifier(int role);
	// Copies the static modifier of the role into the country's copy, scales it and adds it.
	void AddScaledStaticModifier(int role, CNamedModifier& copy, CFixedPoint factor);
	void AddIdeaModifiers();
	// Adds the controlled provinces' sums; answers the share of the war-time tax base that blockades cut off.
	CFixedPoint AddProvinceModifiers(bool fromSnapshot);
	// Adds the timed modifiers; the expired ones are dropped, and the player hears of each.
	void AddTimedModifiers();
	void AddMinimumDiplomats();
	void AddDifficultyModifier();
	// The local player's news of a triggered modifier gained (with its explanation) or lost.
	void AnnounceTriggeredModifier(const char* type, const CTriggeredModifier& modifier, bool withExplanation);
	// Bankruptcy leaves a country of one province with the culture of its capital.
	void TakeCapitalCultureIfAlone();
	// The steps of the game-start set-up.
	void RunHistoryDecisions();
	void OpenIdeaGroupsAtStart();
	void SetTrucesAtStart(const CDate& now);
	void SetWarExhaustionAtStart(const CDate& now);
	void SetRelationsAtStart();
	void FillSupplyAtStart();

	// The upkeep of the armies' regiments, or of the navies' ships.
	CFixedPoint GetUpkeep(bool land) const;
	// An annexed country keeps only the cores on its capital's continent and of its culture group.
	void DropDistantCores();
	// The annexed country leaves this country's war with it; the relation towards it starts afresh.
	void ForgetAnnexedCountry(const CCountryTag& tag);
	// More than a thousand men lost weigh on war exhaustion, and the count starts again.
	void ChargeWarExhaustionForLosses();
	// Every second year, on a day of the year of its own, the country's pulse fires its on-action.
	void FireBiYearlyPulse();
	bool ControlsEveryCore() const;
	// The country wins; coalition partners and vassals share the ally's outcome, every other country that owns
	// provinces the defeat.
	void DecideGame(int victory, int ally, int defeat);
	// The monthly steps: fog-of-war grants run out, trust moves each January, dominance is recorded each half
	// year, tax and tribute are booked, war exhaustion moves, and the month closes with the estimates.
	void ExpireFogRemovals();
	void UpdateTrust();
	void RecordDominance();
	void BookTaxAndTribute();
	void UpdateMonthlyWarExhaustion();
	void CloseMonth();
	// Every relation towards a country that owns provinces moves by half the month's drift, on both sides.
	void DriftRelations();
	// The cached figures' walks over the owned provinces and over the other countries.
	void CountOwnedProvinces(std::int64_t& borderTotal);
	void CacheRelationFigures(bool fromSnapshot);
	// Whether this country's part of the province snapshot was taken with the current one.
	bool HasCurrentSnapshot() const;
	CFixedPoint ComputeQuality(bool naval) const;

	CCountryTag m_Tag;
	CLedger m_Ledger;
	CFlags m_Flags;
	CFlags m_HiddenFlags;
	CVariables m_Variables;
	CAndTrigger m_RevoltTrigger;
	CCountryAI m_AI;
	CCountryAI m_AIHardStrategy;
	CMessageParameterList m_MessageParameters;
	CModifier m_Modifier;
	bool m_ModifierFromSave = false;
	bool m_DominanceFromSave = false;
	CRuleSet m_RuleSet;
	int m_IdeaAbilities = 0;
	// Copies of static modifiers scaled for this country.
	CNamedModifier m_BlockadeModifier;
	CNamedModifier m_WarExhaustionModifier;
	CNamedModifier m_BankLoanModifier;
	CNamedModifier m_CancelledLoanModifier;
	CNamedModifier m_MinimumDiplomatsModifier;
	std::vector<const CTriggeredModifier*> m_TriggeredModifiers;

	CFixedPoint m_Treasury;
	CFixedPoint m_EstimatedMonthlyIncome;
	CFixedPoint m_EstimatedMonthlyExpenses;
	int m_LoanSize = DEFAULT_LOAN_SIZE;
	std::vector<std::unique_ptr<CLoan>> m_Loans;
	int m_CancelledLoans = 0;
	CDate m_LastBankrupt = CDate::InitNull();
	CFixedPoint m_PrecisePrestige;
	CFixedPoint m_Prestige;
	CFixedPoint m_WarExhaustion;
	CFixedPoint m_IdeaPoints;
	bool m_Convert = false;
	CDate m_LastElection = CDate::InitNull();
	CDate m_LastRebelAcceptance = CDate::InitNull();
	std::vector<CEnvoyPool> m_EnvoyPools;
	std::vector<CTimedModifier> m_TimedModifiers;
	CFixedPoint m_Manpower;
	CFixedPoint m_MaxManpower;
	CFixedPoint m_ManpowerSpent;
	int m_AccumulatedCasualties = 0;
	std::vector<CLeader*> m_Leaders;

	const CCulture* m_PrimaryCulture;
	std::vector<const CCulture*> m_AcceptedCultures;
	const CCultureGroup* m_CultureGroupUnion;
	// By building index.
	std::vector<int> m_BuildingCounts;
	std::vector<int> m_BuildingConstructionCounts;

	const CGovernment* m_Government;
	std::unique_ptr<CMonarch> m_Monarch;
	std::vector<std::unique_ptr<CMonarch>> m_PreviousMonarchs;
	std::vector<std::pair<const CIdeaGroup*, int>> m_IdeaGroups;
	std::vector<const CIdea*> m_HistoricalIdeas;
	// Names of "historical_ideas" read before the ideas were loaded, with the file that gave them.
	std::vector<std::pair<std::string, std::string>> m_PendingHistoricalIdeas;

	std::vector<CCountryTag> m_HistoricalFriends;
	std::vector<std::string> m_HistoryDecisions;
	std::unique_ptr<CountryHistory> m_History;
	std::vector<std::string> m_HistoricalFriendNames;
	std::vector<CTagDate> m_FogRemovals;
	std::vector<int> m_TemporaryClaims;

	int m_Capital = 0;
	std::vector<int> m_OwnedProvinces;
	std::vector<int> m_CoreProvinces;
	// The province snapshot's part of this country: the snapshot it belongs to, by country index whether a core of
	// that country lies on an owned province, the culture groups of the owned provinces, and the controlled
	// provinces in id order (valid only when the country's index had a list of its own).
	std::uint64_t m_SnapshotGeneration = 0;
	std::vector<std::uint8_t> m_SnapshotCoresOf;
	std::vector<const CCultureGroup*> m_SnapshotCultureGroups;
	std::vector<const CProvince*> m_SnapshotControlled;
	bool m_SnapshotControlledValid = false;
	std::vector<CCountryTag> m_Neighbours;
	CCountryTag m_Overlord;
	CCoalition* m_Coalition = nullptr;
	bool m_AtWar = false;
	std::vector<int> m_LandDominanceObjectives;
	std::vector<int> m_NavalDominanceObjectives;
	CColor m_Color;
	bool m_HasColor = false;
	// White until the colour file gives them.
	std::array<CColor, COLOR_SLOT_COUNT> m_ColorSlots;

	std::string m_GraphicalCulture;
	std::vector<std::string> m_ArmyNames;
	std::vector<std::string> m_FleetNames;
	std::vector<std::string> m_ShipNames;
	CUnitGraphics m_UnitGraphics;

	CUnitList m_Units;
	std::vector<CRallyPoint> m_RallyPoints;
	std::string m_OrderOfBattleFile;
	std::vector<CRelation> m_Relations;
	std::vector<std::unique_ptr<CDiplomaticAction>> m_DiplomaticActions;
	std::vector<CCountryTag> m_Enemies;
	CAIController* m_AIController = nullptr;
	bool m_LandDominance = false;
	bool m_NavalDominance = false;
	CFixedPoint m_LandDominanceShare;
	CFixedPoint m_NavalDominanceShare;
	CFixedPoint m_OverallDominanceShare;
	int m_Outcome = OUTCOME_NONE;
	CCountryTag m_AnnexedBy;
	std::vector<int> m_ControlledProvinces;
	std::vector<CArea*> m_Areas;
	std::vector<CAreaGroup*> m_AreaGroups;
	CFixedPoint m_BlockadedPortShare;
	bool m_CachedDataDirty = false;
	int m_MilitaryRating = 6;
	// -1 while stale: the daily pass clears them, the getters fill them.
	// The relations and the summed modifier as the state's checksum last summed them.
	mutable CWrittenSumCache m_RelationsSum;
	mutable CWrittenSumCache m_ModifierSum;
	mutable CFixedPoint m_LandQuality = CFixedPoint::FromRaw(-1000);
	mutable CFixedPoint m_NavalQuality = CFixedPoint::FromRaw(-1000);
	// The cached figures, by country index where they are vectors.
	std::vector<char> m_NeighbourFlags;
	std::vector<CFixedPoint> m_BorderShares;
	std::vector<CCountryTag> m_Vassals;
	std::vector<CCountryTag> m_Guarantors;
	int m_SubsidyRelations = 0;
	int m_HomePorts = 0;
	int m_CorePorts = 0;
	int m_UnitSpriteLevel = 0;
	std::vector<int> m_ThreatenedProvinces;
	bool m_RebelThreatDirty = true;
};
